// Field pickups and snake effects: coins, chests, booster badges and field items, shield, magnet
// aura, spawn ring, direction arrow, particles and mini-map dots.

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

}  // namespace

// Builds the coin in layers from back to front: dark disc, rim, face, star, shine. Sizes are
// fractions of r, with pixel minimums on the thin edges, so the same code serves the large pickup
// and the small coins heaped in drawChest().
void drawCoin(Image& img, Vec2 c, float r) {
    const Color rimDark = rgb(0xb8620a), gold = rgb(0xffc42a);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); }, rgb(0x6a3206));
    // The inset leaves a dark edge that stays visible on small coins: r = 44 gives 2.2 pixels,
    // while anything below r = 30 gets the 1.5 minimum.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r - std::fmax(1.5f, r * 0.05f)); },
        Linear{c - Vec2{r, r}, c + Vec2{r, r}, {{0.0f, rgb(0xfff0a0)}, {0.5f, gold}, {1.0f, rimDark}}});
    float fr = r * 0.78f;
    // This gradient runs from lower right to upper left, against the direction of the rim's, which
    // makes the face look sunk into the coin.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, fr); },
        Linear{c + Vec2{fr, fr},
               c - Vec2{fr, fr},
               {{0.0f, rgb(0xffe68a)}, {0.55f, rgb(0xffb81c)}, {1.0f, rgb(0xe58a0a)}}});
    stroke(
        img, [&](Vec2 p) { return sdf::circle(p, c, fr); }, std::fmax(1.0f, r * 0.05f),
        withAlpha(rgb(0x9a4a04), 0.7f));
    // Embossed star: dark offset below, light star on top.
    auto star = starPoints(c, fr * 0.62f, fr * 0.28f, 5);
    // Subtracting from the distance pushes the outline outwards, by 1.76 pixels at r = 44, and
    // softens the star's points.
    auto starSd = [&](Vec2 p) { return sdf::polygon(p, star) - r * 0.04f; };
    fill(
        img,
        [&](Vec2 p) {
            // Sampling at p minus an offset moves the shape by plus that offset, here down and to
            // the right. It has to be painted before the light star, which then covers all but a
            // thin edge.
            return starSd(p - Vec2{r * 0.03f, r * 0.05f});
        },
        withAlpha(rgb(0x9a4a04), 0.75f));
    fill(img, starSd, Linear{c - Vec2{0, fr}, c + Vec2{0, fr}, {rgb(0xfff8c8), rgb(0xffcf3a)}});
    // Diagonal shine across the coin.
    fill(
        img,
        [&](Vec2 p) {
            // The band follows the line where dx + dy = -0.55r, so it crosses the upper left half
            // from lower left to upper right. Intersecting with the circle cuts its ends off
            // inside the edge.
            return sdf::intersect(sdf::circle(p, c, r - 1.5f),
                                  std::fabs((p.x - c.x) + (p.y - c.y) + r * 0.55f) - r * 0.14f);
        },
        withAlpha(kWhite, 0.4f), Blend::Atop, 1.5f);
}

