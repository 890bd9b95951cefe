/*
 * Takes a single snapshot of camera, renderer, start position and screen width in Awake; a later
 * screen resize does not change the stored width.
 */
#include "arena/BackgroundParallax.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"

void BackgroundParallax::Awake() {
    engine::Camera* camera = engine::Camera::main();
    m_cam = camera ? camera->gameObject() : nullptr;
    m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
    const glm::vec3 start = transform()->position();
    m_startPosX = start.x;
    m_startPosZ = start.z;
    m_length = LENGTH;
    const int height = engine::Screen::height();
    // A 1920 x 1080 screen gives 1920 * 30 / 1080, about 53.3; a height of zero gives 0 instead of
    // a division by zero.
    m_width =
        height > 0 ? static_cast<float>(engine::Screen::width()) * 30.0f / static_cast<float>(height) : 0.0f;
}
