#pragma once
// The play field's backdrop: on creation it remembers the main camera, its own sprite renderer, its
// start x and z, its tile length and the screen's width in backdrop units. Nothing moves it during
// play; the numbers are kept for the scene set-up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class BackgroundParallax : public engine::Component {
public:
    static constexpr float LENGTH = 80.0f;

    // Scene set-up; unused while the backdrop stands still.
    void SetParallaxEffect(float effect) { m_parallaxEffect = effect; }
    float parallaxEffect() const { return m_parallaxEffect; }
    engine::GameObject* mainCamera() const { return m_cam.get(); }
    engine::SpriteRenderer* spriteRenderer() const { return m_spriteRenderer.get(); }
    float length() const { return m_length; }
    float startPosX() const { return m_startPosX; }
    float startPosZ() const { return m_startPosZ; }
    // Screen width x 30 / screen height, taken at creation.
    float width() const { return m_width; }

    void Awake() override;

private:
    float m_parallaxEffect = 0.0f;
    engine::Ref<engine::GameObject> m_cam;
    float m_length = LENGTH;
    float m_startPosX = 0.0f;
    float m_startPosZ = 0.0f;
    float m_width = 0.0f;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
};
