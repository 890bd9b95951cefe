/*
 * Tells TriggerWorld when a body's type or enabled state changes, so that the colliders below it
 * look up their body again.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/TriggerWorld.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (m_bodyType == type) return;
    m_bodyType = type;
    if (gameObject()) TriggerWorld::Get().BodyChanged(this);
}

void Rigidbody2D::OnEnable() {
    TriggerWorld::Get().BodyChanged(this);
}
void Rigidbody2D::OnDisable() {
    TriggerWorld::Get().BodyChanged(this);
}

}  // namespace engine
