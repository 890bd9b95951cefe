/*
 * Paints small pictograms into an Image from signed distance functions, where a negative distance
 * means inside the shape. Each glyph turns a centre c and half-size s into pixel geometry, wraps
 * it in a lambda and hands that to fill with a colour. Fills land on top of each other, so the
 * order of calls matters, and one with Blend::Erase also clears whatever img already held at that
 * spot. Angles run clockwise from straight up and y grows downward. The booster function picks a
 * glyph from a type number, and the two lookups at the end read a colour and a name for the same
 * number.
 */
#include "Glyphs.h"

#include "Draw.h"
#include "Style.h"
#include "Text.h"

namespace art {

namespace {

// Maps points from a design space of about -1 to 1 to pixels. With c = (50, 50) and s = 40, the
// point (0.3, -1.0) lands at (62, 10). Stroke widths and rounding are not covered, so callers
// multiply those by s themselves.
std::vector<Vec2> scaled(Vec2 c, float s, std::initializer_list<Vec2> pts) {
    std::vector<Vec2> v;
    for (Vec2 p : pts) v.push_back(c + p * s);
    return v;
}

// Closed pie slice as a polygon (centre plus arc points).
std::vector<Vec2> sector(Vec2 c, float r, float a0, float a1) {
    // The centre goes in first, so the polygon's closing edge runs from the last arc point back to
    // it.
    std::vector<Vec2> v{c};
    // The bound is inclusive: 25 points give 24 equal steps and cover both a0 and a1. The arc is
    // really a chain of chords, so a much wider angle would look more faceted.
    for (int i = 0; i <= 24; ++i) v.push_back(polar(c, r, a0 + (a1 - a0) * i / 24.0f));
    return v;
}

// The point at is the middle of the base, not the tip: the tip lies len further along dir, and the
// base reaches half to either side. Only the direction of dir counts, since it is normalised
// first, but it must not be zero.
void arrowHead(Image& img, Vec2 at, Vec2 dir, float len, float half, Color col) {
    Vec2 d = normalize(dir), n{-d.y, d.x};
    std::vector<Vec2> tri{at + d * len, at + n * half, at - n * half};
    // Subtracting a constant from a distance grows the shape and rounds its corners, here by 6% of
    // len, so the drawn tip ends a little beyond at + d * len.
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, tri) - len * 0.06f; }, col);
}

}  // namespace

namespace glyph {

void lightning(Image& img, Vec2 c, float s, Color col) {
    auto v = scaled(
        c, s,
        {{0.3f, -1.0f}, {-0.55f, 0.12f}, {-0.04f, 0.12f}, {-0.3f, 1.0f}, {0.55f, -0.16f}, {0.04f, -0.16f}});
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, v) - s * 0.05f; }, col);
}

// The horseshoe opens upward. The erased band runs from 0.46s to 0.58s above o while the legs
// reach 0.84s, so the tips remain as separate pieces. It has to be cut after the fill, and
// intersecting it with the shape keeps the erasing inside the magnet.
void magnet(Image& img, Vec2 c, float s, Color col) {
    Vec2 o = c + Vec2{0, 0.12f} * s;
    float r = 0.52f * s, w = 0.24f * s;
    auto shape = [&](Vec2 p) {
        // Angles pi/2 to 3pi/2 give the lower half ring. Each leg box is centred 0.42s above o
        // with a half-height of 0.42s, so its bottom edge meets the arc's end at o.y.
        float d = sdf::arc(p, o, r, kPi * 0.5f, kPi * 1.5f, w);
        d = sdf::unite(d, sdf::box(p, o + Vec2{-r, -0.42f * s}, {w, 0.42f * s}, 0));
        return sdf::unite(d, sdf::box(p, o + Vec2{r, -0.42f * s}, {w, 0.42f * s}, 0));
    };
    fill(img, shape, col);
    // Gap marking the pole tips.
    fill(
        img, [&](Vec2 p) { return sdf::intersect(shape(p), std::fabs(p.y - (o.y - 0.52f * s)) - 0.06f * s); },
        col, Blend::Erase);
}

