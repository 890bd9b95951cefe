/*
 * Holds a float RGBA canvas with premultiplied colour and does the pixel work on it: blending,
 * blurred shadows, scaling, cropping and exchange with SDL surfaces. Callers hand in
 * straight-alpha colours, and blend() and shadow() multiply them by alpha as they write.
 * composite() divides its source back to straight colour so that it can go through blend().
 * toSurface() undoes the premultiplication for 8-bit output and fromSurface() applies it again, so
 * the code in between can average or interpolate pixels directly. Methods that change the size
 * return a new Image and leave this one as it was.
 */
#include "Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdio>

namespace art {

// Negative sizes become 0 and give an empty canvas. m_px is sized from the clamped members, which
// relies on them being declared before it; the cast makes the product a size_t, so it is not
// computed in int.
Image::Image(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_px(static_cast<size_t>(m_width) * m_height) {}

void Image::blend(int x, int y, const Color& c, float coverage, Blend mode) {
    // Pixels outside the canvas are dropped silently, so a shape may hang over the edge.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    float a = clamp01(c.a * coverage);
    if (a <= 0.0f && mode != Blend::Erase) return;
    Px& d = at(x, y);
    switch (mode) {
        // c is straight and d premultiplied, so only c is multiplied by a. White at a = 0.5 over
        // opaque black gives 0.5 + 0 = 0.5 for colour and 0.5 + 1 * 0.5 = 1 for alpha.
        case Blend::Over: {
            float k = 1.0f - a;
            d.r = c.r * a + d.r * k;
            d.g = c.g * a + d.g * k;
            d.b = c.b * a + d.b * k;
            d.a = a + d.a * k;
            break;
        }
        case Blend::Atop: {
            // The source only lands where the destination has alpha; destination alpha is kept.
            float sa = a * d.a;
            float k = 1.0f - a;
            d.r = c.r * sa + d.r * k;
            d.g = c.g * sa + d.g * k;
            d.b = c.b * sa + d.b * k;
            break;
        }
        case Blend::Add: {
            d.r = std::min(d.r + c.r * a, 1.0f);
            d.g = std::min(d.g + c.g * a, 1.0f);
            d.b = std::min(d.b + c.b * a, 1.0f);
            d.a = std::min(d.a + a, 1.0f);
            // Keep premultiplied colour within alpha.
            d.r = std::min(d.r, d.a);
            d.g = std::min(d.g, d.a);
            d.b = std::min(d.b, d.a);
            break;
        }
        case Blend::Erase: {
            float k = 1.0f - clamp01(coverage * c.a);
            d.r *= k;
            d.g *= k;
            d.b *= k;
            d.a *= k;
            break;
        }
    }
}

// Source pixels that fall outside this canvas are skipped, so dx and dy may be negative.
void Image::composite(const Image& src, int dx, int dy, float opacity, Blend mode) {
    for (int y = 0; y < src.m_height; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= m_height) continue;
        for (int x = 0; x < src.m_width; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= m_width) continue;
            const Px& s = src.at(x, y);
            // Must come before the division below, which would otherwise divide by zero alpha.
            if (s.a <= 0.0f) continue;
            Color c{s.r / s.a, s.g / s.a, s.b / s.a, s.a};
            blend(tx, ty, c, opacity, mode);
        }
    }
}

namespace {

// One horizontal + vertical box blur pass over a float plane.
void boxBlur(std::vector<float>& plane, int w, int h, int r) {
    if (r <= 0) return;
    std::vector<float> tmp(plane.size());
    // The divisor is the full window width even near the border, so samples beyond the edge count
    // as zero. With r = 1, the first pixel of an all-ones row becomes 2/3.
    float inv = 1.0f / (2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float acc = 0;
        // Seeds the running sum with the window of x = 0. Each step then drops the sample at x - r
        // and takes in x + r + 1, so the cost per pixel does not grow with r.
        for (int i = 0; i <= r && i < w; ++i) acc += plane[y * w + i];
        for (int x = 0; x < w; ++x) {
            tmp[y * w + x] = acc * inv;
            int out = x - r, in = x + r + 1;
            if (out >= 0) acc -= plane[y * w + out];
            if (in < w) acc += plane[y * w + in];
        }
    }
    // The columns read tmp and write plane, because the running sum still has to subtract samples
    // whose positions were already written.
    for (int x = 0; x < w; ++x) {
        float acc = 0;
        for (int i = 0; i <= r && i < h; ++i) acc += tmp[i * w + x];
        for (int y = 0; y < h; ++y) {
            plane[y * w + x] = acc * inv;
            int out = y - r, in = y + r + 1;
            if (out >= 0) acc -= tmp[out * w + x];
            if (in < h) acc += tmp[in * w + x];
        }
    }
}

}  // namespace

Image Image::shadow(float radiusPx, const Color& c, float opacity) const {
    std::vector<float> plane(m_px.size());
    for (size_t i = 0; i < m_px.size(); ++i) plane[i] = m_px[i].a;
    // A radius of 10 gives lround(5.88) = 6, so three passes spread alpha up to 18 pixels. The
    // floor of 1 means that even radius 0 blurs a little. Nothing is kept beyond the canvas, so
    // the drawing needs its own margin.
    int r = std::max(1, static_cast<int>(std::lround(radiusPx / 1.7f)));
    for (int pass = 0; pass < 3; ++pass) boxBlur(plane, m_width, m_height, r);
    Image out(m_width, m_height);
    for (size_t i = 0; i < m_px.size(); ++i) {
        float a = clamp01(plane[i] * c.a * opacity);
        out.m_px[i] = {c.r * a, c.g * a, c.b * a, a};
    }
    return out;
}

