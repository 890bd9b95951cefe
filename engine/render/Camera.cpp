/*
 * Keeps the enabled cameras in one shared list and converts between world units and screen pixels.
 * Enabling appends a camera, disabling or destroying takes it out, and each camera stores its own
 * index so that leaving needs no search. The conversions rest on a single scale taken from the
 * screen height and the view's half height; the screen width only places the centre and sets how
 * wide the view is.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {
std::vector<Camera*>& List() {
    static std::vector<Camera*> list;
    return list;
}
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
}  // namespace

Camera* Camera::main() {
    const auto& list = List();
    for (Camera* c : list)
        if (c->CompareTag("MainCamera")) return c;
    return list.empty() ? nullptr : list.front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return List();
}

void Camera::OnEnable() {
    // A repeated enable must not list the camera twice.
    if (m_listIndex != SIZE_MAX) return;
    m_listIndex = List().size();
    List().push_back(this);
}

Camera::~Camera() {
    Unregister();
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    if (m_listIndex == SIZE_MAX) return;
    // Keep enable order: main() picks the first.
    auto& list = List();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(m_listIndex));
    // Everything behind the gap moved down by one, so the stored indices must follow: with A, B, C
    // listed, removing A leaves B at 0 and C at 1.
    for (size_t i = m_listIndex; i < list.size(); ++i) list[i]->m_listIndex = i;
    m_listIndex = SIZE_MAX;
}

int Camera::pixelWidth() const {
    Graphics* g = Graphics::Get();
    return g && g->width() > 0 ? g->width() : kDefaultWidth;
}

int Camera::pixelHeight() const {
    Graphics* g = Graphics::Get();
    return g && g->height() > 0 ? g->height() : kDefaultHeight;
}

float Camera::halfHeight() const {
    // The floor keeps pixelsPerUnit from dividing by zero and a negative size from mirroring the
    // view.
    return std::max(orthographicSize, 0.001f);
}

float Camera::pixelsPerUnit() const {
    return static_cast<float>(pixelHeight()) / (2.0f * halfHeight());
}

glm::vec2 Camera::WorldToScreen(glm::vec2 world) const {
    const glm::vec3 c = transform()->position();
    const float ppu = pixelsPerUnit();
    // y is flipped because screen y grows downwards. At 1280x720 with size 5 there are 72 pixels
    // per unit, so a point one unit right of and one above the camera lands at (712, 288).
    return {(world.x - c.x) * ppu + pixelWidth() * 0.5f, pixelHeight() * 0.5f - (world.y - c.y) * ppu};
}

glm::vec2 Camera::ScreenToWorld(glm::vec2 screen) const {
    const glm::vec3 c = transform()->position();
    const float ppu = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth() * 0.5f) / ppu, c.y + (pixelHeight() * 0.5f - screen.y) / ppu};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec2 s = WorldToScreen({world.x, world.y});
    return {s.x, s.y, world.z - transform()->position().z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 w = ScreenToWorld({screen.x, screen.y});
    return {w.x, w.y, transform()->position().z + screen.z};
}

void Camera::ViewBounds(glm::vec2& min, glm::vec2& max) const {
    const glm::vec3 c = transform()->position();
    const glm::vec2 half{halfWidth(), halfHeight()};
    min = glm::vec2(c.x, c.y) - half;
    max = glm::vec2(c.x, c.y) + half;
}

}  // namespace engine
