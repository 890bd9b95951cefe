// Eyes and mouths the player picks for a face. Drawn in full colour on the shared head canvas and
// saved with the pivot on the head centre.

#include <functional>

#include "Groups.h"
#include "HeadSpace.h"
#include "SpriteWriter.h"
#include "Style.h"

namespace art {

namespace {

using palette::kInk;
using palette::kWhite;

const Color kMouthInside = rgb(0x5a1233);
const Color kTongue = rgb(0xff6f91);

// The ink disc is 2.5 px larger and goes down first, so what the white leaves uncovered becomes
// the outline.
void sclera(Image& img, Vec2 c, float r) {
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r + 2.5f); }, kInk);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); },
        Linear{
            c - Vec2{0, r}, c + Vec2{0, r}, {{0.0f, kWhite}, {0.7f, rgb(0xf1f0ff)}, {1.0f, rgb(0xc9c6ea)}}});
}

// The iris colour is centred 0.4 r below the middle and fades to ink over 1.3 r. The top edge is
// 1.4 r away and so is plain ink, which makes the eye look lit from below. The white glints must
// follow this fill.
void pupil(Image& img, Vec2 c, float r, Color iris = rgb(0x2c2160)) {
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, r); },
        Radial{c + Vec2{0, r * 0.4f}, r * 1.3f, {{0.0f, iris}, {1.0f, kInk}}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{r * 0.32f, -r * 0.36f}, r * 0.34f);
        },
        kWhite);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{-r * 0.35f, r * 0.35f}, r * 0.15f);
        },
        withAlpha(kWhite, 0.8f));
}

// The top of the eye is left open, so the head's own colour shows as the lid.
void lidCut(Image& img, Vec2 c, float r, float cutY, float slope) {
    // Negative above the cut line.
    auto above = [&](Vec2 p) {
        // Dividing by the line's length factor turns the height difference into a true
        // perpendicular distance, so the lid line keeps the same thickness at any slope. For a
        // slope of 0.55 the factor is about 1.14.
        return ((p.y - c.y) - (cutY + slope * (p.x - c.x))) / std::sqrt(1 + slope * slope);
    };
    // The erased circle reaches r + 4, past the sclera's ink rim at r + 2.5, so no sliver of
    // outline stays behind above the lid.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(sdf::circle(p, c, r + 4.0f), above(p)); }, kWhite,
        Blend::Erase);
    // The lid line.
    fill(
        img,
        [&](Vec2 p) {
            // A band 2.6 px to each side of the cut. It is drawn after the erase, which would
            // otherwise remove its upper half.
            float line = std::fabs(-above(p)) - 2.6f;
            return sdf::intersect(line, sdf::circle(p, c, r + 3.5f));
        },
        kInk);
}

using EyeFn = std::function<void(Image&, Vec2, bool)>;

// The side flag is unused because both eyes look the same; it is there to fit EyeFn.
void eyeRound(Image& img, Vec2 c, bool) {
    sclera(img, c, head::kEyeRadius);
    pupil(img, c + Vec2{0, -3}, 9.5f);
}

// The cut sits 1 px above the centre, which removes nearly the whole upper half. The pupil is
// lowered by 4 px so that more of it shows under the lid.
void eyeSleepy(Image& img, Vec2 c, bool) {
    sclera(img, c, head::kEyeRadius);
    pupil(img, c + Vec2{0, 4}, 9.0f);
    lidCut(img, c, head::kEyeRadius, -1.0f, 0.0f);
}

