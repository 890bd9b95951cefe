/*
 * Turns rectangles, nine-slice sprites and fans given in local units into Graphics calls in screen
 * pixels. Upright shapes go out as single rectangle or sprite calls where possible; what those
 * calls cannot express ends as a triangle list in Triangles, which DrawFan uses directly. The
 * painter remembers the clip it last set, to skip repeats and to lift it on destruction, and
 * reuses one vertex buffer between calls.
 */
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

UIPainter::~UIPainter() {
    if (m_clipSet) m_graphics.SetClip(nullptr);
}

void UIPainter::SetClip(const RectF* clip) {
    if (!clip) {
        if (m_clipSet) m_graphics.SetClip(nullptr);
        m_clipSet = false;
        return;
    }
    // m_clip keeps its old values after the clip is lifted, so m_clipSet has to be tested too.
    if (m_clipSet && clip->x == m_clip.x && clip->y == m_clip.y && clip->w == m_clip.w && clip->h == m_clip.h)
        return;
    m_clip = *clip;
    m_clipSet = true;
    m_graphics.SetClip(&m_clip);
}

void UIPainter::Triangles(const UIAffine& toScreen, const Sprite* sprite, const glm::vec2* local,
                          const glm::vec2* srcPx, int count, const Color& tint) {
    const bool textured = sprite && sprite->valid();
    const float tw = textured ? static_cast<float>(sprite->texture->width()) : 1.0f;
    const float th = textured ? static_cast<float>(sprite->texture->height()) : 1.0f;
    m_vertices.clear();
    for (int i = 0; i < count; ++i) {
        glm::vec2 p = toScreen.Apply(local[i]);
        Graphics::Vertex v{p.x, p.y, tint, 0.0f, 0.0f};
        // Source pixels are relative to the sprite, so its offset in the texture is added first:
        // sprite x 64 plus source x 32 in a texture 256 wide gives u = 0.375.
        if (textured) {
            v.u = (sprite->x + srcPx[i].x) / tw;
            v.v = (sprite->y + srcPx[i].y) / th;
        }
        m_vertices.push_back(v);
    }
    m_graphics.DrawGeometry(textured ? sprite->texture.get() : nullptr, m_vertices.data(), count);
}

void UIPainter::DrawQuad(const UIAffine& toScreen, const Sprite* sprite, const RectF& src, const RectF& dst,
                         const Color& tint) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a <= 0) return;
    const bool textured = sprite && sprite->valid();
    if (textured && (src.w <= 0 || src.h <= 0)) return;
    const bool fullSprite = textured && src.x == 0 && src.y == 0 &&
                            src.w == static_cast<float>(sprite->width) &&
                            src.h == static_cast<float>(sprite->height);
    if (toScreen.AxisAligned()) {
        // With a = 2, d = -2, tx = 100, ty = 300, a 50 by 20 dst at the origin gives p0 (100, 260)
        // and p1 (200, 300), so screen is 100 by 40. Mirroring reverses the order of the
        // coordinates on its axis, which the flip tests detect.
        glm::vec2 p0 = toScreen.Apply({dst.x, dst.y + dst.h});  // local top-left
        glm::vec2 p1 = toScreen.Apply({dst.x + dst.w, dst.y});  // local bottom-right
        const bool flipX = p1.x < p0.x;
        const bool flipY = p1.y < p0.y;
        RectF screen{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                     std::fabs(p1.y - p0.y)};
        if (!textured) {
            m_graphics.FillRect(screen, tint);
            return;
        }
        if (!flipX && !flipY) {
            if (fullSprite) {
                m_graphics.DrawSprite(*sprite, screen, 0.0f, 0.5f, 0.5f, tint);
            } else {
                m_graphics.DrawSpriteRegion(*sprite, src, screen, tint);
            }
            return;
        }
        // A mirrored part of a sprite matches neither branch and falls through to the triangles
        // below.
        if (fullSprite) {
            Flip f = flipX && flipY ? Flip::Both : (flipX ? Flip::Horizontal : Flip::Vertical);
            m_graphics.DrawSprite(*sprite, screen, 0.0f, 0.5f, 0.5f, tint, f);
            return;
        }
    } else if (fullSprite && toScreen.Determinant() < 0) {
        // Rotated without mirroring: one sprite call turned about the rect centre.
        const float sx = toScreen.ScaleX(), sy = toScreen.ScaleY();
        const glm::vec2 c = toScreen.Apply({dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f});
        // Rotation inside a non-uniform scale can skew the rectangle into a parallelogram, which a
        // turned sprite cannot show. The dot product of the mapped axes, measured against their
        // lengths, finds that case and leaves it to the triangles.
        const bool orthogonal =
            std::fabs(toScreen.a * toScreen.c + toScreen.b * toScreen.d) < 1e-3f * sx * sy;
        if (orthogonal) {
            RectF screen{c.x - dst.w * sx * 0.5f, c.y - dst.h * sy * 0.5f, dst.w * sx, dst.h * sy};
            // Direction of the mapped x axis with screen y down: a local turn of 30 degrees
            // counter-clockwise under the root flip gives -30.
            const float angle = std::atan2(toScreen.b, toScreen.a) * 180.0f / 3.14159265358979f;
            m_graphics.DrawSprite(*sprite, screen, angle, 0.5f, 0.5f, tint);
            return;
        }
    }
    // Two triangles: local corners with their source pixels (local y up, source y down).
    const glm::vec2 bl{dst.x, dst.y}, br{dst.x + dst.w, dst.y}, tl{dst.x, dst.y + dst.h},
        tr{dst.x + dst.w, dst.y + dst.h};
    const glm::vec2 sbl{src.x, src.y + src.h}, sbr{src.x + src.w, src.y + src.h}, stl{src.x, src.y},
        str{src.x + src.w, src.y};
    const glm::vec2 local[6] = {tl, tr, br, tl, br, bl};
    const glm::vec2 srcPx[6] = {stl, str, sbr, stl, sbr, sbl};
    Triangles(toScreen, textured ? sprite : nullptr, local, srcPx, 6, tint);
}

