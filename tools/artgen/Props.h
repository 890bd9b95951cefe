#pragma once

// Props drawn in more than one place (field pickups and menu icons).

#include "Image.h"
#include "Sdf.h"

namespace art {

// A gold coin with an embossed star, radius r.
void drawCoin(Image& img, Vec2 c, float r);
// A wooden chest with gold bands, halfWidth wide each side of c; open shows a glowing coin heap.
void drawChest(Image& img, Vec2 c, float halfWidth, bool open);

// A glossy five-point star of outer radius r, optionally with a twinkle.
void drawGlossyStar(Image& img, Vec2 c, float r, Color col, bool sparkle);
// A four-point white twinkle.
void drawTwinkle(Image& img, Vec2 c, float r, float alpha = 0.95f);
// The lucky-spin wheel, 512 px, segment i centred i * 45 degrees clockwise from the top.
Image makeSpinWheel();

}  // namespace art
