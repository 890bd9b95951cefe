// Menu and HUD furniture: 9-slice panels and buttons, round buttons, joystick, sprint button,
// progress bars, the lucky-spin wheel and the daily-reward tiles.

#include <functional>

#include "Glyphs.h"
#include "Groups.h"
#include "Props.h"
#include "SpriteWriter.h"
#include "Style.h"
#include "Text.h"

namespace art {

namespace {

using palette::kInk;
using palette::kWhite;

// The arguments come in the order left, right, top, bottom, the same order in which border is
// filled. Options not set here keep their defaults.
SpriteOptions sliced(int l, int r, int t, int b) {
    SpriteOptions o;
    o.hasBorder = true;
    o.border = {l, r, t, b};
    return o;
}

SpriteOptions sliced(int all) {
    return sliced(all, all, all, all);
}

// Paints a square frame from back to front: shadow, ink edge, rim gradient, inner face, inner
// shadow, light line. The fills overlap instead of being cut out, so each must stay after the one
// it covers.
Image panel(int size, float radius, Color rimTop, Color rimBottom, Color top, Color bottom, float rimPx) {
    Image img(size, size);
    Vec2 c{size * 0.5f, size * 0.5f};
    // The 6 px margin holds the 2.5 px ink edge and part of the shadow. At size 128 the rim box
    // runs from 6 to 122.
    Vec2 half{size * 0.5f - 6, size * 0.5f - 6};
    auto outer = [&](Vec2 p) { return sdf::box(p, c, half, radius); };
    softShadow(img, outer, {0, 3}, 6, withAlpha(kInk, 0.6f));
    fill(
        img, [&](Vec2 p) { return outer(p) - 2.5f; }, withAlpha(kInk, 0.95f));
    fill(img, outer, Linear{c - Vec2{0, half.y}, c + Vec2{0, half.y}, {rimTop, rimBottom}});
    Vec2 ih = half - Vec2{rimPx, rimPx};
    // Taking the rim width off the radius keeps the inner corners concentric with the outer ones:
    // 34 with a 7 px rim gives 27. The floor of 2 stops a wide rim from making the radius zero or
    // negative.
    auto inner = [&](Vec2 p) { return sdf::box(p, c, ih, std::fmax(radius - rimPx, 2.0f)); };
    fill(img, inner, Linear{c - Vec2{0, ih.y}, c + Vec2{0, ih.y}, {top, bottom}});
    // Inner shadow below the rim, and a light line along the rim's top.
    fill(
        img,
        [&](Vec2 p) {
            // Removing the same box moved 4 px down leaves a strip along the top edge only, which
            // reads as shade cast by the rim.
            return sdf::subtract(inner(p), sdf::box(p, c + Vec2{0, 4}, ih, std::fmax(radius - rimPx, 2.0f)));
        },
        withAlpha(kInk, 0.35f), Blend::Over, 4.0f);
    stroke(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c, half - Vec2{1.2f, 1.2f}, radius - 1.2f);
        },
        1.6f, withAlpha(kWhite, 0.35f), Blend::Atop);
    return img;
}

Image button(Color face, int w = 192, int h = 96) {
    Image img(w, h);
    // The plate sits 2 px above the middle, which leaves 8 px free above it and 12 px below, where
    // the shadow falls. At the default size it covers x 8 to 184 and y 8 to 84, and the last 9 px
    // of that height are the lip.
    bevelPlate(img, {w * 0.5f, h * 0.5f - 2}, {w * 0.5f - 8, h * 0.5f - 10}, 28, face, 9);
    return img;
}

