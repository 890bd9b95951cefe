/*
 * Drives a snake's head: movement and steering, contact handling, and its look across death and
 * respawn. DoUpdate steers the player's head by the SnakeArrow rotation and other heads by their
 * AI module, then applies the placement that the body follows. Trigger contacts lead through Die
 * to the snake's DeathRoutine. SetColorSprite and SetTag hide the head and drop its tag, and
 * RefreshPiece undoes both.
 */
#include "arena/SnakeHead.h"

#include <glm/geometric.hpp>

#include "arena/AI.h"
#include "arena/Piece.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeArrow.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

void SnakeHead::Awake() {
    SnakeBase::Awake();
    const float radius = 0.98f * Population::SpawnRadius();
    // Kept squared so DoUpdate can compare it with a dot product and skip the square root: a spawn
    // radius of 50 gives 49, stored as 2401.
    m_distance = radius * radius;
    if (IsPlayer) {
        currentPosition = myTransform->position();
        currentRotation = myTransform->rotation();
    }
    const Snake* snake = snakeParameters.get();
    const bool menuSnake = snake && snake->isMainScene;
    // The module is picked once here, so a later change of scene type does not affect an existing
    // head.
    m_aiModule = (MainModel::sceneType == SceneType::Collection && !menuSnake) ? aiCollectModule : aimodule;
    UpdateImmport();
}

void SnakeHead::Start() {
    StartRoutine(ApplyColorsLater());
}

engine::Routine SnakeHead::ApplyColorsLater() {
    co_await engine::Wait::Frames(3);
    SetColorBasedOnTemplate();
}

void SnakeHead::DoUpdate(bool updateScale, float deltaTime) {
    Snake* snake = snakeParameters.get();
    if (!snake) return;

    const glm::vec3 forward = right();
    // The step uses the forward vector from before this frame's turn, so a new rotation first
    // affects movement on the next step. The vector's length carries the scale, which makes a
    // larger head cover more ground at the same speed.
    currentPosition += forward * (snake->speed * deltaTime * snake->speedMultiplier);

    if (IsPlayer) {
        if (const SnakeArrow* arrow = snake->snakeArrow.get()) {
            const glm::quat& wanted = arrow->currentRotation;
            // A dot product above 0.999999 means the two are within about 0.16 degrees, so the
            // blend is skipped.
            if (!(glm::dot(currentRotation, wanted) > 0.999999f))
                currentRotation = Blend(currentRotation, wanted, snake->rotatingSpeed * 2.0f * deltaTime);
        }
    } else {
        const AI* ai = m_aiModule.get();
        const glm::vec2 position(currentPosition.x, currentPosition.y);
        glm::vec2 wanted(0.0f);
        bool turn = false;
        // The AI steers inside the radius, or anywhere while its isDirection is set. Without a
        // module the head goes straight on until it passes the radius.
        if (glm::dot(position, position) <= m_distance || (ai && ai->isDirection)) {
            if (ai) {
                wanted = glm::vec2(ai->direction.x, ai->direction.y);
                turn = glm::dot(wanted, wanted) >= 1e-10f;
            }
        } else {
            // Past the radius the head turns back to the origin: at (30, 40) the wanted direction
            // is (-30, -40).
            wanted = -position;
            turn = true;
        }
        if (turn) currentRotation = Blend(currentRotation, TurnZ(wanted), snake->rotatingSpeed * deltaTime);
    }

    ApplyPlacement();
    StepGlow(glow.get(), *snake, deltaTime);
    if (updateScale) myTransform->SetLocalScale(glm::vec3(snake->referenceScale));
}

void SnakeHead::UpdateImmport() {
    const Snake* snake = snakeParameters.get();
    SetLayerByName(snake && snake->isRevival ? LAYER_IMMPORT : LAYER_HEAD);
}

// The transform is zeroed first and the world placement read back from it; otherwise the next
// ApplyPlacement would return the head to its old position.
void SnakeHead::ResetPosition() {
    myTransform->SetLocalPosition(glm::vec3(0.0f));
    currentPosition = myTransform->position();
    currentRotation = myTransform->rotation();
    if (const Snake* snake = snakeParameters.get())
        myTransform->SetLocalScale(glm::vec3(snake->referenceScale));
}