void eyeAngry(Image& img, Vec2 c, bool left) {
    sclera(img, c, head::kEyeRadius);
    // The pupil shifts 3 px toward the nose, which lies at larger x for the left eye and smaller x
    // for the right.
    pupil(img, c + Vec2{left ? 3.0f : -3.0f, 3}, 8.5f, rgb(0x7a1028));
    // Lid slants down toward the nose.
    float slope = left ? 0.55f : -0.55f;
    lidCut(img, c, head::kEyeRadius, -3.0f, slope);
    // The brow runs parallel to the lid cut, 9 px above it. For the left eye it goes from y =
    // -21.9 at the outer end to -2.1 at the nose. It has to be drawn after lidCut, whose erase
    // would cut into it.
    Vec2 a = c + Vec2{-18, -3 - slope * 18 - 9}, b = c + Vec2{18, -3 + slope * 18 - 9};
    fill(
        img, [&](Vec2 p) { return sdf::segment(p, a, b, 4.2f); }, kInk);
}

void eyeCute(Image& img, Vec2 c, bool left) {
    // 2 px larger than the other round eyes. The dark disc below fills all but about 3 px of it,
    // so little white is left showing.
    float r = head::kEyeRadius + 2;
    sclera(img, c, r);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{0, 1}, r - 3.0f);
        },
        Linear{
            c - Vec2{0, r}, c + Vec2{0, r}, {{0.0f, kInk}, {0.55f, rgb(0x3b2a86)}, {1.0f, rgb(0x6d5cff)}}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{5, -6}, 5.5f);
        },
        kWhite);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{-5, 6}, 2.6f);
        },
        kWhite);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{3, 8}, 1.5f);
        },
        withAlpha(kWhite, 0.8f));
    // Two lashes at the outer corner.
    float s = left ? -1.0f : 1.0f;
    // s mirrors the angles for the other eye. Each lash starts 1 px outside the white and ends 8
    // px outside, 0.1 rad further round, so it leans away instead of standing straight out.
    for (int i = 0; i < 2; ++i) {
        Vec2 a = polar(c, r + 1.0f, s * (0.9f + i * 0.42f));
        Vec2 b = polar(c, r + 8.0f, s * (1.0f + i * 0.42f));
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, a, b, 2.0f); }, kInk);
    }
}

void eyeStar(Image& img, Vec2 c, bool) {
    auto star = starPoints(c, 19, 8.5f, 5);
    // Subtracting 1.5 from the distance grows the star by that much and rounds its points. The
    // glow, outline and fill all build on this one shape.
    auto shape = [&](Vec2 p) { return sdf::polygon(p, star) - 1.5f; };
    // The glow comes first so that the ink outline and the star cover its inner part.
    glow(img, shape, withAlpha(palette::kYellow, 0.7f), 7.0f, 0.8f);
    fill(
        img, [&](Vec2 p) { return shape(p) - 2.5f; }, kInk);
    fill(img, shape,
         Radial{
             c + Vec2{-3, -5}, 22, {{0.0f, rgb(0xfff7b0)}, {0.5f, palette::kYellow}, {1.0f, rgb(0xff9d1c)}}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{-3, -4}, 3.0f);
        },
        withAlpha(kWhite, 0.9f));
}

// Replaces pts with 64 points of a heart whose half width is s. The curve spans 16 units to each
// side in x, hence the scale s / 16.
void heartShape(std::vector<Vec2>& pts, Vec2 c, float s) {
    pts.clear();
    for (int i = 0; i < 64; ++i) {
        float t = i * 2.0f * kPi / 64;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up and the image's points down, so it is negated. The -2 roughly
        // centres the heart: the lobes reach about -14 and the tip +15 before scaling, which puts
        // the tip near 17 px below c when s = 18.
        pts.push_back(c + Vec2{x, -y - 2} * (s / 16.0f));
    }
}

void eyeHeart(Image& img, Vec2 c, bool) {
    std::vector<Vec2> pts;
    heartShape(pts, c, 18);
    auto shape = [&](Vec2 p) { return sdf::polygon(p, pts); };
    // The outline is the same heart grown by 2.5 px and must go under the coloured fill.
    fill(
        img, [&](Vec2 p) { return shape(p) - 2.5f; }, kInk);
    fill(img, shape,
         Radial{c + Vec2{-5, -6}, 24, {{0.0f, rgb(0xffa3c4)}, {0.5f, rgb(0xff3d7f)}, {1.0f, rgb(0xc4124f)}}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, c + Vec2{-7, -6}, {4.0f, 2.6f});
        },
        withAlpha(kWhite, 0.85f));
}