// Builds a raised disc from a dark lip and a lighter face above it. All measures except the 3 px
// lift and the line widths scale with size: 128 gives a face radius of 53.76 and a lip of 7.68. A
// glyph meant for the middle of the face belongs at y = size / 2 - 3, not at the middle of the
// image.
Image roundButton(Color face, int size = 128) {
    Image img(size, size);
    Vec2 c{size * 0.5f, size * 0.5f - 3};
    float r = size * 0.42f, lip = size * 0.06f;
    softShadow(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); }, {0, lip + 2}, lip * 2, withAlpha(kInk, 0.5f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{0, lip * 0.5f}, r + 2.5f);
        },
        withAlpha(kInk, 0.92f));
    fill(
        img,
        [&](Vec2 p) {
            // This disc has the face's radius but sits lower by the lip, so the face painted later
            // leaves only a crescent of it visible.
            return sdf::circle(p, c + Vec2{0, lip}, r);
        },
        darken(face, 0.42f));
    // The face is built on an empty layer so that the Atop gloss and edge line are clipped to it
    // and don't reach the lip.
    Image top(size, size);
    fill(
        top, [&](Vec2 p) { return sdf::circle(p, c, r); },
        Linear{c - Vec2{0, r},
               c + Vec2{0, r},
               {{0.0f, lighten(face, 0.35f)}, {0.55f, face}, {1.0f, shade(face, -0.12f)}}});
    glossCap(top, c, r, 0.45f);
    stroke(
        top, [&](Vec2 p) { return sdf::circle(p, c, r - 1.5f); }, 1.6f, withAlpha(kWhite, 0.35f),
        Blend::Atop);
    img.composite(top, 0, 0);
    return img;
}

// Lets the callback draw on an empty layer of the same size, so it uses img's coordinates. The
// layer has to be separate because styledGlyph outlines whatever is visible; run on img itself it
// would outline the whole button.
void addGlyph(Image& img, const std::function<void(Image&)>& draw, float outlinePx = 3.0f) {
    Image g(img.width(), img.height());
    draw(g);
    img.composite(styledGlyph(g, outlinePx), 0, 0);
}

Image joystickBase() {
    Image img(256, 256);
    Vec2 c{128, 128};
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 120); },
        Radial{c,
               120,
               {{0.0f, rgb(0x0a0d24, 0.15f)}, {0.8f, rgb(0x0a0d24, 0.35f)}, {1.0f, rgb(0x0a0d24, 0.5f)}}});
    // The glow is painted before the ring of the same shape, so the crisp line stays on top of its
    // own halo.
    glow(
        img, [&](Vec2 p) { return sdf::ring(p, c, 117, 2.5f); }, withAlpha(rgb(0x8fb4ff), 0.5f), 6.0f, 0.6f);
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 117, 2.5f); }, withAlpha(kWhite, 0.7f));
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 70, 1.2f); }, withAlpha(kWhite, 0.18f));
    // Four arrowheads a quarter turn apart, pointing outward. Each tip is 104 px from the centre
    // and the base corners are at 88 px, 0.12 radians to either side, which makes the base about
    // 21 px wide before the 1.5 px of rounding.
    for (int i = 0; i < 4; ++i) {
        float a = i * kPi * 0.5f;
        Vec2 tip = polar(c, 104, a);
        std::vector<Vec2> tri{tip, polar(c, 88, a - 0.12f), polar(c, 88, a + 0.12f)};
        fill(
            img, [&](Vec2 p) { return sdf::polygon(p, tri) - 1.5f; }, withAlpha(kWhite, 0.55f));
    }
    return img;
}

Image joystickKnob() {
    Image img(128, 128);
    // Centred 2 px high to leave more room below for the shadow: the 52 px sphere spans y 10 to
    // 114 of 128.
    Vec2 c{64, 62};
    softShadow(
        img, [&](Vec2 p) { return sdf::circle(p, c, 50); }, {0, 5}, 10, withAlpha(kInk, 0.55f));
    glossySphere(img, c, 52, rgb(0xe8ecff));
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 30, 2.0f); }, withAlpha(rgb(0x8a93c8), 0.5f), Blend::Atop);
    return img;
}

