/*
 * Supplies the placement and rotation maths that snake parts share. A part changes currentPosition
 * and currentRotation, then ApplyPlacement writes both to the transform cached in Awake. right()
 * measures through that transform, so it matches the working position only once the placement has
 * been applied.
 */
#include "arena/SnakeBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"

glm::vec3 SnakeBase::right() const {
    glm::vec3 markerLocal(1.0f, 0.0f, 0.0f);
    if (engine::GameObject* marker = m_right.get()) {
        const engine::Transform* t = marker->transform();
        // The marker is normally a direct child: place it from this part's placement, which skips
        // refreshing the marker's own world cache.
        if (t->parent() != myTransform) return t->position() - currentPosition;
        markerLocal = t->localPosition();
    }
    return myTransform->TransformPoint(markerLocal) - currentPosition;
}

void SnakeBase::SetRightMarker(engine::GameObject* marker) {
    m_right = marker;
}

// Has to run before right() or ApplyPlacement, which use the cached pointer unchecked; an override
// must call it, as SnakeHead does.
void SnakeBase::Awake() {
    myTransform = transform();
}

void SnakeBase::ApplyPlacement() {
    myTransform->SetPositionAndRotation(currentPosition, currentRotation);
}

glm::quat SnakeBase::Blend(const glm::quat& from, glm::quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negation are the same rotation, so flipping the sign on a negative dot
    // product avoids the long way round.
    if (from.w * to.w + from.x * to.x + from.y * to.y + from.z * to.z < 0.0f) to = -to;
    const float s = 1.0f - t;
    const float w = from.w * s + to.w * t;
    const float x = from.x * s + to.x * t;
    const float y = from.y * s + to.y * t;
    const float z = from.z * s + to.z * t;
    const float lengthSquared = w * w + x * x + y * y + z * z;
    // Written as a negated test so that NaN also returns the target.
    if (!(lengthSquared > 1e-24f)) return to;
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return glm::quat(w * inverse, x * inverse, y * inverse, z * inverse);
}

glm::quat SnakeBase::TurnZ(const glm::vec2& direction) {
    // Half-angle identities instead of atan2 and sin/cos: this runs for every part every frame.
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!(length > 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float c = std::clamp(direction.x / length, -1.0f, 1.0f);  // cos of the angle
    const float halfCos = std::sqrt(0.5f * (1.0f + c));
    // Direction (0, 2) has cosine 0, so both halves are about 0.707, a quarter turn; (0, -2)
    // negates the sine and turns the other way.
    const float halfSin = std::copysign(std::sqrt(0.5f * (1.0f - c)), direction.y);
    return glm::quat(halfCos, 0.0f, 0.0f, halfSin);
}

void SnakeBase::StepGlow(engine::SpriteRenderer* glow, const Snake& snake, float deltaTime) {
    const float target =
        snake.speedMultiplier != snake.speedUpMultiplier ? Snake::MAX_COLOR : Snake::MIN_COLOR;
    StepGlowTo(glow, target, deltaTime);
}

void SnakeBase::StepGlowTo(engine::SpriteRenderer* glow, float target, float deltaTime) {
    if (!glow) return;
    float alpha = glow->color.a;
    if (alpha == target) return;
    const float step = 3.0f * deltaTime;
    // Stopping at the target lands on it exactly, which the equality tests here and in
    // SnakeBody::Move need. A 0.02 second frame moves alpha by at most 0.06.
    alpha = alpha < target ? std::min(alpha + step, target) : std::max(alpha - step, target);
    glow->color.a = alpha;
}

void SnakeBase::SetLayerByName(const char* layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            engine::Log::Warning(std::string("snake: contact layer '") + layerName +
                                 "' is not named; snake parts keep their layer");
        }
        return;
    }
    gameObject()->layer = layer;
}
