/*
 * Holds the shared steering state and raises the sprint event only when the held state changes.
 */
#include "arena/PlayerInput.h"

#include "hubs/GameController.h"

void PlayerInput::SetSprint(bool held) {
    if (held == s_sprint) return;
    s_sprint = held;
    GameController::Sprint(held);
}

void PlayerInput::Reset() {
    direction = glm::vec2(0.0f);
    connected = false;
    s_sprint = false;
}
