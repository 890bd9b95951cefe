#pragma once
// Per-frame input: keys, the mouse (also reported as touch id -1) and real touches.
// Screen positions are pixels, origin top-left, y down. Backends (and tests) feed it; game
// code reads it.
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;        // -1 is the mouse
    glm::vec2 position{0};   // pixels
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
    static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static float mouseWheel();                   // wheel steps this frame, + is up

    // --- feeding (backend and tests) ---
    // Starts a new frame: "down/up this frame" reset, ended touches dropped, the rest stationary.
    static void BeginFrame();
    static void SetKey(int key, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void SetMouseButton(int button, bool down);
    static void AddWheel(float steps);
    static void TouchDown(int fingerId, glm::vec2 position);
    static void TouchMove(int fingerId, glm::vec2 position);
    static void TouchUp(int fingerId, glm::vec2 position);
    static void Reset();
};

}  // namespace engine