// No sclera here, just one stroke. The arc spans 1.25 rad to each side of angle 0, whereas the
// smiling mouths centre theirs on kPi.
void eyeHappy(Image& img, Vec2 c, bool) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, c + Vec2{0, 6}, 12.0f, -1.25f, 1.25f, 3.6f);
        },
        kInk);
}

void eyeWink(Image& img, Vec2 c, bool left) {
    // Just the right eye closes; the left one reuses eyeRound so the open eye matches eyes_round.
    if (left) {
        eyeRound(img, c, left);
    } else {
        // A closed eye as a sideways chevron.
        std::vector<Vec2> v{c + Vec2{-10, -9}, c + Vec2{8, 0}, c + Vec2{-10, 9}};
        fill(
            img, [&](Vec2 p) { return sdf::polyline(p, v, 3.6f); }, kInk);
    }
}

// The spiral turns in opposite directions in the two eyes, which makes them mirror images.
void eyeDizzy(Image& img, Vec2 c, bool left) {
    sclera(img, c, head::kEyeRadius);
    std::vector<Vec2> spiral;
    for (int i = 0; i <= 90; ++i) {
        float t = i / 90.0f;
        // 4.2 pi is 2.1 turns, taken in 90 steps of 8.4 degrees, while the radius grows from 1 to
        // 13.5 px.
        float ang = (left ? 1.0f : -1.0f) * t * 4.2f * kPi;
        spiral.push_back(polar(c, 1.0f + t * 12.5f, ang));
    }
    fill(
        img, [&](Vec2 p) { return sdf::polyline(p, spiral, 1.8f); }, kInk);
}

// Eyes drawn across both eye positions at once.
void eyesCool(Image& img) {
    // The circle trims the lower corners of the box. At 19 px from the centre it ends about 9 px
    // down, where the box alone would reach 13.
    auto lens = [&](Vec2 p, Vec2 c) {
        return sdf::intersect(sdf::box(p, c, {19, 13}, 7), sdf::circle(p, c + Vec2{0, -10}, 27));
    };
    // The lenses and the bridge are joined into one shape, so the outline runs round the whole
    // pair with no ink line where they meet.
    auto both = [&](Vec2 p) {
        float d = sdf::unite(lens(p, head::kEyeLeft), lens(p, head::kEyeRight));
        return sdf::unite(
            d, sdf::segment(p, head::kEyeLeft + Vec2{12, -8}, head::kEyeRight + Vec2{-12, -8}, 3.0f));
    };
    fill(
        img, [&](Vec2 p) { return both(p) - 3.0f; }, kInk);
    // Both ends share the same x, so the colour depends on y alone and the gradient anchored at
    // the left eye serves the right lens too.
    fill(img, both,
         Linear{head::kEyeLeft - Vec2{0, 14},
                head::kEyeLeft + Vec2{0, 14},
                {{0.0f, rgb(0x3a3f7a)}, {0.5f, rgb(0x171a3a)}, {1.0f, rgb(0x0a0b1a)}}});
    // Two slanted glints per lens, a wide one and a thin one. Adding 2 to the lens distance
    // shrinks it, which keeps the glints 2 px away from the frame.
    for (Vec2 e : {head::kEyeLeft, head::kEyeRight}) {
        fill(
            img,
            [&](Vec2 p) {
                return sdf::intersect(lens(p, e) + 2.0f,
                                      std::fabs((p.x - e.x) + (p.y - e.y) * 0.9f + 4.0f) - 3.5f);
            },
            withAlpha(kWhite, 0.75f));
        fill(
            img,
            [&](Vec2 p) {
                return sdf::intersect(lens(p, e) + 2.0f,
                                      std::fabs((p.x - e.x) + (p.y - e.y) * 0.9f - 6.0f) - 1.5f);
            },
            withAlpha(kWhite, 0.5f));
    }
}

