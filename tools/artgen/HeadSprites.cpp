// Heads of their own for the special skins: a coloured face plus ears, hair and a decoration, each a
// separate layer on the shared head canvas, and a composed icon for the store.

#include <functional>

#include "Groups.h"
#include "HeadSpace.h"
#include "SpriteWriter.h"
#include "Style.h"

namespace art {

namespace {

using head::kCentre;
using head::kRadius;
using palette::kInk;
using palette::kWhite;

// The head centre, (160, 160) on the canvas. Since y grows downward, negative y offsets lie toward
// the top of the head.
const Vec2 C = kCentre;

using Layer = std::function<void(Image&)>;
using SideLayer = std::function<void(Image&, float side)>;  // side -1 = left, +1 = right

// One row of the head table. The drawing functions are optional: an empty std::function means the
// head lacks that layer, so each must be tested before it is called. Except for markings, which
// paint straight onto the face, each layer starts from a blank canvas, so its first shape cannot
// use Blend::Atop, which only shows on pixels already painted.
struct OwnHead {
    // Becomes the prefix of this head's sprite names, as in head_cat_face, so it must be unique in
    // the table.
    const char* name;
    Color base;
    // Eyes and mouth are looked up by name, and a misspelt one leaves that part of the icon blank.
    const char* eyes;
    const char* mouth;
    Layer markings;  // painted on the face under its light
    SideLayer ear;   // none: no ears
    // Composited over the eyes and mouth but under other, which is why the gentleman's moustache
    // sits in this slot.
    Layer hair;
    // The topmost layer: hats, horns, whiskers and the like.
    Layer other;
};

// Lets paired parts be designed once for the right side. Side +1 returns the point unchanged and
// -1 reflects it across the vertical line through C, so x = C.x + 56 becomes C.x - 56.
Vec2 mirror(Vec2 p, float side) {
    return {C.x + side * (p.x - C.x), p.y};
}

// Blend::Atop keeps the cheeks on pixels already painted, so this only works on a face that has
// its ball.
void blush(Image& img, Color c = rgb(0xff6f9a)) {
    for (float s : {-1.0f, 1.0f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, C + Vec2{s * 44.0f, 8.0f}, {11, 7});
            },
            withAlpha(c, 0.45f), Blend::Atop, 5.0f);
}

Image face(const OwnHead& h) {
    Image img(head::kCanvas, head::kCanvas);
    tintableBall(img, C, kRadius);
    // Multiplying tints the whole image, so it has to come before the markings, which bring their
    // own colours. The light goes on last so that it falls over the markings as well.
    img.multiply(h.base);
    if (h.markings) h.markings(img);
    tintableBallLight(img, C, kRadius);
    return img;
}

// --- cat ---
void catMarkings(Image& img) {
    Color stripe = rgb(0xc45a12, 0.85f);
    for (float a : {-0.32f, 0.0f, 0.32f}) {
        // The stripes start at radius 72, just beyond the disc's 70, so they run off the edge and
        // Atop trims them. The middle one ends at 44 instead of 50, which makes it longer as well
        // as thicker.
        Vec2 top = polar(C, 72, a), in = polar(C, a == 0.0f ? 44.0f : 50.0f, a);
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, top, in, a == 0.0f ? 5.5f : 4.5f); }, stripe,
            Blend::Atop);
    }
    // Two ellipses centred 10 pixels either side of the middle and 14 wide each way overlap into
    // one muzzle. The nose is painted afterwards so that it sits on top.
    for (float s : {-1.0f, 1.0f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(p, C + Vec2{s * 10.0f, 27.0f}, {14, 11});
            },
            rgb(0xfff1dc), Blend::Atop);
    std::vector<Vec2> nose{C + Vec2{-6, 13}, C + Vec2{6, 13}, C + Vec2{0, 20}};
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, nose) - 2.0f; }, rgb(0xff7aa0), Blend::Atop);
    blush(img);
}
void catEar(Image& img, float s) {
    // The base corners lie at radius 56, inside the face disc of 70. Ears go behind the face, so
    // the face hides the base and no seam shows. The middle entry, at radius 110, is the tip.
    std::vector<Vec2> ear{mirror(polar(C, 56, 0.28f), s), mirror(polar(C, 110, 0.66f), s),
                          mirror(polar(C, 56, 1.08f), s)};
    auto shape = [&](Vec2 p) { return sdf::polygon(p, ear) - 5.0f; };
    inked(img, shape, Linear{C + Vec2{0, -110}, C + Vec2{0, -50}, {rgb(0xffb04a), rgb(0xf07d18)}});
    Vec2 mid = (ear[0] + ear[1] + ear[2]) / 3.0f;
    std::vector<Vec2> inner;
    // Shrinks the ear to half size around its centroid and moves it 6 pixels down, giving the pink
    // inside an uneven border that is thicker at the tip.
    for (Vec2 v : ear) inner.push_back(mid + (v - mid) * 0.5f + Vec2{0, 6});
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, inner) - 3.0f; }, rgb(0xff8fb0));
}
void catWhiskers(Image& img) {
    for (float s : {-1.0f, 1.0f})
        for (int i = -1; i <= 1; ++i) {
            // The lines fan out: they start 5 pixels apart near the muzzle and end 10 apart. The
            // top whisker goes from y = 17 to 6 and the bottom one from 27 to 26, relative to C.
            Vec2 a = C + Vec2{s * 28.0f, 22.0f + i * 5.0f}, b = C + Vec2{s * 66.0f, 16.0f + i * 10.0f};
            fill(
                img, [&](Vec2 p) { return sdf::segment(p, a, b, 1.3f); }, withAlpha(kInk, 0.75f));
        }
}

