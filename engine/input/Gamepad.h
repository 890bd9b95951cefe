#pragma once
// Per-frame gamepad state: SDL's game-controller layout (buttons by position, so South is A on one
// pad and Cross on another), merged over every pad plugged in. Fed by SdlEventPump (and tests),
// edges reset by Input::BeginFrame, released by Input::ReleaseAll, forgotten by Input::Reset.
//
// Gamepad mode: the first button pressed, or a stick or trigger pushed past its dead zone, takes
// over from the mouse; the mouse moving or clicking (or a finger) hands it back. Screens show a
// focus frame and hide the pointer only in gamepad mode.
//
// Left stick: radial dead zone of STICK_DEAD_ZONE (a resting stick reads a few percent off centre);
// past it the length is rescaled to run 0..1, so a light push steers gently and the rim is full.
#include <glm/vec2.hpp>

namespace engine {

class Gamepad {
public:
    // In SDL_GameControllerButton order.
    enum class Button {
        South,
        East,
        West,
        North,
        Back,
        Guide,
        Start,
        LeftStick,
        RightStick,
        LeftShoulder,
        RightShoulder,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        Count
    };
    // In SDL_GameControllerAxis order. Sticks -1..1 (y down, as SDL reports), triggers 0..1.
    enum class Axis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

    static constexpr float STICK_DEAD_ZONE = 0.25f;   // share of the stick's travel
    static constexpr float TRIGGER_THRESHOLD = 0.5f;  // share of the trigger's travel that counts as held

    static bool GetButton(Button button);
    static bool GetButtonDown(Button button);  // went down this frame
    static bool GetButtonUp(Button button);    // went up this frame
    static float GetAxis(Axis axis);
    // The left stick after the dead zone: y up, length 0..1.
    static glm::vec2 LeftStick();
    // South held or the right trigger past TRIGGER_THRESHOLD (a consumed South does not count).
    static bool SprintHeld();
    // SprintHeld went true / false since the previous frame.
    static bool SprintDown();
    static bool SprintUp();
    // Whether the pad drives the screen now (see above).
    static bool active();
    static int connectedCount();

    // Marks a held button as used up (a menu press) until it is released: GetButton and SprintHeld
    // read it as up, so the A that pressed "resume" does not sprint the moment play goes on.
    static void Consume(Button button);

    // --- feeding (backend and tests) ---
    static void Connect(int instanceId);
    // The last pad going lets go of everything it held.
    static void Disconnect(int instanceId);
    static void SetButton(Button button, bool down);
    // Raw value, clamped to the axis's range.
    static void SetAxis(Axis axis, float value);
    // The mouse or a finger was used: gamepad mode ends.
    static void UseMouse();
    static void BeginFrame();
    static void ReleaseAll();
    static void Reset();
};

}  // namespace engine