void eyesRobot(Image& img) {
    // The visor is centred midway between the eyes, while the lit slits use the eye positions
    // themselves.
    Vec2 c = (head::kEyeLeft + head::kEyeRight) * 0.5f;
    auto visor = [&](Vec2 p) { return sdf::box(p, c, {46, 15}, 13); };
    fill(
        img, [&](Vec2 p) { return visor(p) - 3.0f; }, kInk);
    fill(img, visor, Linear{c - Vec2{0, 15}, c + Vec2{0, 15}, {rgb(0x15224a), rgb(0x070b1c)}});
    for (Vec2 e : {head::kEyeLeft, head::kEyeRight}) {
        auto slit = [&](Vec2 p) { return sdf::box(p, e, {10, 4}, 4); };
        // Atop keeps the cyan light on the visor, which must already be painted; with the default
        // blend it could spill onto the face around it.
        glow(img, slit, withAlpha(palette::kCyan, 0.9f), 6.0f, 0.9f, Blend::Atop);
        fill(img, slit, rgb(0xbff6ff));
    }
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{-20, -9}, {18, 1.5f}, 1.5f);
        },
        withAlpha(kWhite, 0.35f), Blend::Atop);
}

// --- mouths ---------------------------------------------------------------------------------

const Vec2 kM = head::kMouth;

void mouthSmile(Image& img) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, kM + Vec2{0, -12}, 17.0f, kPi - 1.0f, kPi + 1.0f, 2.8f);
        },
        kInk);
    // Short ticks across the two ends of the smile. e repeats the arc's centre, radius and 1 rad
    // half span, so a change to the arc has to be made here as well.
    for (float s : {-1.0f, 1.0f}) {
        Vec2 e = polar(kM + Vec2{0, -12}, 17.0f, kPi + s * 1.0f);
        fill(
            img,
            [&](Vec2 p) {
                return sdf::segment(p, e + Vec2{s * -2.0f, -1}, e + Vec2{s * 3.0f, -4}, 2.2f);
            },
            kInk);
    }
}

// An open mouth shape: a bowl under a flat top.
float openMouth(Vec2 p, Vec2 c, float w, float depth) {
    float bowl = sdf::ellipse(p, c, {w, depth});
    // Negative from 1 px above c.y downward, so the intersection keeps the lower half of the
    // ellipse. depth is therefore the full height of the opening, not half of it.
    return sdf::intersect(bowl, c.y - p.y - 1.0f);
}

// Paints from back to front: outline, dark inside, tongue, then the crease on the tongue.
void mouthTongue(Image& img) {
    auto m = [&](Vec2 p) { return openMouth(p, kM + Vec2{0, -6}, 18, 18); };
    fill(
        img, [&](Vec2 p) { return m(p) - 3.0f; }, kInk);
    fill(img, m, Linear{kM - Vec2{0, 6}, kM + Vec2{0, 12}, {rgb(0x2d0718), kMouthInside}});
    // The tongue reaches 18 px below kM but the outlined mouth ends at about 15. Atop cuts off the
    // rest, so it does not hang out over the chin.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, kM + Vec2{2, 10}, {11, 8});
        },
        kTongue, Blend::Atop);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, kM + Vec2{2, 5}, kM + Vec2{2, 10}, 1.0f);
        },
        withAlpha(rgb(0xc23b62), 0.8f), Blend::Atop);
}

