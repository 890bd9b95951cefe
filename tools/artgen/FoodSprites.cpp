// Food looks: each look is a set of sprites the field picks from, plus one icon for the settings.

#include <functional>
#include <random>

#include "Groups.h"
#include "Props.h"
#include "SpriteWriter.h"
#include "Style.h"

namespace art {

namespace {

using palette::kWhite;

// Paints the food sprites and one icon per look, and records both in the "foodKinds" table.
// looks() builds the catalogue of names and painter callbacks, and drawFoodSprites hands each
// callback a fresh 96x96 image, stores the result and then runs two painters again for the icon.
// Shapes are distance functions that are negative inside, placed relative to the centre C with y
// pointing down. Painters stack their layers from back to front, so the order of calls within one
// decides what covers what. Subtracting a number from a distance grows the shape, which is how the
// dark outlines are made.
constexpr int kSize = 96;
// The middle of the sprite at (48, 48). Offsets beyond 48 px in any direction, outline and glow
// included, are cut off by the image border.
const Vec2 C{kSize * 0.5f, kSize * 0.5f};

}  // namespace

// Four thin arms over an additive halo. Both layers scale with alpha, so a faint twinkle fades as
// a whole. It has external linkage, unlike the painters in the unnamed namespace.
void drawTwinkle(Image& img, Vec2 c, float r, float alpha) {
    auto pts = starPoints(c, r, r * 0.22f, 4);
    glow(
        img, [&](Vec2 p) { return sdf::circle(p, c, r * 0.2f); }, withAlpha(kWhite, 0.6f * alpha), r * 0.6f,
        1.0f, Blend::Add);
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, pts); }, withAlpha(kWhite, alpha));
}

namespace {

// --- gems: an outer outline, a table, and facets lit from the upper left -------------------------

void gem(Image& img, const std::vector<Vec2>& outer, float tableScale, Color base) {
    // Averages the corners, so outer must not be empty. The points must also run in order around
    // the outline, because each neighbouring pair becomes one facet.
    Vec2 centre{0, 0};
    for (Vec2 v : outer) centre = centre + v;
    centre = centre / static_cast<float>(outer.size());
    // Raising the table by 2 px makes the upper facets narrower than the lower ones, as if the
    // stone were tilted.
    Vec2 tc = centre + Vec2{0, -2};
    std::vector<Vec2> table;
    // Corner i of the table belongs to corner i of the outline; the facet loop relies on this
    // shared indexing.
    for (Vec2 v : outer) table.push_back(tc + (v - centre) * tableScale);
    auto body = [&](Vec2 p) { return sdf::polygon(p, outer); };
    glow(img, body, withAlpha(lighten(base, 0.2f), 0.55f), 9.0f, 0.7f);
    // The outline is the body grown by 2.5 px; filling the body over it leaves only the dark rim
    // visible.
    fill(
        img, [&](Vec2 p) { return body(p) - 2.5f; }, darken(base, 0.6f));
    fill(img, body, base);
    const Vec2 light = normalize(Vec2{-0.6f, -0.8f});
    for (size_t i = 0; i < outer.size(); ++i) {
        // Wraps so that the last corner joins the first and closes the ring of facets.
        size_t j = (i + 1) % outer.size();
        std::vector<Vec2> facet{outer[i], outer[j], table[j], table[i]};
        Vec2 mid = (outer[i] + outer[j]) * 0.5f - centre;
        // Cosine between the facet's outward direction and the direction to the light, from -1 to
        // 1. On the diamond, the upper left edge has its middle at (-14, -19), giving k of about 1
        // and a 0.45 lighten. The upper right gets 0.29 and a 0.13 lighten, and the lower right
        // about -1 and a 0.45 darken.
        float k = dot(normalize(mid), light);
        Color c = k > 0 ? lighten(base, 0.45f * k) : darken(base, -0.45f * k);
        fill(
            img, [&](Vec2 p) { return sdf::polygon(p, facet); }, c);
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, outer[i], table[i], 0.45f); },
            withAlpha(lighten(base, 0.6f), 0.6f));
    }
    // Painted after the facets, whose inner edges end exactly on the table outline.
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, table); },
        Linear{tc + Vec2{-10, -10}, tc + Vec2{10, 10}, {lighten(base, 0.55f), lighten(base, 0.1f)}});
    stroke(
        img, [&](Vec2 p) { return sdf::polygon(p, table); }, 1.0f, withAlpha(lighten(base, 0.7f), 0.7f));
    drawTwinkle(img, tc + Vec2{-8, -8}, 9.0f);
}