// --- bunny ---
void bunnyMarkings(Image& img) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, C + Vec2{0, 14}, {6, 4.5f});
        },
        rgb(0xff7fa5), Blend::Atop);
    blush(img);
}
void bunnyEar(Image& img, float s) {
    float ang = s * 0.3f;
    // The sign of s is already in the angle, so both ears come out symmetrical without mirror.
    // Centred at radius 104 with a half-length of 46, the ear starts at 58, under the face.
    Vec2 c = polar(C, 104, ang);
    // Rotating the sample by -ang brings it into the ear's own upright frame, where a plain
    // ellipse describes it.
    auto shape = [&](Vec2 p) { return sdf::ellipse(rotate(p - c, -ang), {0, 0}, {18, 46}); };
    inked(img, shape, Linear{c - Vec2{0, 46}, c + Vec2{0, 46}, {kWhite, rgb(0xe3dcf5)}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(rotate(p - c - Vec2{0, 4}, -ang), {0, 0}, {9, 34});
        },
        Linear{c - Vec2{0, 30}, c + Vec2{0, 40}, {rgb(0xffb3cb), rgb(0xff86ab)}});
}

// --- devil ---
void devilMarkings(Image& img) {
    // The upper corners fall outside the disc and Atop cuts them off, so only a point reaching
    // down to 38 above the centre is seen.
    std::vector<Vec2> peak{C + Vec2{-36, -64}, C + Vec2{0, -38}, C + Vec2{36, -64}, C + Vec2{0, -80}};
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, peak) - 3.0f; }, rgb(0x9e1030, 0.8f), Blend::Atop);
}
void devilHorns(Image& img) {
    // This layer is drawn once per head rather than once per side, so the loop handles both horns
    // itself.
    for (float s : {-1.0f, 1.0f}) {
        Vec2 b0 = mirror(polar(C, 60, 0.38f), s), b1 = mirror(polar(C, 64, 0.9f), s);
        Vec2 tip = mirror(C + Vec2{70, -122}, s);
        // One curve runs from the outer base to the tip and the other comes back to the inner
        // base, so together they trace the outline in a single direction.
        std::vector<Vec2> outer = bezier(b1, mirror(C + Vec2{84, -80}, s), tip, 20);
        std::vector<Vec2> inner = bezier(tip, mirror(C + Vec2{52, -92}, s), b0, 20);
        std::vector<Vec2> pts = outer;
        // Skips the first point of the second curve because it is the tip again, which would add a
        // zero-length edge to the polygon.
        pts.insert(pts.end(), inner.begin() + 1, inner.end());
        auto shape = [&](Vec2 p) { return sdf::polygon(p, pts) - 1.0f; };
        inked(img, shape, Linear{b0, tip, {rgb(0x4a1a2e), rgb(0x2a0b18)}});
        std::vector<Vec2> shine = bezier(mirror(C + Vec2{42, -76}, s), mirror(C + Vec2{58, -96}, s),
                                         mirror(C + Vec2{66, -112}, s), 12);
        fill(
            img, [&](Vec2 p) { return sdf::polyline(p, shine, 2.2f); }, withAlpha(kWhite, 0.35f),
            Blend::Atop);
    }
}