// The fangs are drawn over the mouth line. Their tops at kM.y + 2.5 overlap the lowest part of the
// arc at about +4, so they join it without a gap.
void mouthFangs(Image& img) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, kM + Vec2{0, -16}, 20.0f, kPi - 0.9f, kPi + 0.9f, 2.8f);
        },
        kInk);
    for (float s : {-1.0f, 1.0f}) {
        Vec2 top = kM + Vec2{s * 8.0f, 2.5f};
        // The tip is moved 0.8 px outward on each side, which makes the pair mirror each other.
        std::vector<Vec2> fang{top + Vec2{-4.5f, 0}, top + Vec2{4.5f, 0}, top + Vec2{s * 0.8f, 11}};
        fill(
            img, [&](Vec2 p) { return sdf::polygon(p, fang) - 1.8f; }, kInk);
        fill(
            img, [&](Vec2 p) { return sdf::polygon(p, fang); }, kWhite);
    }
}

void mouthO(Image& img) {
    auto m = [&](Vec2 p) { return sdf::ellipse(p, kM + Vec2{0, 2}, {8.5f, 11}); };
    fill(
        img, [&](Vec2 p) { return m(p) - 3.0f; }, kInk);
    // The tongue colour sits low in the opening and fades into the mouth colour, so the gradient
    // stands in for a separate tongue shape.
    fill(img, m, Radial{kM + Vec2{0, 8}, 14, {kTongue, kMouthInside}});
}

// Built like mouthTongue but wider and slightly shallower. The tongue and teeth use Atop and rely
// on the mouth having been filled first.
void mouthGrin(Image& img) {
    auto m = [&](Vec2 p) { return openMouth(p, kM + Vec2{0, -7}, 24, 17); };
    fill(
        img, [&](Vec2 p) { return m(p) - 3.0f; }, kInk);
    fill(img, m, kMouthInside);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, kM + Vec2{0, 11}, {12, 6});
        },
        kTongue, Blend::Atop);
    // Upper teeth as a white band with gaps.
    fill(
        img, [&](Vec2 p) { return (p.y - (kM.y - 7)) - 7.0f; }, kWhite, Blend::Atop);
    // Five gap lines at -16, -8, 0, 8 and 16 px make teeth 8 px wide. They come after the white
    // band, which would hide them.
    for (int i = -2; i <= 2; ++i) {
        float x = kM.x + i * 8.0f;
        fill(
            img,
            [&](Vec2 p) {
                return sdf::segment(p, {x, kM.y - 7}, {x, kM.y}, 0.8f);
            },
            withAlpha(rgb(0xb8b3d8), 0.9f), Blend::Atop);
    }
}

// Two half circles of radius 7.5 centred 7.5 px to either side, so they meet exactly under the
// nose at kM.x. Changing the radius without the offset would open a gap or make them cross.
void mouthCat(Image& img) {
    for (float s : {-1.0f, 1.0f}) {
        Vec2 c = kM + Vec2{s * 7.5f, -4};
        fill(
            img, [&](Vec2 p) { return sdf::arc(p, c, 7.5f, kPi * 0.5f, kPi * 1.5f, 2.6f); }, kInk);
    }
}

// The same heart as eyeHeart at two thirds of its size, with a dark line across it to part the
// lips.
void mouthKiss(Image& img) {
    std::vector<Vec2> pts;
    heartShape(pts, kM + Vec2{0, 1}, 12);
    auto shape = [&](Vec2 p) { return sdf::polygon(p, pts); };
    fill(
        img, [&](Vec2 p) { return shape(p) - 2.8f; }, kInk);
    fill(img, shape, Radial{kM + Vec2{-3, -3}, 16, {rgb(0xff7aa8), rgb(0xe0195e)}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, kM + Vec2{-6, 1}, kM + Vec2{6, 1}, 0.9f);
        },
        withAlpha(rgb(0x7a0a30), 0.8f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::ellipse(p, kM + Vec2{-4, -4}, {2.6f, 1.6f});
        },
        withAlpha(kWhite, 0.8f));
}