void gemBrilliant(Image& img, Color c) {
    // kPi / 8 turns the octagon by half of its 45 degree corner step.
    gem(img, regularPolygon(C, 34, 8, kPi / 8), 0.55f, c);
}
void gemHex(Image& img, Color c) {
    gem(img, regularPolygon(C, 34, 6, 0), 0.5f, c);
}
void gemDiamond(Image& img, Color c) {
    gem(img, {C + Vec2{0, -38}, C + Vec2{28, 0}, C + Vec2{0, 38}, C + Vec2{-28, 0}}, 0.45f, c);
}
void gemEmerald(Image& img, Color c) {
    // A 56x60 rectangle with its corners cut by 10 px, which gives four long facets and four short
    // ones.
    gem(img,
        {C + Vec2{-18, -30}, C + Vec2{18, -30}, C + Vec2{28, -20}, C + Vec2{28, 20}, C + Vec2{18, 30},
         C + Vec2{-18, 30}, C + Vec2{-28, 20}, C + Vec2{-28, -20}},
        0.55f, c);
}
void gemTrillion(Image& img, Color c) {
    gem(img, regularPolygon(C + Vec2{0, 5}, 38, 3, 0), 0.45f, c);
}

// --- orbs ---------------------------------------------------------------------------------------

void orb(Image& img, Color c) {
    // The glow shape is 2 px smaller than the sphere drawn over it, so no gap can open between
    // sphere and halo.
    glow(
        img, [&](Vec2 p) { return sdf::circle(p, C, 26); }, withAlpha(c, 0.7f), 14.0f, 0.9f);
    glossySphere(img, C, 28, c);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, C + Vec2{2, 4}, 10);
        },
        withAlpha(lighten(c, 0.7f), 0.35f), Blend::Atop, 8.0f);
}

// --- fruit --------------------------------------------------------------------------------------

void leaf(Image& img, Vec2 at, float ang, float len, Color c = rgb(0x4fd34a)) {
    auto shape = [&](Vec2 p) {
        // Moves p into the leaf's own frame, where the base is the origin and the leaf points
        // along +x.
        Vec2 q = rotate(p - at, -ang);
        // The overlap of two circles on either side of the axis forms a pointed lens. It is about
        // 1.1 len long and 0.46 len thick, so a len of 20 gives roughly 22 by 9 px.
        return sdf::intersect(sdf::circle(q, {len * 0.5f, len * 0.55f}, len * 0.78f),
                              sdf::circle(q, {len * 0.5f, -len * 0.55f}, len * 0.78f));
    };
    inked(img, shape, Linear{at, at + rotate({len, 0}, ang), {lighten(c, 0.25f), darken(c, 0.15f)}}, 2.0f,
          darken(c, 0.6f));
    fill(
        img,
        [&](Vec2 p) {
            // Stops at 85% of the length, so the vein ends short of the tip.
            return sdf::segment(p, at, at + rotate({len * 0.85f, 0}, ang), 0.8f);
        },
        withAlpha(darken(c, 0.4f), 0.8f));
}

// Two capsules along the same line; the radii 3.6 and 2.0 leave a 1.6 px dark edge.
void stem(Image& img, Vec2 a, Vec2 b) {
    fill(
        img, [&](Vec2 p) { return sdf::segment(p, a, b, 3.6f); }, rgb(0x3a2010));
    fill(
        img, [&](Vec2 p) { return sdf::segment(p, a, b, 2.0f); }, rgb(0x8a5a2a));
}

void apple(Image& img) {
    Color red = rgb(0xff3b4a);
    auto body = [&](Vec2 p) {
        // Two lobes 22 px apart. They cross at about y = -17 on the centre line, below their tops
        // at -20, which gives the dip the stem sits in.
        float d = sdf::unite(sdf::circle(p, C + Vec2{-11, 4}, 24), sdf::circle(p, C + Vec2{11, 4}, 24));
        return sdf::subtract(d, sdf::circle(p, C + Vec2{0, -28}, 8));
    };
    glow(img, body, withAlpha(red, 0.5f), 8.0f, 0.6f);
    fill(
        img, [&](Vec2 p) { return body(p) - 2.5f; }, darken(red, 0.6f));
    fill(img, body,
         Radial{C + Vec2{-10, -6}, 40, {{0.0f, rgb(0xff8a8a)}, {0.5f, red}, {1.0f, rgb(0xb0102a)}}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(rotate(p - (C + Vec2{-14, -6}), 0.5f), {0, 0}, {5, 10});
        },
        withAlpha(kWhite, 0.7f), Blend::Atop, 2.0f);
    // Starts at y = -16, just inside the body, so the stem shows no gap. The leaf comes last and
    // overlaps it.
    stem(img, C + Vec2{0, -16}, C + Vec2{3, -32});
    leaf(img, C + Vec2{3, -26}, -0.5f, 20);
}

