/*
 * Copies the head's scale and position onto the arrow and stores the stick's direction as a
 * rotation, which SnakeHead::DoUpdate then blends the player's head toward.
 */
#include "arena/SnakeArrow.h"

#include <glm/geometric.hpp>

#include "arena/PlayerInput.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "profile/MainModel.h"

void SnakeArrow::LateUpdate() {
    const Snake* owner = snake.get();
    const SnakeHead* head = snakeHead.get();
    if (!owner || !head) return;
    if (MainModel::isStop || owner->dieing || !PlayerInput::connected) return;

    const glm::vec2 d = PlayerInput::direction;
    // A stick vector shorter than about 0.00001 has no usable direction, so the last rotation
    // stays and the head keeps its course.
    if (glm::dot(d, d) >= 1e-10f) {
        // A blend factor of 1 / frame time clamps to 1: the arrow snaps to the stick.
        const float dt = engine::Time::deltaTime;
        const float factor = dt > 0.0f ? 1.0f / dt : 1.0f;
        currentRotation = SnakeBase::Blend(head->currentRotation, SnakeBase::TurnZ(d), factor);
    }
    engine::Transform* t = transform();
    t->SetLocalScale(head->transform()->localScale());
    t->SetPositionAndRotation(head->currentPosition, currentRotation);
}
