#pragma once
// The flight of a taken pickup into the taker's head, shared by coins, chests and booster items.
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PickupFlight {
public:
    // Re-parents `pickup` under `target` (keeping its world place, then one unit lower) and tweens it
    // to the target's centre at `unitsPerSecond`; `onArrived` runs when it gets there. Returns the
    // object the pickup lay under before, so it can go back there to wait.
    static engine::GameObject* FlyInto(engine::Transform* pickup, engine::Transform* target,
                                       float unitsPerSecond, std::function<void()> onArrived,
                                       engine::TweenHandle& flight);
    // After the flight: hidden (scale 0) and back under `field` (the object FlyInto returned; the
    // scene root when it is gone), keeping its world place, so it waits there and not on the taker,
    // which may move or die meanwhile.
    static void WaitOnField(engine::Transform* pickup, engine::GameObject* field);
};