// Scaling premultiplied colour scales the straight colour by the same factor. c.a is ignored;
// factors up to 1 keep colour within alpha.
void Image::multiply(const Color& c) {
    for (Px& p : m_px) {
        p.r *= c.r;
        p.g *= c.g;
        p.b *= c.b;
    }
}

Image Image::downsampled(int factor) const {
    if (factor <= 1) return *this;
    // Integer division drops leftover columns and rows on the right and bottom: a width of 101 at
    // factor 2 gives 50, and column 100 is not read.
    Image out(m_width / factor, m_height / factor);
    float inv = 1.0f / (factor * factor);
    for (int y = 0; y < out.m_height; ++y) {
        for (int x = 0; x < out.m_width; ++x) {
            Px acc;
            for (int j = 0; j < factor; ++j) {
                for (int i = 0; i < factor; ++i) {
                    const Px& s = at(x * factor + i, y * factor + j);
                    acc.r += s.r;
                    acc.g += s.g;
                    acc.b += s.b;
                    acc.a += s.a;
                }
            }
            out.at(x, y) = {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
        }
    }
    return out;
}

Image Image::resized(int width, int height) const {
    Image out(width, height);
    // Also protects the divisions by width and height below.
    if (empty() || out.empty()) return out;
    // Box prefilter when shrinking a lot, so thumbnails do not alias.
    const Image* src = this;
    Image pre;
    // The smaller ratio is used so that neither axis drops below its target. Going from 1000x400
    // to 100x100 gives min(10, 4) = 4, a 250x100 intermediate that the bilinear step finishes.
    int factor = std::min(m_width / std::max(width, 1), m_height / std::max(height, 1));
    if (factor >= 2) {
        pre = downsampled(factor);
        src = &pre;
    }
    float sx = static_cast<float>(src->m_width) / width, sy = static_cast<float>(src->m_height) / height;
    for (int y = 0; y < height; ++y) {
        // Maps pixel centres onto pixel centres. Shrinking 3 rows to 2 gives sy = 1.5, so row 0
        // samples at 0.25 and row 1 at 1.75. The clamp repeats the border pixels when enlarging.
        float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, src->m_height - 1.0f);
        int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, src->m_height - 1);
        float ty = fy - y0;
        for (int x = 0; x < width; ++x) {
            float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, src->m_width - 1.0f);
            int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, src->m_width - 1);
            float tx = fx - x0;
            auto lerp = [](const Px& a, const Px& b, float t) {
                return Px{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                          a.a + (b.a - a.a) * t};
            };
            out.at(x, y) = lerp(lerp(src->at(x0, y0), src->at(x1, y0), tx),
                                lerp(src->at(x0, y1), src->at(x1, y1), tx), ty);
        }
    }
    return out;
}

bool Image::alphaBounds(int& x0, int& y0, int& x1, int& y1, float threshold) const {
    // Starts with an inverted box that the first hit replaces. x1 and y1 are inclusive, so the
    // width is x1 - x0 + 1; without a hit x1 stays -1 and the result is false.
    x0 = m_width;
    y0 = m_height;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (at(x, y).a > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 >= x0;
}

// The result has the requested size even where it leaves the source. With x = -10, columns 0 to 9
// stay transparent and column 10 reads source column 0.
Image Image::cropped(int x, int y, int width, int height) const {
    Image out(width, height);
    for (int j = 0; j < height; ++j) {
        int sy = y + j;
        if (sy < 0 || sy >= m_height) continue;
        for (int i = 0; i < width; ++i) {
            int sx = x + i;
            if (sx < 0 || sx >= m_width) continue;
            out.at(i, j) = at(sx, sy);
        }
    }
    return out;
}

SDL_Surface* Image::toSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < m_height; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < m_width; ++x) {
            const Px& p = at(x, y);
            float a = clamp01(p.a);
            // Fully transparent pixels are written as black instead of dividing by zero.
            float inv = a > 0 ? 1.0f / a : 0.0f;
            auto q = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); };
            row[x * 4 + 0] = q(p.r * inv);
            row[x * 4 + 1] = q(p.g * inv);
            row[x * 4 + 2] = q(p.b * inv);
            row[x * 4 + 3] = q(a);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

Image Image::fromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    // The conversion makes a new surface, which is freed below; the caller keeps ownership of the
    // one passed in. A null argument or a failed conversion gives an empty Image.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return {};
    Image out(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            float a = row[x * 4 + 3] / 255.0f;
            out.at(x, y) = {row[x * 4] / 255.0f * a, row[x * 4 + 1] / 255.0f * a, row[x * 4 + 2] / 255.0f * a,
                            a};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

bool Image::savePng(const std::string& path) const {
    SDL_Surface* s = toSurface();
    if (!s) {
        std::fprintf(stderr, "artgen: cannot make a surface for %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    // IMG_SavePNG returns 0 on success. The surface is released on both outcomes, after the error
    // text has been read.
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace art
