#pragma once
// Box trigger shape, centred on the offset and turned with the transform.
// World size = size x (|lossyScale.x|, |lossyScale.y|).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(const glm::vec2& sizeLocal) { SetSize(sizeLocal); }

    // Full width and height in local units.
    const glm::vec2& size() const { return m_size; }
    // A negative or non-finite size is refused with a log line.
    void SetSize(const glm::vec2& sizeLocal);

    WorldShape2D ComputeWorldShape() const override;

private:
    glm::vec2 m_size{1.0f, 1.0f};
};

}  // namespace engine