void cherries(Image& img) {
    Color red = rgb(0xe8183c);
    Vec2 a = C + Vec2{-13, 14}, b = C + Vec2{14, 18}, top = C + Vec2{4, -30};
    for (Vec2 c : {a, b}) {
        // Each stem begins 12 px above its cherry's centre, inside the 15 px sphere. Drawing both
        // stems before the fruit lets the spheres hide the lower ends.
        std::vector<Vec2> s = bezier(c + Vec2{0, -12}, C + Vec2{0, -14}, top, 12);
        fill(
            img, [&](Vec2 p) { return sdf::polyline(p, s, 2.6f); }, rgb(0x2d4a12));
        fill(
            img, [&](Vec2 p) { return sdf::polyline(p, s, 1.3f); }, rgb(0x6aa83a));
    }
    // The centres are about 27 px apart, less than two radii, so the second cherry overlaps the
    // first.
    for (Vec2 c : {a, b}) {
        glow(
            img, [&](Vec2 p) { return sdf::circle(p, c, 14); }, withAlpha(red, 0.5f), 7.0f, 0.6f);
        glossySphere(img, c, 15, red);
    }
    leaf(img, top, -0.3f, 18);
}

void orange(Image& img) {
    Color o = rgb(0xff9a1f);
    glow(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, C + Vec2{0, 4}, 28);
        },
        withAlpha(o, 0.5f), 8.0f, 0.6f);
    glossySphere(img, C + Vec2{0, 4}, 30, o);
    // A fixed seed keeps the pores in the same places from run to run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 26; ++i) {
        Vec2 d{u(rng) * 24, u(rng) * 24};
        // The points are drawn in a square; dropping those outside the circle keeps the pores off
        // the rim. Rejected points are not replaced, so fewer than 26 may appear.
        if (length(d) > 24) continue;
        fill(
            img,
            [&](Vec2 p) {
                return sdf::circle(p, C + Vec2{0, 4} + d, 1.1f);
            },
            withAlpha(rgb(0xc25a00), 0.45f), Blend::Atop);
    }
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, C + Vec2{0, -24}, 3.0f);
        },
        rgb(0x6a8a1a));
    leaf(img, C + Vec2{1, -25}, -0.3f, 18);
}

void grapes(Image& img) {
    Color g = rgb(0x9b4dff);
    const Vec2 berries[] = {{-14, -12}, {0, -14}, {14, -12}, {-7, 0},  {7, 0},
                            {-14, 12},  {14, 12}, {0, 13},   {-7, 25}, {7, 25}};
    glow(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, C + Vec2{0, 4}, 26);
        },
        withAlpha(g, 0.5f), 9.0f, 0.6f);
    // Drawn before the berries so that the top middle one covers its lower end.
    stem(img, C + Vec2{0, -18}, C + Vec2{2, -34});
    // Goes backwards so that upper berries overlap the lower ones. The start index 9 must match
    // the ten entries of berries.
    for (int i = 9; i >= 0; --i)
        glossySphere(img, C + Vec2{0, 2} + berries[i], 10.5f, i % 3 == 0 ? lighten(g, 0.1f) : g);
    leaf(img, C + Vec2{2, -28}, -2.6f, 18);
}

