#pragma once
// The player's steering input, written each frame by whatever drives the player's snake: the scene's
// joystick (JoystickInput), the autoplay bot or a test. The direction arrow reads it after all
// per-frame updates; with no source connected the arrow keeps its rotation.
#include <glm/vec2.hpp>

class PlayerInput {
public:
    static inline glm::vec2 direction{0.0f};  // y up; zero (or shorter than 1e-5) at rest
    static inline bool connected = false;     // a source drives the input
    // The held sprint state; change it through SetSprint so the snakes hear it.
    static bool sprint() { return s_sprint; }
    // Stores the state and raises GameController::Sprint when it changed.
    static void SetSprint(bool held);
    // Back to rest and disconnected, without raising anything (tests, scene changes).
    static void Reset();

private:
    static inline bool s_sprint = false;
};
