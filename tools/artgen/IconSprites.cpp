// Menu and HUD icons: white pictograms for buttons, and full-colour reward and status icons.

#include <functional>

#include "Glyphs.h"
#include "Groups.h"
#include "HeadSpace.h"
#include "Props.h"
#include "SpriteWriter.h"
#include "Style.h"
#include "Text.h"

namespace art {

namespace {

using palette::kInk;
using palette::kWhite;

// Gives the button pictograms one common look: the callback draws a bare glyph on an empty square,
// and styledGlyph then finishes it. Centre, scale and the styling width all derive from size, so
// another size keeps the proportions. At the default 96 the callback gets centre (48, 46.08) and
// scale 31.68, and the styling width is about 3.07.
Image whiteIcon(const std::function<void(Image&, Vec2, float)>& draw, int size = 96) {
    Image g(size, size);
    float s = size * 0.33f;
    draw(g, {size * 0.5f, size * 0.48f}, s);
    return styledGlyph(g, size * 0.032f);
}

// Builds a stack of four flat coins from plain ellipses, then puts one upright coin and a twinkle
// in front of it. Later drawing covers earlier drawing, so the order of calls sets what is in
// front.
Image coins() {
    Image img(128, 128);
    // Runs from the bottom coin up: the centres lie at y = 86, 77, 68 and 59. The 9 px step is
    // less than the 20 px height of a face, so each higher coin has to be drawn later to cover the
    // back of the one below.
    for (int i = 0; i < 4; ++i) {
        Vec2 c{76, 86 - i * 9.0f};
        // The dark ellipse is larger and sits lower than the two gold ones. It reaches 17 px below
        // c, the side colour 14 px and the face 10 px, which leaves a 4 px coin edge with a 3 px
        // dark line under it.
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, c + Vec2{0, 6}, {30, 11});
            },
            rgb(0x7a3a06));
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, c + Vec2{0, 4}, {28, 10});
            },
            rgb(0xd8860e));
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, c, {28, 10});
            },
            Linear{c - Vec2{28, 0}, c + Vec2{28, 0}, {rgb(0xfff0a0), rgb(0xffb21a)}});
        stroke(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, c, {28, 10});
            },
            1.5f, withAlpha(rgb(0x9a4a04), 0.8f));
    }
    drawCoin(img, {44, 78}, 30);
    drawTwinkle(img, {100, 30}, 12);
    return img;
}

Image ticket() {
    Image img(128, 128);
    Vec2 c{64, 64};
    const float tilt = -0.35f;
    // Takes an image point into the ticket's own upright frame by undoing the tilt. Shapes tested
    // through it can use unrotated coordinates, while points placed directly in the image, such as
    // the star, must be rotated by +tilt instead.
    auto local = [&](Vec2 p) { return rotate(p - c, -tilt); };
    // Signed distance to the ticket: negative inside, positive outside. That is why adding a
    // number to such a distance shrinks a shape and subtracting one grows it, here and in the
    // other icons. Two circles of radius 9 bite into the short ends at x = -50 and 50.
    auto shape = [&](Vec2 p) {
        Vec2 q = local(p);
        float d = sdf::box(q, {0, 0}, {50, 30}, 6);
        d = sdf::subtract(d, sdf::circle(q, {-50, 0}, 9));
        d = sdf::subtract(d, sdf::circle(q, {50, 0}, 9));
        return d;
    };
    softShadow(img, shape, {0, 4}, 6, withAlpha(kInk, 0.5f));
    inked(img, shape, Linear{c - Vec2{0, 34}, c + Vec2{0, 34}, {rgb(0xffd45a), rgb(0xff8a1f)}}, 3.0f);
    fill(
        img,
        [&](Vec2 p) {
            Vec2 q = local(p);
            // Makes 5 px dashes with 5 px gaps along the ticket's height. At q.y = 5 the remainder
            // is 5 and the result -2.5, inside a dash; at q.y = 0 the remainder is 0 and the
            // result 2.5, in a gap. The 100 keeps the dividend positive for the whole canvas,
            // since fmod keeps the sign of its dividend and would break the pattern below zero.
            float dash = std::fabs(std::fmod(q.y + 100.0f, 10.0f) - 5.0f) - 2.5f;
            // Limits the dashes to a 3 px wide column at x = 22, and the +5 stops them 5 px short
            // of the ticket's edge.
            return sdf::intersect(std::fmax(std::fabs(q.x - 22) - 1.5f, dash), shape(p) + 5.0f);
        },
        withAlpha(rgb(0xa8500a), 0.9f));
    // The star is given in image coordinates, so both its offset from the centre and its points
    // are turned by tilt to match the ticket.
    auto star = starPoints(c + rotate({-12, 0}, tilt), 16, 7, 5, tilt);
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, star); }, rgb(0xfff6d0));
    // A 6 px highlight band along the upper long side, from y = -23 to -17 in the ticket's frame,
    // kept 4 px inside the edge.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(shape(p) + 4, std::fabs(local(p).y + 20) - 3); },
        withAlpha(kWhite, 0.35f), Blend::Atop);
    return img;
}

