/*
 * Moves a pickup under its taker for the flight and back under its old parent afterwards. It
 * stores nothing itself: the caller keeps the tween handle and the returned parent, and passes
 * that parent to WaitOnField.
 */
#include "arena/PickupFlight.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

engine::GameObject* PickupFlight::FlyInto(engine::Transform* pickup, engine::Transform* target,
                                          float unitsPerSecond, std::function<void()> onArrived,
                                          engine::TweenHandle& flight) {
    engine::Transform* parent = pickup->parent();
    engine::GameObject* field = parent ? parent->gameObject() : nullptr;
    // Neither transform may be null, and the speed must not be zero. At 50 units per second, 25
    // units take 0.5 s.
    const float distance = glm::distance(pickup->position(), target->position());

    pickup->SetParent(target, true);
    glm::vec3 local = pickup->localPosition();
    local.y -= 1.0f;
    pickup->SetLocalPosition(local);

    // Stops an earlier flight before its handle is overwritten, so two tweens never pull on one
    // pickup.
    flight.Kill();
    flight = engine::Tweens::LocalMove(pickup, glm::vec3(0.0f), distance / unitsPerSecond)
                 .OnComplete(std::move(onArrived));
    return field;
}

void PickupFlight::WaitOnField(engine::Transform* pickup, engine::GameObject* field) {
    pickup->SetLocalScale(glm::vec3(0.0f));
    pickup->SetParent(field ? field->transform() : nullptr, true);
}
