#pragma once

// White pictograms drawn at centre c within about ±s pixels. Icons and badges paint them white and
// then give them an outline and shadow (styledGlyph).

#include <string>

#include "Image.h"
#include "Sdf.h"

namespace art {

class Text;

namespace glyph {

void lightning(Image& img, Vec2 c, float s, Color col);
void magnet(Image& img, Vec2 c, float s, Color col);
void magnifier(Image& img, Vec2 c, float s, Color col);
void uturn(Image& img, Vec2 c, float s, Color col);
void radar(Image& img, Vec2 c, float s, Color col);
void rocket(Image& img, Vec2 c, float s, Color col);
void chevronsUp(Image& img, Vec2 c, float s, Color col);
void pause(Image& img, Vec2 c, float s, Color col);
void play(Image& img, Vec2 c, float s, Color col);
void home(Image& img, Vec2 c, float s, Color col);
void replay(Image& img, Vec2 c, float s, Color col);
void camera(Image& img, Vec2 c, float s, Color col);
void gear(Image& img, Vec2 c, float s, Color col);
void speaker(Image& img, Vec2 c, float s, Color col, bool on);
void note(Image& img, Vec2 c, float s, Color col, bool on);
void check(Image& img, Vec2 c, float s, Color col);
void cross(Image& img, Vec2 c, float s, Color col);
void plus(Image& img, Vec2 c, float s, Color col);
// Four corner brackets: the window filling the screen.
void fullscreen(Image& img, Vec2 c, float s, Color col);
void heart(Image& img, Vec2 c, float s, Color col);
void info(Image& img, Vec2 c, float s, Color col);
void arrowRight(Image& img, Vec2 c, float s, Color col);
// Text drawn centred, sized so its ink fits height 2s.
void label(Image& img, Text& text, const std::string& utf8, Vec2 c, float s, Color col);

// The glyph of each booster, by BoosterType value (0 SpeedUp ... 6 Accelerate).
void booster(Image& img, Text& text, int type, Vec2 c, float s, Color col);

}  // namespace glyph

// Badge colour of each booster, by BoosterType value.
Color boosterColour(int type);
// Booster names exactly as the enumeration spells them, by value.
const char* boosterName(int type);
constexpr int kBoosterCount = 7;

}  // namespace art
