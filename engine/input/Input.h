#pragma once
// Per-frame input: keys, the mouse (also reported as touch id -1) and real touches.
// Screen positions are pixels, origin top-left, y down. Backends (and tests) feed it; game
// code reads it. The runner calls BeginFrame at the start of each frame's input phase and feeds
// the frame's events right after; a bot feeding input does the same from a later input system.
// A touch that begins and ends within one frame reads as Began that frame and Ended the next, so
// a quick tap is never lost; keys and buttons pressed and released in one frame report both edges.
// BeginFrame, ReleaseAll and Reset also start, release and forget the Gamepad state.
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;       // -1 is the mouse
    glm::vec2 position{0};  // pixels
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Keys are SDL keycodes (SDLK_*).
    static bool GetKey(int key);
    static bool GetKeyDown(int key);  // went down this frame
    static bool GetKeyUp(int key);    // went up this frame
    static bool anyKeyDown();

    // Touches of this frame, the mouse's left button included as finger -1.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float mouseWheel();  // wheel steps this frame, + is up

    // --- feeding (backend and tests) ---
    // Starts a new frame: "down/up this frame" reset, ended touches dropped, the rest stationary.
    static void BeginFrame();
    // The left button (0) also drives touch -1: down begins it, moves move it, up ends it.
    static void SetKey(int key, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void SetMouseButton(int button, bool down);
    static void AddWheel(float steps);
    static void TouchDown(int fingerId, glm::vec2 position);
    static void TouchMove(int fingerId, glm::vec2 position);
    static void TouchUp(int fingerId, glm::vec2 position);
    // Lets go of everything held (focus lost): keys and buttons report up, touches are Canceled.
    static void ReleaseAll();
    // Forgets all state, edges included (tests, fresh runs).
    static void Reset();
};

}  // namespace engine
