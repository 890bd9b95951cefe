/*
 * Copies the stick's direction and the sprint state into PlayerInput's static fields each frame,
 * and zeroes the direction on disable so the last steering does not linger.
 */
#include "arena/JoystickInput.h"

#include "arena/PlayerInput.h"
#include "engine/ui/Joystick.h"

void JoystickInput::OnEnable() {
    if (!joystick) joystick = GetComponentInChildren<engine::Joystick>(true);
    PlayerInput::connected = true;
}

void JoystickInput::Update() {
    engine::Joystick* stick = joystick.get();
    // Without a stick, the joystick class's static held direction is used.
    PlayerInput::direction = stick ? stick->Direction() : engine::Joystick::HeldDirection();
    if (feedSprint) PlayerInput::SetSprint(engine::Joystick::IsSprintHeld());
}

void JoystickInput::OnDisable() {
    PlayerInput::direction = glm::vec2(0.0f);
    PlayerInput::connected = false;
    if (feedSprint) PlayerInput::SetSprint(false);
}
