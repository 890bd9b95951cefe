/*
 * Builds and mixes the float colours that the paints and gradients work with. Each function
 * returns a new value and leaves its arguments alone, and channels are not clamped unless the
 * caller uses clamp01.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

// Straight (not premultiplied) colour, channels 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

inline Color rgb(uint32_t hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}

inline Color grey(float v, float alpha = 1.0f) {
    return {v, v, v, alpha};
}

inline Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// t is not limited to 0..1; values outside it run past a or b.
inline Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Toward white / black, keeping alpha.
inline Color lighten(const Color& c, float t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
inline Color darken(const Color& c, float t) {
    return mix(c, {0, 0, 0, c.a}, t);
}

// Hue in turns (0..1), saturation and value 0..1.
inline Color hsv(float h, float s, float v, float alpha = 1.0f) {
    // Wraps the hue, so 1.25 and -0.75 both act as 0.25. That gives i = 1 and f = 0.5, and with s
    // = v = 1 the result is (0.5, 1, 0).
    h = h - std::floor(h);
    float i = std::floor(h * 6.0f);
    float f = h * 6.0f - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

}  // namespace art
