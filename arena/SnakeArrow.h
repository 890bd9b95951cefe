#pragma once
// The player's direction arrow: after all per-frame updates it takes the joystick's direction
// (PlayerInput) at once and sits on the head; the head steers toward its rotation. With the stick at
// rest, no input source, the game stopped or the snake dying, it keeps its rotation.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Snake;
class SnakeHead;

class SnakeArrow : public engine::Component {
public:
    engine::Ref<Snake> snake;
    engine::Ref<SnakeHead> snakeHead;
    glm::quat currentRotation{1.0f, 0.0f, 0.0f, 0.0f};  // what the player's head turns toward

    void LateUpdate() override;
};
