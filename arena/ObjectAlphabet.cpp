/*
 * Runs a field letter from its appearance to its pickup. Initialized gives it an index and sprite,
 * PlayAnimation grows it in, and MoveToPoint can fly it to a spot with its trigger off. A living
 * snake's head entering the trigger reports the letter to GameController, then MoveAndDisappear
 * flies it into the head and returns it to AlphabetManager's pool. m_beingEat blocks further
 * pickups during that flight, and both flights share m_moveTweener, so starting one stops the
 * other.
 */
#include "arena/ObjectAlphabet.h"

#include <glm/geometric.hpp>

#include "arena/AlphabetManager.h"
#include "arena/ArenaLayers.h"
#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "profile/GameConstant.h"

void ObjectAlphabet::Build(engine::GameObject& root) {
    root.SetTag(GameConstant::TAG_ALPHABET);
    root.layer = ArenaLayers::LETTER;
    root.transform()->SetLocalScale(glm::vec3(FIELD_SCALE));
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = SORTING_ORDER;
    root.AddComponent<engine::BoxCollider2D>(glm::vec2(TRIGGER_SIZE))->SetIsTrigger(true);
    root.AddComponent<ObjectAlphabet>();
}

void ObjectAlphabet::RegisterTemplate() {
    engine::Templates::Register(TEMPLATE, Build);
}

void ObjectAlphabet::Awake() {
    m_rendererAlphabet = GetComponent<engine::SpriteRenderer>();
    m_collider2D = GetComponent<engine::Collider2D>();
    m_beingEat = false;
}

void ObjectAlphabet::Initialized(int32_t index, const engine::Sprite& sprite) {
    indexAlphabet = index;
    if (engine::SpriteRenderer* renderer = m_rendererAlphabet.get()) renderer->sprite = sprite;
}

void ObjectAlphabet::InitSpriteMiniMap(const engine::Sprite& sprite) {
    miniMapSprite = sprite;
}

const engine::Sprite& ObjectAlphabet::sprite() const {
    // The function returns a reference, so the empty sprite has to outlive the call.
    static const engine::Sprite kNone;
    const engine::SpriteRenderer* renderer = m_rendererAlphabet.get();
    return renderer ? renderer->sprite : kNone;
}

bool ObjectAlphabet::triggerEnabled() const {
    const engine::Collider2D* collider = m_collider2D.get();
    return collider && collider->enabled();
}

void ObjectAlphabet::SetTriggerEnabled(bool enabled) {
    if (engine::Collider2D* collider = m_collider2D.get()) collider->SetEnabled(enabled);
}

void ObjectAlphabet::PlayAnimation() {
    engine::Transform* t = transform();
    // Stops an earlier scaling first, so two tweens never write the same scale. The letter then
    // starts at a tenth of its field size, and OutBack overshoots slightly before settling.
    m_scaleTweener.Kill();
    t->SetLocalScale(glm::vec3(FIELD_SCALE * 0.1f));
    m_scaleTweener =
        engine::Tweens::Scale(t, glm::vec3(FIELD_SCALE), SHOW_SECONDS).SetEase(engine::Ease::OutBack);
}

void ObjectAlphabet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (m_beingEat || !other || !other->CompareTag(GameConstant::TAG_HEAD)) return;
    Snake* taker = other->gameObject()->GetComponentInParent<Snake>();
    if (!taker || taker->dieing) return;
    // A letter taken while still growing stops at its current scale, and the tween cannot undo the
    // zero scale set at the end of the flight.
    m_scaleTweener.Kill();
    // Marked before the hub hears of it, so a second head in the same step takes nothing.
    m_beingEat = true;
    // Only the player's pickup updates the in-game letters; the call after it is made for
    // whichever snake took the letter.
    if (taker->isPlayer) GameController::UpdateAlphabetIngame(indexAlphabet, true);
    GameController::UpdateAlphabetAtSnake(taker, indexAlphabet);
    MoveAndDisappear(other->transform());
}

void ObjectAlphabet::MoveAndDisappear(engine::Transform* target) {
    if (!target) return;
    m_beingEat = true;
    engine::Transform* t = transform();
    // Measured in world space before the parent changes, so the flight time depends on the real
    // gap to the head.
    const float distance = glm::distance(t->position(), target->position());
    t->SetParent(target, true);
    glm::vec3 local = t->localPosition();
    // The flight starts one local unit lower and ends at the head's origin. This shift is not
    // counted in the duration.
    local.y -= 1.0f;
    t->SetLocalPosition(local);

    // The callback holds a Ref instead of a bare `this`, since the letter may be destroyed before
    // the tween ends.
    engine::Ref<ObjectAlphabet> self = this;
    m_moveTweener.Kill();
    m_moveTweener = engine::Tweens::LocalMove(t, glm::vec3(0.0f), distance / FLY_SPEED).OnComplete([self] {
        ObjectAlphabet* letter = self.get();
        if (!letter) return;
        // Cleared before pooling so the letter can be eaten again when reused. Its scale stays
        // zero until something such as PlayAnimation sets it.
        letter->m_beingEat = false;
        letter->transform()->SetLocalScale(glm::vec3(0.0f));
        if (AlphabetManager* manager = AlphabetManager::Instance())
            manager->AddAlphabetToPool(letter);
        else
            letter->gameObject()->SetActive(false);
    });
}

void ObjectAlphabet::MoveToPoint(float x, float y) {
    // No head can take the letter in mid-flight; the trigger comes back on only when the move
    // completes.
    SetTriggerEnabled(false);
    engine::Transform* t = transform();
    const glm::vec3 end(x, y, 0.0f);
    const float distance = glm::distance(t->position(), end);
    engine::Ref<ObjectAlphabet> self = this;
    m_moveTweener.Kill();
    m_moveTweener =
        engine::Tweens::Move(t, end, distance / FLY_SPEED).SetEase(engine::Ease::OutQuart).OnComplete([self] {
            // The letter may be gone by now, so the Ref is checked before use.
            if (ObjectAlphabet* letter = self.get()) letter->SetTriggerEnabled(true);
        });
}
