#pragma once
// The AI of the letter-collection mode. Like AI it roams and sprints on its timers, but it reacts to
// contacts differently: letters and food are chased only when they enter the sensor, threats are fled
// without any reaction draw, and once some snake has gathered its whole word (the hub's
// targetKillEnemyEvent) it hunts that snake: the hunt keeps isDirection set, so the head follows the
// heading even near the edge.
//
// The hunt heading is computed once, when the hunt starts; the roaming routine keeps drawing new
// headings every second while isDirection stays set.
#include <any>

#include "arena/AI.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class AICollection : public AI {
public:
    bool killTarget = false;  // hunting the snake that holds the whole word

    // As AI, then subscribes to targetKillEnemyEvent.
    void Awake() override;

    // Not hunting: a letter ("alphabet") or food entering the sensor is chased.
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // Hunting: isDirection stays set. Otherwise another snake's body piece or a wall is fled.
    void OnTriggerStay2D(engine::Collider2D* other) override;
    // Not hunting: a body leaving the sensor clears isDirection.
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // No reaction draw: always away from `obj` with a one-in-seven sprint.
    void Escape(engine::GameObject* obj, bool drawReaction) override;

    // Heading toward the hunted head; isDirection set. Nothing without a target.
    void ChaseTarget();
    // Hub handler. `target` is the hunted snake's head transform (engine::Transform*; a GameObject*
    // is taken too); an empty or unknown value ends the hunt.
    void OnUpdateTargetKill(std::any target);

    engine::GameObject* target() const { return m_target.get(); }

private:
    engine::Ref<engine::GameObject> m_target;  // the hunted head, kept by its object
    engine::Subscriptions m_subscriptions;     // hub handlers, dropped with the component
};
