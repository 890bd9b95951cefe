#pragma once
// Base of the 2D trigger shapes. A collider takes part in contacts and overlap queries while it is
// enabled on an active object; it registers with the trigger world on OnEnable and leaves it on
// OnDisable / OnDestroy (its contacts end then: see Physics2D.h for who hears the exits).
//
// Body: the nearest enabled Rigidbody2D up the parent chain (this object included). None, or a
// Static one, makes the collider static: it never looks for contacts itself, so two static colliders
// never touch. Colliders of the same body never touch each other.
// Placement: offset is in local units (scaled and rotated with the transform); the shape follows the
// transform's lossyScale (see the subclasses).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/WorldShape2D.h"

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    const glm::vec2& offset() const { return m_offset; }
    void SetOffset(const glm::vec2& offsetLocal);
    // Only pairs with a trigger on at least one side report contacts; solid shapes do not push.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // Nearest enabled Rigidbody2D in the parent chain, or nullptr (static). Looked up now.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the last physics step found the two in contact (both must be registered).
    bool IsTouching(const Collider2D* other) const;
    // Whether the shape at the transform's current placement contains the world point.
    bool OverlapPoint(const glm::vec2& pointWorld) const;
    // The shape at the transform's current placement.
    virtual WorldShape2D ComputeWorldShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider2D() = default;
    // World centre (offset applied), rotation and absolute lossy scale of the transform.
    void WorldPlacement(b2Vec2& centerWorld, b2Rot& rotation, glm::vec2& absScale) const;
    // Geometry changed: the trigger world re-reads the shape on its next sync.
    void MarkShapeChanged();

private:
    friend class TriggerWorld;
    glm::vec2 m_offset{0.0f, 0.0f};
    bool m_isTrigger = false;
    int m_slot = -1;  // index in the trigger world, -1 when not registered
};

}  // namespace engine