void strawberry(Image& img) {
    Color red = rgb(0xff2f4f);
    std::vector<Vec2> v =
        bezier3(C + Vec2{-30, -10}, C + Vec2{-32, 20}, C + Vec2{-6, 38}, C + Vec2{0, 38}, 16);
    std::vector<Vec2> r = bezier3(C + Vec2{0, 38}, C + Vec2{6, 38}, C + Vec2{32, 20}, C + Vec2{30, -10}, 16);
    // Skips the tip shared with the left curve. The top arc below drops both of its ends for the
    // same reason, since repeated corners would leave zero-length edges in the polygon.
    v.insert(v.end(), r.begin() + 1, r.end());
    std::vector<Vec2> topArc = bezier(C + Vec2{30, -10}, C + Vec2{0, -30}, C + Vec2{-30, -10}, 12);
    v.insert(v.end(), topArc.begin() + 1, topArc.end() - 1);
    // Holds v by reference, so the outline has to be complete before body is first used. The 2 px
    // growth rounds the corners.
    auto body = [&](Vec2 p) { return sdf::polygon(p, v) - 2.0f; };
    glow(img, body, withAlpha(red, 0.5f), 8.0f, 0.6f);
    inked(img, body,
          Radial{C + Vec2{-8, -6}, 46, {{0.0f, rgb(0xff8a95)}, {0.5f, red}, {1.0f, rgb(0xb0102f)}}}, 2.5f,
          darken(red, 0.6f));
    for (int row = 0; row < 4; ++row)
        for (int i = -2; i <= 2; ++i) {
            // Odd rows sit 5 px further right, which staggers the seeds: even rows span x from
            // -22.5 to 17.5, odd rows from -17.5 to 22.5.
            Vec2 s = C + Vec2{i * 10.0f + (row % 2) * 5.0f - 2.5f, -6.0f + row * 10.0f};
            // Keeps only seeds whose centre is at least 4 px inside the outline, so the narrowing
            // lower rows lose their outer ones.
            if (body(s) > -4) continue;
            fill(
                img,
                [&](Vec2 p) {
                    return sdf::ellipse(p, s, {1.6f, 2.4f});
                },
                rgb(0xffe48a));
        }
    // Five leaves fan out from one point in 45 degree steps, from pointing left, over the top, to
    // pointing right.
    for (int i = 0; i < 5; ++i) leaf(img, C + Vec2{0, -20}, -kPi + i * kPi / 4.0f, 15, rgb(0x3fc84a));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, C + Vec2{-14, 0}, {4, 8});
        },
        withAlpha(kWhite, 0.5f), Blend::Atop, 2.0f);
}

void lemon(Image& img) {
    Color y = rgb(0xffe03a);
    auto body = [&](Vec2 p) {
        // Everything below is laid out along an untilted long axis; turning the sample point tilts
        // the body and both end nubs together.
        Vec2 q = rotate(p - C, 0.5f);
        float d = sdf::ellipse(q, {0, 0}, {34, 25});
        d = sdf::unite(d, sdf::ellipse(q, {34, 0}, {6, 5}));
        return sdf::unite(d, sdf::ellipse(q, {-34, 0}, {6, 5}));
    };
    glow(img, body, withAlpha(y, 0.5f), 8.0f, 0.6f);
    inked(img, body,
          Radial{C + Vec2{-10, -10}, 44, {{0.0f, rgb(0xfffbb0)}, {0.5f, y}, {1.0f, rgb(0xe0a010)}}}, 2.5f,
          darken(y, 0.6f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(rotate(p - (C + Vec2{-8, -10}), 0.5f), {0, 0}, {12, 4});
        },
        withAlpha(kWhite, 0.7f), Blend::Atop, 2.0f);
    leaf(img, C + Vec2{22, -18}, -0.9f, 16);
}

void watermelon(Image& img) {
    Vec2 c = C + Vec2{0, -10};
    // The second term is negative below c.y, so only the lower half of the circle remains and the
    // cut edge faces up.
    auto slice = [&](Vec2 p) { return sdf::intersect(sdf::circle(p, c, 38), c.y - p.y); };
    glow(img, slice, withAlpha(rgb(0xff4f6f), 0.5f), 8.0f, 0.6f);
    fill(
        img, [&](Vec2 p) { return slice(p) - 2.5f; }, rgb(0x1f4a1a));
    fill(img, slice, rgb(0x3aa83a));
    // Radii 38, 33 and 30 share one centre and one cut line, leaving 5 px of green rind and 3 px
    // of pale rind around the flesh.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(sdf::circle(p, c, 33), c.y - p.y); }, rgb(0xdfffc0));
    fill(
        img, [&](Vec2 p) { return sdf::intersect(sdf::circle(p, c, 30), c.y - p.y); },
        Radial{c, 32, {rgb(0xff6f86), rgb(0xff2f55)}});
    // The angles mirror around kPi, 0.62 with 1.38 and 0.84 with 1.16. The inner row below uses
    // 0.75, 1 and 1.25, so its seeds fall between these.
    for (float a : {kPi * 0.62f, kPi * 0.84f, kPi * 1.16f, kPi * 1.38f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, polar(c, 21, a), {2.2f, 3.5f});
            },
            rgb(0x2a1020));
    for (float a : {kPi * 0.75f, kPi, kPi * 1.25f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, polar(c, 12, a), {2.0f, 3.2f});
            },
            rgb(0x2a1020));
    fill(
        img,
        [&](Vec2 p) { return sdf::intersect(std::fabs(p.y - c.y - 3.5f) - 2.0f, sdf::circle(p, c, 28)); },
        withAlpha(kWhite, 0.35f));
}

