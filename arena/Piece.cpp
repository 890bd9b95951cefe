#include "arena/Piece.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/GameConstant.h"

void Piece::Awake() {
    SnakeBase::Awake();
    // Set before the first movement step so a fresh piece never flashes back to 1 after taking the
    // snake's scale.
    myTransform->SetLocalScale(glm::vec3(1.0f));
}

void Piece::Start() {
    SetColorBasedOnTemplate();
}

void Piece::InitializePiece(int index, Snake* owner) {
    m_pieceIndex = index;
    m_firstFrame = true;
    snakeParameters = owner;
    m_reference = nullptr;
    if (owner) {
        myTransform->SetParent(owner->transform(), true);
        if (index >= 1 && static_cast<size_t>(index) <= owner->snakePieces.size())
            m_reference = owner->snakePieces[static_cast<size_t>(index - 1)];
    }
    if (SnakeBase* front = m_reference.get()) {
        currentPosition = front->currentPosition;
        currentRotation = front->currentRotation;
        ApplyPlacement();
    }
    SetOrderLayer(index);
    ActiveCollider(true, false);
    UpdateImmport();
}

void Piece::RefreshPiece() {
    SetActiveSprite(true);
    if (auto* sprite = spriteRenderer.get()) sprite->color.a = 1.0f;
    if (auto* halo = glow.get()) halo->color = engine::Color::White().WithAlpha(0.0f);
    gameObject()->SetTag(GameConstant::TAG_PLAYER);
    myTransform->SetLocalPosition(glm::vec3(0.0f));
}

bool Piece::IsTail() const {
    const Snake* snake = snakeParameters.get();
    return snake && !snake->snakePieces.empty() && snake->snakePieces.back().get() == this;
}

void Piece::SetTrigger(bool enabled) {
    if (engine::Collider2D* c = m_collider2D.get()) c->SetEnabled(enabled);
}

void Piece::ActiveCollider(bool active, bool died) {
    if (died) {
        SetTrigger(active);
        return;
    }
    // The chain walk of the rule, written as a loop: this piece with `active`, every piece in front
    // of it with true.
    Piece* piece = this;
    bool wanted = active;
    while (piece) {
        piece->SetTrigger(wanted && (piece->m_pieceIndex % 4 == 0 || piece->IsTail()));
        piece = dynamic_cast<Piece*>(piece->m_reference.get());
        wanted = true;
    }
}

void Piece::SetOrderLayer(int index) {
    if (auto* sprite = spriteRenderer.get()) sprite->sortingOrder = -index;
    if (auto* halo = glow.get()) halo->sortingOrder = 1 - index;
}

void Piece::SetActiveSprite(bool active) {
    if (auto* sprite = spriteRenderer.get()) sprite->SetEnabled(active);
    if (auto* halo = glow.get()) halo->SetEnabled(active);
}

void Piece::SetColorSprite() {
    if (auto* sprite = spriteRenderer.get()) sprite->color.a = 0.0f;
    if (auto* halo = glow.get()) halo->color.a = 0.0f;
}

void Piece::SetTag() {
    gameObject()->SetTag("Untagged");
}

void Piece::DoUpdate(bool updateScale, float deltaTime) {
    Snake* snake = snakeParameters.get();
    SnakeBase* front = m_reference.get();
    if (!snake || !front) return;

    if (m_firstFrame) {
        currentPosition.x = front->currentPosition.x;
        currentPosition.y = front->currentPosition.y;
        ApplyPlacement();
        myTransform->SetLocalScale(glm::vec3(snake->referenceScale));
        m_firstFrame = false;
        return;
    }

    const float a = deltaTime * 12.0f * snake->speedMultiplier;
    m_mOVlerpTime = 0.3f + 0.65f * std::clamp(a, 0.0f, 1.0f);
    m_frameRateCorrection = a;

    glm::vec3 follow = front->currentPosition - front->right() * snake->referenceScale;
    follow.z = currentPosition.z;
    // The piece turns to face the part it follows. Facing its follow point instead breaks down
    // whenever that point is not clearly ahead: a fresh tail, or a tail held back while the spacing
    // swells with the scale, turns sideways or round, and its forward vector then puts the next
    // piece's follow point beside or ahead of it, so the body folds.
    const glm::vec2 d(front->currentPosition.x - currentPosition.x,
                      front->currentPosition.y - currentPosition.y);
    if (glm::dot(d, d) >= 1e-10f)
        currentRotation = Blend(currentRotation, TurnZ(d), snake->rotatingSpeed * a);
    currentPosition += (follow - currentPosition) * std::clamp(m_mOVlerpTime, 0.0f, 1.0f);

    ApplyPlacement();
    StepGlow(glow.get(), *snake, deltaTime);
    if (updateScale) myTransform->SetLocalScale(glm::vec3(snake->referenceScale));
}

void Piece::UpdateImmport() {
    const Snake* snake = snakeParameters.get();
    SetLayerByName(snake && snake->isRevival ? LAYER_IMMPORT : LAYER_BODY);
}

void Piece::SetCollider(engine::Collider2D* collider) {
    m_collider2D = collider;
}

bool Piece::isColliderActive() const {
    const engine::Collider2D* c = m_collider2D.get();
    return c && c->enabled();
}
