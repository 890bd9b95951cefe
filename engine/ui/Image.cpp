/*
 * Turns a sprite or a flat colour into quads, nine-slices or fans for the painter. Draw drops
 * invisible images, fits the rect through DrawRect and then picks by type; Filled goes on to
 * DrawFilled, which crops strips or builds a sector outline. RaycastLocal repeats the same fitting
 * and fill rules, so a change to one side has to be made on the other or taps stop matching what
 * is seen. Local y runs up, while sprite pixels run down.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/UIPainter.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// Unit direction (y up) where a radial fill starts.
float StartAngle(int origin) {
    // fillOrigin is a plain int shared by the three origin enums, so a value outside the named
    // cases counts as bottom.
    switch (origin) {
        case Image::kOrigin360Right:
            return 0.0f;
        case Image::kOrigin360Top:
            return kPi * 0.5f;
        case Image::kOrigin360Left:
            return kPi;
        default:
            return -kPi * 0.5f;  // bottom
    }
}

// Where the ray from the centre at `angle` leaves a rect of half size (hw, hh).
glm::vec2 Edge(float angle, float hw, float hh) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // The nearer side ends the ray, hence the smaller factor. A ray almost parallel to a side gets
    // 1e30 instead of a division by nearly zero. With half sizes 1 and 1, 45 degrees gives about
    // 1.414 for both and lands on the corner (1, 1).
    const float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
    const float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
    const float t = std::min(tx, ty);
    return {cs * t, sn * t};
}

// Points of the filled sector's outline, in order, relative to the centre.
std::vector<glm::vec2> RadialRing(float fill, int origin, bool clockwise, float hw, float hh) {
    // Counter-clockwise angles are positive, so a clockwise sweep is negative. A quarter fill from
    // the top, clockwise, starts at 90 degrees, passes the corner at 45 and ends at 0, giving (0,
    // 1), (1, 1), (1, 0).
    const float start = StartAngle(origin);
    const float sweep = fill * 2.0f * kPi * (clockwise ? -1.0f : 1.0f);
    std::vector<glm::vec2> ring{Edge(start, hw, hh)};
    // Corners passed on the way, in sweep order.
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                   std::atan2(-hh, hw)};
    std::vector<float> passed;
    for (float c : cornerAngles) {
        // Distance from start to the corner along the sweep direction, in 0..2pi.
        float d = clockwise ? start - c : c - start;
        while (d < 0) d += 2.0f * kPi;
        while (d >= 2.0f * kPi) d -= 2.0f * kPi;
        // Corners on the start or the end are left out, since the end points already cover them.
        if (d > 1e-6f && d < std::fabs(sweep)) passed.push_back(d);
    }
    // The corners are listed counter-clockwise from the top right; sorting by distance puts them
    // in sweep order for any origin and direction.
    std::sort(passed.begin(), passed.end());
    for (float d : passed) ring.push_back(Edge(start + (clockwise ? -d : d), hw, hh));
    ring.push_back(Edge(start + sweep, hw, hh));
    return ring;
}
}  // namespace

void Image::SetSprite(const Sprite& s) {
    sprite = s;
    const glm::vec4& b = s.border;
    // This replaces whatever type was set, so choose Filled after calling SetSprite, not before.
    type = (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) ? Type::Sliced : Type::Simple;
}

void Image::SetNativeSize() {
    if (!sprite.valid()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // One reference unit per sprite pixel: pixelsPerUnit sizes a sprite on the field, not in the UI.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
}

RectF Image::DrawRect(const RectF& rect) const {
    // Empty rects leave here before the divisions below. Sliced images ignore preserveAspect.
    if (!preserveAspect || !sprite.valid() || type == Type::Sliced || rect.w <= 0 || rect.h <= 0) return rect;
    const float spriteAspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    const float rectAspect = rect.w / rect.h;
    RectF r = rect;
    const RectTransform* rt = rectTransform();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    // The sprite is relatively wider, so the width stays and the height shrinks. A 200x100 sprite
    // in a 100x100 rect becomes 50 high, and a pivot of 0.5 moves it up by 25; the pivot decides
    // where the spare space goes.
    if (spriteAspect > rectAspect) {
        r.h = rect.w / spriteAspect;
        r.y = rect.y + (rect.h - r.h) * pivot.y;
    } else {
        r.w = rect.h * spriteAspect;
        r.x = rect.x + (rect.w - r.w) * pivot.x;
    }
    return r;
}

void Image::Draw(UIPainter& painter, const UILayout& layout, float groupAlpha) {
    Color tint = drawColor();
    tint.a *= groupAlpha;
    if (tint.a <= 0.0f) return;
    const RectF rect = DrawRect(layout.rect);
    const bool hasSprite = sprite.valid();
    const RectF full{0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
    switch (type) {
        case Type::Sliced:
            if (hasSprite &&
                (sprite.border.x > 0 || sprite.border.y > 0 || sprite.border.z > 0 || sprite.border.w > 0)) {
                // A sprite at 100 pixels per unit keeps its border at one unit per pixel; at 50
                // each border pixel takes two units. Zero or less counts as 100.
                const float unitsPerPixel =
                    100.0f / (sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f);
                painter.DrawSliced(layout.toScreen, sprite, rect, tint, unitsPerPixel);
                return;
            }
            break;
        case Type::Filled:
            DrawFilled(painter, layout, rect, tint);
            return;
        case Type::Simple:
            break;
    }
    // Reached by Simple, and by Sliced when there is no sprite or no border.
    painter.DrawQuad(layout.toScreen, hasSprite ? &sprite : nullptr, full, rect, tint);
}

void Image::DrawFilled(UIPainter& painter, const UILayout& layout, const RectF& rect, const Color& tint) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    const bool hasSprite = sprite.valid();
    const Sprite* s = hasSprite ? &sprite : nullptr;
    const float sw = static_cast<float>(sprite.width), sh = static_cast<float>(sprite.height);
    if (fill >= 1.0f) {
        painter.DrawQuad(layout.toScreen, s, RectF{0, 0, sw, sh}, rect, tint);
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            RectF dst = rect;
            RectF src{0, 0, sw, sh};
            // Source and destination are cut by the same share, so the sprite is revealed rather
            // than squeezed. At 0.25 from the right, a 200-wide rect draws a strip 50 wide
            // starting 150 in, filled from the sprite's last quarter.
            dst.w = rect.w * fill;
            src.w = sw * fill;
            if (fillOrigin == kOriginRight) {
                dst.x = rect.x + rect.w - dst.w;
                src.x = sw - src.w;
            }
            painter.DrawQuad(layout.toScreen, s, src, dst, tint);
            return;
        }
        case FillMethod::Vertical: {
            RectF dst = rect;
            RectF src{0, 0, sw, sh};
            dst.h = rect.h * fill;
            src.h = sh * fill;
            if (fillOrigin == kOriginTop) {
                dst.y = rect.y + rect.h - dst.h;  // local y up: the top strip
            } else {
                src.y = sh - src.h;  // source y down: the bottom strip
            }
            painter.DrawQuad(layout.toScreen, s, src, dst, tint);
            return;
        }
        case FillMethod::Radial360: {
            const glm::vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
            // Angles run in the rect's square-normalised frame, as the eye reads a dial on any aspect.
            std::vector<glm::vec2> ring = RadialRing(fill, fillOrigin, fillClockwise, 1.0f, 1.0f);
            // Stretches the unit-square ring over the real rect: on a 200x100 rect the corner (1,
            // 1) ends up 100 right of and 50 above the centre.
            for (auto& p : ring) p = c + p * glm::vec2(rect.w * 0.5f, rect.h * 0.5f);
            painter.DrawFan(layout.toScreen, s, c, ring, rect, tint);
            return;
        }
    }
}

bool Image::RaycastLocal(glm::vec2 p, const UILayout& layout) const {
    if (type != Type::Filled) return true;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill >= 1.0f) return true;
    if (fill <= 0.0f) return false;
    const RectF r = DrawRect(layout.rect);
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            float t = r.w > 0 ? (p.x - r.x) / r.w : 0.0f;
            // At a fill of 0.25 the left origin takes hits up to a quarter of the width, the right
            // origin from 0.75 onwards.
            return fillOrigin == kOriginRight ? t >= 1.0f - fill : t <= fill;
        }
        case FillMethod::Vertical: {
            float t = r.h > 0 ? (p.y - r.y) / r.h : 0.0f;
            return fillOrigin == kOriginTop ? t >= 1.0f - fill : t <= fill;
        }
        case FillMethod::Radial360: {
            if (r.w <= 0 || r.h <= 0) return false;
            // Dividing by width and height gives the same square frame the ring is built in, so
            // the hit angle agrees with the drawn edge.
            const glm::vec2 d{(p.x - (r.x + r.w * 0.5f)) / r.w, (p.y - (r.y + r.h * 0.5f)) / r.h};
            float angle = std::atan2(d.y, d.x) - StartAngle(fillOrigin);
            // Makes the angle count along the sweep. A point straight right with a top origin is
            // at -90 degrees, which turns into 90 when clockwise, so it is hit from a fill of
            // 0.25.
            if (fillClockwise) angle = -angle;
            while (angle < 0) angle += 2.0f * kPi;
            while (angle >= 2.0f * kPi) angle -= 2.0f * kPi;
            return angle <= fill * 2.0f * kPi;
        }
    }
    return true;
}

}  // namespace engine
