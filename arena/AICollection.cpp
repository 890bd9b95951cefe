/*
 * Replaces the contact reactions of the base AI and adds a hunt started by a hub event. The event
 * handler stores the target, raises killTarget and aims once; while that flag is up, the trigger
 * handlers ignore food and threats. The base routines keep running in both states.
 */
#include "arena/AICollection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "hubs/GameController.h"
#include "profile/GameConstant.h"

namespace {
engine::GameObject* TargetObject(const std::any& target) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so each
    // type can be tried in turn.
    if (const auto* t = std::any_cast<engine::Transform*>(&target)) return *t ? (*t)->gameObject() : nullptr;
    if (const auto* o = std::any_cast<engine::GameObject*>(&target)) return *o;
    return nullptr;
}
}  // namespace

void AICollection::Awake() {
    AI::Awake();
    m_subscriptions += GameController::targetKillEnemyEvent.Add(this, &AICollection::OnUpdateTargetKill);
    m_target.reset();
}

void AICollection::OnTriggerEnter2D(engine::Collider2D* other) {
    if (killTarget || !other) return;
    engine::GameObject* obj = other->gameObject();
    // Aimed once on entry: the stay handler does not refresh this heading, so the next roaming
    // draw replaces it.
    if (obj->CompareTag(GameConstant::TAG_ALPHABET) || obj->CompareTag(GameConstant::TAG_FOOD)) Chase(obj);
}

void AICollection::OnTriggerStay2D(engine::Collider2D* other) {
    if (killTarget) {
        isDirection = true;
        return;
    }
    if (!other) return;
    engine::GameObject* obj = other->gameObject();
    if (obj->CompareTag(GameConstant::TAG_PLAYER)) {
        if (IsOtherRoot(other)) Escape(obj, true);
    } else if (obj->CompareTag(GameConstant::TAG_WALL)) {
        Escape(obj, false);
    }
}

void AICollection::OnTriggerExit2D(engine::Collider2D* /*other*/) {
    if (!killTarget && isDirection) isDirection = false;
}

void AICollection::Escape(engine::GameObject* obj, bool /*drawReaction*/) {
    if (!obj) return;
    HeadAway(*obj);
    DrawEscapeSprint();
}

void AICollection::ChaseTarget() {
    // The reference can be empty, and then the current heading stays.
    if (engine::GameObject* hunted = m_target.get()) HeadToward(*hunted);
}

void AICollection::OnUpdateTargetKill(std::any target) {
    // Cleared before the value is examined, so an empty target ends a running hunt.
    killTarget = false;
    engine::GameObject* hunted = TargetObject(target);
    if (!hunted) {
        m_target.reset();
        return;
    }
    m_target = hunted;
    engine::Log::Debug("[DEBUG] - Find find !!!");
    killTarget = true;
    isDirection = true;
    ChaseTarget();
}
