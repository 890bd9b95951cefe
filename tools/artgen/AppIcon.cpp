// The desktop icon: the game's snake curled on a rounded tile, in the sprites' glossy look. Drawn
// once large and box-filtered down so the small sizes stay crisp.

#include "AppIcon.h"

#include <cstdio>
#include <filesystem>

#include "HeadSpace.h"
#include "Style.h"

namespace art {

namespace {

constexpr int kCanvasPx = 512;

Image drawIcon() {
    const float w = kCanvasPx;
    Image img(kCanvasPx, kCanvasPx);
    const Vec2 centre{w * 0.5f, w * 0.5f};
    auto tile = [&](Vec2 p) { return sdf::box(p, centre, {w * 0.44f, w * 0.44f}, w * 0.16f); };
    softShadow(img, tile, {0, w * 0.015f}, w * 0.02f, withAlpha(palette::kInk, 0.6f));
    inked(img, tile,
          Radial{{w * 0.38f, w * 0.3f},
                 w * 0.75f,
                 {{0.0f, rgb(0x4a2d9c)}, {0.55f, rgb(0x241a63)}, {1.0f, palette::kField}}},
          w * 0.018f);
    // A ring of faint food dots on the tile, as on the field.
    const Color dots[] = {palette::kPink, palette::kYellow, palette::kCyan, palette::kOrange};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = polar(centre, w * 0.33f, 0.9f + i * 1.45f);
        glow(
            img, [&](Vec2 p) { return sdf::circle(p, c, w * 0.025f); }, withAlpha(dots[i], 0.6f), w * 0.03f);
        glossySphere(img, c, w * 0.028f, dots[i], false);
    }

    // The body winds from the lower left up to the head on the upper right.
    const std::vector<Vec2> path = bezier3({w * 0.2f, w * 0.72f}, {w * 0.5f, w * 0.98f},
                                           {w * 0.82f, w * 0.62f}, {w * 0.58f, w * 0.4f}, 22);
    const Color body[] = {rgb(0x3fd85a), rgb(0xa8ff4a)};
    const int n = static_cast<int>(path.size());
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / (n - 1);
        const float r = w * (0.045f + 0.045f * std::sqrt(t));
        Image ball(kCanvasPx, kCanvasPx);
        tintableBall(ball, path[i], r);
        tintableBallLight(ball, path[i], r);
        ball.multiply(body[(i / 2) % 2]);
        img.composite(ball, 0, 0);
    }
    Image headLayer = head::ball(rgb(0x3fd85a));
    headLayer.composite(head::eyesLayer("eyes_cute"), 0, 0);
    headLayer.composite(head::mouthLayer("mouth_tongue"), 0, 0);
    const int hs = static_cast<int>(w * 0.62f);
    placeCentered(img, headLayer.resized(hs, hs), {w * 0.56f, w * 0.34f});
    return img;
}

}  // namespace

bool writeAppIcons(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return false;
    }
    const Image big = drawIcon();
    bool ok = true;
    for (int size : {256, 128, 64}) {
        const std::string file = folder + "/snake-" + std::to_string(size) + ".png";
        if (!big.downsampled(kCanvasPx / size).savePng(file)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace art