// --- king ---
void kingMarkings(Image& img) {
    blush(img, rgb(0xff8fb0));
}
void crown(Image& img) {
    float base = C.y - 56, top = C.y - 116;
    // Points 1, 3 and 5 are the crown's tips, and the beads further down pick them by index, so
    // the order here must be kept.
    std::vector<Vec2> pts{{C.x - 46, base},      {C.x - 52, top + 18}, {C.x - 26, base - 26}, {C.x, top},
                          {C.x + 26, base - 26}, {C.x + 52, top + 18}, {C.x + 46, base}};
    auto body = [&](Vec2 p) { return sdf::polygon(p, pts) - 2.0f; };
    auto band = [&](Vec2 p) { return sdf::box(p, {C.x, base - 4}, {48, 9}, 4); };
    // Body and band are inked as one shape, so the outline goes round both and not across the
    // join; the band's own edge is added afterwards as a thinner stroke.
    auto all = [&](Vec2 p) { return sdf::unite(body(p), band(p)); };
    // The glow is painted first so that it stays behind the crown.
    glow(img, all, withAlpha(palette::kYellow, 0.5f), 10.0f, 0.6f);
    inked(img, all,
          Linear{{C.x, top},
                 {C.x, base + 6},
                 {{0.0f, rgb(0xfff19a)}, {0.5f, palette::kGold}, {1.0f, rgb(0xe08a12)}}});
    stroke(img, band, 2.0f, withAlpha(rgb(0xa85a08), 0.8f), Blend::Atop);
    for (Vec2 tip : {pts[1], pts[3], pts[5]})
        inked(
            img, [&](Vec2 p) { return sdf::circle(p, tip, 6.5f); }, rgb(0xfff6c8), 2.5f);
    const Color gems[] = {rgb(0x3fa0ff), rgb(0xff3a5a), rgb(0x3fe07a)};
    for (int i = 0; i < 3; ++i) {
        // Three gems 28 pixels apart on the band, with the middle one larger.
        Vec2 g{C.x + (i - 1) * 28.0f, base - 4};
        inked(
            img, [&](Vec2 p) { return sdf::circle(p, g, i == 1 ? 7.0f : 5.5f); },
            Radial{g - Vec2{2, 2}, 8, {lighten(gems[i], 0.5f), gems[i]}}, 2.0f);
    }
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, {C.x - 20, top + 40}, {5, 14});
        },
        withAlpha(kWhite, 0.45f), Blend::Atop);
}

