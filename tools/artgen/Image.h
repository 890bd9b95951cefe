#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"

struct SDL_Surface;

namespace art {

enum class Blend {
    Over,   // normal painting
    Atop,   // paint only where the destination already has alpha (shading inside a shape)
    Add,    // light: adds colour and alpha, for glows and sparkles
    Erase,  // punch a hole: removes destination alpha by the coverage
};

// A float RGBA canvas, premultiplied alpha, y down, pixel centres at +0.5.
class Image {
public:
    struct Px {
        float r = 0, g = 0, b = 0, a = 0;
    };

    Image() = default;
    Image(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }

    Px& at(int x, int y) { return m_px[static_cast<size_t>(y) * m_width + x]; }
    const Px& at(int x, int y) const { return m_px[static_cast<size_t>(y) * m_width + x]; }

    // Blends straight-alpha colour c at pixel (x, y), scaled by coverage 0..1.
    void blend(int x, int y, const Color& c, float coverage, Blend mode);

    // Draws src over this image with its top-left corner at (dx, dy).
    void composite(const Image& src, int dx, int dy, float opacity = 1.0f, Blend mode = Blend::Over);

    // A copy of the alpha channel, blurred (three box passes, close to a gaussian of sigma ~ radius/2),
    // painted in colour c. The result has the same size as this image.
    Image shadow(float radiusPx, const Color& c, float opacity = 1.0f) const;

    // Multiplies every pixel's colour by c (straight), keeping alpha: tints a white drawing.
    void multiply(const Color& c);

    // Box-filter downscale by an integer factor (used for supersampled pieces).
    Image downsampled(int factor) const;

    // Bilinear resize to the given size.
    Image resized(int width, int height) const;

    // Smallest rectangle holding alpha above the threshold; false when the image is blank.
    bool alphaBounds(int& x0, int& y0, int& x1, int& y1, float threshold = 1.0f / 255.0f) const;

    // A sub-rectangle copy; out-of-range parts are transparent.
    Image cropped(int x, int y, int width, int height) const;

    // 8-bit straight-alpha RGBA surface (caller frees), or nullptr on failure.
    SDL_Surface* toSurface() const;
    // Reads any surface into a canvas (converted to RGBA32).
    static Image fromSurface(SDL_Surface* surface);

    bool savePng(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Px> m_px;
};

}  // namespace art
