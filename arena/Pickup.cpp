/*
 * Carries a field item through being taken, flying into the taker, hiding and returning. Two flags
 * guard the trigger: taken covers the flight and waiting covers the hidden time, and either one
 * refuses a new touch. Derived kinds supply the reward and the arrival step, and call the hide and
 * return helpers from there.
 */
#include "arena/Pickup.h"

#include <glm/geometric.hpp>

#include "arena/Population.h"
#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "profile/GameConstant.h"

namespace {
constexpr float kFieldMargin = 5.0f;  // a returning item stays this far inside the walls
}  // namespace

void Pickup::Awake() {
    m_pop.Kill();
    m_taken = false;
    m_trigger = GetComponent<engine::Collider2D>();
    m_createdScale = m_shownScale = transform()->localScale();
}

void Pickup::OnTriggerEnter2D(engine::Collider2D* other) {
    if (m_taken || m_waiting || !other) return;
    const bool byHead = other->CompareTag(GameConstant::TAG_HEAD);
    if (!byHead && !(TakenByMagnet() && other->CompareTag(GameConstant::TAG_MAGNET))) return;
    // The collider may sit on a child object, so the snake is looked up through the parents.
    Snake* taker = other->gameObject()->GetComponentInParent<Snake>();
    if (!taker || taker->dieing) return;
    // The super-star burst pulls food only.
    if (other->gameObject() == taker->superStarSector.get()) return;
    m_taken = true;  // before anything a handler might set off
    m_pop.Kill();
    OnTaken(taker);
    MoveAndDisappear(other->transform());
}

void Pickup::PlayAnimation(bool show, float delay) {
    if (!show) return;
    engine::Transform* t = transform();
    const glm::vec3 current = t->localScale();
    // Mid-pop the current size is not the shown one: keep the target it was growing to.
    const bool hidden = glm::dot(current, current) < 1e-8f;
    // Tested before the Kill below, after which no pop would count as active. An idle item at
    // scale 1.5 pops back to 1.5, while one at 0 uses its creation scale.
    if (!m_pop.isActive()) m_shownScale = hidden ? m_createdScale : current;
    t->SetLocalScale(glm::vec3(SHOW_FROM_SCALE));
    m_pop.Kill();
    m_pop = engine::Tweens::Scale(t, m_shownScale, SHOW_SECONDS).SetDelay(delay);
    SetTriggerEnabled(true);
}

void Pickup::MoveAndDisappear(engine::Transform* target) {
    if (!target) return;
    m_taken = true;
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    m_fieldParent = parent ? parent->gameObject() : nullptr;
    // Measured before the re-parenting and the one-unit drop: 10 units away gives a flight of 0.2
    // s.
    const float distance = glm::distance(t->position(), target->position());

    t->SetParent(target, true);
    glm::vec3 local = t->localPosition();
    local.y -= 1.0f;
    t->SetLocalPosition(local);

    // The tween may outlast the item, so the callback holds a Ref and checks it before use.
    engine::Ref<Pickup> self = this;
    m_flight.Kill();
    // The goal is the target's local origin, so the item keeps homing in on a head that moves.
    m_flight = engine::Tweens::LocalMove(t, glm::vec3(0.0f), distance / FLY_SPEED).OnComplete([self] {
        if (Pickup* pickup = self.get()) pickup->OnArrived();
    });
}

void Pickup::HideOnField() {
    m_taken = false;
    m_waiting = true;
    SetTriggerEnabled(false);
    engine::Transform* t = transform();
    t->SetLocalScale(glm::vec3(0.0f));
    engine::GameObject* field = m_fieldParent.get();
    // Keeps the world position, so the item waits where the flight ended. If the old parent is
    // gone it goes to the scene root.
    t->SetParent(field ? field->transform() : nullptr, true);
}

void Pickup::ResetForReturn() {
    m_taken = m_waiting = false;
    m_pop.Kill();
    m_flight.Kill();
    // Undoes the zero scale from hiding, so the next PlayAnimation reads a real size.
    transform()->SetLocalScale(m_shownScale);
    SetTriggerEnabled(true);
}

void Pickup::ShowIfNotShowing() {
    if (!m_pop.isActive()) PlayAnimation(true, 0.0f);
}

void Pickup::PlaceOnFieldSquare() {
    // A radius of 100 gives coordinates from -95 to 95 on each axis.
    const float half = Population::SpawnRadius() - kFieldMargin;
    transform()->SetLocalPosition(glm::vec3(engine::Random::Range(-1.0f, 1.0f) * half,
                                            engine::Random::Range(-1.0f, 1.0f) * half, 0.0f));
    PlayAnimation(true, 0.0f);
}

void Pickup::SetTriggerEnabled(bool enabled) {
    if (engine::Collider2D* trigger = m_trigger.get()) trigger->SetEnabled(enabled);
}