// Paint order carries the depth here. An open lid goes behind the body and a closed one in front
// of it; bands and lock come last in both cases, so they lie over whatever was drawn before.
void drawChest(Image& img, Vec2 c, float w, bool open) {
    // w is the half-width of the chest; everything scales from it.
    const Color wood = rgb(0xb8662a), woodDark = rgb(0x7a3a14), gold = rgb(0xffc42a);
    // For w = 72, h is 44.64 and the body reaches 27.7 pixels above and below bodyC.
    float h = w * 0.62f;
    Vec2 bodyC = c + Vec2{0, w * 0.28f};
    auto body = [&](Vec2 p) { return sdf::box(p, bodyC, {w, h * 0.62f}, w * 0.1f); };
    softShadow(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, c + Vec2{0, w * 0.72f}, {w * 1.05f, w * 0.16f});
        },
        {0, 0}, w * 0.15f, withAlpha(kInk, 0.5f));
    if (open) {
        // Lid thrown back: its inside shows above the body.
        auto lid = [&](Vec2 p) {
            return sdf::box(p, c + Vec2{0, -w * 0.5f}, {w * 0.96f, h * 0.42f}, w * 0.12f);
        };
        inked(img, lid, Linear{c - Vec2{0, w * 0.9f}, c, {rgb(0x5a2a0c), rgb(0x3a1806)}}, 3.0f);
        // Atop keeps the trim on pixels that are already painted, so it does not widen the lid's
        // silhouette.
        stroke(img, lid, w * 0.08f, gold, Blend::Atop);
    }
    inked(img, body,
          Linear{bodyC - Vec2{0, h * 0.62f},
                 bodyC + Vec2{0, h * 0.62f},
                 {lighten(wood, 0.15f), darken(wood, 0.2f)}},
          3.0f);
    // Planks.
    for (float y : {-0.2f, 0.22f})
        fill(
            img,
            [&](Vec2 p) { return sdf::intersect(body(p) + 2.0f, std::fabs(p.y - bodyC.y - y * h) - 1.2f); },
            withAlpha(woodDark, 0.8f));
    // Comes after the body so that the coins overlap its upper edge, and before the bands and lock
    // so that those stay in front.
    if (open) {
        // Treasure heaped above the rim, spilling a little over the front.
        float top = bodyC.y - h * 0.62f;
        glow(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, {c.x, top}, {w * 0.8f, w * 0.22f});
            },
            withAlpha(rgb(0xffe27a), 0.9f), w * 0.4f, 0.8f);
        // Row 0 has six coins from -0.75w to 0.75w and row 1 has five from -0.6w to 0.6w, so each
        // front coin sits between two back ones. Row 1 is lower and painted later, which puts it
        // in front.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 6 - row; ++i) {
                float x = (i - (5 - row) * 0.5f) * w * 0.3f;
                // The last term arches the heap by raising coins near the middle. With w = 72, a
                // coin at x = -10.8 rises 7.3 pixels and one at x = 54 only 2.2.
                float y = top - w * (row == 0 ? 0.14f : 0.02f) - (1.0f - std::fabs(x) / w) * w * 0.12f;
                drawCoin(img, {c.x + x, y}, w * 0.17f);
            }
    }
    if (!open) {
        Vec2 lidC = c + Vec2{0, -w * 0.3f};
        auto lid = [&](Vec2 p) {
            return sdf::unite(sdf::box(p, lidC + Vec2{0, w * 0.08f}, {w, h * 0.36f}, w * 0.06f),
                              sdf::intersect(sdf::ellipse(p, lidC, {w, h * 0.6f}), lidC.y + w * 0.05f - p.y));
        };
        inked(img, lid,
              Linear{lidC - Vec2{0, h * 0.6f}, lidC + Vec2{0, h * 0.4f}, {lighten(wood, 0.3f), wood}}, 3.0f);
        // The half-width 0.14w matches the middle band on the body, so the two read as one strap.
        // Adding 2 to the lid's distance pulls the strap in from the outline and leaves the ink
        // visible.
        fill(
            img, [&](Vec2 p) { return sdf::intersect(lid(p) + 2.0f, std::fabs(p.x - c.x) - w * 0.14f); },
            Linear{lidC - Vec2{0, h}, lidC + Vec2{0, h}, {rgb(0xfff0a0), gold}});
        fill(
            img,
            [&](Vec2 p) {
                return sdf::intersect(lid(p) + 5.0f, std::fabs(p.y - (lidC.y - h * 0.2f)) - 1.5f);
            },
            withAlpha(kWhite, 0.25f));
    }
    // Gold bands and corners over the body.
    for (float x : {-0.72f, 0.72f})
        fill(
            img,
            [&](Vec2 p) { return sdf::intersect(body(p) + 1.5f, std::fabs(p.x - c.x - x * w) - w * 0.09f); },
            Linear{bodyC - Vec2{0, h}, bodyC + Vec2{0, h}, {rgb(0xfff0a0), rgb(0xe08a12)}});
    // The middle band is painted before the lock plate, which sits on top of it.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(body(p) + 1.5f, std::fabs(p.x - c.x) - w * 0.14f); },
        Linear{bodyC - Vec2{0, h}, bodyC + Vec2{0, h}, {rgb(0xfff0a0), rgb(0xe08a12)}});
    // Lock plate.
    Vec2 lock = bodyC + Vec2{0, -h * 0.28f};
    // Has to follow the closed lid, which reaches below the top of the plate. With c.y = 100 and w
    // = 72, the plate starts near y = 94.7 while the lid goes down to at least 100.
    inked(
        img,
        [&](Vec2 p) {
            return sdf::box(p, lock, {w * 0.16f, w * 0.18f}, w * 0.05f);
        },
        Linear{lock - Vec2{0, w * 0.2f}, lock + Vec2{0, w * 0.2f}, {rgb(0xfff6c0), rgb(0xe89a12)}}, 2.5f);
    fill(
        img,
        [&](Vec2 p) {
            // The slot starts at the lock's centre and the circle ends 0.015w below it, so the two
            // overlap and form a keyhole without a gap.
            return sdf::unite(sdf::circle(p, lock + Vec2{0, -w * 0.03f}, w * 0.045f),
                              sdf::box(p, lock + Vec2{0, w * 0.06f}, {w * 0.02f, w * 0.06f}, 0));
        },
        rgb(0x5a2a06));
}

