#pragma once
// Follow-camera rig: keeps a camera on a target (plus an offset), snapping or easing in with a
// critically damped approach, and owns the camera's orthographic size once it is set or tweened.
// It moves its own object and the driven camera's object in x/y; their z stays.
// Runs in LateUpdate; rigs that snap are placed again just before drawing, so the picture shows
// the target where the frame's last pass left it.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class GameObject;

class FollowCamera : public Component {
public:
    ~FollowCamera() override;

    Ref<GameObject> target;  // empty or destroyed: the rig stays where it is
    Ref<Camera> camera;      // driven camera; empty: a Camera on this object, else Camera::main()
    float smoothing = 0.0f;  // seconds the approach takes to close most of the gap; 0 snaps
    glm::vec2 offset{0.0f};  // world units added to the target's position

    void SetTarget(GameObject* object);
    void SetTarget(Transform* transform);

    // The size the rig drives, or the camera's own until the rig has been given one.
    float orthographicSize() const;
    // Sets the size now and ends a running size tween (its callback is not called).
    void SetOrthographicSize(float size);
    // Eases (out) from the current size to `size` over `seconds` of scaled time, replacing any running
    // size tween; `onComplete` runs once the size is reached. seconds <= 0 sets it at once.
    void TweenOrthographicSize(float size, float seconds, std::function<void()> onComplete = {});
    bool isTweening() const { return m_tweenActive; }
    // Ends a running size tween where it is, without its callback.
    void KillTween();

    // Jumps onto the target now and clears the smoothing's carried speed.
    void Snap();
    Camera* drivenCamera() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Places every enabled rig that snaps onto its target (the render pass calls this).
    static void PlaceSnappingRigs();

private:
    void Unregister();
    void Advance(float dt);
    void ApplyPosition(glm::vec2 at);
    void ApplySize();

    glm::vec2 m_velocity{0.0f};
    bool m_sizeOwned = false;
    float m_size = 5.0f;
    bool m_tweenActive = false;
    float m_tweenFrom = 0.0f, m_tweenTo = 0.0f, m_tweenSeconds = 0.0f, m_tweenElapsed = 0.0f;
    std::function<void()> m_tweenDone;
    size_t m_listIndex = SIZE_MAX;
};

}  // namespace engine