// --- gentleman ---
void topHat(Image& img) {
    float tilt = -0.14f;
    Vec2 o = C + Vec2{4, -60};
    // The hat's own frame: the origin is the middle of the brim and the tilt is removed. The crown
    // box then fills y = -72 to 0, and the ribbon, sheen and top rim are all placed in these
    // coordinates, so changing o or tilt moves the whole hat.
    auto local = [&](Vec2 p) { return rotate(p - o, -tilt); };
    auto brim = [&](Vec2 p) { return sdf::ellipse(local(p), {0, 0}, {62, 13}); };
    auto crownShape = [&](Vec2 p) { return sdf::box(local(p), {0, -36}, {38, 36}, 6); };
    auto all = [&](Vec2 p) { return sdf::unite(brim(p), crownShape(p)); };
    softShadow(img, brim, {0, 6}, 8, withAlpha(kInk, 0.4f));
    inked(img, all, Linear{o - Vec2{40, 0}, o + Vec2{40, 0}, {rgb(0x3a3d5c), rgb(0x181a2e)}});
    // Keeps only the strip of the crown within 6.5 of y = -10, from -16.5 to -3.5, which makes a
    // ribbon just above the brim that follows the tilt.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(crownShape(p), std::fabs(local(p).y + 10) - 6.5f); },
        rgb(0xff4060));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(local(p), {-24, -40}, {5, 28}, 4);
        },
        withAlpha(kWhite, 0.2f), Blend::Atop);
    stroke(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(local(p), {0, -72}, {36, 5});
        },
        2.0f, withAlpha(kWhite, 0.18f), Blend::Atop);
}
void mustache(Image& img) {
    auto lobe = [&](Vec2 p, float s) {
        Vec2 q = p - (C + Vec2{s * 13.0f, 16.0f});
        return sdf::ellipse(rotate(q, s * 0.3f), {0, 0}, {14, 6.5f});
    };
    auto curl = [&](Vec2 p, float s) { return sdf::ring(p, C + Vec2{s * 27.0f, 9.0f}, 5.0f, 2.6f); };
    auto all = [&](Vec2 p) {
        float d = sdf::unite(lobe(p, -1), lobe(p, 1));
        // Cuts the ring so that only the part more than 25 pixels left of centre stays, as a
        // curled end; the next line does the same on the right with the sign reversed. Without the
        // cuts, the full rings would show over the lobes.
        d = sdf::unite(d, sdf::intersect(curl(p, -1), p.x - (C.x - 25)));
        return sdf::unite(d, sdf::intersect(curl(p, 1), (C.x + 25) - p.x));
    };
    inked(img, all, Linear{C + Vec2{0, 8}, C + Vec2{0, 24}, {rgb(0x7a4a2a), rgb(0x4a2a14)}}, 2.5f);
}

// --- deer ---
void deerMarkings(Image& img) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, C + Vec2{0, 26}, {30, 21});
        },
        rgb(0xfbe6c8), Blend::Atop, 2.0f);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, C + Vec2{0, 12}, {8, 5.5f});
        },
        rgb(0x3a2018), Blend::Atop);
    for (Vec2 d : {Vec2{-14, -50}, Vec2{2, -56}, Vec2{16, -46}, Vec2{-4, -40}})
        fill(
            img, [&](Vec2 p) { return sdf::circle(p, C + d, 3.2f); }, rgb(0xfbe6c8, 0.9f), Blend::Atop);
}
void deerEar(Image& img, float s) {
    float ang = s * 1.1f;
    // With a half-length of 27 around radius 78 the ear starts at 51, well under the face.
    Vec2 c = polar(C, 78, ang);
    auto shape = [&](Vec2 p) { return sdf::ellipse(rotate(p - c, -ang), {0, 0}, {13, 27}); };
    inked(img, shape, Linear{c - Vec2{0, 20}, c + Vec2{0, 20}, {rgb(0xd89a5a), rgb(0xa5642e)}});
    fill(
        img,
        [&](Vec2 p) {
            // The offset is applied after rotating, so the inner ear slides along the ear's own
            // axis toward the head. In bunnyEar the shift comes before the rotation and is
            // straight down on the canvas.
            return sdf::ellipse(rotate(p - c, -ang), {0, 3}, {6.5f, 17});
        },
        rgb(0xffc9b0));
}
void antlers(Image& img) {
    for (float s : {-1.0f, 1.0f}) {
        std::vector<Vec2> beam = bezier(mirror(polar(C, 60, 0.36f), s), mirror(C + Vec2{40, -108}, s),
                                        mirror(C + Vec2{74, -136}, s), 20);
        // Each tine is a start and end point, designed for the right side. The starts lie close to
        // the beam so that the strokes merge with it.
        std::vector<std::vector<Vec2>> tines{
            {mirror(C + Vec2{34, -96}, s), mirror(C + Vec2{20, -128}, s)},
            {mirror(C + Vec2{52, -118}, s), mirror(C + Vec2{48, -148}, s)},
            {mirror(C + Vec2{38, -84}, s), mirror(C + Vec2{66, -94}, s)},
        };
        // Beam and tines are united before inking, so one outline surrounds the whole antler
        // instead of crossing it at each fork.
        auto shape = [&](Vec2 p) {
            float d = sdf::polyline(p, beam, 6.0f);
            for (const auto& t : tines) d = sdf::unite(d, sdf::segment(p, t[0], t[1], 4.5f));
            return d;
        };
        inked(img, shape, Linear{C + Vec2{0, -60}, C + Vec2{0, -150}, {rgb(0xc79a66), rgb(0xf7e3c0)}});
    }
}