// --- candy --------------------------------------------------------------------------------------

void wrappedCandy(Image& img, Color c) {
    auto wrapper = [&](Vec2 p) {
        // Starts far outside so that the first tail always wins the minimum; the result is the
        // union of both tails.
        float d = 1e9f;
        for (float s : {-1.0f, 1.0f}) {
            // The corner at 38 lies 4 px inside those at 42, which notches the tail's outer end.
            // The inner point at 16 is hidden under the ball, whose half-width is 22.
            std::vector<Vec2> t{C + Vec2{s * 16, 0}, C + Vec2{s * 42, -14}, C + Vec2{s * 38, 0},
                                C + Vec2{s * 42, 14}};
            d = std::fmin(d, sdf::polygon(p, t) - 2.0f);
        }
        return d;
    };
    auto ball = [&](Vec2 p) { return sdf::ellipse(p, C, {22, 19}); };
    glow(
        img, [&](Vec2 p) { return sdf::unite(wrapper(p), ball(p)); }, withAlpha(c, 0.5f), 8.0f, 0.6f);
    inked(img, wrapper, Linear{C - Vec2{0, 14}, C + Vec2{0, 14}, {lighten(c, 0.4f), darken(c, 0.15f)}}, 2.5f,
          darken(c, 0.6f));
    // Must follow the wrapper, since the ball covers the points where the tails meet it.
    inked(img, ball, Radial{C + Vec2{-8, -8}, 30, {lighten(c, 0.5f), c}}, 2.5f, darken(c, 0.6f));
    for (int i = -1; i <= 1; ++i)
        fill(
            img,
            [&](Vec2 p) {
                // Stripe centres follow x - 0.6y = 13i, so the bands slant. Adding 1 to the ball
                // distance shrinks the clip by 1 px and keeps them off the outline.
                return sdf::intersect(ball(p) + 1.0f,
                                      std::fabs((p.x - C.x) - (p.y - C.y) * 0.6f - i * 13.0f) - 3.2f);
            },
            withAlpha(kWhite, 0.85f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, C + Vec2{-8, -9}, {7, 3.5f});
        },
        withAlpha(kWhite, 0.75f), Blend::Atop, 2.0f);
}

void swirlDisc(Image& img, Vec2 c, float r, Color a, Color b) {
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r + 2.5f); }, darken(a, 0.55f));
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); },
        [&](Vec2 p) {
            Vec2 q = p - c;
            // The angle grows with distance from the centre, which bends straight wedges into
            // spiral arms; at radius 27 the turn is about 4.3 radians.
            float ang = std::atan2(q.y, q.x) + length(q) * 0.16f;
            // Three arms. The factor has to be a whole number, or the jump of atan2 from kPi to
            // -kPi would show as a seam.
            float t = 0.5f + 0.5f * std::sin(ang * 3.0f);
            // Pure a up to t = 0.35 and pure b from t = 0.6, with a short blend between them to
            // soften the edges.
            return mix(a, b, std::clamp((t - 0.35f) * 4.0f, 0.0f, 1.0f));
        });
    glossCap(img, c, r, 0.5f);
}

void lollipop(Image& img) {
    // The stick goes first: it starts at y = 10, while the disc reaches down to 19 and hides its
    // upper end.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, C + Vec2{0, 10}, C + Vec2{0, 44}, 4.5f);
        },
        rgb(0x8a8fb0));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, C + Vec2{0, 10}, C + Vec2{0, 44}, 3.0f);
        },
        rgb(0xf4f4ff));
    glow(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, C + Vec2{0, -8}, 26);
        },
        withAlpha(palette::kPink, 0.5f), 8.0f, 0.6f);
    swirlDisc(img, C + Vec2{0, -8}, 27, rgb(0xff4fa0), rgb(0xfff0fa));
}