void mouthBuckTeeth(Image& img) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, kM + Vec2{0, -14}, 16.0f, kPi - 0.85f, kPi + 0.85f, 2.6f);
        },
        kInk);
    // One box serves as both teeth; the ink line further down splits it in the middle. It starts
    // at kM.y + 0.5 and covers the lowest part of the mouth arc, which is drawn before it.
    auto teeth = [&](Vec2 p) { return sdf::box(p, kM + Vec2{0, 6.5f}, {7.5f, 6}, 2.0f); };
    fill(
        img, [&](Vec2 p) { return teeth(p) - 2.4f; }, kInk);
    fill(img, teeth, Linear{kM, kM + Vec2{0, 12}, {kWhite, rgb(0xdcd8f0)}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, kM + Vec2{0, 1}, kM + Vec2{0, 12}, 0.9f);
        },
        kInk);
}

void mouthZigzag(Image& img) {
    std::vector<Vec2> v;
    // Seven points from -18 to +18 px, 6 px apart. Even points lie on the base line and odd ones 5
    // px above it, so both ends finish low.
    for (int i = 0; i <= 6; ++i) v.push_back(kM + Vec2{-18.0f + i * 6.0f, (i % 2 == 0) ? 0.0f : -5.0f});
    fill(
        img, [&](Vec2 p) { return sdf::polyline(p, v, 2.6f); }, kInk);
}

// Here the tongue comes before the mouth line, so that the line crosses its top edge and the
// tongue seems to come out from behind the lip.
void mouthRaspberry(Image& img) {
    auto t2 = [&](Vec2 p) {
        // The box would start at kM.y - 3 with rounded corners. Cutting it at kM.y - 1 gives a
        // flat top that the mouth arc covers.
        return sdf::intersect(sdf::box(p, kM + Vec2{6, 6}, {7.5f, 9}, 7.0f), kM.y - 1.0f - p.y);
    };
    fill(
        img, [&](Vec2 p) { return t2(p) - 2.6f; }, kInk);
    fill(img, t2, Linear{kM, kM + Vec2{0, 15}, {rgb(0xff8fab), rgb(0xf0507a)}});
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, kM + Vec2{6, 2}, kM + Vec2{6, 9}, 0.9f);
        },
        withAlpha(rgb(0xb52a52), 0.8f));
    fill(
        img,
        [&](Vec2 p) {
            return sdf::arc(p, kM + Vec2{0, -16}, 17.0f, kPi - 0.75f, kPi + 0.75f, 2.6f);
        },
        kInk);
}

// Both layers must be full head canvases, as they are composited at 0, 0 without any pivot. The
// result is a 170 px square around the head centre.
Image facePreview(const Image& layerA, const Image& layerB, Color tint) {
    Image img = head::ball(tint);
    img.composite(layerA, 0, 0);
    img.composite(layerB, 0, 0);
    int s = 170;
    return img.cropped(static_cast<int>(head::kCentre.x) - s / 2, static_cast<int>(head::kCentre.y) - s / 2,
                       s, s);
}

using LayerFn = std::function<void(Image&)>;

// Built once, on the first call. Its order is also the order of the exported names and previews,
// and its first entry supplies the eyes for the mouth previews.
const std::vector<std::pair<std::string, LayerFn>>& eyeTable() {
    static const std::vector<std::pair<std::string, LayerFn>> table = [] {
        std::vector<std::pair<std::string, LayerFn>> t;
        const std::pair<const char*, EyeFn> pairs[] = {
            {"eyes_round", eyeRound}, {"eyes_sleepy", eyeSleepy}, {"eyes_angry", eyeAngry},
            {"eyes_cute", eyeCute},   {"eyes_star", eyeStar},     {"eyes_heart", eyeHeart},
            {"eyes_happy", eyeHappy}, {"eyes_wink", eyeWink},     {"eyes_dizzy", eyeDizzy},
        };
        for (const auto& [name, fn] : pairs) {
            // fn is captured by copy because pairs is gone once the table has been built. The
            // wrapper turns a one-eye function into one that draws the whole layer, passing true
            // for the left eye.
            t.push_back({name, [fn](Image& img) {
                             fn(img, head::kEyeLeft, true);
                             fn(img, head::kEyeRight, false);
                         }});
        }
        // These two draw both eyes themselves and so need no wrapper.
        t.push_back({"eyes_cool", eyesCool});
        t.push_back({"eyes_robot", eyesRobot});
        return t;
    }();
    return table;
}

