#pragma once
// A collider's shape as placed in the world: what the broadphase boxes and the narrow phase tests.
// Boxes carry no skin (Box2D's polygon radius is dropped), so touching edges count as overlap.
#include <cstdint>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

namespace engine {

struct WorldShape2D {
    enum class Kind : uint8_t { Circle, Box };

    Kind kind = Kind::Circle;
    b2Vec2 centerWorld{0.0f, 0.0f};
    b2Rot rotation{0.0f};                 // boxes only
    b2Vec2 halfExtentsWorld{0.0f, 0.0f};  // boxes only
    float radiusWorld = 0.0f;             // circles only

    static WorldShape2D Circle(const b2Vec2& centerWorld, float radiusWorld);
    static WorldShape2D Box(const b2Vec2& centerWorld, const b2Vec2& halfExtentsWorld, const b2Rot& rotation);

    // Tight world bounds.
    b2AABB ComputeAABB() const;
    // Box2D's overlap test (b2TestOverlap); shapes that just touch overlap.
    bool Overlaps(const WorldShape2D& other) const;
    // Point on the edge counts as inside.
    bool Contains(const b2Vec2& pointWorld) const;
};

}  // namespace engine