Image trophy() {
    Image img(128, 128);
    Vec2 c{64, 60};
    Gradient gold{{0.0f, rgb(0xfff4b0)}, {0.5f, palette::kGold}, {1.0f, rgb(0xc0700a)}};
    // A circle cut flat at the top. The second term, 20 - p.y, is positive above y = 20, so the
    // intersection drops that part and leaves the straight rim; the full circle would reach up to
    // y = 4.
    auto cup = [&](Vec2 p) { return sdf::intersect(sdf::circle(p, c + Vec2{0, -22}, 34), (c.y - 40) - p.y); };
    auto handles = [&](Vec2 p) {
        return sdf::unite(sdf::ring(p, c + Vec2{-32, -18}, 13, 4.5f),
                          sdf::ring(p, c + Vec2{32, -18}, 13, 4.5f));
    };
    auto stemShape = [&](Vec2 p) {
        float d = sdf::box(p, c + Vec2{0, 22}, {6, 12}, 2);
        return sdf::unite(d, sdf::box(p, c + Vec2{0, 34}, {18, 5}, 3));
    };
    auto base = [&](Vec2 p) { return sdf::box(p, c + Vec2{0, 48}, {28, 10}, 4); };
    softShadow(
        img, [&](Vec2 p) { return sdf::unite(cup(p), base(p)); }, {0, 4}, 6, withAlpha(kInk, 0.5f));
    // Inks the cup, handles and stem as one union grown by 3 px, before their gold goes on.
    // Outlining them one at a time would leave dark lines across the joins.
    fill(
        img, [&](Vec2 p) { return sdf::unite(sdf::unite(cup(p), handles(p)), stemShape(p)) - 3.0f; }, kInk);
    // The gold parts go from back to front: the cup comes last and covers the inner sides of the
    // handles and the top of the stem. All three share one gradient but stretch it over their own
    // width.
    fill(img, handles, Linear{c - Vec2{40, 0}, c + Vec2{40, 0}, gold});
    fill(img, stemShape, Linear{c + Vec2{-18, 0}, c + Vec2{18, 0}, gold});
    fill(img, cup, Linear{c + Vec2{-34, 0}, c + Vec2{34, 0}, gold});
    // The base has its own outline and is drawn after the stem, whose foot ends at y = 99, 1 px
    // below the top of the base at y = 98.
    inked(img, base, Linear{c + Vec2{0, 38}, c + Vec2{0, 58}, {rgb(0x7a4aa8), rgb(0x3a1f6a)}}, 3.0f);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{0, 48}, {12, 4}, 1.5f);
        },
        rgb(0xffd45a));
    auto star = starPoints(c + Vec2{0, -6}, 13, 5.5f, 5);
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, star); }, rgb(0xfff8d8));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, c + Vec2{-18, -26}, {4, 9});
        },
        withAlpha(kWhite, 0.55f), Blend::Atop, 2.0f);
    return img;
}