Image progressTrack() {
    Image img(64, 36);
    Vec2 c{32, 18};
    // A radius equal to the half height makes the ends true half circles. They run from x = 3 to x
    // = 18, so the 18 px side borders given in drawUiSprites hold the whole curve. With the 2 px
    // ink edge the pill is 62 by 34 and leaves 1 px free all round.
    auto pill = [&](Vec2 p) { return sdf::box(p, c, {29, 15}, 15); };
    fill(
        img, [&](Vec2 p) { return pill(p) - 2.0f; }, withAlpha(kInk, 0.95f));
    fill(img, pill, Linear{c - Vec2{0, 15}, c + Vec2{0, 15}, {rgb(0x0c0f2a), rgb(0x23285a)}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::subtract(pill(p), sdf::box(p, c + Vec2{0, 3}, {29, 15}, 15));
        },
        withAlpha(kInk, 0.6f), Blend::Atop, 3.0f);
    return img;
}

Image progressFill(Color col) {
    Image img(64, 36);
    Vec2 c{32, 18};
    // Uses the same canvas and centre as progressTrack but a smaller pill, so laid over the track
    // at the same size it leaves 2 px of track at each end and 3 px above and below. Change both
    // pills together.
    auto pill = [&](Vec2 p) { return sdf::box(p, c, {27, 12}, 12); };
    fill(img, pill,
         Linear{c - Vec2{0, 12},
                c + Vec2{0, 12},
                {{0.0f, lighten(col, 0.35f)}, {0.6f, col}, {1.0f, darken(col, 0.2f)}}});
    fill(
        img,
        [&](Vec2 p) {
            // A flat highlight from y = 10 to y = 16, kept inside the pill by Atop.
            return sdf::box(p, c + Vec2{0, -5}, {22, 3}, 3);
        },
        withAlpha(kWhite, 0.45f), Blend::Atop, 2.0f);
    return img;
}

}  // namespace

// Paints the wheel outward shape first and detail last: shadow, ink, gold rim, segments, dividers,
// bulbs, hub, gloss. The function is outside the unnamed namespaces, so other source files can
// call it too.
Image makeSpinWheel() {
    const int size = 512;
    Image img(size, size);
    Vec2 c{256, 256};
    const float R = 236, inner = 208;
    // The index in this array is the segment's position, so changing the order of the colours
    // moves them around the wheel.
    const Color seg[8] = {rgb(0xff4a6a), rgb(0xff9a2a), rgb(0xffd83a), rgb(0x4fd85a),
                          rgb(0x2fc8e8), rgb(0x4a7bff), rgb(0xa45aff), rgb(0xff5fc0)};
    softShadow(
        img, [&](Vec2 p) { return sdf::circle(p, c, R); }, {0, 8}, 16, withAlpha(kInk, 0.6f));
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, R + 3); }, kInk);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, R); },
        Linear{c - Vec2{R, R},
               c + Vec2{R, R},
               {{0.0f, rgb(0xfff0a0)}, {0.5f, palette::kGold}, {1.0f, rgb(0xc06a08)}}});
    // Reaches 3 px past the segments, which cover the rest, so it remains as a dark line between
    // them and the rim.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, inner + 3); }, withAlpha(rgb(0x7a3a06), 0.9f));
    // Segment i is centred on i * 45 degrees clockwise from the top.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, inner); },
        [&](Vec2 p) {
            Vec2 q = p - c;
            // Passing x first and minus y second puts angle 0 at the top and makes it grow
            // clockwise. A point straight to the right gives pi/2.
            float ang = std::atan2(q.x, -q.y);
            // Adding half a segment before dividing centres each segment on its angle. To the
            // right, pi/2 gives 2.5 and so segment 2.
            int i = static_cast<int>(std::floor((ang + kPi / 8) / (kPi / 4)));
            // atan2 is negative on the left half, and C++ keeps the sign in a remainder, so 8 is
            // added before the second one. At 45 degrees left of the top the floor is -1, which
            // becomes 7; straight down gives 4 from either side.
            i = ((i % 8) + 8) % 8;
            float t = length(q) / inner;
            Color base = seg[i];
            // Squaring t keeps the middle light and puts most of the darkening near the rim:
            // halfway out the mix is only 0.25.
            return mix(lighten(base, 0.12f), darken(base, 0.28f), t * t);
        });
    for (int i = 0; i < 8; ++i) {
        // Dividers are turned by half a segment, pi/8, to fall on the borders between the segment
        // centres. The count and the step must match the segment fill above.
        float a = kPi / 8 + i * kPi / 4;
        Vec2 e = polar(c, inner, a);
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, c, e, 3.5f); }, rgb(0xfff3c0));
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, c, e, 1.2f); }, rgb(0xd08a18));
    }
    // Light bulbs on the rim, brighter on alternate ones.
    for (int i = 0; i < 16; ++i) {
        // Bulbs sit at radius 224, and their 7.5 px sockets span 216.5 to 231.5, inside the gold
        // rim. The odd ones line up with the dividers, since both use odd multiples of pi/8.
        Vec2 b = polar(c, (R + inner) * 0.5f + 2, i * kPi / 8);
        bool lit = i % 2 == 0;
        if (lit)
            glow(
                img, [&](Vec2 p) { return sdf::circle(p, b, 6); }, withAlpha(rgb(0xfff8d0), 0.9f), 8.0f,
                0.8f);
        fill(
            img, [&](Vec2 p) { return sdf::circle(p, b, 7.5f); }, rgb(0x8a4a08));
        fill(
            img, [&](Vec2 p) { return sdf::circle(p, b, 6); }, lit ? rgb(0xfffbe0) : rgb(0xffd86a));
    }
    // Hub.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 46); }, kInk);
    // The 3 px of the ink disc left uncovered form the hub's outline.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 43); },
        Linear{c - Vec2{40, 40}, c + Vec2{40, 40}, {rgb(0xfff4b0), rgb(0xd8860e)}});
    auto star = starPoints(c, 28, 12, 5);
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, star) - 1.0f; }, rgb(0xff5a3a));
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, star) - 1.0f; },
        Linear{c - Vec2{0, 28}, c + Vec2{0, 28}, {rgb(0xffb08a), rgb(0xe83a2a)}}, Blend::Atop);
    // Comes last so that one sheen lies across segments, dividers and the upper part of the hub.
    // Its low strength keeps the colours readable.
    glossCap(img, c, inner, 0.12f);
    return img;
}