void peppermint(Image& img) {
    glow(
        img, [&](Vec2 p) { return sdf::circle(p, C, 30); }, withAlpha(palette::kRed, 0.5f), 8.0f, 0.6f);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, C, 33); }, rgb(0x7a1020));
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, C, 30.5f); },
        [&](Vec2 p) {
            Vec2 q = p - C;
            float ang = std::atan2(q.y, q.x) + length(q) * 0.03f;
            // Four periods around the circle, cut at the sign, give eight alternating wedges. The
            // 0.03 twist bends them by about 0.9 radians at the rim.
            float t = std::sin(ang * 4.0f);
            return t > 0 ? rgb(0xff2f4a) : rgb(0xfff6f6);
        });
    // Covers the middle, where the wedges narrow to a point.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, C, 8); }, rgb(0xfff6f6));
    glossCap(img, C, 30, 0.55f);
}

void jellyBean(Image& img, Color c) {
    // A bent capsule: an arc thickened into a kidney shape.
    auto bean = [&](Vec2 p) { return sdf::arc(rotate(p - C, -0.35f), {0, 30}, 30.0f, -0.75f, 0.75f, 15.0f); };
    glow(img, bean, withAlpha(c, 0.5f), 8.0f, 0.6f);
    inked(img, bean,
          Radial{C + Vec2{-10, -6}, 40, {{0.0f, lighten(c, 0.5f)}, {0.5f, c}, {1.0f, darken(c, 0.3f)}}}, 2.5f,
          darken(c, 0.6f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(rotate(p - (C + Vec2{-10, -12}), -0.55f), {0, 0}, {9, 3.5f});
        },
        withAlpha(kWhite, 0.75f), Blend::Atop, 2.0f);
}

// --- stars --------------------------------------------------------------------------------------

}  // namespace

// Rounding, glow, outline and highlight scale with r, so the star can be drawn at other sizes; the
// outline never gets thinner than 2 px. The sparkles flag only adds the twinkle at the upper
// right.
void drawGlossyStar(Image& img, Vec2 c, float r, Color col, bool sparkles) {
    auto pts = starPoints(c, r, r * 0.5f, 5);
    auto shape = [&](Vec2 p) { return sdf::polygon(p, pts) - r * 0.08f; };
    glow(img, shape, withAlpha(col, 0.7f), r * 0.35f, 0.8f);
    inked(img, shape,
          Radial{c + Vec2{-r * 0.2f, -r * 0.3f},
                 r * 1.3f,
                 {{0.0f, lighten(col, 0.6f)}, {0.5f, col}, {1.0f, darken(col, 0.25f)}}},
          std::fmax(2.0f, r * 0.08f), darken(col, 0.6f));
    // Facets: each arm lit on one side.
    for (int i = 0; i < 5; ++i) {
        // Tips have even indices and notches odd ones. Adding 9 modulo 10 picks the notch just
        // before the tip: index 9 for tip 0, index 1 for tip 2. The code depends on exactly five
        // arms.
        Vec2 tip = pts[i * 2], inL = pts[(i * 2 + 9) % 10];
        std::vector<Vec2> tri{c, inL, tip};
        fill(
            img, [&](Vec2 p) { return sdf::intersect(sdf::polygon(p, tri), shape(p)); },
            withAlpha(kWhite, 0.18f));
    }
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(rotate(p - (c + Vec2{-r * 0.2f, -r * 0.3f}), -0.5f), {0, 0},
                                {r * 0.22f, r * 0.1f});
        },
        withAlpha(kWhite, 0.8f), Blend::Atop, 1.5f);
    if (sparkles) drawTwinkle(img, c + Vec2{r * 0.75f, -r * 0.7f}, r * 0.28f, 0.9f);
}

