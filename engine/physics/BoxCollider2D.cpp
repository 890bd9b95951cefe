/*
 * Validates the local size of a box collider and builds its world box from the transform's current
 * placement.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BoxCollider2D::SetSize(const glm::vec2& sizeLocal) {
    // NaN compares false with 0, so the sign tests alone would let it through. Zero is accepted.
    if (!std::isfinite(sizeLocal.x) || !std::isfinite(sizeLocal.y) || sizeLocal.x < 0.0f ||
        sizeLocal.y < 0.0f) {
        Log::Warning("BoxCollider2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': size (" + std::to_string(sizeLocal.x) + ", " + std::to_string(sizeLocal.y) +
                     ") refused, kept the old one");
        return;
    }
    m_size = sizeLocal;
    MarkShapeChanged();
}

WorldShape2D BoxCollider2D::ComputeWorldShape() const {
    b2Vec2 center;
    b2Rot rotation;
    glm::vec2 absScale;
    WorldPlacement(center, rotation, absScale);
    // Box takes half extents: size (2, 1) under scale (3, -1) gives (3, 0.5).
    return WorldShape2D::Box(center, b2Vec2(0.5f * m_size.x * absScale.x, 0.5f * m_size.y * absScale.y),
                             rotation);
}

}  // namespace engine
