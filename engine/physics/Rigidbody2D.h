#pragma once
// Marks an object (and the colliders below it) as a body that moves. Nothing is simulated: bodies
// move only by their transforms; the type only decides who looks for contacts.
//   Dynamic, Kinematic  the body's colliders look for contacts every physics step
//   Static              same as no body: its colliders only wait to be found
// A disabled Rigidbody2D counts as absent.
#include "engine/core/Component.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : m_bodyType(type) {}

    RigidbodyType2D bodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isMoving() const { return m_bodyType != RigidbodyType2D::Static; }

    void OnEnable() final;
    void OnDisable() final;

private:
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
};

}  // namespace engine