namespace {

// --- donuts -------------------------------------------------------------------------------------

void donut(Image& img, Color frosting, uint32_t seed) {
    Color dough = rgb(0xe9a45a);
    auto ringShape = [&](Vec2 p) { return sdf::subtract(sdf::circle(p, C, 36), sdf::circle(p, C, 11)); };
    glow(img, ringShape, withAlpha(frosting, 0.45f), 8.0f, 0.6f);
    inked(img, ringShape, Radial{C, 38, {{0.3f, lighten(dough, 0.2f)}, {1.0f, darken(dough, 0.2f)}}}, 2.5f,
          rgb(0x5a3010));
    // Wavy icing.
    auto icing = [&](Vec2 p) {
        Vec2 q = p - C;
        float ang = std::atan2(q.y, q.x);
        // The edge varies between 26 and 34 px, so dough shows inside the 36 px ring. Whole-number
        // factors on the angle let the wave close without a step.
        float outer = 30 + 2.5f * std::sin(ang * 7.0f) + 1.5f * std::sin(ang * 3.0f + 1.0f);
        float l = length(q);
        // The larger of the two distances keeps only what lies between radius 15 and the wavy
        // edge.
        return std::fmax(l - outer, 15.0f - l);
    };
    fill(
        img, [&](Vec2 p) { return icing(p) - 1.5f; }, darken(frosting, 0.35f));
    fill(img, icing, Radial{C + Vec2{-8, -10}, 44, {lighten(frosting, 0.4f), frosting}});
    std::mt19937 rng(seed);
    // Half a turn is enough for rot, because a sprinkle looks the same from either end.
    std::uniform_real_distribution<float> ang(0, 2 * kPi), rad(18, 28), rot(0, kPi);
    const Color sprinkles[] = {rgb(0xffffff), rgb(0xffe03a), rgb(0x3fd0ff), rgb(0xff4f7a), rgb(0x7dff5a)};
    for (int i = 0; i < 16; ++i) {
        Vec2 at = polar(C, rad(rng), ang(rng));
        Vec2 d = rotate({3.5f, 0}, rot(rng));
        Color sc = sprinkles[i % 5];
        // Swaps a sprinkle that would vanish into the icing for white. With bytes taken over 255,
        // yellow ffe03a on lemon ffe45a differs by about 0.14 and is replaced, while green on mint
        // differs by about 0.51 and stays.
        if (std::fabs(sc.r - frosting.r) + std::fabs(sc.g - frosting.g) + std::fabs(sc.b - frosting.b) < 0.4f)
            sc = kWhite;
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, at - d, at + d, 1.6f); }, sc);
    }
    fill(
        img,
        [&](Vec2 p) {
            // Cuts the ring down to the part near the upper left, which leaves a short curved
            // highlight.
            return sdf::intersect(sdf::ring(p, C, 22, 3.5f), sdf::circle(p, C + Vec2{-16, -16}, 16));
        },
        withAlpha(kWhite, 0.45f), Blend::Atop, 2.0f);
}

// One selectable look: the items pair a name suffix with the function that paints it. At least one
// item is needed, because the icon code takes the first and computes an index modulo the count.
struct Look {
    const char* name;
    std::vector<std::pair<std::string, std::function<void(Image&)>>> items;
};