void magnifier(Image& img, Vec2 c, float s, Color col) {
    Vec2 o = c + Vec2{-0.16f, -0.16f} * s;
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, o, 0.52f * s, 0.15f * s); }, col);
    // The handle starts 0.48s right of and below the lens centre, about 0.68s away along the
    // diagonal, so it begins at the rim of the ring and leaves the lens open.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, o + Vec2{0.48f, 0.48f} * s, c + Vec2{0.78f, 0.78f} * s, 0.17f * s);
        },
        col);
    fill(
        img, [&](Vec2 p) { return sdf::arc(p, o, 0.3f * s, -1.4f, -0.3f, 0.06f * s); }, withAlpha(col, 0.8f));
}

void uturn(Image& img, Vec2 c, float s, Color col) {
    float r = 0.58f * s, a0 = -2.2f, a1 = 1.3f;
    fill(
        img, [&](Vec2 p) { return sdf::arc(p, c, r, a0, a1, 0.16f * s); }, col);
    // The arc runs clockwise from the lower left over the top to a1 on the right. The derivative
    // of the clockwise circle (sin a, -cos a) is (cos a, sin a), which is the heading the arrow
    // needs to continue the stroke.
    Vec2 end = polar(c, r, a1);
    arrowHead(img, end, {std::cos(a1), std::sin(a1)}, 0.42f * s, 0.38f * s, col);
}

void radar(Image& img, Vec2 c, float s, Color col) {
    fill(
        img, [&](Vec2 p) { return sdf::ring(p, c, 0.86f * s, 0.09f * s); }, col);
    // Cross-hairs and a bright sweep with a fading trail.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::unite(sdf::segment(p, c - Vec2{0.78f * s, 0}, c + Vec2{0.78f * s, 0}, 0.035f * s),
                              sdf::segment(p, c - Vec2{0, 0.78f * s}, c + Vec2{0, 0.78f * s}, 0.035f * s));
        },
        withAlpha(col, 0.55f));
    // The sweep spans 1.4 radians, from -0.35 to 1.05. The fade below repeats -0.35 as its offset
    // and 1.4 as its divisor, so these numbers must change together.
    auto wedge = sector(c, 0.8f * s, -0.35f, 1.05f);
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, wedge); },
        [&](Vec2 p) {
            Vec2 q = p - c;
            // Swapping the usual arguments and negating y gives an angle measured clockwise from
            // up, matching polar. Alpha then climbs from 0.15 at the trailing edge to 0.9 at the
            // leading one; halfway, at 0.35, it is 0.525.
            float ang = std::atan2(q.x, -q.y);
            return withAlpha(col, 0.15f + 0.75f * clamp01((ang + 0.35f) / 1.4f));
        });
    // The solid line sits on the leading edge of the wedge, where the fade is brightest.
    fill(
        img, [&](Vec2 p) { return sdf::segment(p, c, polar(c, 0.8f * s, 1.05f), 0.08f * s); }, col);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, c, 0.13f * s); }, col);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, polar(c, 0.55f * s, -2.2f), 0.12f * s); }, col);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, polar(c, 0.5f * s, 0.5f), 0.1f * s); }, col);
}

