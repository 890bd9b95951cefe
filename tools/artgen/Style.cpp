/*
 * Paints the common look in layers from back to front: shadow, ink edge, body, then light. The
 * outline, shadow and glow functions take a finished image and return a new one, while the sphere,
 * badge and plate functions draw into the caller's image. Shapes are distance functions, negative
 * inside, and y grows downward, so a negative y offset moves a part up. Highlights use Blend::Atop
 * and show only where something is already drawn, so the order of the fills matters.
 */
#include "Style.h"

namespace art {

Image outlined(const Image& src, float radiusPx, Color c) {
    const int w = src.width(), h = src.height();
    // The kernel reaches half a pixel past the radius for the soft rim: radius 3 gives r = 4, a 9
    // by 9 window.
    const int r = static_cast<int>(std::ceil(radiusPx + 0.5f));
    // Disc kernel with soft rim, so the outline edge stays anti-aliased.
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // For radius 3 the weight is 1 up to distance 2.5, 0.5 at distance 3 and 0 from 3.5
            // on. Zero taps are dropped to keep the pixel loop short.
            float wgt = clamp01(radiusPx + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (wgt > 0) taps.push_back({dx, dy, wgt});
        }
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float a = 0;
            for (const Tap& t : taps) {
                int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                // Takes the strongest tap instead of a sum, so many faint neighbours can't add up
                // to a hard edge. No tap is needed once the value reaches 1.
                a = std::fmax(a, src.at(sx, sy).a * t.weight);
                if (a >= 1.0f) break;
            }
            if (a > 0) out.blend(x, y, c, a, Blend::Over);
        }
    }
    // src goes on last because the outline colour also fills the area beneath it.
    out.composite(src, 0, 0);
    return out;
}

Image withShadow(const Image& src, Vec2 offset, float blurPx, Color c) {
    Image out = src.shadow(blurPx, c);
    Image moved(src.width(), src.height());
    moved.composite(out, static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)));
    moved.composite(src, 0, 0);
    return moved;
}

Image withGlow(const Image& src, float radiusPx, Color c, float strength) {
    Image out = src.shadow(radiusPx, c, strength);
    out.composite(src, 0, 0);
    return out;
}

void placeCentered(Image& dst, const Image& src, Vec2 c, float opacity, Blend mode) {
    // Rounds to whole pixels: a 33 px wide src centred at x = 64 would start at 47.5 and is placed
    // at 48.
    dst.composite(src, static_cast<int>(std::lround(c.x - src.width() * 0.5f)),
                  static_cast<int>(std::lround(c.y - src.height() * 0.5f)), opacity, mode);
}

void glossySphere(Image& img, Vec2 c, float r, Color base, bool outline) {
    // The ink edge is 7% of the radius but at least 1.5 px: r = 52 gives 3.64 and a body radius of
    // 48.36.
    float ow = outline ? std::fmax(1.5f, r * 0.07f) : 0.0f;
    if (outline)
        fill(
            img, [&](Vec2 p) { return sdf::circle(p, c, r); }, darken(base, 0.6f));
    float ri = r - ow;
    auto body = [&](Vec2 p) { return sdf::circle(p, c, ri); };
    fill(img, body,
         Radial{c + Vec2{-0.32f * r, -0.38f * r},
                1.5f * r,
                {{0.0f, lighten(base, 0.5f)}, {0.4f, base}, {1.0f, darken(base, 0.35f)}}});
    // Bounce light along the lower rim.
    auto crescent = [&](Vec2 p) {
        // Cutting away the same disc moved up by 0.14 r leaves a sliver that is thickest at the
        // lowest point.
        return sdf::subtract(body(p), sdf::circle(p, c + Vec2{0, -0.14f * r}, ri));
    };
    fill(img, crescent, withAlpha(lighten(base, 0.35f), 0.45f), Blend::Atop, std::fmax(1.0f, r * 0.06f));
    // Gloss lens and a sparkle.
    auto lens = [&](Vec2 p) {
        // The point is moved and turned into the lens's own frame, so the ellipse can stay upright
        // at the origin.
        Vec2 q = rotate(p - (c + Vec2{-0.26f * r, -0.44f * r}), 0.45f);
        return sdf::ellipse(q, {0, 0}, {0.44f * r, 0.24f * r});
    };
    fill(img, lens,
         Linear{c + Vec2{0, -0.7f * r},
                c + Vec2{0, -0.2f * r},
                {withAlpha(palette::kWhite, 0.85f), withAlpha(palette::kWhite, 0.0f)}},
         Blend::Atop, std::fmax(1.0f, r * 0.05f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{0.42f * r, -0.38f * r}, 0.07f * r);
        },
        withAlpha(palette::kWhite, 0.6f), Blend::Atop);
}