// --- punk ---
void mohawk(Image& img) {
    const Color hues[] = {rgb(0xff3fa8), rgb(0xff5fd0), rgb(0xc04dff), rgb(0xff5fd0), rgb(0xff3fa8)};
    for (int i = 0; i < 5; ++i) {
        // Angles run from -0.54 to 0.54 and lengths are 104, 116, 128, 116 and 104, so the crest
        // peaks in the middle. Each base spreads 0.17 to either side, more than half the 0.27
        // spacing, so neighbouring spikes overlap and leave no gaps.
        float a = (i - 2) * 0.27f;
        float len = 128 - std::fabs(i - 2.0f) * 12;
        std::vector<Vec2> spike{polar(C, 54, a - 0.17f), polar(C, len, a), polar(C, 54, a + 0.17f)};
        auto shape = [&](Vec2 p) { return sdf::polygon(p, spike) - 2.0f; };
        inked(img, shape,
              Linear{polar(C, 60, a), polar(C, len, a), {darken(hues[i], 0.25f), lighten(hues[i], 0.3f)}});
    }
}
void punkEar(Image& img, float s) {
    // A silver ring through each ear side.
    Vec2 c = mirror(C + Vec2{70, 6}, s);
    // The wider dark ring goes first; the narrower silver one on top leaves 2 pixels of it showing
    // on each side as an outline. The centre lies almost on the edge of the face, which is drawn
    // later and covers the inner half, so the ring seems to pass through.
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 8, 4.5f); }, kInk);
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 8, 2.5f); },
        Linear{c - Vec2{0, 8}, c + Vec2{0, 8}, {kWhite, rgb(0x9aa3c0)}});
}

// --- angel ---
void angelMarkings(Image& img) {
    blush(img);
}
void halo(Image& img) {
    Vec2 c = C + Vec2{0, -90};
    // The absolute value turns the filled ellipse into distance from its outline, and subtracting
    // 4.5 makes a band that wide on each side of it.
    auto ring = [&](Vec2 p) { return std::fabs(sdf::ellipse(p, c, {46, 13})) - 4.5f; };
    glow(img, ring, withAlpha(palette::kYellow, 0.9f), 12.0f, 0.7f);
    inked(img, ring, Linear{c - Vec2{0, 14}, c + Vec2{0, 14}, {rgb(0xfff7b0), palette::kGold}}, 2.0f);
}
// Uses the ear slot, so it is drawn once per side and ends up behind the face.
void wing(Image& img, float s) {
    auto feather = [&](Vec2 p, Vec2 at, float ang, Vec2 r) {
        // Position and angle must both be mirrored; flipping only one would turn the left feathers
        // the wrong way.
        return sdf::ellipse(rotate(p - mirror(at, s), -s * ang), {0, 0}, r);
    };
    auto shape = [&](Vec2 p) {
        float d = feather(p, C + Vec2{86, -18}, 0.9f, {14, 34});
        d = sdf::unite(d, feather(p, C + Vec2{96, 0}, 1.2f, {12, 30}));
        d = sdf::unite(d, feather(p, C + Vec2{92, 18}, 1.5f, {10, 24}));
        // The circle fills the wing's root and reaches in to 54 pixels from the centre, where the
        // face covers it.
        return sdf::unite(d, sdf::circle(p, mirror(C + Vec2{72, -4}, s), 18));
    };
    inked(img, shape, Radial{mirror(C + Vec2{70, -10}, s), 60, {kWhite, rgb(0xcfe6ff)}});
    for (float y : {-10.0f, 6.0f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::segment(p, mirror(C + Vec2{78, y}, s), mirror(C + Vec2{104, y - 12}, s), 1.2f);
            },
            withAlpha(rgb(0x8fb4e0), 0.8f), Blend::Atop);
}

