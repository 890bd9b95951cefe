/*
 * Eases its object toward a target once per frame in LateUpdate. The velocity kept between frames
 * is what makes the motion smooth, so SmoothDamp reads and rewrites it at each step.
 */
#include "arena/CameraMovement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Drops the speed built up toward the old target, so the new approach starts from rest.
void CameraMovement::SetTarget(engine::GameObject* target) {
    m_target = target;
    m_velocity = glm::vec3(0.0f);
}

glm::vec3 CameraMovement::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                     float smoothTime, float maxSpeed, float deltaSeconds) {
    // With no time passed, position and velocity both stay as they are.
    if (deltaSeconds <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // Critically damped spring, integrated with the usual rational fit of exp(-omega dt).
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaSeconds;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    glm::vec3 change = current - target;
    // Limits the gap the spring sees: at speed 0.5 and smooth time 0.3 it is 0.15 units, so a
    // target 10 units away pulls no harder than one at 0.15.
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const float length = glm::length(change);
    if (length > maxChange && length > 0.0f) change *= maxChange / length;
    const glm::vec3 goal = current - change;

    const glm::vec3 temp = (velocity + omega * change) * deltaSeconds;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;

    // Landed past the target: stop on it.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

void CameraMovement::LateUpdate() {
    const engine::GameObject* followed = m_target.get();
    if (!followed) return;
    engine::Transform* own = transform();
    const glm::vec3 current = own->position();
    const glm::vec3 aim = followed->transform()->position();
    // The aim takes the object's own y, so there is no gap to close on that axis.
    own->SetPosition(SmoothDamp(current, glm::vec3(aim.x, current.y, aim.z), m_velocity, m_smoothTime,
                                m_maxSpeed, engine::Time::deltaTime));
}