// Builds the catalogue by value. The callbacks run after this function has returned, so they must
// own the colours and seeds they use.
std::vector<Look> looks() {
    const Color gemColours[] = {rgb(0xff2f5a), rgb(0x2f7bff), rgb(0x2fe08a),
                                rgb(0xb04dff), rgb(0xffc42f), rgb(0x2fe6ff)};
    Look gems{"gems", {}};
    // The [=] capture copies the whole colour array into the callback; a reference would dangle
    // once looks() returns.
    gems.items.push_back({"ruby", [=](Image& i) { gemBrilliant(i, gemColours[0]); }});
    gems.items.push_back({"sapphire", [=](Image& i) { gemDiamond(i, gemColours[1]); }});
    gems.items.push_back({"emerald", [=](Image& i) { gemEmerald(i, gemColours[2]); }});
    gems.items.push_back({"amethyst", [=](Image& i) { gemHex(i, gemColours[3]); }});
    gems.items.push_back({"topaz", [=](Image& i) { gemTrillion(i, gemColours[4]); }});
    gems.items.push_back({"aquamarine", [=](Image& i) { gemBrilliant(i, gemColours[5]); }});

    Look orbs{"orbs", {}};
    const std::pair<const char*, Color> orbColours[] = {{"red", rgb(0xff3f5e)},    {"orange", rgb(0xff9a2a)},
                                                        {"yellow", rgb(0xffe03a)}, {"green", rgb(0x5fff6a)},
                                                        {"cyan", rgb(0x3fd8ff)},   {"blue", rgb(0x4f6bff)},
                                                        {"purple", rgb(0xb05aff)}, {"pink", rgb(0xff5fc8)}};
    // The init-capture stores a copy of the colour for each item, independent of the loop's own
    // binding.
    for (const auto& [n, c] : orbColours) orbs.items.push_back({n, [c = c](Image& i) { orb(i, c); }});

    Look fruit{"fruits",
               {{"apple", apple},
                {"cherries", cherries},
                {"orange", orange},
                {"grapes", grapes},
                {"strawberry", strawberry},
                {"lemon", lemon},
                {"watermelon", watermelon}}};

    Look candy{"candies", {}};
    candy.items.push_back({"wrapped_pink", [](Image& i) { wrappedCandy(i, rgb(0xff5fae)); }});
    candy.items.push_back({"wrapped_blue", [](Image& i) { wrappedCandy(i, rgb(0x3fb4ff)); }});
    candy.items.push_back({"lollipop", lollipop});
    candy.items.push_back({"peppermint", peppermint});
    candy.items.push_back({"jellybean_green", [](Image& i) { jellyBean(i, rgb(0x6fe04a)); }});
    candy.items.push_back({"jellybean_orange", [](Image& i) { jellyBean(i, rgb(0xff9a2a)); }});

    Look stars{"stars", {}};
    const std::pair<const char*, Color> starColours[] = {{"gold", rgb(0xffd02a)},
                                                         {"pink", rgb(0xff5fb0)},
                                                         {"cyan", rgb(0x3fe0ff)},
                                                         {"green", rgb(0x6aff5a)},
                                                         {"purple", rgb(0xb06aff)}};
    for (const auto& [n, c] : starColours)
        stars.items.push_back({n, [c = c](Image& i) { drawGlossyStar(i, C, 36, c, true); }});

    Look donuts{"donuts", {}};
    const std::pair<const char*, Color> frost[] = {{"pink", rgb(0xff6fb4)},
                                                   {"chocolate", rgb(0x7a3f22)},
                                                   {"mint", rgb(0x6ff0c0)},
                                                   {"blue", rgb(0x5fa8ff)},
                                                   {"lemon", rgb(0xffe45a)}};
    uint32_t seed = 11;
    // seed++ runs while the callback is being created, so the donuts keep seeds 11 to 15 and each
    // gets its own sprinkle layout, also when drawn again for the icon.
    for (const auto& [n, c] : frost)
        donuts.items.push_back({n, [c = c, s = seed++](Image& i) { donut(i, c, s); }});

    // The order here sets the ids 1 to 6 that drawFoodSprites hands out.
    return {gems, orbs, fruit, candy, stars, donuts};
}

}  // namespace

void drawFoodSprites(SpriteWriter& out) {
    out.setGroup("food");
    nlohmann::json kinds = nlohmann::json::array();
    int id = 1;
    for (const Look& look : looks()) {
        nlohmann::json k;
        k["id"] = id++;
        k["name"] = look.name;
        k["sprites"] = nlohmann::json::array();
        for (const auto& [item, draw] : look.items) {
            Image img(kSize, kSize);
            draw(img);
            // The look name is part of the key because item names repeat: "pink" occurs among
            // orbs, stars and donuts.
            std::string name = std::string("food_") + look.name + "_" + item;
            out.add(name, img);
            k["sprites"].push_back(name);
        }
        // The settings icon: two items side by side on a soft disc.
        Image icon(128, 128);
        Vec2 ic{64, 64};
        // The last stop has zero alpha at the disc's radius, so the edge fades out instead of
        // ending hard.
        fill(
            icon, [&](Vec2 p) { return sdf::circle(p, ic, 62); },
            Radial{
                ic,
                62,
                {{0.0f, rgb(0x3a3f80, 0.95f)}, {0.8f, rgb(0x1c2050, 0.95f)}, {1.0f, rgb(0x1c2050, 0.0f)}}});
        Image a(kSize, kSize), b(kSize, kSize);
        // The modulo falls back to item 0 when a look has a single item.
        look.items[1 % look.items.size()].second(b);
        look.items.front().second(a);
        // The second item goes down first and smaller, at the upper right; the first item then
        // overlaps it at the lower left.
        placeCentered(icon, b.resized(68, 68), ic + Vec2{22, -14});
        placeCentered(icon, a.resized(84, 84), ic + Vec2{-10, 8});
        std::string iconName = std::string("food_") + look.name + "_icon";
        out.add(iconName, icon, SpriteOptions{});
        // Stored apart from "sprites", so a reader picking from that list does not get the icon.
        k["icon"] = iconName;
        kinds.push_back(k);
    }
    out.extra()["foodKinds"] = kinds;
}

}  // namespace art
