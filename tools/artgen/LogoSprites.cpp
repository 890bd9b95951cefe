// The "SNAKE" title art: a chunky lettered logo over a curling snake.

#include "Groups.h"
#include "HeadSpace.h"
#include "SpriteWriter.h"
#include "Style.h"
#include "Text.h"

namespace art {

namespace {

using palette::kInk;
using palette::kWhite;

// Arcade title lettering: gradient face, white inner rim, thick dark outline, drop shadow.
Image titleText(Text& text, const std::string& word, int sizePx) {
    Image mask = text.render(word, sizePx);
    if (mask.empty()) return mask;
    const int pad = 40;
    Image face(mask.width() + pad * 2, mask.height() + pad * 2);
    face.composite(mask, pad, pad);
    float top = pad, bottom = pad + mask.height();
    fill(
        face, [](Vec2) { return -1.0f; },
        Linear{
            {0, top},
            {0, bottom},
            {{0.0f, rgb(0xfffbb0)}, {0.45f, rgb(0xffd21f)}, {0.55f, rgb(0xffa81a)}, {1.0f, rgb(0xff5a1f)}}},
        Blend::Atop);
    // A glossy band across the top half of the letters.
    fill(
        face, [&](Vec2 p) { return std::fabs(p.y - (top + mask.height() * 0.2f)) - mask.height() * 0.1f; },
        withAlpha(kWhite, 0.35f), Blend::Atop, 3.0f);
    Image rim = outlined(face, 5.0f, kWhite);
    Image dark = outlined(rim, 11.0f, rgb(0x2a0f4a));
    Image shadowed = withShadow(dark, {0, 12}, 10, withAlpha(kInk, 0.7f));
    return withGlow(shadowed, 22, withAlpha(rgb(0xff7ad8), 0.5f), 0.8f);
}

}  // namespace

void drawLogoSprites(SpriteWriter& out, Text& text) {
    out.setGroup("logo");
    const int w = 1024, h = 420;
    Image img(w, h);
    // The snake winds under the word, head on the right.
    std::vector<Vec2> path;
    const int n = 34;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / (n - 1);
        path.push_back({90 + t * 800, 300 + std::sin(t * kPi * 2.2f + 0.4f) * 55 - t * 30});
    }
    const Color body[] = {rgb(0x3fd85a), rgb(0xa8ff4a)};
    for (int i = 0; i < n; ++i) {
        float r = 20 + 18 * std::sqrt(static_cast<float>(i) / (n - 1));
        Image ball(w, h);
        glow(
            ball, [&](Vec2 p) { return sdf::circle(p, path[i], r); }, withAlpha(rgb(0x5fff7a), 0.35f), 12.0f,
            0.5f);
        tintableBall(ball, path[i], r);
        tintableBallLight(ball, path[i], r);
        ball.multiply(body[(i / 2) % 2]);
        img.composite(ball, 0, 0);
    }
    // Head: the generic head with round eyes and a tongue, scaled to the body.
    Image headLayer = head::ball(rgb(0x3fd85a));
    headLayer.composite(head::eyesLayer("eyes_cute"), 0, 0);
    headLayer.composite(head::mouthLayer("mouth_tongue"), 0, 0);
    int hs = static_cast<int>(head::kCanvas * 0.78f);
    placeCentered(img, headLayer.resized(hs, hs), path.back() + Vec2{38, -18});

    Image title = titleText(text, "SNAKE", 230);
    if (!title.empty()) placeCentered(img, title, {w * 0.5f, 150});
    out.add("logo", img);
}

}  // namespace art
