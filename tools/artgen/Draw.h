#pragma once

// Filling signed-distance shapes into an Image with analytic anti-aliasing, plus the paints
// (solid, linear and radial gradients) they are filled with.

#include <initializer_list>
#include <utility>
#include <vector>

#include "Color.h"
#include "Image.h"
#include "Sdf.h"

namespace art {

class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<std::pair<float, Color>> stops) : m_stops(stops) {}
    Gradient(Color a, Color b) : m_stops{{0.0f, a}, {1.0f, b}} {}

    Color at(float t) const {
        if (m_stops.empty()) return {};
        if (t <= m_stops.front().first) return m_stops.front().second;
        for (size_t i = 1; i < m_stops.size(); ++i) {
            if (t <= m_stops[i].first) {
                float span = m_stops[i].first - m_stops[i - 1].first;
                float k = span > 0 ? (t - m_stops[i - 1].first) / span : 1.0f;
                return mix(m_stops[i - 1].second, m_stops[i].second, k);
            }
        }
        return m_stops.back().second;
    }

private:
    std::vector<std::pair<float, Color>> m_stops;
};

struct Solid {
    Color c;
    Color operator()(Vec2) const { return c; }
};

// Gradient along the line from a to b.
struct Linear {
    Vec2 a, b;
    Gradient g;
    Color operator()(Vec2 p) const {
        Vec2 ab = b - a;
        return g.at(dot(p - a, ab) / std::fmax(dot(ab, ab), 1e-6f));
    }
};

// Gradient by distance from the centre, 0 at centre, 1 at radius.
struct Radial {
    Vec2 c;
    float r;
    Gradient g;
    Color operator()(Vec2 p) const { return g.at(length(p - c) / r); }
};

namespace detail {

inline Color paintAt(const Color& c, Vec2) {
    return c;
}
template <class P>
Color paintAt(const P& p, Vec2 pos) {
    return p(pos);
}

// Calls body(x, y, d) for every pixel whose tile is not provably farther than reach from the shape.
// Shapes are assumed roughly 1-Lipschitz; slack covers the approximate ones.
template <class S, class Body>
void forEachNear(Image& img, const S& shape, float reach, Body&& body) {
    constexpr int kTile = 8;
    const float halfDiag = kTile * 0.7072f * 1.6f;
    for (int ty = 0; ty < img.height(); ty += kTile) {
        for (int tx = 0; tx < img.width(); tx += kTile) {
            Vec2 c{tx + kTile * 0.5f, ty + kTile * 0.5f};
            if (shape(c) > reach + halfDiag) continue;
            int ex = std::min(tx + kTile, img.width()), ey = std::min(ty + kTile, img.height());
            for (int y = ty; y < ey; ++y)
                for (int x = tx; x < ex; ++x) body(x, y, shape(Vec2{x + 0.5f, y + 0.5f}));
        }
    }
}

}  // namespace detail

// Fills shape with paint (a Color or a functor Vec2 -> Color). softPx widens the edge for blur.
template <class S, class P>
void fill(Image& img, const S& shape, const P& paint, Blend mode = Blend::Over, float softPx = 1.0f) {
    detail::forEachNear(img, shape, softPx, [&](int x, int y, float d) {
        float cov = clamp01(0.5f - d / softPx);
        if (cov <= 0.0f) return;
        img.blend(x, y, detail::paintAt(paint, Vec2{x + 0.5f, y + 0.5f}), cov, mode);
    });
}

// Outline of width w centred on the shape's edge.
template <class S, class P>
void stroke(Image& img, const S& shape, float width, const P& paint, Blend mode = Blend::Over) {
    auto band = [&](Vec2 p) { return std::fabs(shape(p)) - width * 0.5f; };
    fill(img, band, paint, mode);
}

// Soft light around (and under) a shape, fading over radius pixels outside it.
template <class S>
void glow(Image& img, const S& shape, Color c, float radius, float strength = 1.0f,
          Blend mode = Blend::Over) {
    detail::forEachNear(img, shape, radius * 2.2f, [&](int x, int y, float d) {
        float t = std::fmax(d, 0.0f) / radius;
        float a = strength * std::exp(-t * t * 2.2f);
        if (a < 0.002f) return;
        img.blend(x, y, c, a, mode);
    });
}

// Soft shadow of a shape, offset and blurred by widening its edge.
template <class S>
void softShadow(Image& img, const S& shape, Vec2 offset, float blurPx, Color c) {
    auto moved = [&](Vec2 p) { return shape(p - offset); };
    fill(img, moved, c, Blend::Over, std::fmax(blurPx, 1.0f));
}

}  // namespace art