// --- panda ---
void pandaMarkings(Image& img) {
    for (float s : {-1.0f, 1.0f}) {
        // Ties the patches to the shared eye positions. At 21 by 27 they are larger than
        // kEyeRadius, 17, so a dark rim remains visible around the eyes that are added later.
        Vec2 e = s < 0 ? head::kEyeLeft : head::kEyeRight;
        fill(
            img,
            [&](Vec2 p) {
                return sdf::ellipse(rotate(p - e - Vec2{s * 2.0f, 4}, s * 0.55f), {0, 0}, {21, 27});
            },
            rgb(0x2b2b3d), Blend::Atop, 1.5f);
    }
    std::vector<Vec2> nose{C + Vec2{-8, 11}, C + Vec2{8, 11}, C + Vec2{0, 19}};
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, nose) - 2.5f; }, rgb(0x2b2b3d), Blend::Atop);
    blush(img, rgb(0xff9ab8));
}
void pandaEar(Image& img, float s) {
    // Centred at radius 68, just inside the rim, so a large part of each ear disappears behind the
    // face.
    Vec2 c = mirror(polar(C, 68, 0.72f), s);
    inked(
        img, [&](Vec2 p) { return sdf::circle(p, c, 23); },
        Radial{c - Vec2{5, 6}, 30, {rgb(0x4a4a62), rgb(0x1e1e2c)}});
}

// --- unicorn ---
void unicornMarkings(Image& img) {
    blush(img, rgb(0xff86c8));
}
void unicornEar(Image& img, float s) {
    // Built like the cat's ear, with its base at radius 58 hidden by the face, but narrower and
    // shorter.
    std::vector<Vec2> ear{mirror(polar(C, 58, 0.52f), s), mirror(polar(C, 98, 0.8f), s),
                          mirror(polar(C, 58, 1.1f), s)};
    inked(
        img, [&](Vec2 p) { return sdf::polygon(p, ear) - 4.0f; },
        Linear{ear[1], ear[0], {kWhite, rgb(0xe9dcff)}});
    Vec2 mid = (ear[0] + ear[1] + ear[2]) / 3.0f;
    std::vector<Vec2> inner;
    for (Vec2 v : ear) inner.push_back(mid + (v - mid) * 0.45f + Vec2{0, 5});
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, inner) - 2.5f; }, rgb(0xff9ccc));
}
void unicornHorn(Image& img) {
    std::vector<Vec2> horn{C + Vec2{-13, -60}, C + Vec2{0, -142}, C + Vec2{13, -60}};
    auto shape = [&](Vec2 p) { return sdf::polygon(p, horn) - 2.0f; };
    glow(img, shape, withAlpha(palette::kYellow, 0.6f), 10.0f, 0.6f);
    inked(img, shape, Linear{C + Vec2{-12, 0}, C + Vec2{12, 0}, {rgb(0xfff3a8), rgb(0xf0a818)}});
    for (int i = 0; i < 4; ++i) {
        // The grooves climb 17 pixels at a time while their half-widths shrink from 12 to 4.2
        // along with the horn's taper. Atop trims ends that stick out.
        float y = -72.0f - i * 17.0f, w = 12.0f - i * 2.6f;
        fill(
            img,
            [&](Vec2 p) {
                return sdf::segment(p, C + Vec2{-w, y + 5}, C + Vec2{w, y - 5}, 1.6f);
            },
            withAlpha(rgb(0xb06a08), 0.7f), Blend::Atop);
    }
}
void rainbowMane(Image& img) {
    const Color hues[] = {rgb(0xff5f8f), rgb(0xffa13d), rgb(0xffe14a),
                          rgb(0x5fe07a), rgb(0x4fb4ff), rgb(0xa46bff)};
    // Drawn from the last to the first, so each lock overlaps the one after it and the largest, i
    // = 0 with radius 15, ends on top. Centres are about 14 pixels apart, so the circles always
    // overlap.
    for (int i = 5; i >= 0; --i) {
        float a = -0.82f + i * 0.2f;
        Vec2 c = polar(C, 71, a);
        inked(
            img, [&](Vec2 p) { return sdf::circle(p, c, 15 - i * 0.6f); },
            Radial{c - Vec2{4, 5}, 20, {lighten(hues[i], 0.35f), hues[i]}}, 2.5f);
    }
}