Image gift() {
    Image img(128, 128);
    Vec2 c{64, 70};
    Color box = rgb(0xa45aff), ribbonCol = rgb(0xffd23a);
    auto body = [&](Vec2 p) { return sdf::box(p, c + Vec2{0, 14}, {36, 26}, 4); };
    auto lid = [&](Vec2 p) { return sdf::box(p, c + Vec2{0, -16}, {42, 10}, 4); };
    softShadow(img, body, {0, 4}, 6, withAlpha(kInk, 0.5f));
    // Bow loops.
    for (float s : {-1.0f, 1.0f}) {
        auto loop = [&](Vec2 p) {
            return sdf::ellipse(rotate(p - (c + Vec2{s * 16, -34}), s * 0.5f), {0, 0}, {17, 10});
        };
        inked(img, loop,
              Linear{c + Vec2{0, -44}, c + Vec2{0, -24}, {lighten(ribbonCol, 0.3f), darken(ribbonCol, 0.2f)}},
              3.0f);
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(rotate(p - (c + Vec2{s * 17, -34}), s * 0.5f), {0, 0}, {8, 4});
            },
            darken(ribbonCol, 0.45f));
    }
    inked(img, body, Linear{c, c + Vec2{0, 40}, {box, darken(box, 0.3f)}}, 3.0f);
    inked(img, lid, Linear{c + Vec2{0, -26}, c + Vec2{0, -6}, {lighten(box, 0.3f), box}}, 3.0f);
    // Clips the same 16 px vertical ribbon first to the body and then to the lid. It has to follow
    // the inking of both, or their fills would cover it.
    for (auto part : {0, 1}) {
        auto shape = [&](Vec2 p) { return part == 0 ? body(p) : lid(p); };
        fill(
            img, [&](Vec2 p) { return sdf::intersect(shape(p), std::fabs(p.x - c.x) - 8); },
            Linear{c - Vec2{8, 0}, c + Vec2{8, 0}, {lighten(ribbonCol, 0.3f), ribbonCol}});
    }
    // The horizontal ribbon is cut to the body alone, so it runs from y = 76 to 88 and leaves the
    // lid untouched.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(body(p), std::fabs(p.y - (c.y + 12)) - 6); },
        withAlpha(ribbonCol, 0.95f));
    // The knot is drawn after the loops and the lid because it overlaps both: it spans y = 32 to
    // 48, and the lid starts at y = 44.
    inked(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{0, -30}, 8);
        },
        ribbonCol, 3.0f);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{-24, -18}, {10, 2.5f}, 2);
        },
        withAlpha(kWhite, 0.45f), Blend::Atop);
    return img;
}

Image lock() {
    Image img(96, 96);
    Vec2 c{48, 56};
    inked(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, c + Vec2{0, -14}, 17, -1.5708f, 1.5708f, 5.5f);
        },
        Linear{c - Vec2{20, 0}, c + Vec2{20, 0}, {rgb(0xe8ecff), rgb(0x8a93b8)}}, 3.0f);
    // Straight legs that carry the shackle down into the body. They reach from y = 40 to 56,
    // overlapping the arc's centre line at y = 42, and use the same gradient as the arc so that
    // the join doesn't show.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::unite(sdf::box(p, c + Vec2{-17, -8}, {5.5f, 8}, 0),
                              sdf::box(p, c + Vec2{17, -8}, {5.5f, 8}, 0));
        },
        Linear{c - Vec2{20, 0}, c + Vec2{20, 0}, {rgb(0xe8ecff), rgb(0x8a93b8)}});
    // Drawn after the shackle so that it hides the lower part of the legs; the body's top edge is
    // at y = 44.
    auto body = [&](Vec2 p) { return sdf::box(p, c + Vec2{0, 10}, {27, 22}, 6); };
    softShadow(img, body, {0, 4}, 6, withAlpha(kInk, 0.5f));
    inked(img, body, Linear{c - Vec2{0, 12}, c + Vec2{0, 32}, {rgb(0xffe27a), rgb(0xe08a12)}}, 3.0f);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::unite(sdf::circle(p, c + Vec2{0, 6}, 6), sdf::box(p, c + Vec2{0, 14}, {2.5f, 8}, 1));
        },
        rgb(0x5a2a06));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{-12, -3}, {8, 2.5f}, 2);
        },
        withAlpha(kWhite, 0.5f), Blend::Atop);
    return img;
}

