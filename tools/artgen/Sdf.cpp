/*
 * Builds the point lists for polygon and curve shapes: stars and regular polygons as corners set
 * around a centre with polar, and Bezier curves sampled at even steps of t.
 */
#include "Sdf.h"

namespace art {

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> v;
    v.reserve(points * 2);
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        // Corners are half a star point apart: with 5 points that is pi / 5, or 36 degrees, so
        // outer tips sit 72 degrees apart.
        v.push_back(polar(c, r, rotation + i * kPi / points));
    }
    return v;
}

std::vector<Vec2> regularPolygon(Vec2 c, float radius, int sides, float rotation) {
    std::vector<Vec2> v;
    v.reserve(sides);
    for (int i = 0; i < sides; ++i) v.push_back(polar(c, radius, rotation + i * 2.0f * kPi / sides));
    return v;
}

std::vector<Vec2> bezier(Vec2 a, Vec2 ctrl, Vec2 b, int steps) {
    std::vector<Vec2> v;
    v.reserve(steps + 1);
    // Counts to steps inclusive, so both a and b are in the list; steps must be above zero.
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, u = 1 - t;
        v.push_back(a * (u * u) + ctrl * (2 * u * t) + b * (t * t));
    }
    return v;
}

std::vector<Vec2> bezier3(Vec2 a, Vec2 c1, Vec2 c2, Vec2 b, int steps) {
    std::vector<Vec2> v;
    v.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps, u = 1 - t;
        v.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t));
    }
    return v;
}

}  // namespace art