void glossCap(Image& img, Vec2 c, float r, float strength) {
    // The lens spans from 0.92 r to 0.08 r above the centre and its white runs out at 0.1 r, so
    // its lower edge doesn't show. The shape must already be in img, because Atop adds nothing to
    // empty pixels.
    auto lens = [&](Vec2 p) { return sdf::ellipse(p, c + Vec2{0, -0.5f * r}, {0.8f * r, 0.42f * r}); };
    fill(img, lens,
         Linear{c + Vec2{0, -0.95f * r},
                c + Vec2{0, -0.1f * r},
                {withAlpha(palette::kWhite, strength), withAlpha(palette::kWhite, 0.0f)}},
         Blend::Atop, std::fmax(1.0f, r * 0.04f));
}

void roundBadge(Image& img, Vec2 c, float r, Color face, Color rim) {
    softShadow(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); }, {0, r * 0.07f}, r * 0.18f,
        withAlpha(palette::kInk, 0.5f));
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); }, withAlpha(palette::kInk, 0.9f));
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r - std::fmax(2.0f, r * 0.04f)); },
        Linear{c + Vec2{0, -r},
               c + Vec2{0, r},
               {{0.0f, rim}, {0.55f, shade(rim, -0.12f)}, {1.0f, shade(rim, -0.35f)}}});
    // The face has its own layer so that Atop clips the inner shadow and gloss to it; drawn into
    // img they could spill onto the rim.
    Image faceLayer(img.width(), img.height());
    float fr = r * 0.82f;
    fill(
        faceLayer, [&](Vec2 p) { return sdf::circle(p, c, fr); },
        Radial{c + Vec2{0, -0.5f * fr},
               1.6f * fr,
               {{0.0f, lighten(face, 0.35f)}, {0.5f, face}, {1.0f, darken(face, 0.3f)}}});
    // Inner shadow under the rim at the top, so the face sits recessed.
    fill(
        faceLayer,
        [&](Vec2 p) {
            return sdf::subtract(sdf::circle(p, c, fr), sdf::circle(p, c + Vec2{0, fr * 0.08f}, fr));
        },
        withAlpha(darken(face, 0.6f), 0.5f), Blend::Atop, fr * 0.06f);
    glossCap(faceLayer, c, fr, 0.4f);
    img.composite(faceLayer, 0, 0);
}

void bevelPlate(Image& img, Vec2 c, Vec2 half, float radius, Color face, float lipPx) {
    auto plate = [&](Vec2 p) { return sdf::box(p, c, half, radius); };
    softShadow(img, plate, {0, lipPx * 0.6f}, lipPx * 1.5f, withAlpha(palette::kInk, 0.45f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c, half + Vec2{2, 2}, radius + 2);
        },
        withAlpha(palette::kInk, 0.9f));
    fill(img, plate, darken(face, 0.42f));
    Image top(img.width(), img.height());
    // Moving the centre up and shrinking the half height by the same half lip keeps the top edges
    // level and bares lipPx of dark plate below. With c.y = 46, half.y = 38 and a lip of 9, the
    // plate runs from 8 to 84 and the face from 8 to 75.
    Vec2 tc = c - Vec2{0, lipPx * 0.5f};
    Vec2 th = half - Vec2{0, lipPx * 0.5f};
    auto topShape = [&](Vec2 p) { return sdf::box(p, tc, th, radius); };
    fill(top, topShape,
         Linear{tc - Vec2{0, th.y},
                tc + Vec2{0, th.y},
                {{0.0f, lighten(face, 0.3f)}, {0.5f, face}, {1.0f, shade(face, -0.12f)}}});
    // Gloss over the upper half and a thin light line along the top edge.
    fill(
        top,
        [&](Vec2 p) {
            return sdf::box(p, tc - Vec2{0, th.y * 0.45f}, {th.x - 4, th.y * 0.5f},
                            std::fmax(radius - 4, 2.0f));
        },
        Linear{
            tc - Vec2{0, th.y}, tc, {withAlpha(palette::kWhite, 0.35f), withAlpha(palette::kWhite, 0.05f)}},
        Blend::Atop);
    stroke(
        top,
        [&](Vec2 p) {
            return sdf::box(p, tc, th - Vec2{1.5f, 1.5f}, std::fmax(radius - 1.5f, 1.0f));
        },
        1.6f, withAlpha(palette::kWhite, 0.35f), Blend::Atop);
    img.composite(top, 0, 0);
}

Image styledGlyph(const Image& glyph, float outlinePx, Color outline) {
    // The outline comes first so that the shadow follows the outlined shape.
    Image o = outlined(glyph, outlinePx, outline);
    return withShadow(o, {0, outlinePx * 0.9f}, outlinePx * 1.6f, withAlpha(palette::kInk, 0.45f));
}

}  // namespace art