// --- robot ---
void robotMarkings(Image& img) {
    // Only the outline of the mouth plate is drawn, so the mouth layer placed over it later still
    // sits on the face colour.
    stroke(
        img,
        [&](Vec2 p) {
            return sdf::box(p, C + Vec2{0, 26}, {30, 16}, 8);
        },
        2.0f, withAlpha(rgb(0x4a5270), 0.6f), Blend::Atop);
    for (Vec2 b : {Vec2{-50, -30}, Vec2{50, -30}, Vec2{-46, 36}, Vec2{46, 36}}) {
        fill(
            img, [&](Vec2 p) { return sdf::circle(p, C + b, 4.0f); }, rgb(0x6d7693), Blend::Atop);
        fill(
            img,
            [&](Vec2 p) {
                return sdf::circle(p, C + b - Vec2{1, 1}, 1.6f);
            },
            withAlpha(kWhite, 0.8f), Blend::Atop);
    }
}
void robotEar(Image& img, float s) {
    // The inner edge, 62 pixels from the centre, is tucked behind the face.
    Vec2 c = mirror(C + Vec2{72, 0}, s);
    inked(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c, {10, 22}, 5);
        },
        Linear{c - Vec2{10, 0}, c + Vec2{10, 0}, {rgb(0x9aa6c8), rgb(0x5a6484)}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c, {3, 14}, 2);
        },
        withAlpha(palette::kCyan, 0.9f));
}
void antenna(Image& img) {
    Vec2 top = C + Vec2{0, -112};
    inked(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, C + Vec2{0, -64}, top, 3.5f);
        },
        rgb(0x9aa6c8), 2.5f);
    // The base block goes over the rod's lower end, and the glow and ball further down go over its
    // upper end, so this order hides both ends.
    inked(
        img,
        [&](Vec2 p) {
            return sdf::box(p, C + Vec2{0, -68}, {14, 6}, 3);
        },
        rgb(0x7a84a6), 2.5f);
    glow(
        img, [&](Vec2 p) { return sdf::circle(p, top, 10); }, withAlpha(palette::kRed, 0.9f), 10.0f, 0.8f);
    inked(
        img, [&](Vec2 p) { return sdf::circle(p, top, 10); },
        Radial{top - Vec2{3, 3}, 13, {rgb(0xffb0b8), palette::kRed}}, 2.5f);
}