namespace {

Image spinPointer() {
    Image img(112, 144);
    Vec2 c{56, 48};
    // The triangle's lowest corner is at y = 132. Rounding adds 4 px and the ink 3 px, so the tip
    // ends near 139 on a canvas of 144; lengthening it needs a taller image.
    std::vector<Vec2> v{c + Vec2{-27, 12}, c + Vec2{27, 12}, c + Vec2{0, 84}};
    // Subtracting 4 grows the triangle and rounds its corners. The union makes head and tip one
    // shape, so the shadow and ink follow the joint outline with no line between them.
    auto shape = [&](Vec2 p) { return sdf::unite(sdf::polygon(p, v) - 4.0f, sdf::circle(p, c, 36)); };
    softShadow(img, shape, {0, 4}, 8, withAlpha(kInk, 0.6f));
    inked(img, shape,
          Linear{c - Vec2{36, 36},
                 c + Vec2{36, 60},
                 {{0.0f, rgb(0xfff4b0)}, {0.5f, palette::kGold}, {1.0f, rgb(0xc0700a)}}},
          3.0f);
    inked(
        img, [&](Vec2 p) { return sdf::circle(p, c, 17); },
        Radial{c - Vec2{5, 6}, 22, {rgb(0xff9aa8), rgb(0xd8102f)}}, 3.0f);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{-6, -6}, 4.5f);
        },
        withAlpha(kWhite, 0.85f));
    return img;
}

