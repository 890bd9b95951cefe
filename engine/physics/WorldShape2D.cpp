/*
 * Builds circles and boxes in world space and works out their bounds, whether two of them overlap,
 * and whether a point lies inside. Bounds and point tests use the stored fields directly, while
 * the pair test copies both shapes into Box2D objects on the stack and hands them to
 * b2TestOverlap. Nothing is kept between calls.
 */
#include "engine/physics/WorldShape2D.h"

#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

namespace {

// Box2D shapes are built on the stack per test: cheaper than keeping a 150-byte polygon per collider.
struct ShapeHolder {
    b2CircleShape circle;
    b2PolygonShape box;
    b2Transform xf;

    explicit ShapeHolder(const WorldShape2D& s) {
        xf.p = s.centerWorld;
        if (s.kind == WorldShape2D::Kind::Box) {
            xf.q = s.rotation;
            box.SetAsBox(s.halfExtentsWorld.x, s.halfExtentsWorld.y);
            // A new polygon starts with Box2D's skin radius, which b2TestOverlap counts in its
            // distance check; left in, boxes would report overlap across a small gap.
            box.m_radius = 0.0f;
        } else {
            xf.q.SetIdentity();
            circle.m_radius = s.radiusWorld;
        }
    }
    const b2Shape* shape(const WorldShape2D& s) const {
        return s.kind == WorldShape2D::Kind::Box ? static_cast<const b2Shape*>(&box) : &circle;
    }
};

}  // namespace

WorldShape2D WorldShape2D::Circle(const b2Vec2& centerWorld, float radiusWorld) {
    WorldShape2D s;
    s.kind = Kind::Circle;
    s.centerWorld = centerWorld;
    s.radiusWorld = radiusWorld;
    return s;
}

WorldShape2D WorldShape2D::Box(const b2Vec2& centerWorld, const b2Vec2& halfExtentsWorld,
                               const b2Rot& rotation) {
    WorldShape2D s;
    s.kind = Kind::Box;
    s.centerWorld = centerWorld;
    s.halfExtentsWorld = halfExtentsWorld;
    s.rotation = rotation;
    return s;
}

b2AABB WorldShape2D::ComputeAABB() const {
    b2Vec2 e;
    if (kind == Kind::Box) {
        // Absolute values give the reach of the furthest corner at any angle. Half extents (2, 1)
        // turned by 90 degrees have c = 0 and s = 1, so e becomes (1, 2).
        float c = std::fabs(rotation.c), s = std::fabs(rotation.s);
        e.Set(c * halfExtentsWorld.x + s * halfExtentsWorld.y,
              s * halfExtentsWorld.x + c * halfExtentsWorld.y);
    } else {
        e.Set(radiusWorld, radiusWorld);
    }
    b2AABB box;
    box.lowerBound = centerWorld - e;
    box.upperBound = centerWorld + e;
    return box;
}

bool WorldShape2D::Overlaps(const WorldShape2D& other) const {
    ShapeHolder a(*this), b(other);
    return b2TestOverlap(a.shape(*this), 0, b.shape(other), 0, a.xf, b.xf);
}

bool WorldShape2D::Contains(const b2Vec2& pointWorld) const {
    if (kind == Kind::Circle) {
        b2Vec2 d = pointWorld - centerWorld;
        return b2Dot(d, d) <= radiusWorld * radiusWorld;
    }
    // Turning the offset back by the box's rotation lets plain half-extent limits decide.
    b2Vec2 local = b2MulT(rotation, pointWorld - centerWorld);
    return std::fabs(local.x) <= halfExtentsWorld.x && std::fabs(local.y) <= halfExtentsWorld.y;
}

}  // namespace engine