Image skull() {
    Image img(96, 96);
    Vec2 c{48, 46};
    // The smooth union rounds the corner between the round cranium and the jaw box over a blend of
    // 8, where a plain union would leave a sharp crease.
    auto head = [&](Vec2 p) {
        float d = sdf::circle(p, c + Vec2{0, -4}, 30);
        return sdf::smoothUnite(d, sdf::box(p, c + Vec2{0, 24}, {17, 12}, 5), 8);
    };
    softShadow(img, head, {0, 4}, 6, withAlpha(kInk, 0.5f));
    inked(img, head, Radial{c + Vec2{-8, -14}, 50, {kWhite, rgb(0xc8cce0)}}, 3.0f);
    for (float s : {-1.0f, 1.0f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, c + Vec2{s * 12, 0}, {9, 10});
            },
            kInk);
    std::vector<Vec2> nose{c + Vec2{0, 10}, c + Vec2{-5, 18}, c + Vec2{5, 18}};
    // Growing the triangle by 1 px rounds its corners as well as enlarging it.
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, nose) - 1.0f; }, kInk);
    // Three short vertical strokes at x = 41, 48 and 55 mark the gaps between the teeth. They lie
    // inside the jaw, which ends at y = 82.
    for (int i = -1; i <= 1; ++i)
        fill(
            img,
            [&](Vec2 p) {
                return sdf::segment(p, c + Vec2{i * 7.0f, 27}, c + Vec2{i * 7.0f, 35}, 1.3f);
            },
            kInk);
    return img;
}

Image crownIcon() {
    Image img(96, 96);
    Vec2 c{48, 52};
    float base = c.y + 18, top = c.y - 30;
    // The outline runs from the lower left over three peaks to the lower right, and the polygon
    // closes along the base. The odd entries 1, 3 and 5 are the peaks; the loop that adds the
    // balls relies on this order, so a new point must not shift them.
    std::vector<Vec2> pts{{c.x - 36, base},    {c.x - 42, top + 12}, {c.x - 20, c.y - 4}, {c.x, top},
                          {c.x + 20, c.y - 4}, {c.x + 42, top + 12}, {c.x + 36, base}};
    auto body = [&](Vec2 p) {
        return sdf::unite(sdf::polygon(p, pts) - 2.0f, sdf::box(p, {c.x, base - 3}, {38, 7}, 3));
    };
    // The glow goes first so that the crown covers its middle and only the halo around the
    // silhouette remains.
    glow(img, body, withAlpha(palette::kYellow, 0.5f), 8.0f, 0.6f);
    inked(img, body,
          Linear{{c.x, top},
                 {c.x, base + 6},
                 {{0.0f, rgb(0xfff19a)}, {0.5f, palette::kGold}, {1.0f, rgb(0xe08a12)}}},
          3.0f);
    for (Vec2 tip : {pts[1], pts[3], pts[5]})
        inked(
            img, [&](Vec2 p) { return sdf::circle(p, tip, 5.5f); }, rgb(0xfff6c8), 2.5f);
    inked(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, {c.x, base - 3}, 5.5f);
        },
        rgb(0xff3a5a), 2.0f);
    return img;
}