// All states share size and card geometry, so the tiles can replace one another in place. Any
// value other than 1 or 2 draws the normal look.
Image dayTile(int state) {
    // state 0: normal, 1: today (glowing), 2: claimed (dimmed with a check).
    const int w = 160, h = 192;
    Image img(w, h);
    Vec2 c{w * 0.5f, h * 0.5f};
    Vec2 half{w * 0.5f - 12, h * 0.5f - 12};
    auto card = [&](Vec2 p) { return sdf::box(p, c, half, 22); };
    // The glow goes under everything else, so only the part beyond the card's edge remains
    // visible.
    if (state == 1) glow(img, card, withAlpha(palette::kYellow, 0.9f), 10.0f, 0.9f);
    softShadow(img, card, {0, 4}, 8, withAlpha(kInk, 0.55f));
    fill(
        img, [&](Vec2 p) { return card(p) - 3.0f; }, state == 1 ? rgb(0xffb21f) : kInk);
    fill(img, card, Linear{c - Vec2{0, half.y}, c + Vec2{0, half.y}, {rgb(0x3a4aa8), rgb(0x232a6a)}});
    // Header band for the day's name.
    Color band = state == 2 ? rgb(0x3fbf5a) : (state == 1 ? rgb(0xffb21f) : rgb(0x4f7bff));
    // Intersecting with a half plane keeps the part of the card above y = 52, so the 40 px band
    // takes over the card's rounded top corners. The gradient ends on the same line.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(card(p), p.y - (c.y - half.y + 40)); },
        Linear{c - Vec2{0, half.y}, c - Vec2{0, half.y - 40}, {lighten(band, 0.25f), band}});
    // The absolute distance minus 1.5 describes a 3 px line, and the card cuts off its ends.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(card(p), std::fabs(p.y - (c.y - half.y + 40)) - 1.5f); },
        withAlpha(kInk, 0.6f));
    stroke(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c, half - Vec2{1.5f, 1.5f}, 20.5f);
        },
        1.6f, withAlpha(kWhite, 0.35f), Blend::Atop);
    if (state == 2) {
        // Dims the card before the check is added, so the check keeps its full brightness. Atop
        // leaves the surroundings alone.
        fill(img, card, withAlpha(rgb(0x0a0d24), 0.45f), Blend::Atop);
        Image g(w, h);
        glyph::check(g, c + Vec2{0, 22}, 40, kWhite);
        // The check is drawn in white so that multiplying gives exactly this green. This has to
        // precede styledGlyph, or the outline and shadow would be tinted as well.
        g.multiply(rgb(0x6aff7a));
        img.composite(styledGlyph(g, 3.5f), 0, 0);
    }
    return img;
}

Image ribbon() {
    const int w = 512, h = 144;
    Image img(w, h);
    float mid = h * 0.45f;
    Color red = rgb(0xff4060);
    // Tails behind, folded under the band.
    for (float s : {-1.0f, 1.0f}) {
        // s mirrors one tail into the other: the left one runs from x = 66 out to 10, the right
        // one from 446 to 502. The inner ends lie 16 px behind the band, which spans 50 to 462, so
        // no gap shows. Mirroring also reverses the order in which the corners wind.
        float x0 = w * 0.5f + s * 190, x1 = w * 0.5f + s * 246;
        std::vector<Vec2> tail{
            {x0, mid - 22}, {x1, mid - 22}, {x1 - s * 20, mid + 8}, {x1, mid + 38}, {x0, mid + 38}};
        inked(
            img, [&](Vec2 p) { return sdf::polygon(p, tail) - 1.0f; }, darken(red, 0.3f), 3.0f);
        // A dark triangle at the tail's inner end, partly covered by the band, that makes the tail
        // look folded back.
        std::vector<Vec2> fold{{x0, mid + 26}, {x0 + s * 26, mid + 38}, {x0, mid + 38}};
        fill(
            img, [&](Vec2 p) { return sdf::polygon(p, fold); }, darken(red, 0.6f));
    }
    auto band = [&](Vec2 p) { return sdf::box(p, {w * 0.5f, mid}, {206, 30}, 6); };
    softShadow(img, band, {0, 5}, 8, withAlpha(kInk, 0.5f));
    inked(img, band,
          Linear{{0, mid - 30},
                 {0, mid + 30},
                 {{0.0f, lighten(red, 0.3f)}, {0.55f, red}, {1.0f, darken(red, 0.2f)}}},
          3.0f);
    // Adding 4 shrinks the band, so this 2.4 px line stops short of the edge. Its darker partner
    // lies the same 21 px below the middle.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(band(p) + 4.0f, std::fabs(p.y - (mid - 21)) - 1.2f); },
        withAlpha(kWhite, 0.4f));
    fill(
        img, [&](Vec2 p) { return sdf::intersect(band(p) + 4.0f, std::fabs(p.y - (mid + 21)) - 1.2f); },
        withAlpha(darken(red, 0.5f), 0.6f));
    return img;
}

