// Snake body pieces and the generic head: drawn in white and greys so a skin colour tints them.

#include "Groups.h"
#include "HeadSpace.h"
#include "SpriteWriter.h"
#include "Style.h"

namespace art {

namespace {

// A 60 px radius on a 128 px square leaves 4 px free on each side, room for the soft edge of the
// disc.
constexpr int kPiece = 128;
constexpr float kPieceRadius = 60.0f;

}  // namespace

// Base of a tintable ball: bright centre-left, greyer rim, a dark edge line.
void tintableBall(Image& img, Vec2 c, float r) {
    // The full disc goes down first in dark grey; the next fill stops 3 px short of r, and the
    // ring left showing is the edge line.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); }, grey(0.42f));
    // The gradient starts up and to the left, and its reach of 1.45 r just covers the far rim. At
    // r = 60 the farthest inner pixel is about 83 px away, so t is about 0.96.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r - 3.0f); },
        Radial{c + Vec2{-0.28f * r, -0.34f * r},
               1.45f * r,
               {{0.0f, grey(0.97f)}, {0.45f, grey(0.86f)}, {1.0f, grey(0.6f)}}});
}

// Lighting on top of any pattern, so the pattern reads as painted on the ball.
void tintableBallLight(Image& img, Vec2 c, float r) {
    // Same inner radius as the base, so the shading follows the inside of the edge line.
    float ri = r - 3.0f;
    fill(
        img,
        [&](Vec2 p) {
            // Taking away an equal circle shifted up and left leaves a crescent of shade at the
            // lower right, about 7 px thick at r = 60.
            return sdf::subtract(sdf::circle(p, c, ri), sdf::circle(p, c + Vec2{-0.06f * r, -0.1f * r}, ri));
        },
        withAlpha(grey(0.35f), 0.35f), Blend::Atop, 4.0f);
    // The point is turned into the ellipse's own frame, which tilts the highlight without needing
    // a rotated ellipse shape.
    auto lens = [&](Vec2 p) {
        return sdf::ellipse(rotate(p - (c + Vec2{-0.25f * r, -0.42f * r}), 0.5f), {0, 0},
                            {0.42f * r, 0.22f * r});
    };
    fill(img, lens,
         Linear{c + Vec2{0, -0.66f * r}, c + Vec2{0, -0.2f * r}, {grey(1.0f, 0.9f), grey(1.0f, 0.0f)}},
         Blend::Atop, 3.0f);
}

namespace {

using Pattern = void (*)(Image&, Vec2, float);

// Lets body_plain go through piece() like the others, with no special case for a missing pattern.
void patternNone(Image&, Vec2, float) {}

// The bands have no limit in x. Atop confines them to the ball already painted, so this must run
// after tintableBall.
void patternStripe(Image& img, Vec2 c, float r) {
    // A band across the body, at right angles to travel (forward is up).
    fill(
        img, [&](Vec2 p) { return std::fabs(p.y - c.y) - 0.2f * r; }, grey(0.55f, 0.75f), Blend::Atop, 2.0f);
    fill(
        img, [&](Vec2 p) { return std::fabs(p.y - c.y) - 0.06f * r; }, grey(0.42f, 0.6f), Blend::Atop, 1.5f);
}

void patternDots(Image& img, Vec2 c, float r) {
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 0.22f * r); }, grey(0.5f, 0.8f), Blend::Atop);
    // Six dots 60 degrees apart, starting at 30. Their outer edge is at 0.6 r + 0.12 r = 0.72 r,
    // well inside the ball.
    for (int i = 0; i < 6; ++i) {
        Vec2 d = polar(c, 0.6f * r, i * kPi / 3.0f + kPi / 6.0f);
        fill(
            img, [&](Vec2 p) { return sdf::circle(p, d, 0.12f * r); }, grey(0.5f, 0.8f), Blend::Atop);
    }
}

void patternRing(Image& img, Vec2 c, float r) {
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 0.62f * r, 0.1f * r); }, grey(0.5f, 0.8f), Blend::Atop);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 0.24f * r); }, grey(1.0f, 0.55f), Blend::Atop);
}