// Layers the pig from back to front: ground shadow, legs, tail, ear, body, then snout and face.
// The body is drawn over the legs, tail and ear so that it hides where they attach. All positions
// are offsets from c, so the whole pig, shadow and coin included, moves with it.
Image piggy() {
    Image img(192, 176);
    Vec2 c{92, 96};
    Color pink = rgb(0xff8fb8);
    auto body = [&](Vec2 p) { return sdf::ellipse(p, c, {64, 50}); };
    auto legs = [&](Vec2 p) {
        // The minimum of several distances is their union. The huge starting value loses to the
        // first leg, so it never affects the result.
        float d = 1e9f;
        for (float x : {-36.0f, -12.0f, 18.0f, 40.0f})
            d = std::fmin(d, sdf::box(p, c + Vec2{x, 48}, {9, 12}, 4));
        return d;
    };
    softShadow(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, c + Vec2{0, 62}, {60, 8});
        },
        {0, 0}, 8, withAlpha(kInk, 0.45f));
    inked(img, legs, darken(pink, 0.2f), 3.0f);
    // Curly tail on the left.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, c + Vec2{-70, -6}, 8, -0.5f, 4.4f, 2.2f) - 2.5f;
        },
        kInk);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, c + Vec2{-70, -6}, 8, -0.5f, 4.4f, 2.2f);
        },
        pink);
    std::vector<Vec2> ear{c + Vec2{16, -40}, c + Vec2{30, -70}, c + Vec2{44, -34}};
    inked(
        img, [&](Vec2 p) { return sdf::polygon(p, ear) - 3.0f; }, darken(pink, 0.1f), 3.0f);
    inked(img, body,
          Radial{c + Vec2{-14, -22}, 80, {{0.0f, rgb(0xffd0e2)}, {0.5f, pink}, {1.0f, rgb(0xe0558a)}}}, 3.0f);
    auto snout = [&](Vec2 p) { return sdf::ellipse(p, c + Vec2{58, 6}, {15, 19}); };
    inked(img, snout, Linear{c + Vec2{44, 0}, c + Vec2{72, 0}, {rgb(0xffb0cc), rgb(0xf07aa8)}}, 3.0f);
    // y serves as a sign here: the nostrils sit 7 px above and below the snout's centre.
    for (float y : {-1.0f, 1.0f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, c + Vec2{58, 6 + y * 7}, {3.5f, 4.5f});
            },
            rgb(0x8a2050));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{34, -14}, 5.5f);
        },
        kInk);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{35.5f, -16}, 2.0f);
        },
        kWhite);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, c + Vec2{26, 6}, {8, 5});
        },
        withAlpha(rgb(0xff4f8a), 0.45f), Blend::Atop, 4.0f);
    // Slot on the back with a coin dropping in.
    drawCoin(img, c + Vec2{-6, -56}, 16);
    // Painted after the coin, so the slot covers part of its lower end and the coin seems to sink
    // in. The corner radius equals the half height of 3.5, which makes the ends fully round.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{-6, -45}, {20, 3.5f}, 3.5f);
        },
        rgb(0x6a1a40));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, c + Vec2{-26, -26}, {18, 8});
        },
        withAlpha(kWhite, 0.4f), Blend::Atop, 4.0f);
    return img;
}

Image lengthIcon() {
    Image img(128, 128);
    const Color greens[] = {rgb(0x3fcf4a), rgb(0x8fe052)};
    // Spheres climb from (26, 96) with radius 12 to (94, 48) with radius 22. Neighbours are about
    // 21 px apart, less than their radii together, so they overlap and the larger, later one lies
    // in front.
    for (int i = 0; i < 5; ++i) {
        Vec2 c{26.0f + i * 17.0f, 96.0f - i * 12.0f};
        glossySphere(img, c, 12.0f + i * 2.5f, greens[i % 2]);
    }
    Image g(128, 128);
    glyph::plus(g, {96, 34}, 22, kWhite);
    // Tints the white plus pale yellow before it is styled. Multiplying afterwards would also tint
    // whatever styledGlyph adds.
    g.multiply(rgb(0xfff3a0));
    img.composite(styledGlyph(g, 3.0f), 0, 0);
    return img;
}