namespace {

// Everything derives from size. At 128, r is 56.3, which leaves about 7.7 pixels around the badge.
Image boosterBadge(Text& text, int type, int size) {
    Image img(size, size);
    Vec2 c{size * 0.5f, size * 0.5f};
    float r = size * 0.44f;
    roundBadge(img, c, r, boosterColour(type));
    // The symbol gets its own transparent layer because styledGlyph() takes a whole image; drawn
    // straight onto the badge, the symbol could not be styled apart from it.
    Image g(size, size);
    glyph::booster(g, text, type, c, r * 0.55f, kWhite);
    // Gives 2.8 at size 128; the minimum of 2 takes over below about 91.
    img.composite(styledGlyph(g, std::fmax(2.0f, size * 0.022f)), 0, 0);
    return img;
}

// Unlike the badge, this uses a fixed 160 pixel canvas, so r = 52 leaves 28 pixels on each side
// for the outer ring and glow.
Image boosterFieldItem(Text& text, int type) {
    const int size = 160;
    Image img(size, size);
    Vec2 c{80, 80};
    Color col = boosterColour(type);
    float r = 52;
    glow(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); }, withAlpha(col, 0.85f), 22.0f, 0.9f);
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, r + 11, 2.0f); }, withAlpha(lighten(col, 0.5f), 0.7f));
    // A glassy ball in the booster's colour.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); }, darken(col, 0.5f));
    // The gradient's centre lies 23.4 pixels below the middle, so the ball is brightest low down
    // and darkens towards the top, as if lit through glass. The 3 pixel inset keeps a dark rim
    // from the disc beneath.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r - 3); },
        Radial{c + Vec2{0, r * 0.45f},
               r * 1.5f,
               {{0.0f, lighten(col, 0.35f)}, {0.55f, col}, {1.0f, darken(col, 0.35f)}}});
    Image g(size, size);
    glyph::booster(g, text, type, c, r * 0.58f, kWhite);
    img.composite(styledGlyph(g, 2.5f), 0, 0);
    // The gloss goes over the symbol, so the symbol appears to be inside the ball.
    glossCap(img, c, r - 3, 0.55f);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{r * 0.5f, r * 0.45f}, 4);
        },
        withAlpha(kWhite, 0.5f));
    return img;
}

// Opacity climbs from 0.04 at the centre to 0.6 at the rim, so whatever is drawn underneath stays
// visible through the middle.
Image shieldBubble() {
    Image img(256, 256);
    Vec2 c{128, 128};
    float r = 118;
    Color cyan = rgb(0x5fe8ff);
    glow(
        img, [&](Vec2 p) { return sdf::ring(p, c, r - 2, 2.0f); }, withAlpha(cyan, 0.6f), 8.0f, 0.8f);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); },
        Radial{c,
               r,
               {{0.0f, withAlpha(cyan, 0.04f)},
                {0.7f, withAlpha(cyan, 0.12f)},
                {0.95f, withAlpha(cyan, 0.45f)},
                {1.0f, withAlpha(cyan, 0.6f)}}});
    // A faint hex weave near the rim.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r - 1); },
        [&](Vec2 p) {
            // Dividing by 26 moves the point into the hex grid's units, and multiplying brings the
            // distance back to pixels, so the line thickness below does not depend on the cell
            // size.
            float edgePx = sdf::hexEdge((p - c) / 26.0f) * 26.0f;
            // Full strength up to 0.6 pixels from a cell edge, then a fade to nothing at 1.6.
            float line = clamp01(1.6f - edgePx);
            // Zero up to half the radius and 1 at the rim; at three quarters of the radius it is
            // 0.5. This keeps the weave out of the centre.
            float rim = clamp01((length(p - c) / r - 0.5f) * 2.0f);
            return withAlpha(kWhite, 0.3f * line * rim);
        });
    stroke(
        img, [&](Vec2 p) { return sdf::circle(p, c, r - 1.5f); }, 3.0f, withAlpha(rgb(0xd8faff), 0.9f));
    auto lens = [&](Vec2 p) {
        // The point is moved so that the highlight's centre is the origin and then rotated, which
        // lets a plain ellipse at the origin describe a tilted one.
        return sdf::ellipse(rotate(p - (c + Vec2{-48, -58}), 0.7f), {0, 0}, {46, 20});
    };
    fill(img, lens,
         Linear{c + Vec2{-70, -80}, c + Vec2{-30, -40}, {withAlpha(kWhite, 0.7f), withAlpha(kWhite, 0.0f)}},
         Blend::Over, 3.0f);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{66, 62}, 7);
        },
        withAlpha(kWhite, 0.45f), Blend::Over, 2.0f);
    return img;
}