void UIPainter::DrawSliced(const UIAffine& toScreen, const Sprite& sprite, const RectF& dst,
                           const Color& tint, float borderUnitsPerPixel) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a <= 0) return;
    if (toScreen.AxisAligned() && toScreen.a > 0 && toScreen.d < 0) {
        glm::vec2 p0 = toScreen.Apply({dst.x, dst.y + dst.h});
        glm::vec2 p1 = toScreen.Apply({dst.x + dst.w, dst.y});
        RectF screen{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        m_graphics.DrawSliced(sprite, screen, tint, borderUnitsPerPixel * toScreen.ScaleX());
        return;
    }
    // Rotated or mirrored: nine quads by hand. Borders shrink together when dst is smaller than them.
    const float l = sprite.border.x, b = sprite.border.y, r = sprite.border.z, t = sprite.border.w;
    float kx = 1.0f, ky = 1.0f;
    // With left and right borders of 20, one unit per pixel and a dst 30 wide, kx is 0.75: both
    // borders become 15 wide and the middle column has zero width, which DrawQuad skips.
    if ((l + r) * borderUnitsPerPixel > dst.w && l + r > 0) kx = dst.w / ((l + r) * borderUnitsPerPixel);
    if ((b + t) * borderUnitsPerPixel > dst.h && b + t > 0) ky = dst.h / ((b + t) * borderUnitsPerPixel);
    const float xs[4] = {dst.x, dst.x + l * borderUnitsPerPixel * kx,
                         dst.x + dst.w - r * borderUnitsPerPixel * kx, dst.x + dst.w};
    const float ys[4] = {dst.y, dst.y + b * borderUnitsPerPixel * ky,
                         dst.y + dst.h - t * borderUnitsPerPixel * ky, dst.y + dst.h};
    const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
    const float us[4] = {0.0f, l, w - r, w};
    const float vs[4] = {h, h - b, t, 0.0f};  // source y runs down while local y runs up
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            RectF d{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Row 0 is the bottom one, so its source starts at h - b and is b high; vs falls as j
            // rises, hence the reversed subtraction.
            RectF s{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            DrawQuad(toScreen, &sprite, s, d, tint);
        }
}

void UIPainter::DrawFan(const UIAffine& toScreen, const Sprite* sprite, glm::vec2 center,
                        const std::vector<glm::vec2>& ring, const RectF& uvRect, const Color& tint) {
    // The ring is not closed here: n points give n - 1 triangles, so a full loop needs its first
    // point repeated at the end. An empty uvRect would make srcOf divide by zero.
    if (ring.size() < 2 || tint.a <= 0 || uvRect.w <= 0 || uvRect.h <= 0) return;
    const bool textured = sprite && sprite->valid();
    // Maps uvRect onto the whole sprite with y turned over: for a uvRect of 100 by 50 at the
    // origin and a 200 by 100 sprite, point (25, 40) reads source pixel (50, 20).
    auto srcOf = [&](glm::vec2 p) {
        if (!textured) return glm::vec2(0.0f);
        float u = (p.x - uvRect.x) / uvRect.w;
        float v = 1.0f - (p.y - uvRect.y) / uvRect.h;
        return glm::vec2(u * sprite->width, v * sprite->height);
    };
    std::vector<glm::vec2> local;
    std::vector<glm::vec2> src;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        for (glm::vec2 p : {center, ring[i], ring[i + 1]}) {
            local.push_back(p);
            src.push_back(srcOf(p));
        }
    }
    Triangles(toScreen, textured ? sprite : nullptr, local.data(), src.data(), static_cast<int>(local.size()),
              tint);
}

}  // namespace engine