void rocket(Image& img, Vec2 c, float s, Color col) {
    const float tilt = 0.62f;
    // Undoes the tilt and scale, so the parts below are described upright in unit coordinates.
    // Their distances are multiplied by s again before they are returned, because fill works on
    // the pixel grid.
    auto local = [&](Vec2 p) { return rotate(p - c, -tilt) / s; };
    auto body = [&](Vec2 p) {
        Vec2 q = local(p);
        // Two circles of radius 1.05 centred at x = -0.7 and 0.7 overlap in a pointed lens 0.35
        // wide to each side. Its tips lie at y = -0.93 and 0.63, and the cut at 0.42 removes the
        // lower one to leave a flat tail.
        float lens =
            sdf::intersect(sdf::circle(q, {0.7f, -0.15f}, 1.05f), sdf::circle(q, {-0.7f, -0.15f}, 1.05f));
        return sdf::intersect(lens, q.y - 0.42f) * s;
    };
    // The inner corners at x = 0.3 lie inside the hull, which is about 0.34 wide to each side at y
    // = 0, so the fins join it without a gap.
    auto fins = [&](Vec2 p) {
        Vec2 q = local(p);
        std::vector<Vec2> l{{-0.3f, 0.0f}, {-0.62f, 0.55f}, {-0.2f, 0.42f}};
        std::vector<Vec2> r{{0.3f, 0.0f}, {0.62f, 0.55f}, {0.2f, 0.42f}};
        return sdf::unite(sdf::polygon(q, l), sdf::polygon(q, r)) * s - 0.03f * s;
    };
    auto flame = [&](Vec2 p) {
        Vec2 q = local(p);
        std::vector<Vec2> f{{-0.2f, 0.5f}, {0.2f, 0.5f}, {0.0f, 1.05f}};
        return sdf::polygon(q, f) * s - 0.05f * s;
    };
    fill(
        img, [&](Vec2 p) { return sdf::unite(body(p), fins(p)); }, col);
    fill(img, flame, withAlpha(col, 0.85f));
    // Goes from design space to pixels, so it rotates by +tilt where local uses -tilt. The window
    // stays on the hull's axis only while both use the same angle.
    Vec2 win = c + rotate(Vec2{0, -0.3f} * s, tilt);
    // Punches a hole through the hull and then puts a smaller dot back, leaving a clear ring
    // between 0.09s and 0.17s. Both steps must follow the body fill.
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, win, 0.17f * s); }, col, Blend::Erase);
    fill(
        img, [&](Vec2 p) { return sdf::circle(p, win, 0.09f * s); }, col);
}

void chevronsUp(Image& img, Vec2 c, float s, Color col) {
    for (int i = 0; i < 2; ++i) {
        // The upper chevron has its apex at -0.68s and the lower at -0.04s. They are filled
        // separately because the lower one is fainter.
        float y = (i == 0 ? -0.42f : 0.22f) * s;
        std::vector<Vec2> v{c + Vec2{-0.62f * s, y + 0.36f * s}, c + Vec2{0, y - 0.26f * s},
                            c + Vec2{0.62f * s, y + 0.36f * s}};
        fill(
            img, [&](Vec2 p) { return sdf::polyline(p, v, 0.17f * s); },
            withAlpha(col, i == 0 ? 1.0f : 0.8f));
    }
}

void pause(Image& img, Vec2 c, float s, Color col) {
    // Bars centred at 0.34s with a half-width of 0.2s leave a gap of 0.28s between them.
    for (float x : {-0.34f, 0.34f})
        fill(
            img,
            [&](Vec2 p) {
                return sdf::box(p, c + Vec2{x * s, 0}, {0.2f * s, 0.72f * s}, 0.12f * s);
            },
            col);
}

void play(Image& img, Vec2 c, float s, Color col) {
    // The triangle reaches further right than left, which puts its centroid at x = -0.05s, close
    // to c, so it looks centred.
    auto v = scaled(c, s, {{-0.45f, -0.72f}, {0.75f, 0.0f}, {-0.45f, 0.72f}});
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, v) - 0.1f * s; }, col);
}

void home(Image& img, Vec2 c, float s, Color col) {
    auto roof = scaled(c, s, {{-0.85f, -0.05f}, {0.0f, -0.82f}, {0.85f, -0.05f}});
    fill(
        img, [&](Vec2 p) { return sdf::polyline(p, roof, 0.13f * s); }, col);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{0, 0.38f * s}, {0.55f * s, 0.42f * s}, 0.08f * s);
        },
        col);
    // The door reaches down to 0.82s while the wall ends at 0.80s, so the opening cuts through the
    // bottom edge instead of leaving a thin sill.
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{0, 0.52f * s}, {0.16f * s, 0.3f * s}, 0.06f * s);
        },
        col, Blend::Erase);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{0.45f * s, -0.55f * s}, {0.1f * s, 0.2f * s}, 0.02f * s);
        },
        col);
}

