/*
 * Ties a 2D collider to the trigger world and projects its 3D transform onto the x/y plane.
 * Enabling registers it, disabling or destroying unregisters it, and setters flag a changed shape
 * in between. Subclasses build their world shape on WorldPlacement.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

Collider2D::~Collider2D() {
    // Only reached registered when an object is freed without teardown (process exit).
    if (m_slot >= 0) TriggerWorld::Get().UnregisterSilently(this);
}

void Collider2D::SetOffset(const glm::vec2& offsetLocal) {
    if (!std::isfinite(offsetLocal.x) || !std::isfinite(offsetLocal.y)) {
        Log::Warning("Collider2D on '" + (gameObject() ? gameObject()->name : std::string("?")) +
                     "': offset is not finite, kept the old one");
        return;
    }
    m_offset = offsetLocal;
    MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    MarkShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return TriggerWorld::FindBody(gameObject());
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return TriggerWorld::Get().IsTouching(this, other);
}

// Computes the shape afresh, so it sees moves made since the last physics step, unlike IsTouching.
bool Collider2D::OverlapPoint(const glm::vec2& pointWorld) const {
    return ComputeWorldShape().Contains(b2Vec2(pointWorld.x, pointWorld.y));
}

void Collider2D::OnEnable() {
    TriggerWorld::Get().Register(this);
}
void Collider2D::OnDisable() {
    TriggerWorld::Get().Unregister(this);
}
void Collider2D::OnDestroy() {
    TriggerWorld::Get().Unregister(this);
}

void Collider2D::WorldPlacement(b2Vec2& centerWorld, b2Rot& rotation, glm::vec2& absScale) const {
    const Transform* t = transform();
    glm::vec3 position = t->position();
    glm::quat q = t->rotation();
    glm::vec3 scale = t->lossyScale();
    // The signed scale is applied before the rotation, so a mirrored object mirrors its offset:
    // (1, 0) under x scale -2, turned 90 degrees about z, lands at (0, -2).
    glm::vec3 offsetWorld = q * glm::vec3(m_offset.x * scale.x, m_offset.y * scale.y, 0.0f);
    centerWorld.Set(position.x + offsetWorld.x, position.y + offsetWorld.y);
    // The field is the x/y plane: the rotation is where the local x axis points in it.
    glm::vec3 axis = q * glm::vec3(1.0f, 0.0f, 0.0f);
    // Tilting out of the plane shortens the projected axis, and dividing by its length restores a
    // unit cosine and sine. Turned 60 degrees about y, the axis has x 0.5 and still gives c = 1, s
    // = 0.
    float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    if (length > 1e-6f) {
        rotation.c = axis.x / length;
        rotation.s = axis.y / length;
    } else {
        // The local x axis points along z and has no direction in the plane; dividing would blow
        // up.
        rotation.SetIdentity();
    }
    absScale = glm::vec2(std::fabs(scale.x), std::fabs(scale.y));
}

void Collider2D::MarkShapeChanged() {
    // Setters also run while unregistered, for example from subclass constructors, when m_slot is
    // still -1.
    if (m_slot >= 0) TriggerWorld::Get().MarkShapeChanged(this);
}

}  // namespace engine