void SnakeHead::SetActiveSprite(bool active) {
    if (auto* sprite = spriteRenderer.get()) sprite->SetEnabled(active);
    if (auto* halo = glow.get()) halo->SetEnabled(active);
}

// The main sprite gets only its alpha back, so its tint survives, while the face parts and ears
// return to plain white. The glow starts at alpha 0 and StepGlow moves it from there.
void SnakeHead::RefreshPiece() {
    SetActiveSprite(true);
    if (auto* sprite = spriteRenderer.get()) sprite->color.a = 1.0f;
    if (auto* halo = glow.get()) halo->color = engine::Color::White().WithAlpha(0.0f);
    for (engine::SpriteRenderer* part : {eyes.get(), mouth.get(), hair.get(), objectOther.get()})
        if (part) part->color = engine::Color::White();
    for (const auto& ear : ears)
        if (auto* part = ear.get()) part->color = engine::Color::White();
    gameObject()->SetTag(GameConstant::TAG_HEAD);
}

void SnakeHead::RefreshPlayer() {
    IsPlayer = true;
    RefreshPiece();
    ResetPosition();
}

// ---------------------------------------------------------------- death and respawn

void SnakeHead::OnTriggerEnter2D(engine::Collider2D* other) {
    Snake* own = snakeParameters.get();
    // A snake that is already dying ignores further contacts, so one death is not started or
    // counted again by the next trigger.
    if (!own || own->dieing || !other) return;
    engine::GameObject* object = other->gameObject();
    // Its own parts; snakes may sit under a mode tree, so compare owning snakes, not scene roots.
    if (object->GetComponentInParent<Snake>() == gameObject()->GetComponentInParent<Snake>()) return;

    // Heads are tagged "Head", not "Snake": a head of another snake takes the head branch. An eating
    // area is tagged "Head" as well but carries no SnakeHead, so it never counts.
    SnakeHead* otherHead = object->GetComponent<SnakeHead>();
    // Both the component and the tag are needed: a head that SetTag has untagged no longer counts
    // as a head hit.
    const bool headHit = otherHead && object->CompareTag(GameConstant::TAG_HEAD);
    if (headHit || object->CompareTag(GameConstant::TAG_PLAYER)) {
        if (headHit) {
            const Snake* otherSnake = otherHead->snakeParameters.get();
            if (!otherSnake || otherSnake->dieing || own->dieing) return;
            // Counts a kill for the player when another snake runs into the player's head.
            if (otherHead->IsPlayer) ++MainModel::levelResult.killer;
            Die();  // the shield does not help against a head
        } else {
            // Touching a body is harmless while isImmport is set, and no kill is counted then.
            if (own->isImmport) return;
            Die();
        }
        // A body hit is credited through the piece's owner, and only when that owner is the
        // player.
        if (const Piece* piece = object->GetComponent<Piece>())
            if (const Snake* owner = piece->snakeParameters.get(); owner && owner->isPlayer)
                ++MainModel::levelResult.killer;
        return;
    }
    if (object->CompareTag(GameConstant::TAG_WALL)) Die();  // the shield does not help at a wall
}

void SnakeHead::Die() {
    if (Snake* snake = snakeParameters.get()) snake->DeathRoutine();
}

// Makes every part transparent. Face parts and ears take the main sprite's tint at alpha 0, or
// white if there is no sprite; the glow keeps its colour and loses only its alpha.
void SnakeHead::SetColorSprite() {
    engine::Color faded = engine::Color::White().WithAlpha(0.0f);
    if (auto* sprite = spriteRenderer.get()) {
        faded = sprite->color.WithAlpha(0.0f);
        sprite->color = faded;
    }
    if (auto* halo = glow.get()) halo->color.a = 0.0f;
    for (engine::SpriteRenderer* part : {eyes.get(), mouth.get(), hair.get(), objectOther.get()})
        if (part) part->color = faded;
    for (const auto& ear : ears)
        if (auto* part = ear.get()) part->color = faded;
}

// Without the head tag, other snakes' OnTriggerEnter2D no longer treats this object as a head;
// RefreshPiece puts the tag back.
void SnakeHead::SetTag() {
    gameObject()->SetTag("Untagged");
}