void replay(Image& img, Vec2 c, float s, Color col) {
    float r = 0.6f * s, a0 = -1.0f, a1 = 4.3f;
    fill(
        img, [&](Vec2 p) { return sdf::arc(p, c, r, a0 + 0.3f, a1, 0.16f * s); }, col);
    // The arrow sits at the start of the arc and points anticlockwise, hence the negated tangent.
    // That tangent is taken at a0, 0.25 radians further along than the arrow's base, so the head
    // leans into the curve.
    Vec2 start = polar(c, r, a0 + 0.25f);
    arrowHead(img, start, {-std::cos(a0), -std::sin(a0)}, 0.45f * s, 0.4f * s, col);
}

void camera(Image& img, Vec2 c, float s, Color col) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{-0.2f * s, 0.05f * s}, {0.55f * s, 0.42f * s}, 0.14f * s);
        },
        col);
    // The left corner at 0.38s is just outside the body's edge at 0.35s; the 0.06s growth closes
    // that gap.
    auto lens = scaled(c, s, {{0.38f, 0.05f}, {0.88f, -0.32f}, {0.88f, 0.42f}});
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, lens) - 0.06f * s; }, col);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{-0.42f * s, -0.1f * s}, 0.12f * s);
        },
        col, Blend::Erase);
}

void gear(Image& img, Vec2 c, float s, Color col) {
    auto shape = [&](Vec2 p) {
        float d = sdf::circle(p, c, 0.6f * s);
        for (int i = 0; i < 8; ++i) {
            float a = i * kPi / 4;
            // Turning the sample point back by a lets every tooth be tested as the same upright
            // box at the top. Rotation keeps distances, so the result stays valid.
            Vec2 q = rotate(p - c, -a);
            d = sdf::unite(d, sdf::box(q, {0, -0.72f * s}, {0.15f * s, 0.2f * s}, 0.05f * s));
        }
        // The hole is subtracted from the shape rather than erased, so anything already in img
        // behind it is kept.
        return sdf::subtract(d, sdf::circle(p, c, 0.26f * s));
    };
    fill(img, shape, col);
}

void speaker(Image& img, Vec2 c, float s, Color col, bool on) {
    auto cone = scaled(c, s,
                       {{-0.78f, -0.26f},
                        {-0.45f, -0.26f},
                        {0.02f, -0.7f},
                        {0.02f, 0.7f},
                        {-0.45f, 0.26f},
                        {-0.78f, 0.26f}});
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, cone) - 0.06f * s; }, col);
    // The waves are arcs centred on about 1.57 radians, which is straight right; the muted state
    // puts an X in the same place.
    if (on) {
        fill(
            img,
            [&](Vec2 p) {
                return sdf::arc(p, c + Vec2{0.02f * s, 0}, 0.36f * s, 0.75f, 2.39f, 0.08f * s);
            },
            col);
        fill(
            img,
            [&](Vec2 p) {
                return sdf::arc(p, c + Vec2{0.02f * s, 0}, 0.68f * s, 0.7f, 2.44f, 0.08f * s);
            },
            col);
    } else {
        Vec2 x = c + Vec2{0.5f * s, 0};
        float k = 0.26f * s;
        fill(
            img,
            [&](Vec2 p) {
                return sdf::segment(p, x + Vec2{-k, -k}, x + Vec2{k, k}, 0.09f * s);
            },
            col);
        fill(
            img,
            [&](Vec2 p) {
                return sdf::segment(p, x + Vec2{-k, k}, x + Vec2{k, -k}, 0.09f * s);
            },
            col);
    }
}