// Drawn in white and greys because drawPickupSprites() registers both variants as tintable.
Image auraRing(bool dashed) {
    Image img(256, 256);
    Vec2 c{128, 128};
    float r = 110;
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); },
        Radial{c, r, {{0.0f, grey(1.0f, 0.0f)}, {0.8f, grey(1.0f, 0.06f)}, {1.0f, grey(1.0f, 0.2f)}}});
    auto band = [&](Vec2 p) {
        float d = sdf::ring(p, c, r, 3.5f);
        if (!dashed) return d;
        Vec2 q = p - c;
        float ang = std::atan2(q.y, q.x);
        float seg = 2 * kPi / 24;
        // remainder() gives the signed angle to the nearest multiple of seg, and multiplying by r
        // turns it into arc length. One segment is 28.8 pixels long, and the distance is negative
        // within 8.1 of its middle, so a dash takes about 16 pixels and the gap 12.7. As 24
        // segments fill the circle exactly, no seam shows where atan2 jumps from pi to -pi.
        float local = std::fabs(std::remainder(ang, seg)) * r - seg * r * 0.28f;
        // The larger of two distances is their intersection: inside the ring and inside a dash.
        return std::fmax(d, local);
    };
    glow(img, band, grey(1.0f, 0.8f), 10.0f, 0.8f);
    fill(img, band, grey(1.0f));
    return img;
}

Image spawnRing() {
    Image img(256, 256);
    Vec2 c{128, 128};
    glow(
        img, [&](Vec2 p) { return sdf::ring(p, c, 100, 5.0f); }, grey(1.0f, 1.0f), 18.0f, 0.9f);
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 100, 5.0f); }, grey(1.0f));
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 78, 1.5f); }, grey(1.0f, 0.6f));
    for (int i = 0; i < 8; ++i) {
        // Eight steps of pi / 4 close the circle without a duplicate star. The same angle is
        // passed to starPoints(), so a star's turn follows its place on the ring.
        Vec2 at = polar(c, 100, i * kPi / 4);
        auto star = starPoints(at, 12, 3, 4, i * kPi / 4);
        fill(
            img, [&](Vec2 p) { return sdf::polygon(p, star); }, grey(1.0f));
    }
    return img;
}

// The arrow points up, since y grows downwards and the tip is at -38. Code that rotates it has to
// start from that direction.
Image directionArrow() {
    Image img(112, 112);
    Vec2 c{56, 56};
    std::vector<Vec2> v{c + Vec2{0, -38},  c + Vec2{34, 14}, c + Vec2{12, 8},  c + Vec2{12, 34},
                        c + Vec2{-12, 34}, c + Vec2{-12, 8}, c + Vec2{-34, 14}};
    auto shape = [&](Vec2 p) { return sdf::polygon(p, v) - 3.0f; };
    glow(img, shape, grey(1.0f, 0.6f), 9.0f, 0.8f);
    // Growing the shape by another 3 pixels makes the dark border. It must precede the light face,
    // which covers its inner part.
    fill(
        img, [&](Vec2 p) { return shape(p) - 3.0f; }, grey(0.35f));
    fill(img, shape, Linear{c - Vec2{0, 38}, c + Vec2{0, 34}, {grey(1.0f), grey(0.78f)}});
    return img;
}

// kind is the index into the particles table in drawPickupSprites(), so the cases and that table
// must keep the same order. Kind 2 gets a canvas of half the size, and 3 or anything else falls to
// the ring.
Image particle(int kind) {
    const int size = kind == 2 ? 32 : 64;
    Image img(size, size);
    Vec2 c{size * 0.5f, size * 0.5f};
    float r = size * 0.5f;
    switch (kind) {
        case 0:
            // Alpha reaches 0 exactly at the circle's edge, so the puff has no visible border.
            fill(
                img, [&](Vec2 p) { return sdf::circle(p, c, r); },
                Radial{c, r, {{0.0f, grey(1.0f, 1.0f)}, {0.3f, grey(1.0f, 0.7f)}, {1.0f, grey(1.0f, 0.0f)}}});
            break;
        case 1: {
            auto star = starPoints(c, r * 0.95f, r * 0.16f, 4);
            glow(
                img, [&](Vec2 p) { return sdf::circle(p, c, r * 0.12f); }, grey(1.0f, 0.7f), r * 0.35f);
            fill(
                img, [&](Vec2 p) { return sdf::polygon(p, star); }, grey(1.0f));
            break;
        }
        case 2:
            glow(
                img, [&](Vec2 p) { return sdf::circle(p, c, r * 0.3f); }, grey(1.0f, 0.8f), r * 0.35f);
            fill(
                img, [&](Vec2 p) { return sdf::circle(p, c, r * 0.35f); }, grey(1.0f));
            break;
        default:
            glow(
                img, [&](Vec2 p) { return sdf::ring(p, c, r * 0.72f, r * 0.06f); }, grey(1.0f, 0.6f),
                r * 0.15f);
            fill(
                img, [&](Vec2 p) { return sdf::ring(p, c, r * 0.72f, r * 0.06f); }, grey(1.0f));
            break;
    }
    return img;
}

}  // namespace

