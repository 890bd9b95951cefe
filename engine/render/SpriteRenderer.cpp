/*
 * Turns a transform's position, scale and rotation into sprite draws. worldSize gives the scaled
 * extent that the bounds and the draw are both built on. Draw maps the pivot to the screen and
 * issues one DrawSprite, or hands over to DrawTiled, which takes WorldBounds as its area and fills
 * the visible part. World y points up and screen y down, so vertical offsets and angles are turned
 * over on the way.
 */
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
    // Alpha 0 counts as having no bounds, and min and max are then left untouched. DrawTiled
    // relies on this too: a fully transparent tiled sprite issues no draws.
    if (!sprite.valid() || color.a <= 0.0f) return false;
    const Transform* t = transform();
    const glm::vec3 p = t->position();
    const glm::vec2 size = worldSize();
    const glm::quat q = t->rotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        // Unrotated: the exact box (flips only swap which side of the pivot is which).
        glm::vec2 lo = sprite.pivot * size, hi = (glm::vec2(1.0f) - sprite.pivot) * size;
        const glm::vec3 s = t->lossyScale();
        // lo and hi are distances from the pivot to the two edges. With pivot.x 0.25, width 4 and
        // p.x 10 they are 1 and 3, so the box spans 9 to 13; mirrored, they swap and it spans 7 to
        // 11.
        if (flipX != (s.x < 0)) std::swap(lo.x, hi.x);
        if (flipY != (s.y < 0)) std::swap(lo.y, hi.y);
        min = glm::vec2(p.x, p.y) - lo;
        max = glm::vec2(p.x, p.y) + hi;
        return true;
    }
    // Rotated: a square holding the circle through the corner farthest from the pivot.
    const float rx = std::max(sprite.pivot.x, 1.0f - sprite.pivot.x) * size.x;
    // For a 6 by 8 sprite with a centred pivot, rx is 3, ry 4 and r 5: a square of side 10 that
    // holds the sprite at any angle.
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
    // A negative scale and a flip flag cancel out; the size stays positive because worldSize takes
    // absolute values.
    const bool fx = flipX != (s.x < 0);
    const bool fy = flipY != (s.y < 0);
    const glm::vec2 sizePx = worldSize() * camera.pixelsPerUnit();
    if (sizePx.x <= 0.0f || sizePx.y <= 0.0f) return;
    if (tiled && tileWorldSize.x > 0.0f && tileWorldSize.y > 0.0f) {
        DrawTiled(graphics, camera);
        return;
    }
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

void SpriteRenderer::DrawTiled(Graphics& graphics, const Camera& camera) {
    glm::vec2 areaMin, areaMax, viewMin, viewMax;
    if (!WorldBounds(areaMin, areaMax)) return;
    camera.ViewBounds(viewMin, viewMax);
    const glm::vec2 lo = glm::max(areaMin, viewMin), hi = glm::min(areaMax, viewMax);
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    // Tiles are anchored at the area's corner so they stay put while the camera moves.
    const int i0 = static_cast<int>(std::floor((lo.x - areaMin.x) / tileWorldSize.x));
    const int j0 = static_cast<int>(std::floor((lo.y - areaMin.y) / tileWorldSize.y));
    // Rounding down at the start and up at the end keeps partly visible tiles. With tiles 10 wide,
    // an area from -20 to 20 and a view from -3 to 12, i runs from 1 to 3, covering -10 to 20.
    const int i1 = static_cast<int>(std::ceil((hi.x - areaMin.x) / tileWorldSize.x));
    const int j1 = static_cast<int>(std::ceil((hi.y - areaMin.y) / tileWorldSize.y));
    const float ppu = camera.pixelsPerUnit();
    // Whole-pixel tile edges: fractional ones leave hairline seams.
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            const glm::vec2 worldTopLeft{areaMin.x + i * tileWorldSize.x,
                                         areaMin.y + (j + 1) * tileWorldSize.y};
            const glm::vec2 a = camera.WorldToScreen(worldTopLeft);
            const float x0 = std::round(a.x), y0 = std::round(a.y);
            // The edges are rounded, not the width, so neighbours meet: tiles 33.3 pixels wide
            // starting at 0 get edges at 0, 33 and 67, so widths of 33 and 34.
            const float x1 = std::round(a.x + tileWorldSize.x * ppu),
                        y1 = std::round(a.y + tileWorldSize.y * ppu);
            graphics.DrawSprite(sprite, RectF{x0, y0, x1 - x0, y1 - y0}, 0.0f, 0.0f, 0.0f, color, Flip::None);
        }
}

}  // namespace engine