// The first entry, mouth_smile, is the mouth shown in every eye preview.
const std::vector<std::pair<std::string, LayerFn>>& mouthTable() {
    static const std::vector<std::pair<std::string, LayerFn>> table = {
        {"mouth_smile", mouthSmile},   {"mouth_tongue", mouthTongue},
        {"mouth_fangs", mouthFangs},   {"mouth_o", mouthO},
        {"mouth_grin", mouthGrin},     {"mouth_cat", mouthCat},
        {"mouth_kiss", mouthKiss},     {"mouth_buckteeth", mouthBuckTeeth},
        {"mouth_zigzag", mouthZigzag}, {"mouth_raspberry", mouthRaspberry},
    };
    return table;
}

// An unknown name is not reported: no entry matches and the new canvas comes back undrawn.
Image layerFrom(const std::vector<std::pair<std::string, LayerFn>>& table, const std::string& name) {
    Image img(head::kCanvas, head::kCanvas);
    for (const auto& [n, fn] : table) {
        if (n == name) {
            fn(img);
            break;
        }
    }
    return img;
}

// Five entries, matching the i % 5 in drawFaceSprites; change both together.
const Color kPreviewTints[] = {rgb(0x4fd8ff), rgb(0xff5fa2), rgb(0x9dff5a), rgb(0xffb13b), rgb(0xa77bff)};

}  // namespace

// AppIcon.cpp asks for eyes_cute and mouth_tongue by name, so renaming either in its table would
// leave that part off the icon without an error.
Image head::eyesLayer(const std::string& name) {
    return layerFrom(eyeTable(), name);
}
Image head::mouthLayer(const std::string& name) {
    return layerFrom(mouthTable(), name);
}

// Works in two stages. All eyes and mouths are drawn, exported and kept first, because each eye
// preview needs the first mouth and each mouth preview needs the first eyes.
void drawFaceSprites(SpriteWriter& out) {
    std::vector<std::pair<std::string, Image>> eyeImages, mouthImages;
    out.setGroup("eyes");
    for (const auto& [name, fn] : eyeTable()) {
        Image img(head::kCanvas, head::kCanvas);
        fn(img);
        // Has to come before the move below, which gives the pixels away. The shared head centre
        // as pivot keeps eyes and mouths aligned after each is cropped to its own size.
        out.addCropped(name, img, head::kCentre);
        eyeImages.push_back({name, std::move(img)});
    }
    out.setGroup("mouths");
    for (const auto& [name, fn] : mouthTable()) {
        Image img(head::kCanvas, head::kCanvas);
        fn(img);
        out.addCropped(name, img, head::kCentre);
        mouthImages.push_back({name, std::move(img)});
    }

    // The name lists are taken from the drawn images, so they follow the tables with no second
    // list to maintain.
    nlohmann::json eyeNames = nlohmann::json::array(), mouthNames = nlohmann::json::array();
    for (const auto& e : eyeImages) eyeNames.push_back(e.first);
    for (const auto& m : mouthImages) mouthNames.push_back(m.first);
    out.extra()["eyes"] = eyeNames;
    out.extra()["mouths"] = mouthNames;

    out.setGroup("face previews");
    // i runs on through both loops so the tints keep cycling. With 11 eye entries the first mouth
    // gets 11 % 5 = 1, the second tint.
    int i = 0;
    for (const auto& [name, img] : eyeImages) {
        out.preview(name, facePreview(img, mouthImages[0].second, kPreviewTints[i % 5]));
        ++i;
    }
    for (const auto& [name, img] : mouthImages) {
        out.preview(name, facePreview(eyeImages[0].second, img, kPreviewTints[i % 5]));
        ++i;
    }
}

}  // namespace art