Image toggle(bool on) {
    Image img(128, 72);
    Vec2 c{64, 36};
    auto track = [&](Vec2 p) { return sdf::box(p, c, {54, 26}, 26); };
    softShadow(img, track, {0, 3}, 5, withAlpha(kInk, 0.5f));
    fill(
        img, [&](Vec2 p) { return track(p) - 2.5f; }, kInk);
    Color col = on ? rgb(0x3fd85a) : rgb(0x5a6180);
    fill(img, track, Linear{c - Vec2{0, 26}, c + Vec2{0, 26}, {darken(col, 0.25f), col}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::subtract(track(p), sdf::box(p, c + Vec2{0, 4}, {54, 26}, 26));
        },
        withAlpha(kInk, 0.5f), Blend::Atop, 3.0f);
    // The knob's offset is the track's half width minus its end radius, 54 - 26 = 28, so it is
    // concentric with the rounded end. With a radius of 23 it leaves 3 px of track around it.
    Vec2 k = c + Vec2{on ? 28.0f : -28.0f, 0};
    softShadow(
        img, [&](Vec2 p) { return sdf::circle(p, k, 22); }, {0, 3}, 5, withAlpha(kInk, 0.5f));
    glossySphere(img, k, 23, rgb(0xf4f6ff));
    return img;
}

Image notifyBadge(Text& text) {
    Image img(48, 48);
    Vec2 c{24, 24};
    inked(
        img, [&](Vec2 p) { return sdf::circle(p, c, 18); },
        Radial{c - Vec2{4, 6}, 24, {rgb(0xff8a9a), rgb(0xe8102f)}}, 2.5f);
    // The gloss precedes the mark so that it lightens the red disc and not the glyph.
    glossCap(img, c, 18, 0.45f);
    Image g(48, 48);
    glyph::label(g, text, "!", c + Vec2{0, 0.5f}, 10.5f, kWhite);
    img.composite(g, 0, 0);
    return img;
}

}  // namespace