Image paletteIcon() {
    Image img(128, 128);
    Vec2 c{62, 66};
    // The thumb hole and the notch at the right edge overlap, so the hole opens to the outside.
    // Since the cuts are part of the distance function, the shadow and the ink line follow them
    // too.
    auto board = [&](Vec2 p) {
        float d = sdf::ellipse(p, c, {50, 40});
        d = sdf::subtract(d, sdf::circle(p, c + Vec2{28, 20}, 10));
        return sdf::subtract(d, sdf::ellipse(p, c + Vec2{52, 26}, {20, 10}));
    };
    softShadow(img, board, {0, 4}, 6, withAlpha(kInk, 0.5f));
    inked(img, board, Radial{c - Vec2{14, 16}, 70, {rgb(0xf6d6a8), rgb(0xc8884a)}}, 3.0f);
    // Positions are offsets from the board's centre, not image coordinates.
    const std::pair<Vec2, Color> blobs[] = {{{-28, -6}, rgb(0xff4a5a)},
                                            {{-12, -24}, rgb(0xffd23a)},
                                            {{10, -26}, rgb(0x3fd85a)},
                                            {{30, -12}, rgb(0x3b8bff)},
                                            {{-26, 18}, rgb(0xa45aff)}};
    for (const auto& [o, col] : blobs) {
        inked(
            img, [&](Vec2 p) { return sdf::circle(p, c + o, 8.5f); },
            Radial{c + o - Vec2{3, 3}, 11, {lighten(col, 0.4f), col}}, 2.0f, darken(col, 0.6f));
    }
    return img;
}

Image faceIcon() {
    Image img = head::ball(rgb(0xffdc3a));
    // The ball and the face layers are composited at (0, 0) without any offset, so they must share
    // the same canvas and head position.
    img.composite(head::eyesLayer("eyes_happy"), 0, 0);
    img.composite(head::mouthLayer("mouth_tongue"), 0, 0);
    int s = 152;
    // Cuts a 152 px square centred on the head and then scales it to 128, so the head fills more
    // of the icon than if the whole canvas were shrunk.
    Image crop = img.cropped(static_cast<int>(head::kCentre.x) - s / 2,
                             static_cast<int>(head::kCentre.y) - s / 2, s, s);
    return crop.resized(128, 128);
}

Image spinIcon() {
    Image img(128, 128);
    // At 116 px and centred on (64, 66), the wheel covers y = 8 to 124. The pointer is drawn
    // afterwards, over its upper edge, with its point downwards at y = 20.
    Image wheel = makeSpinWheel().resized(116, 116);
    placeCentered(img, wheel, {64, 66});
    std::vector<Vec2> tip{{56, 2}, {72, 2}, {64, 20}};
    inked(
        img, [&](Vec2 p) { return sdf::polygon(p, tip) - 2.0f; }, palette::kGold, 2.5f);
    return img;
}

Image heartIcon() {
    Image img(96, 96);
    Image shape(96, 96);
    // The white heart serves twice: as the source of the ink outline and, copied, as the mask for
    // the coloured body.
    glyph::heart(shape, {48, 50}, 36, kWhite);
    Image out = outlined(shape, 3.0f, kInk);
    // The constant -1 counts every pixel as inside, so the fill itself has no shape. Atop blending
    // keeps the gradient to the pixels the heart already covers; ordinary blending would colour
    // the whole square.
    Image body = shape;
    fill(
        body, [](Vec2) { return -1.0f; }, Radial{{36, 34}, 56, {rgb(0xff8aa0), rgb(0xe8102f)}}, Blend::Atop);
    glossCap(body, {48, 48}, 34, 0.45f);
    out.composite(body, 0, 0);
    // The shadow comes last so that it is cast by the outlined heart as a whole.
    return withShadow(out, {0, 3}, 5, withAlpha(kInk, 0.45f));
}

Image videoBadge() {
    Image img(72, 72);
    Vec2 c{36, 36};
    inked(
        img, [&](Vec2 p) { return sdf::circle(p, c, 30); },
        Radial{c - Vec2{6, 8}, 40, {rgb(0xffb85a), rgb(0xff6a1f)}}, 2.5f);
    glossCap(img, c, 30, 0.4f);
    // The camera gets a layer of its own so that styledGlyph works on the glyph alone and not on
    // the badge beneath it.
    Image g(72, 72);
    glyph::camera(g, c + Vec2{-1, 0}, 17, kWhite);
    img.composite(styledGlyph(g, 2.0f), 0, 0);
    return img;
}

