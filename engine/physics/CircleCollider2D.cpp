/*
 * Validates the local radius of a circle collider and builds its world circle from the transform's
 * current placement.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CircleCollider2D::SetRadius(float radiusLocal) {
    if (!std::isfinite(radiusLocal) || radiusLocal < 0.0f) {
        Log::Warning("CircleCollider2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': radius " + std::to_string(radiusLocal) + " refused, kept " +
                     std::to_string(m_radius));
        return;
    }
    m_radius = radiusLocal;
    MarkShapeChanged();
}

WorldShape2D CircleCollider2D::ComputeWorldShape() const {
    b2Vec2 center;
    b2Rot rotation;
    glm::vec2 absScale;
    WorldPlacement(center, rotation, absScale);
    // A circle cannot stretch into an ellipse, so the larger axis wins: radius 0.5 under scale (2,
    // -3) becomes 1.5.
    return WorldShape2D::Circle(center, m_radius * std::max(absScale.x, absScale.y));
}

}  // namespace engine