// The table is built on the first call and then reused. Hair and other have the same type, so a
// function put in the wrong column still compiles and is merely stacked in the wrong order. The
// order of rows is also the order of the ownHeads list.
const std::vector<OwnHead>& heads() {
    static const std::vector<OwnHead> list = {
        {"cat", rgb(0xffa03a), "eyes_cute", "mouth_cat", catMarkings, catEar, nullptr, catWhiskers},
        {"bunny", rgb(0xf6f0ff), "eyes_round", "mouth_buckteeth", bunnyMarkings, bunnyEar, nullptr, nullptr},
        {"devil", rgb(0xff4257), "eyes_angry", "mouth_fangs", devilMarkings, nullptr, nullptr, devilHorns},
        {"king", rgb(0x5b86ff), "eyes_round", "mouth_smile", kingMarkings, nullptr, nullptr, crown},
        {"gentleman", rgb(0x35d39c), "eyes_sleepy", "mouth_smile", nullptr, nullptr, mustache, topHat},
        {"deer", rgb(0xcf8c4c), "eyes_cute", "mouth_smile", deerMarkings, deerEar, nullptr, antlers},
        {"punk", rgb(0x8fe052), "eyes_cool", "mouth_grin", nullptr, punkEar, mohawk, nullptr},
        {"angel", rgb(0x9cd9ff), "eyes_happy", "mouth_smile", angelMarkings, wing, nullptr, halo},
        {"panda", rgb(0xf7f7fb), "eyes_round", "mouth_cat", pandaMarkings, pandaEar, nullptr, nullptr},
        {"unicorn", rgb(0xefe2ff), "eyes_star", "mouth_smile", unicornMarkings, unicornEar, rainbowMane,
         unicornHorn},
        {"robot", rgb(0xb4bfda), "eyes_robot", "mouth_zigzag", robotMarkings, robotEar, nullptr, antenna},
    };
    return list;
}

}  // namespace

// For each head, saves every layer as its own sprite, stacks the same images into an icon, and
// records the sprite names. All crops use C as pivot, so the separate layers line up when placed
// at one position. Eyes and mouth are only recorded by name and blended into the icon, not saved
// here.
void drawHeadSprites(SpriteWriter& out) {
    out.setGroup("own heads");
    nlohmann::json list = nlohmann::json::array();
    for (const OwnHead& h : heads()) {
        const std::string base = std::string("head_") + h.name;
        nlohmann::json rec;
        rec["name"] = h.name;
        rec["eye"] = h.eyes;
        rec["mouth"] = h.mouth;

        // Collects the layers from back to front, so each composite call below has to stay in the
        // order ears, face, eyes, mouth, hair, other.
        Image composed(head::kCanvas, head::kCanvas);
        // Set even for heads without ears, so readers find an empty list; the hair and other keys
        // are left out when there is no such layer.
        rec["ears"] = nlohmann::json::array();
        if (h.ear) {
            // Each side gets a fresh canvas, because the two ears are cropped and saved as
            // separate sprites.
            for (float side : {-1.0f, 1.0f}) {
                Image ear(head::kCanvas, head::kCanvas);
                h.ear(ear, side);
                std::string name = base + (side < 0 ? "_ear_l" : "_ear_r");
                out.addCropped(name, ear, C);
                rec["ears"].push_back(name);
                composed.composite(ear, 0, 0);
            }
        }
        Image f = face(h);
        out.addCropped(base + "_face", f, C);
        rec["face"] = base + "_face";
        composed.composite(f, 0, 0);
        composed.composite(head::eyesLayer(h.eyes), 0, 0);
        composed.composite(head::mouthLayer(h.mouth), 0, 0);
        if (h.hair) {
            Image hair(head::kCanvas, head::kCanvas);
            h.hair(hair);
            out.addCropped(base + "_hair", hair, C);
            rec["hair"] = base + "_hair";
            composed.composite(hair, 0, 0);
        }
        if (h.other) {
            Image other(head::kCanvas, head::kCanvas);
            h.other(other);
            out.addCropped(base + "_other", other, C);
            rec["other"] = base + "_other";
            composed.composite(other, 0, 0);
        }
        // Saved last, once every layer is in.
        out.addCropped(base + "_icon", composed, C, SpriteOptions{});
        rec["icon"] = base + "_icon";
        list.push_back(rec);
    }
    out.extra()["ownHeads"] = list;
    // The pairs of string and value become a JSON object. The note states the same stacking order
    // that the loop above uses, so the two must be changed together.
    out.extra()["headLayers"] = {
        {"note",
         "face, ears, hair and other share the head centre as pivot; draw ears behind the face, "
         "then face, eyes, mouth, hair, other"},
        {"headRadiusPx", head::kRadius},
    };
}

}  // namespace art
