#pragma once

// The shared look: glossy discs, badges, bevelled plates, outlines and shadows, so every sprite
// group reads as one set.

#include "Color.h"
#include "Draw.h"
#include "Image.h"
#include "Sdf.h"

namespace art {

namespace palette {
inline const Color kInk = rgb(0x1b1433);  // outlines and pupils
inline const Color kWhite = rgb(0xffffff);
inline const Color kGold = rgb(0xffc629);
inline const Color kGoldDark = rgb(0xc9780e);
inline const Color kRed = rgb(0xff3f5e);
inline const Color kPink = rgb(0xff6fb5);
inline const Color kOrange = rgb(0xff8f1f);
inline const Color kYellow = rgb(0xffe23d);
inline const Color kGreen = rgb(0x3fdc5a);
inline const Color kLime = rgb(0x9dff3a);
inline const Color kTeal = rgb(0x1fd6c4);
inline const Color kCyan = rgb(0x39d0ff);
inline const Color kBlue = rgb(0x3b7bff);
inline const Color kPurple = rgb(0x9b4dff);
inline const Color kGrey = rgb(0x8c93b0);
inline const Color kField = rgb(0x0e1230);
}  // namespace palette

// A new image holding src with a solid outline of radiusPx around its visible pixels.
Image outlined(const Image& src, float radiusPx, Color c);

// Puts a blurred drop shadow under src (same size image returned).
Image withShadow(const Image& src, Vec2 offset, float blurPx, Color c);

// Adds a soft coloured halo around src's visible pixels.
Image withGlow(const Image& src, float radiusPx, Color c, float strength = 1.0f);

// Places src centred at c in dst.
void placeCentered(Image& dst, const Image& src, Vec2 c, float opacity = 1.0f, Blend mode = Blend::Over);

// A lit sphere: radial body gradient from a light spot, darker rim, gloss on the upper left.
void glossySphere(Image& img, Vec2 c, float r, Color base, bool outline = true);

// Gloss on the upper part of any shape: a soft white lens clipped to what is already drawn.
void glossCap(Image& img, Vec2 c, float r, float strength = 0.55f);

// A round badge: light rim, coloured face with gradient, gloss; the glyph goes on top.
void roundBadge(Image& img, Vec2 c, float r, Color face, Color rim = rgb(0xffffff));

// A rounded rectangle plate with a bevel: top highlight, darker lip below, outline.
void bevelPlate(Image& img, Vec2 c, Vec2 half, float radius, Color face, float lipPx);

// Paints a white glyph layer with a dark outline and shadow, ready to sit on a coloured badge.
Image styledGlyph(const Image& glyph, float outlinePx = 3.0f, Color outline = rgb(0x1b1433, 0.55f));

// A white-to-grey shaded ball for tinting, and the light drawn over whatever pattern it carries.
void tintableBall(Image& img, Vec2 c, float r);
void tintableBallLight(Image& img, Vec2 c, float r);

// Fills a shape with an ink outline of widthPx around it.
template <class S, class P>
void inked(Image& img, const S& shape, const P& paint, float widthPx = 3.0f, Color ink = palette::kInk) {
    fill(
        img, [&](Vec2 p) { return shape(p) - widthPx; }, ink);
    fill(img, shape, paint);
}

// Brightness helpers: hue kept, value moved.
inline Color shade(Color c, float k) {
    return k >= 0 ? lighten(c, k) : darken(c, -k);
}

}  // namespace art