// Fills three groups in turn, calling setGroup() before the sprites that belong to each, so a new
// sprite has to be added below the matching call.
void drawPickupSprites(SpriteWriter& out, Text& text) {
    out.setGroup("pickups");
    {
        Image coin(96, 96);
        drawCoin(coin, {48, 48}, 44);
        out.add("coin", coin);
        Image field(128, 128);
        // The glow has to be painted first. Its circle of radius 40 is smaller than the coin's 44,
        // so what shows is the light spreading out from behind the coin.
        glow(
            field,
            [&](Vec2 p) {
                return sdf::circle(p, {64, 64}, 40);
            },
            withAlpha(rgb(0xffd84a), 0.9f), 14.0f, 0.8f);
        drawCoin(field, {64, 64}, 44);
        out.add("coin_field", field);
    }
    // Both states use the same canvas, centre and half-width, so swapping one sprite for the other
    // does not shift the body.
    for (bool open : {false, true}) {
        Image chest(192, 192);
        if (open)
            glow(
                chest,
                [&](Vec2 p) {
                    return sdf::circle(p, {96, 80}, 40);
                },
                withAlpha(rgb(0xffe27a), 0.5f), 30.0f, 0.7f);
        drawChest(chest, {96, 100}, 72, open);
        out.add(open ? "chest_open" : "chest_closed", chest);
    }

    out.setGroup("boosters");
    nlohmann::json boosters = nlohmann::json::array();
    for (int t = 0; t < kBoosterCount; ++t) {
        // The two names are built once and used both for the sprites and for the JSON entry, which
        // keeps the references in step with what was added.
        std::string badge = std::string("booster_") + boosterName(t);
        std::string item = std::string("item_") + boosterName(t);
        out.add(badge, boosterBadge(text, t, 128));
        out.add(item, boosterFieldItem(text, t));
        boosters.push_back({{"type", t}, {"name", boosterName(t)}, {"icon", badge}, {"fieldItem", item}});
    }
    out.extra()["boosters"] = boosters;

    out.setGroup("effects");
    out.add("shield_bubble", shieldBubble());
    // Sprites added with this option are painted in greys so that a colour can be multiplied in
    // later. shield_bubble has its own cyan and is added without it.
    SpriteOptions tint;
    tint.tintable = true;
    out.add("magnet_aura", auraRing(true), tint);
    out.add("ring_soft", auraRing(false), tint);
    out.add("spawn_ring", spawnRing(), tint);
    out.add("arrow", directionArrow(), tint);
    const char* particles[] = {"particle_soft", "particle_star", "particle_dot", "particle_ring"};
    for (int i = 0; i < 4; ++i) out.add(particles[i], particle(i), tint);

    Image dot(24, 24);
    // The dark disc is 2 pixels larger in radius than the light one painted over it, which leaves
    // an outline around the dot.
    fill(
        dot,
        [](Vec2 p) {
            return sdf::circle(p, {12, 12}, 10.5f);
        },
        grey(0.3f));
    fill(
        dot,
        [](Vec2 p) {
            return sdf::circle(p, {12, 12}, 8.5f);
        },
        Radial{{10, 9}, 11, {grey(1.0f), grey(0.82f)}});
    out.add("minimap_dot", dot, tint);
    Image dead(24, 24);
    auto x = [](Vec2 p) {
        return sdf::unite(sdf::segment(p, {6, 6}, {18, 18}, 2.6f), sdf::segment(p, {6, 18}, {18, 6}, 2.6f));
    };
    // Same idea for the cross: the distance is lowered by 1.6 for the dark border, then the plain
    // shape is filled in white on top.
    fill(
        dead, [&](Vec2 p) { return x(p) - 1.6f; }, grey(0.3f));
    fill(dead, x, grey(1.0f));
    out.add("minimap_dot_dead", dead, tint);
}

}  // namespace art
