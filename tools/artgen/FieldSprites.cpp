// Field themes (seamless 256x256 tiles) and the wall tile. Every pattern is periodic in the tile
// size, so repeating it shows no seams.

#include <random>

#include "Groups.h"
#include "SpriteWriter.h"
#include "Style.h"

namespace art {

namespace {

// Builds the field background tiles and the wall tile in code and registers them with the sprite
// writer. drawFieldSprites runs each theme function once, adds the result under a running id, then
// reuses the kept images for repeat previews. A theme first paints an opaque-looking base from a
// per-pixel colour function, mostly tinted by fbm noise, and may then stamp shapes over it.
// Periods that divide 256, lattice wrapping and fillWrapped keep opposite edges matched, so a
// changed spacing must still divide the tile.
constexpr int kTile = 256;

// Mixes the coordinates in unsigned arithmetic, where overflow wraps by definition, and keeps 24
// bits. Dividing by 16777215 gives a repeatable value from 0 to 1 inclusive.
float hash2(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

// Value noise with a lattice of `cells` per tile, wrapping at the tile edge.
float tiledNoise(Vec2 p, int cells, int seed) {
    float fx = p.x / kTile * cells, fy = p.y / kTile * cells;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    // Smoothstep flattens the slope at the lattice points, so cell borders do not show as creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int x, int y) {
        // The double modulo also maps negative indices into range: with 4 cells, 4 becomes 0 and
        // -1 becomes 3. The last cell therefore blends toward the same values the first one starts
        // from.
        return hash2(((x % cells) + cells) % cells, ((y % cells) + cells) % cells, seed);
    };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// The weights sum to 1, so the result stays within 0 to 1. Lattice spacing is 64, 32 and 16 px.
// Seeds seed to seed + 2 are used, so callers should space theirs at least 3 apart to get
// unrelated noise.
float fbm(Vec2 p, int seed) {
    return 0.55f * tiledNoise(p, 4, seed) + 0.3f * tiledNoise(p, 8, seed + 1) +
           0.15f * tiledNoise(p, 16, seed + 2);
}

// Paints every pixel from a per-pixel colour function.
template <class F>
void paint(Image& img, F&& f) {
    // A constant distance of -1 counts as inside everywhere, which leaves the colour function to
    // decide the whole image.
    fill(
        img, [](Vec2) { return -1.0f; }, f);
}

// Draws shape repeated at the 9 tile offsets, so things crossing an edge wrap.
template <class S, class P>
void fillWrapped(Image& img, const S& shape, const P& colour, Blend mode = Blend::Over) {
    for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            // Adding the offset to the sample point moves the copy the opposite way, and the
            // symmetric loop covers both directions. The colour is not shifted, so a
            // position-dependent one would not follow its copy.
            Vec2 o{static_cast<float>(ox * kTile), static_cast<float>(oy * kTile)};
            fill(
                img, [&](Vec2 p) { return shape(p + o); }, colour, mode);
        }
}

Image themeHex() {
    Image img(kTile, kTile);
    // Five cells across, three double rows down: hexes squashed by about 4% to tile exactly.
    const float sx = kTile / 5.0f, sy = kTile / (3.0f * 1.7320508f);
    paint(img, [&](Vec2 p) {
        Vec2 q{p.x / sx, p.y / sy};
        float edge = sdf::hexEdge(q) * sx;  // pixels to the nearest cell edge
        float n = fbm(p, 3);
        Color base = mix(rgb(0x0d1233), rgb(0x141b4a), n);
        // Cells are lit toward their rims, then a bright seam with a soft glow.
        Color cell = mix(base, rgb(0x18205a), clamp01(1.0f - edge / 12.0f) * 0.5f);
        // Full strength up to 0.6 px from the edge, fading to nothing at 1.6 px, which antialiases
        // the seam.
        float line = clamp01(1.6f - edge);
        float halo = std::exp(-edge * edge / 14.0f) * 0.22f;
        return mix(mix(cell, rgb(0x2f44a8), halo), rgb(0x4f68d8), line * 0.55f);
    });
    return img;
}

Image themeDots() {
    Image img(kTile, kTile);
    paint(img, [&](Vec2 p) {
        float n = fbm(p, 9);
        return mix(rgb(0x160b2e), rgb(0x25124a), n);
    });
    const int step = 32;
    for (int j = 0; j < kTile / step; ++j)
        for (int i = 0; i < kTile / step; ++i) {
            // Centres run from 16 to 240, so even a 3.6 px dot keeps over 12 px to the border and
            // needs no wrapping.
            Vec2 c{(i + 0.5f) * step, (j + 0.5f) * step};
            // Eight dots per side is an even count, so the big and small alternation carries on
            // into the next tile.
            bool big = (i + j) % 2 == 0;
            float r = big ? 3.6f : 2.2f;
            glow(
                img, [&](Vec2 p) { return sdf::circle(p, c, r); },
                withAlpha(rgb(0xd35bff), big ? 0.35f : 0.2f), 6.0f);
            fill(
                img, [&](Vec2 p) { return sdf::circle(p, c, r); },
                withAlpha(rgb(0xf0a8ff), big ? 0.8f : 0.55f));
        }
    return img;
}

Image themeGrid() {
    Image img(kTile, kTile);
    paint(img, [&](Vec2 p) {
        float n = fbm(p, 17);
        Color base = mix(rgb(0x061a22), rgb(0x0b2a33), n);
        auto lineDist = [](float v, float period) {
            // Distance to the nearest multiple of period: for v = 30 and period 32, m is 30 and
            // the result is 2.
            float m = std::fmod(v, period);
            return std::fmin(m, period - m);
        };
        float minor = std::fmin(lineDist(p.x, 32), lineDist(p.y, 32));
        float major = std::fmin(lineDist(p.x, 128), lineDist(p.y, 128));
        Color c = mix(base, rgb(0x1f6f7a), clamp01(1.3f - minor) * 0.55f);
        c = mix(c, rgb(0x2fd6e0), clamp01(1.8f - major) * 0.7f);
        return mix(c, rgb(0x1a8fa0), std::exp(-major * major / 20.0f) * 0.25f);
    });
    // Small crosses where the major lines meet.
    for (Vec2 c : {Vec2{0, 0}, Vec2{128, 0}, Vec2{0, 128}, Vec2{128, 128}})
        fillWrapped(
            img, [&](Vec2 p) { return sdf::circle(p, c, 3.0f); }, withAlpha(rgb(0xa8ffff), 0.9f));
    return img;
}

Image themeScales() {
    Image img(kTile, kTile);
    const float w = 32, h = 16;  // 8 scales across, 16 rows down
    paint(img, [&](Vec2 p) {
        // Rows further down lie on top, so the first row (from the bottom) that holds p shows.
        int row = static_cast<int>(std::floor(p.y / h));
        const float radius = w * 0.62f;
        float v = 1.0f;
        // The radius is 19.84 px, so a circle centred two rows down can still reach p, while three
        // rows down is over 32 px away. For p = (40, 5), row 2 misses, then row 1 has its centre
        // at (48, 16), d is 13.6 and v is 0.69.
        for (int r = row + 2; r >= row - 1; --r) {
            // Odd rows shift by half a scale; the double modulo keeps this right for row -1.
            float off = (((r % 2) + 2) % 2) * w * 0.5f;
            float cx = std::round((p.x - off) / w) * w + off;
            float d = length(p - Vec2{cx, r * h});
            if (d < radius) {
                v = d / radius;
                break;
            }
        }
        Color base = mix(rgb(0x0c2a1c), rgb(0x12402a), 1.0f - v);
        Color rim = rgb(0x2fbf6a);
        // The rim starts at v = 0.86, which makes it about 2.8 px wide.
        return mix(base, rim, clamp01((v - 0.86f) * 7.0f) * 0.8f);
    });
    return img;
}

Image themeSpace() {
    Image img(kTile, kTile);
    paint(img, [&](Vec2 p) {
        // Shifting the sample point does not break the tiling, because fbm repeats every 256 px
        // from any start.
        float n = fbm(p, 31), m = fbm(p + Vec2{77, 13}, 41);
        Color c = mix(rgb(0x070a1f), rgb(0x101a45), n);
        return mix(c, rgb(0x3a1650), clamp01((m - 0.55f) * 2.5f) * 0.6f);
    });
    // A fixed seed repeats the same sky on each run. The draws share one generator, so adding or
    // reordering one moves the stars that follow.
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> u(0, kTile), size(0.6f, 1.6f), a(0.4f, 1.0f);
    for (int i = 0; i < 70; ++i) {
        Vec2 c{u(rng), u(rng)};
        float r = size(rng), alpha = a(rng);
        fillWrapped(
            img, [&](Vec2 p) { return sdf::circle(p, c, r); }, withAlpha(rgb(0xdde6ff), alpha));
    }
    for (int i = 0; i < 6; ++i) {
        Vec2 c{u(rng), u(rng)};
        auto star = starPoints(c, 6, 1.2f, 4);
        fillWrapped(
            img, [&](Vec2 p) { return sdf::polygon(p, star); }, withAlpha(rgb(0xffffff), 0.85f));
        fillWrapped(
            img, [&](Vec2 p) { return sdf::circle(p, c, 1.5f); }, withAlpha(rgb(0xbfe0ff), 0.5f), Blend::Add);
    }
    return img;
}

Image themeCandy() {
    Image img(kTile, kTile);
    // Soft diagonal argyle in berry tones.
    paint(img, [&](Vec2 p) {
        // Moving 256 px along x or y changes u and v by whole fours, so both the fractions and the
        // parity below repeat.
        float u = (p.x + p.y) / 64.0f, v = (p.x - p.y) / 64.0f;
        float cu = u - std::floor(u), cv = v - std::floor(v);
        // One unit of u or v is 64 / sqrt(2) = 45.25 px measured across the lines, which turns the
        // fraction into pixels.
        float edge = std::fmin(std::fmin(cu, 1 - cu), std::fmin(cv, 1 - cv)) * 45.25f;
        bool alt = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2 == 0;
        Color base = alt ? rgb(0x2a0f2e) : rgb(0x34123a);
        return mix(base, rgb(0x8a2f78), clamp01(1.5f - edge) * 0.6f);
    });
    return img;
}

Image wallTile() {
    // Repeats along its length (x); its height spans the wall's thickness.
    const int w = 128, h = 64;
    Image img(w, h);
    paint(img, [&](Vec2 p) {
        // 1024 is 32 periods, so it leaves the stripe phase alone; 128 px of length holds exactly
        // four stripes pairs.
        float t = std::fmod(p.x + p.y + 1024.0f, 32.0f);
        bool stripe = t < 16.0f;
        Color base = stripe ? rgb(0x2a1240) : rgb(0x170a26);
        float edge = std::fmin(p.y, h - p.y);
        Color c = mix(base, rgb(0xff4fd8), clamp01(3.5f - edge) * 0.9f);
        return mix(c, rgb(0x9b2fa8), std::exp(-edge * edge / 40.0f) * 0.5f);
    });
    // Bevel highlight and a centre seam of light.
    fill(
        img, [&](Vec2 p) { return std::fabs(p.y - 6.0f) - 0.8f; }, withAlpha(rgb(0xffd6f6), 0.5f));
    fill(
        img, [&](Vec2 p) { return std::fabs(p.y - h * 0.5f) - 1.0f; }, withAlpha(rgb(0xff8fe8), 0.35f));
    return img;
}

}  // namespace

void drawFieldSprites(SpriteWriter& out) {
    out.setGroup("field");
    SpriteOptions tiled;
    tiled.tiled = true;
    nlohmann::json themes = nlohmann::json::array();
    const std::pair<const char*, Image (*)()> list[] = {
        {"theme_hex", themeHex},       {"theme_dots", themeDots},   {"theme_grid", themeGrid},
        {"theme_scales", themeScales}, {"theme_space", themeSpace}, {"theme_candy", themeCandy}};
    // Ids follow the list order from 1, so inserting a theme anywhere but at the end renumbers
    // those after it.
    int id = 1;
    // Keeps the finished images alive so the previews below need not draw them again.
    std::vector<std::pair<std::string, Image>> made;
    for (const auto& [name, make] : list) {
        made.push_back({name, make()});
        out.add(name, made.back().second, tiled);
        themes.push_back({{"id", id++}, {"sprite", name}});
    }
    out.extra()["themes"] = themes;
    Image wall = wallTile();
    out.add("wall", wall, tiled);

    // Repeated tiles on the contact sheet, to check the seams.
    out.setGroup("field tiling");
    for (const auto& [name, img] : made) {
        Image two(kTile * 2, kTile * 2);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) two.composite(img, i * kTile, j * kTile);
        out.preview(name, two);
    }
    // Only repeated sideways, since the wall tile is built to continue along x alone.
    Image walls(wall.width() * 3, wall.height());
    for (int i = 0; i < 3; ++i) walls.composite(wall, i * wall.width(), 0);
    out.preview("wall", walls);
}

}  // namespace art
