#pragma once
// Common base of a snake's head and body pieces: the placement the movement works on
// (currentPosition / currentRotation, applied to the transform once per frame) and the forward marker.
//
// Forward: `m_right` is a marker child ahead of the part along its local x axis. Its world offset from
// the part is the part's forward vector, so its length grows with the part's scale; it sets both the
// speed of the head and the spacing of the pieces. Without a marker the local unit x axis stands in.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class Snake;

class SnakeBase : public engine::Component {
public:
    // Contact layers by name; the scene names them and sets which pairs touch.
    static constexpr const char* LAYER_HEAD = "snake-head";
    static constexpr const char* LAYER_BODY = "snake-body";
    static constexpr const char* LAYER_IMMPORT = "snake-immport";

    glm::vec3 currentPosition{0.0f};
    glm::quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<Snake> snakeParameters;        // the owning snake
    engine::Transform* myTransform = nullptr;  // own transform, cached on creation

    // World position of the marker minus currentPosition: the forward vector, scale included.
    glm::vec3 right() const;
    void SetRightMarker(engine::GameObject* marker);
    engine::GameObject* rightMarker() const { return m_right.get(); }

    void Awake() override;
    // One movement step of the population's per-frame pass; updateScale on every interval-th frame.
    virtual void DoUpdate(bool /*updateScale*/, float /*deltaTime*/) {}
    // Puts the part on its normal or protected contact layer.
    virtual void UpdateImmport() {}

    // Applies currentPosition and currentRotation to the transform (world placement).
    void ApplyPlacement();

    // Normalised blend along the short way; t is clamped to [0, 1].
    static glm::quat Blend(const glm::quat& from, glm::quat to, float t);
    // The turn about the view axis that faces `direction` (x/y plane).
    static glm::quat TurnZ(const glm::vec2& direction);
    // Moves the glow's alpha toward `target` by at most 3 per second.
    static void StepGlowTo(engine::SpriteRenderer* glow, float target, float deltaTime);

protected:
    // Moves the glow's alpha toward MAX_COLOR while the sprint multiplier is in effect, else toward
    // MIN_COLOR, by at most 3 per second.
    static void StepGlow(engine::SpriteRenderer* glow, const Snake& snake, float deltaTime);
    // Sets the object's layer by name; an unnamed layer leaves it as it is (logged once).
    void SetLayerByName(const char* layerName);

    engine::Ref<engine::GameObject> m_right;
};