void drawUiSprites(SpriteWriter& out, Text& text) {
    out.setGroup("ui panels");
    // Each panel's border must exceed the 6 px margin plus the corner radius, or the curves would
    // stretch. Here that is 6 + 34 = 40 against 44; the 96 px panels need 26 or 28 and have 28 or
    // 30.
    out.add("panel", panel(128, 34, rgb(0x7f8cff), rgb(0x3a40a8), rgb(0x262c72), rgb(0x1a1d50), 7),
            sliced(44));
    out.add("panel_inset", panel(96, 20, rgb(0x1a1d50), rgb(0x2a3078), rgb(0x10133a), rgb(0x171b4a), 3),
            sliced(28));
    out.add("panel_card", panel(96, 22, rgb(0xffffff), rgb(0xc9cdf0), rgb(0xf4f5ff), rgb(0xdfe2fa), 4),
            sliced(30));
    out.add("row_highlight", panel(96, 20, rgb(0xffe27a), rgb(0xe89a12), rgb(0x6a4a10), rgb(0x4a300a), 4),
            sliced(28));
    // The 110 px side borders hold the tails, folds and band ends, so only the plain band
    // stretches.
    out.add("ribbon", ribbon(), sliced(110, 110, 0, 0));
    // The plate has 8 px free at the sides and top and 12 px below, so with its 28 px radius the
    // corners need 36, 36 and 40 px; these borders cover them.
    out.add("tab_active", button(rgb(0x4f7bff), 160, 88), sliced(40, 40, 36, 44));
    out.add("tab_inactive", button(rgb(0x3a3f78), 160, 88), sliced(40, 40, 36, 44));

    out.setGroup("ui buttons");
    const std::pair<const char*, Color> buttons[] = {
        {"button_green", rgb(0x3fcf4a)}, {"button_blue", rgb(0x3b8bff)}, {"button_orange", rgb(0xff9a1f)},
        {"button_red", rgb(0xff4a5a)},   {"button_grey", rgb(0x8a93b0)}, {"button_purple", rgb(0xa45aff)}};
    for (const auto& [name, col] : buttons) out.add(name, button(col), sliced(40, 40, 36, 44));
    // Marks sprites as tintable without a border. It is used for the pale round button here and
    // again for the two radial shapes further down.
    SpriteOptions tint;
    tint.tintable = true;
    out.add("button_round", roundButton(rgb(0xf2f4ff)), tint);
    out.add("button_round_blue", roundButton(rgb(0x3b8bff)));
    out.add("button_round_green", roundButton(rgb(0x3fcf4a)));
    {
        Image close = roundButton(rgb(0xff4a5a), 96);
        addGlyph(
            close,
            [](Image& g) {
                // The face of a 96 px round button is centred at y = 48 - 3 = 45.
                glyph::cross(g, {48, 45}, 24, kWhite);
            },
            2.5f);
        out.add("button_close", close);
    }
    {
        Image sprint = roundButton(rgb(0xff7a1f), 176);
        addGlyph(
            sprint,
            [](Image& g) {
                glyph::chevronsUp(g, {88, 86}, 40, kWhite);
            },
            3.5f);
        out.add("button_sprint", sprint);
    }
    {
        Image pauseBtn = roundButton(rgb(0x3b8bff), 112);
        addGlyph(
            pauseBtn,
            [](Image& g) {
                // Follows the same rule as the close button: 56 - 3 = 53 for a size of 112.
                glyph::pause(g, {56, 53}, 24, kWhite);
            },
            2.5f);
        out.add("button_pause", pauseBtn);
    }
    out.add("toggle_on", toggle(true));
    out.add("toggle_off", toggle(false));
    out.add("badge_notify", notifyBadge(text));

    out.setGroup("ui controls");
    out.add("joystick_base", joystickBase());
    out.add("joystick_knob", joystickKnob());
    // Pills: the borders cover the whole height, so they only ever stretch sideways.
    out.add("progress_bg", progressTrack(), sliced(18, 18, 18, 18));
    out.add("progress_fill", progressFill(rgb(0x5fe04a)), sliced(18, 18, 18, 18));
    out.add("progress_fill_gold", progressFill(rgb(0xffc22a)), sliced(18, 18, 18, 18));
    // Needs both a border and the tint flag, so it can't reuse the borderless tint options.
    SpriteOptions tintSliced = sliced(18, 18, 18, 18);
    tintSliced.tintable = true;
    out.add("progress_fill_white", progressFill(rgb(0xf4f4ff)), tintSliced);
    {
        Image disc(128, 128);
        fill(
            disc,
            [](Vec2 p) {
                return sdf::circle(p, {64, 64}, 62);
            },
            grey(1.0f));
        out.add("radial_fill", disc, tint);
        Image ring(128, 128);
        fill(
            ring,
            [](Vec2 p) {
                return sdf::ring(p, {64, 64}, 54, 8);
            },
            grey(1.0f));
        out.add("radial_ring", ring, tint);
    }

    out.setGroup("ui rewards");
    out.add("spin_wheel", makeSpinWheel());
    out.add("spin_pointer", spinPointer());
    out.add("calendar_day", dayTile(0));
    out.add("calendar_day_today", dayTile(1));
    out.add("calendar_day_claimed", dayTile(2));
}

}  // namespace art
