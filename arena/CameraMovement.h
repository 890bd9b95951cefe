#pragma once
// A camera-side follower: every frame after all per-frame updates its object eases toward the
// target's x and z, keeping its own y, with a critically damped approach whose speed is capped.
// The play camera's follow and zoom are the follow-camera rig's job; this is a plain scene part.
// Trap: on this field (the x/y plane) that means it follows only the target's x.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class CameraMovement : public engine::Component {
public:
    void SetTarget(engine::GameObject* target);
    engine::GameObject* target() const { return m_target.get(); }
    // Seconds the approach takes to close most of the gap (at least 0.0001).
    void SetSmoothTime(float seconds) { m_smoothTime = seconds; }
    // World units per second the approach may reach.
    void SetMaxSpeed(float unitsPerSecond) { m_maxSpeed = unitsPerSecond; }
    float smoothTime() const { return m_smoothTime; }
    float maxSpeed() const { return m_maxSpeed; }
    const glm::vec3& velocity() const { return m_velocity; }

    // One smoothed step from `current` to `target` over `deltaSeconds`, carrying `velocity`; never
    // overshoots the target.
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaSeconds);

    // No target (or one that is gone): it stays where it is.
    void LateUpdate() override;

private:
    float m_smoothTime = 0.3f;
    float m_maxSpeed = 0.5f;
    engine::Ref<engine::GameObject> m_target;
    glm::vec3 m_velocity{0.0f};
};