void patternScales(Image& img, Vec2 c, float r) {
    // Overlapping scale arcs, opening toward the tail.
    for (int row = -2; row <= 2; ++row) {
        for (int col = -2; col <= 2; ++col) {
            // Odd rows shift by half a column so the scales interlock. The test is != 0 because -1
            // % 2 is -1 in C++. Arcs that fall outside the ball are clipped by Atop.
            Vec2 sc = c + Vec2{(col + (row % 2 != 0 ? 0.5f : 0.0f)) * 0.52f * r, row * 0.42f * r};
            fill(
                img,
                [&](Vec2 p) {
                    float d = sdf::arc(p, sc, 0.3f * r, kPi * 0.55f, kPi * 1.45f, 0.045f * r);
                    return d;
                },
                grey(0.45f, 0.7f), Blend::Atop);
        }
    }
}

void patternStar(Image& img, Vec2 c, float r) {
    auto star = starPoints(c, 0.5f * r, 0.22f * r, 5);
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, star); }, grey(1.0f, 0.95f), Blend::Atop);
    // Stroked after the fill, since the 3 px line straddles the star's edge and its inner half
    // would otherwise be covered.
    stroke(
        img, [&](Vec2 p) { return sdf::polygon(p, star); }, 3.0f, grey(0.5f, 0.6f), Blend::Atop);
}

void patternSplit(Image& img, Vec2 c, float r) {
    // Belly and back in two tones: the left half darker.
    fill(
        img, [&](Vec2 p) { return p.x - c.x; }, grey(0.55f, 0.7f), Blend::Atop, 3.0f);
    (void)r;
}

// The order matters: patterns blend Atop and need the base beneath them, and the light has to come
// last to shade the pattern too.
Image piece(Pattern pattern) {
    Image img(kPiece, kPiece);
    Vec2 c{kPiece * 0.5f, kPiece * 0.5f};
    tintableBall(img, c, kPieceRadius);
    pattern(img, c, kPieceRadius);
    tintableBallLight(img, c, kPieceRadius);
    return img;
}

// White throughout, with the fade held in alpha alone. coreRadius / outer has to stay below 0.75,
// because Gradient walks its stops in the order given; 60 / 128 is about 0.47.
Image softGlow(int size, float coreRadius) {
    Image img(size, size);
    Vec2 c{size * 0.5f, size * 0.5f};
    float outer = size * 0.5f;
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, outer); },
        Radial{c,
               outer,
               {{0.0f, grey(1.0f, 0.9f)},
                {coreRadius / outer, grey(1.0f, 0.55f)},
                {0.75f, grey(1.0f, 0.12f)},
                {1.0f, grey(1.0f, 0.0f)}}});
    return img;
}

}  // namespace

Image head::ball(const Color& tint) {
    Image img(kCanvas, kCanvas);
    tintableBall(img, kCentre, kRadius);
    tintableBallLight(img, kCentre, kRadius);
    // Multiplying after the light tints the highlight along with the ball.
    img.multiply(tint);
    return img;
}

void drawBodySprites(SpriteWriter& out) {
    out.setGroup("body");
    SpriteOptions tint;
    tint.tintable = true;
    struct Named {
        const char* name;
        Pattern pattern;
    };
    const Named pieces[] = {{"body_plain", patternNone},    {"body_striped", patternStripe},
                            {"body_dotted", patternDots},   {"body_ringed", patternRing},
                            {"body_scaled", patternScales}, {"body_star", patternStar},
                            {"body_split", patternSplit}};
    // Lists the patterned pieces in table order under bodyPieces; the glow and head sprites are
    // not part of it.
    nlohmann::json names = nlohmann::json::array();
    for (const Named& n : pieces) {
        out.add(n.name, piece(n.pattern), tint);
        names.push_back(n.name);
    }
    out.extra()["bodyPieces"] = names;
    out.add("body_glow", softGlow(256, kPieceRadius), tint);

    // Generic head: a slightly larger ball, same light, no pattern.
    Image h(176, 176);
    Vec2 c{88, 88};
    // Left grey and written as tintable, unlike head::ball, which multiplies the colour in.
    tintableBall(h, c, head::kRadius);
    tintableBallLight(h, c, head::kRadius);
    out.add("head_generic", h, tint);
    out.add("head_glow", softGlow(300, head::kRadius), tint);
}

}  // namespace art