Image timerIcon() {
    Image img(96, 96);
    Vec2 c{48, 52};
    inked(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{0, -38}, {8, 5}, 2);
        },
        rgb(0xc8d0f0), 2.5f);
    inked(
        img, [&](Vec2 p) { return sdf::circle(p, c, 32); },
        Linear{c - Vec2{0, 32}, c + Vec2{0, 32}, {rgb(0x6fb4ff), rgb(0x2f5ad8)}}, 3.0f);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 24); }, rgb(0xf4f6ff));
    // Approximates a pie slice by a polygon: the centre plus 17 rim points from angle 0 to 0.6 pi,
    // that is 108 degrees in steps of 6.75. Its radius of 22 leaves a 2 px margin inside the face
    // of radius 24.
    auto wedge = [&](Vec2 p) {
        std::vector<Vec2> v{c};
        for (int i = 0; i <= 16; ++i) v.push_back(polar(c, 22, i * (kPi * 0.6f) / 16));
        return sdf::polygon(p, v);
    };
    fill(img, wedge, withAlpha(rgb(0xff8a3a), 0.85f));
    // The hand points at angle 0, along the wedge's starting edge, so the two must change
    // together.
    fill(
        img, [&](Vec2 p) { return sdf::segment(p, c, polar(c, 18, 0), 2.5f); }, kInk);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 4); }, kInk);
    glossCap(img, c, 32, 0.35f);
    return img;
}

Image snakeIcon() {
    Image img(128, 128);
    const Color col = rgb(0x3fd8ff);
    std::vector<Vec2> path;
    // Seven points along a rising sine wave: the first six carry body balls and the last one
    // places the head. Changing the count means adjusting the ball loop and the path[6] lookup as
    // well.
    for (int i = 0; i < 7; ++i)
        path.push_back({18.0f + i * 13.0f, 84.0f + std::sin(i * 0.9f) * 12.0f - i * 4.0f});
    for (int i = 0; i < 6; ++i) {
        // A separate canvas per ball lets multiply colour just that ball. Tinting on img would
        // darken the balls already placed again on every pass.
        Image ball(128, 128);
        tintableBall(ball, path[i], 13.0f + i * 0.6f);
        tintableBallLight(ball, path[i], 13.0f + i * 0.6f);
        ball.multiply(i % 2 ? lighten(col, 0.25f) : col);
        img.composite(ball, 0, 0);
    }
    Vec2 h = path[6] + Vec2{4, -8};
    Image headImg = head::ball(col);
    Image eyes = head::eyesLayer("eyes_round"), mouth = head::mouthLayer("mouth_smile");
    // Eyes and mouth are merged at full size, so one resize keeps them aligned with the head.
    headImg.composite(eyes, 0, 0);
    headImg.composite(mouth, 0, 0);
    // Shrinks the head to about 31% of its canvas. The multiplication has to come first, because
    // 22 / 70 on its own is 0 in integer arithmetic.
    Image small = headImg.resized(head::kCanvas * 22 / 70 + 1, head::kCanvas * 22 / 70 + 1);
    placeCentered(img, small, h);
    return img;
}

}  // namespace

