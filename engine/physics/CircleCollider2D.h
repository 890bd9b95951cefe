#pragma once
// Circle trigger shape. World radius = radius x max(|lossyScale.x|, |lossyScale.y|).
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radiusLocal) { SetRadius(radiusLocal); }

    float radius() const { return m_radius; }
    // Local units; a negative or non-finite radius is refused with a log line.
    void SetRadius(float radiusLocal);

    WorldShape2D ComputeWorldShape() const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
