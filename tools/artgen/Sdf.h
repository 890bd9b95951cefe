#pragma once

// Signed distance functions in pixels: negative inside, positive outside. Shapes are small lambdas
// built from these, so every edge gets exact analytic anti-aliasing when filled.

#include <cmath>
#include <vector>

namespace art {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline Vec2 operator*(float k, Vec2 a) {
    return {a.x * k, a.y * k};
}
inline Vec2 operator/(Vec2 a, float k) {
    return {a.x / k, a.y / k};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float length(Vec2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline Vec2 normalize(Vec2 a) {
    float l = length(a);
    return l > 0 ? a / l : Vec2{0, 0};
}
inline Vec2 absv(Vec2 a) {
    return {std::fabs(a.x), std::fabs(a.y)};
}
inline Vec2 maxv(Vec2 a, float m) {
    return {std::fmax(a.x, m), std::fmax(a.y, m)};
}

// Rotates p by angle (radians, clockwise on screen since y points down).
inline Vec2 rotate(Vec2 p, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
// Point on a circle; angle 0 points up (toward -y), growing clockwise.
inline Vec2 polar(Vec2 centre, float radius, float angle) {
    return {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
}

namespace sdf {

inline float circle(Vec2 p, Vec2 c, float r) {
    return length(p - c) - r;
}

// Approximate ellipse distance, good enough for anti-aliasing at moderate aspect ratios.
inline float ellipse(Vec2 p, Vec2 c, Vec2 radii) {
    Vec2 q = p - c;
    float k0 = length({q.x / radii.x, q.y / radii.y});
    float k1 = length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::fmin(radii.x, radii.y);
}

inline float box(Vec2 p, Vec2 c, Vec2 half, float radius = 0) {
    Vec2 q = absv(p - c) - half + Vec2{radius, radius};
    return length(maxv(q, 0)) + std::fmin(std::fmax(q.x, q.y), 0.0f) - radius;
}

inline float segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::fmax(0.0f, std::fmin(1.0f, dot(pa, ba) / std::fmax(dot(ba, ba), 1e-6f)));
    return length(pa - ba * h) - r;
}

inline float ring(Vec2 p, Vec2 c, float r, float halfWidth) {
    return std::fabs(length(p - c) - r) - halfWidth;
}

// Exact distance to a simple polygon (any winding).
inline float polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        Vec2 b = w - e * std::fmax(0.0f, std::fmin(1.0f, dot(w, e) / std::fmax(dot(e, e), 1e-9f)));
        d = std::fmin(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Distance to an open polyline, thickened by r.
inline float polyline(Vec2 p, const std::vector<Vec2>& v, float r) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < v.size(); ++i) d = std::fmin(d, segment(p, v[i], v[i + 1], 0.0f));
    return d - r;
}

// Arc of a circle from angle a0 to a1 (see polar), thickened by halfWidth, round caps.
inline float arc(Vec2 p, Vec2 c, float r, float a0, float a1, float halfWidth) {
    Vec2 q = p - c;
    float ang = std::atan2(q.x, -q.y);  // same convention as polar
    float mid = 0.5f * (a0 + a1), half = 0.5f * std::fabs(a1 - a0);
    float rel = std::remainder(ang - mid, 2.0f * kPi);
    if (std::fabs(rel) <= half) return std::fabs(length(q) - r) - halfWidth;
    Vec2 e0 = polar(c, r, a0), e1 = polar(c, r, a1);
    return std::fmin(length(p - e0), length(p - e1)) - halfWidth;
}

// Distance from q to the nearest edge of a pointy-top hexagon tiling whose cells are 1 wide
// (period 1 along x, sqrt(3) along y); positive inside cells, in cell units.
inline float hexEdge(Vec2 q) {
    const float sy = 1.7320508f;
    auto cellOf = [](float v, float period) { return std::floor(v / period) + 0.5f; };
    Vec2 a{q.x - cellOf(q.x, 1.0f), q.y - cellOf(q.y, sy) * sy};
    Vec2 bq{q.x - 0.5f, q.y - sy * 0.5f};
    Vec2 b{bq.x - cellOf(bq.x, 1.0f), bq.y - cellOf(bq.y, sy) * sy};
    Vec2 l = dot(a, a) < dot(b, b) ? a : b;
    l = {std::fabs(l.x), std::fabs(l.y)};
    return 0.5f - std::fmax(l.x * 0.5f + l.y * 0.8660254f, l.x);
}

inline float unite(float a, float b) {
    return std::fmin(a, b);
}
inline float intersect(float a, float b) {
    return std::fmax(a, b);
}
inline float subtract(float a, float b) {
    return std::fmax(a, -b);
}
inline float smoothUnite(float a, float b, float k) {
    float h = std::fmax(k - std::fabs(a - b), 0.0f) / k;
    return std::fmin(a, b) - h * h * k * 0.25f;
}

}  // namespace sdf

// Point lists for polygon shapes.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float rotation = 0);
std::vector<Vec2> regularPolygon(Vec2 c, float radius, int sides, float rotation = 0);
// Quadratic Bezier sampled into a polyline.
std::vector<Vec2> bezier(Vec2 a, Vec2 ctrl, Vec2 b, int steps = 16);
// Cubic Bezier sampled into a polyline.
std::vector<Vec2> bezier3(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int steps = 24);

}  // namespace art