void note(Image& img, Vec2 c, float s, Color col, bool on) {
    auto head = [&](Vec2 p, Vec2 at) {
        return sdf::ellipse(rotate(p - at, 0.35f), {0, 0}, {0.24f * s, 0.18f * s});
    };
    Vec2 h1 = c + Vec2{-0.42f, 0.52f} * s, h2 = c + Vec2{0.4f, 0.38f} * s;
    auto shape = [&](Vec2 p) {
        float d = sdf::unite(head(p, h1), head(p, h2));
        d = sdf::unite(d, sdf::segment(p, h1 + Vec2{0.2f, 0} * s, c + Vec2{-0.22f, -0.6f} * s, 0.07f * s));
        d = sdf::unite(d, sdf::segment(p, h2 + Vec2{0.2f, 0} * s, c + Vec2{0.6f, -0.74f} * s, 0.07f * s));
        std::vector<Vec2> beam =
            scaled(c, s, {{-0.29f, -0.74f}, {0.67f, -0.9f}, {0.67f, -0.68f}, {-0.29f, -0.52f}});
        return sdf::unite(d, sdf::polygon(p, beam));
    };
    fill(img, shape, col);
    // The muted slash first erases a wide stripe and then draws a thinner one inside it, leaving
    // 0.11s of clear space on each side so the slash stands out from the note.
    if (!on) {
        Vec2 a = c + Vec2{-0.8f, -0.8f} * s, b = c + Vec2{0.8f, 0.8f} * s;
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, a, b, 0.2f * s); }, col, Blend::Erase);
        fill(
            img, [&](Vec2 p) { return sdf::segment(p, a, b, 0.09f * s); }, col);
    }
}

void check(Image& img, Vec2 c, float s, Color col) {
    auto v = scaled(c, s, {{-0.68f, 0.02f}, {-0.2f, 0.5f}, {0.7f, -0.5f}});
    fill(
        img, [&](Vec2 p) { return sdf::polyline(p, v, 0.17f * s); }, col);
}

void cross(Image& img, Vec2 c, float s, Color col) {
    float k = 0.56f * s;
    fill(
        img,
        [&](Vec2 p) {
            // Both strokes are united into one shape, so a translucent colour is not laid down
            // twice where they cross.
            return sdf::unite(sdf::segment(p, c + Vec2{-k, -k}, c + Vec2{k, k}, 0.17f * s),
                              sdf::segment(p, c + Vec2{-k, k}, c + Vec2{k, -k}, 0.17f * s));
        },
        col);
}

void plus(Image& img, Vec2 c, float s, Color col) {
    float k = 0.62f * s;
    fill(
        img,
        [&](Vec2 p) {
            return sdf::unite(sdf::segment(p, c + Vec2{-k, 0}, c + Vec2{k, 0}, 0.18f * s),
                              sdf::segment(p, c + Vec2{0, -k}, c + Vec2{0, k}, 0.18f * s));
        },
        col);
}

void fullscreen(Image& img, Vec2 c, float s, Color col) {
    const float k = 0.7f * s;     // corner distance from the centre
    const float arm = 0.34f * s;  // length of each bracket arm
    const float w = 0.13f * s;
    fill(
        img,
        [&](Vec2 p) {
            // Starts far larger than any real distance, so the first unite simply takes the first
            // segment.
            float d = 1e9f;
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f}) {
                    const Vec2 corner = c + Vec2{sx * k, sy * k};
                    // Multiplying by sx and sy makes both arms run inward from whichever corner is
                    // being handled.
                    d = sdf::unite(d, sdf::segment(p, corner, corner - Vec2{sx * arm, 0}, w));
                    d = sdf::unite(d, sdf::segment(p, corner, corner - Vec2{0, sy * arm}, w));
                }
            }
            return d;
        },
        col);
}

