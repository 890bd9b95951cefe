#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {

glm::vec2 SpriteRenderer::worldSize() const {
    if (!sprite.valid()) return {0, 0};
    glm::vec3 s = transform()->lossyScale();
    return sprite.worldSize() * glm::vec2(std::abs(s.x), std::abs(s.y));
}

bool SpriteRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
    if (!sprite.valid() || color.a <= 0.0f) return false;
    const Transform* t = transform();
    const glm::vec3 p = t->position();
    const glm::vec2 size = worldSize();
    const glm::quat q = t->rotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        // Unrotated: the exact box (flips only swap which side of the pivot is which).
        glm::vec2 lo = sprite.pivot * size, hi = (glm::vec2(1.0f) - sprite.pivot) * size;
        const glm::vec3 s = t->lossyScale();
        if (flipX != (s.x < 0)) std::swap(lo.x, hi.x);
        if (flipY != (s.y < 0)) std::swap(lo.y, hi.y);
        min = glm::vec2(p.x, p.y) - lo;
        max = glm::vec2(p.x, p.y) + hi;
        return true;
    }
    // Rotated: a square holding the circle through the corner farthest from the pivot.
    const float rx = std::max(sprite.pivot.x, 1.0f - sprite.pivot.x) * size.x;
    const float ry = std::max(sprite.pivot.y, 1.0f - sprite.pivot.y) * size.y;
    const float r = std::sqrt(rx * rx + ry * ry);
    min = glm::vec2(p.x - r, p.y - r);
    max = glm::vec2(p.x + r, p.y + r);
    return true;
}

void SpriteRenderer::Draw(Graphics& graphics, const Camera& camera) {
    if (!sprite.valid()) return;
    const Transform* t = transform();
    const glm::vec3 p = t->position();
    const glm::vec3 s = t->lossyScale();
    const bool fx = flipX != (s.x < 0);
    const bool fy = flipY != (s.y < 0);
    const glm::vec2 sizePx = worldSize() * camera.pixelsPerUnit();
    if (sizePx.x <= 0.0f || sizePx.y <= 0.0f) return;
    const glm::vec2 at = camera.WorldToScreen({p.x, p.y});
    // Pivot in destination space (from the top-left, y down), mirrored with the image.
    const float pivX = fx ? 1.0f - sprite.pivot.x : sprite.pivot.x;
    const float pivY = fy ? sprite.pivot.y : 1.0f - sprite.pivot.y;
    RectF dst{at.x - pivX * sizePx.x, at.y - pivY * sizePx.y, sizePx.x, sizePx.y};
    // World angles turn counter-clockwise; on screen (y down) that is a negative angle.
    const glm::quat q = t->rotation();
    const float angle = (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) ? 0.0f : -t->eulerZ();
    const int flip =
        (fx ? static_cast<int>(Flip::Horizontal) : 0) | (fy ? static_cast<int>(Flip::Vertical) : 0);
    graphics.DrawSprite(sprite, dst, angle, pivX, pivY, color, static_cast<Flip>(flip));
}

}  // namespace engine
