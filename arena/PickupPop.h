#pragma once
// The pop-in of a pickup on the field (coins, chests, booster items): from a small size up to the
// size it is shown at. A pop that starts while the item is hidden (scale 0, after a take) grows to
// the size the item was made with.
#include <glm/vec3.hpp>

#include "engine/tween/TweenHandle.h"

namespace engine {
class Transform;
}  // namespace engine

class PickupPop {
public:
    // On creation: the made size is what a hidden item comes back to.
    void Remember(const engine::Transform* t);
    // Grows `t` from `fromScale` to its shown size over `seconds`, after `delay` seconds.
    void Show(engine::Transform* t, float delay, float seconds, float fromScale);
    // Back at the shown size at once.
    void Restore(engine::Transform* t);
    void Kill() { m_tween.Kill(); }
    bool isActive() const { return m_tween.isActive(); }

private:
    engine::TweenHandle m_tween;
    glm::vec3 m_shown{1.0f};
    glm::vec3 m_created{1.0f};
};