void heart(Image& img, Vec2 c, float s, Color col) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 64; ++i) {
        // Samples the well-known parametric heart curve. It stops before t reaches a full turn, so
        // the first point is not repeated.
        float t = i * 2.0f * kPi / 64;
        // A negative sine is fine here because the exponent is a whole number; a fractional one
        // would give NaN.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y pointing up, so it is negated, and the shift of 2 centres it vertically.
        // The bottom point, y = -17, becomes 15 / 17 of s below c.
        pts.push_back(c + Vec2{x, -y - 2} * (s / 17.0f));
    }
    fill(
        img, [&](Vec2 p) { return sdf::polygon(p, pts); }, col);
}

void info(Image& img, Vec2 c, float s, Color col) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::circle(p, c + Vec2{0, -0.55f * s}, 0.16f * s);
        },
        col);
    fill(
        img,
        [&](Vec2 p) {
            return sdf::box(p, c + Vec2{0, 0.22f * s}, {0.14f * s, 0.5f * s}, 0.06f * s);
        },
        col);
}

void arrowRight(Image& img, Vec2 c, float s, Color col) {
    fill(
        img,
        [&](Vec2 p) {
            return sdf::segment(p, c + Vec2{-0.7f * s, 0}, c + Vec2{0.25f * s, 0}, 0.17f * s);
        },
        col);
    // The head's base is at 0.1s, left of the shaft's end at 0.25s, so the shaft's round end is
    // hidden inside it.
    arrowHead(img, c + Vec2{0.1f * s, 0}, {1, 0}, 0.62f * s, 0.55f * s, col);
}

// Draws nothing when the font is unavailable or the text renders empty, so callers get no sign of
// failure.
void label(Image& img, Text& text, const std::string& utf8, Vec2 c, float s, Color col) {
    if (!text.ok()) return;
    int size = std::max(8, static_cast<int>(s * 2.6f));
    Image t = text.render(utf8, size);
    if (t.empty()) return;
    // One correction pass so the ink height matches 2s.
    float k = (2.0f * s) / std::max(1, t.height());
    // With s = 20 the first size is 52; if that gives ink 30 high, k is 1.33 and the second render
    // uses 69. Errors within 4% are accepted to save that render. Sizes never go below 8, so very
    // small labels can exceed 2s.
    if (std::fabs(k - 1.0f) > 0.04f) t = text.render(utf8, std::max(8, static_cast<int>(size * k)));
    t.multiply(col);
    Image tinted(t.width(), t.height());
    tinted.composite(t, 0, 0, col.a);
    placeCentered(img, tinted, c);
}

// Any type outside 0 to 5 draws the rocket, negatives included, whereas the two lookups below
// clamp, so -1 gives them entry 0.
void booster(Image& img, Text& text, int type, Vec2 c, float s, Color col) {
    switch (type) {
        case 0:
            lightning(img, c, s, col);
            break;
        case 1:
            magnet(img, c, s, col);
            break;
        case 2:
            label(img, text, "x5", c + Vec2{0, 0.04f * s}, s * 0.62f, col);
            break;
        case 3:
            magnifier(img, c, s, col);
            break;
        case 4:
            uturn(img, c, s, col);
            break;
        case 5:
            radar(img, c, s, col);
            break;
        default:
            rocket(img, c, s, col);
            break;
    }
}

}  // namespace glyph

// Entries follow the case order in glyph::booster, and out-of-range types take the nearest end.
Color boosterColour(int type) {
    static const Color colours[kBoosterCount] = {rgb(0xffb21f), rgb(0xff3f5e), rgb(0xb04dff), rgb(0x1fc8e0),
                                                 rgb(0x3fd85a), rgb(0x3b7bff), rgb(0xff6a1f)};
    return colours[std::clamp(type, 0, kBoosterCount - 1)];
}

// The pointers refer to string literals, so callers may keep them and must not free them. Raising
// kBoosterCount without adding a name here would leave a null entry.
const char* boosterName(int type) {
    static const char* names[kBoosterCount] = {"SpeedUp",         "Magnet", "Multipliper", "Zoom",
                                               "Maneuverability", "Rada",   "Accelerate"};
    return names[std::clamp(type, 0, kBoosterCount - 1)];
}

}  // namespace art
