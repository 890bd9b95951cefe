#pragma once
// Orthographic world camera looking down -z at the x/y plane. World y is up; screen points are
// pixels from the top-left with y down (the same space as Input). The view is centred on the
// transform's x/y; rotation of the camera object is not applied.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize = 5.0f;                 // half the view height, world units (kept at least 0.001)
    Color backgroundColor = Color::Hex(0x1B2430);  // the frame's clear colour when this is the main camera
    float depth = 0.0f;                            // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;            // bit n set: objects on layer n are drawn

    // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // Screen size the camera maps onto: the active backend's, else 1280x720.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
    float pixelsPerUnit() const;  // screen pixels per world unit
    float halfHeight() const;     // orthographicSize, clamped
    float halfWidth() const { return halfHeight() * aspect(); }

    // z of a screen point is its distance in front of the camera (world z - camera z).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    glm::vec2 ScreenToWorld(glm::vec2 screen) const;

    // The visible world rectangle.
    void ViewBounds(glm::vec2& min, glm::vec2& max) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    size_t m_listIndex = SIZE_MAX;
};

}  // namespace engine