// Emits the whole icon set. The group is set before the first add, then come the white pictograms
// from the table, the coloured icons, and finally the table that assigns sprite names to reward
// kinds. Names in that table must match the ones passed to add; those starting with booster_ are
// not added here.
void drawIconSprites(SpriteWriter& out, Text& text) {
    out.setGroup("icons");
    // One row per pictogram: the sprite name and a callback in the form whiteIcon expects. A new
    // white icon needs only a new row. The sound and music pairs use the same glyph with its last
    // flag flipped.
    const std::pair<const char*, std::function<void(Image&, Vec2, float)>> white[] = {
        {"icon_pause", [](Image& g, Vec2 c, float s) { glyph::pause(g, c, s, kWhite); }},
        {"icon_play", [](Image& g, Vec2 c, float s) { glyph::play(g, c, s, kWhite); }},
        {"icon_home", [](Image& g, Vec2 c, float s) { glyph::home(g, c, s, kWhite); }},
        {"icon_replay", [](Image& g, Vec2 c, float s) { glyph::replay(g, c, s, kWhite); }},
        {"icon_video", [](Image& g, Vec2 c, float s) { glyph::camera(g, c, s, kWhite); }},
        {"icon_settings", [](Image& g, Vec2 c, float s) { glyph::gear(g, c, s, kWhite); }},
        {"icon_fullscreen", [](Image& g, Vec2 c, float s) { glyph::fullscreen(g, c, s, kWhite); }},
        {"icon_sound_on", [](Image& g, Vec2 c, float s) { glyph::speaker(g, c, s, kWhite, true); }},
        {"icon_sound_off", [](Image& g, Vec2 c, float s) { glyph::speaker(g, c, s, kWhite, false); }},
        {"icon_music_on", [](Image& g, Vec2 c, float s) { glyph::note(g, c, s, kWhite, true); }},
        {"icon_music_off", [](Image& g, Vec2 c, float s) { glyph::note(g, c, s, kWhite, false); }},
        {"icon_check", [](Image& g, Vec2 c, float s) { glyph::check(g, c, s, kWhite); }},
        {"icon_close", [](Image& g, Vec2 c, float s) { glyph::cross(g, c, s, kWhite); }},
        {"icon_plus", [](Image& g, Vec2 c, float s) { glyph::plus(g, c, s, kWhite); }},
        {"icon_info", [](Image& g, Vec2 c, float s) { glyph::info(g, c, s, kWhite); }},
        {"icon_arrow_right", [](Image& g, Vec2 c, float s) { glyph::arrowRight(g, c, s, kWhite); }},
        {"icon_sprint", [](Image& g, Vec2 c, float s) { glyph::chevronsUp(g, c, s, kWhite); }},
    };
    for (const auto& [name, draw] : white) out.add(name, whiteIcon(draw));
    {
        Image c(64, 64);
        drawCoin(c, {32, 32}, 29);
        out.add("icon_coin", c);
    }
    out.add("icon_coins", coins());
    out.add("icon_ticket", ticket());
    {
        // The full and empty stars share size, centre and radius and differ only in colour, so one
        // can replace the other without a jump.
        Image s(96, 96);
        drawGlossyStar(s, {48, 50}, 40, rgb(0xffd02a), false);
        out.add("icon_star", s);
        Image e(96, 96);
        drawGlossyStar(e, {48, 50}, 40, rgb(0x5a6180), false);
        out.add("icon_star_empty", e);
    }
    out.add("icon_trophy", trophy());
    out.add("icon_gift", gift());
    out.add("icon_lock", lock());
    out.add("icon_skull", skull());
    out.add("icon_crown", crownIcon());
    out.add("icon_piggy", piggy());
    {
        Image chest(160, 160);
        drawChest(chest, {80, 84}, 62, false);
        out.add("icon_chest", chest);
        // Uses the same canvas, position and size as the closed chest, so swapping the two keeps
        // the chest in place. The glow is painted first and thus stays behind the chest.
        Image open(160, 160);
        glow(
            open,
            [&](Vec2 p) {
                return sdf::circle(p, {80, 70}, 30);
            },
            withAlpha(rgb(0xffe27a), 0.5f), 26.0f, 0.7f);
        drawChest(open, {80, 84}, 62, true);
        out.add("icon_chest_open", open);
    }
    out.add("icon_length", lengthIcon());
    out.add("icon_palette", paletteIcon());
    out.add("icon_face", faceIcon());
    out.add("icon_spin", spinIcon());
    out.add("icon_heart", heartIcon());
    out.add("icon_video_badge", videoBadge());
    out.add("icon_timer", timerIcon());
    out.add("icon_snake", snakeIcon());
    (void)text;

    // Which icon stands for each reward kind, by enumeration value.
    out.extra()["rewardIcons"] = {
        {"RewardType", {"booster_Magnet", "booster_SpeedUp", "booster_Zoom", "icon_coins", "icon_length"}},
        {"RewardCollectionType",
         {"icon_palette", "icon_face", "icon_coins", "icon_spin", "icon_ticket", "icon_length"}},
        {"LuckySpinRewardKind", {"icon_coins", "icon_snake"}},
    };
}

}  // namespace art
