#pragma once
// 2D affine map of the UI: from an element's local units (y up, origin at its pivot) to screen pixels
// (origin top-left, y down). The canvas puts the y flip into the root map, so children compose plain
// translate * rotate * scale steps.
#include <cmath>

#include <glm/vec2.hpp>

namespace engine {

struct UIAffine {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // The inverse map; a degenerate map (zero scale) inverts to all zeros.
    UIAffine Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return UIAffine{0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        UIAffine r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    UIAffine operator*(const UIAffine& o) const {
        UIAffine r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    // No rotation or shear: the map keeps rectangles axis-aligned.
    bool AxisAligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }
    // Screen pixels per local unit along x (the length of the mapped x axis).
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }

    static UIAffine Translate(glm::vec2 t) { return UIAffine{1, 0, 0, 1, t.x, t.y}; }
    static UIAffine Scale(glm::vec2 s) { return UIAffine{s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise in the y-up local frame (which reads as counter-clockwise on screen too).
    static UIAffine Rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return UIAffine{cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine
