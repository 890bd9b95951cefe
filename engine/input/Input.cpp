/*
 * Keeps one process-wide record of the current frame's input and turns fed events into held
 * states, one-frame edges and touch phases. BeginFrame must run before the frame's events are fed:
 * it wipes the edges and ages the touches, the feeding calls then write, and the queries only
 * read. The left mouse button goes through the same touch calls as a finger. Nothing here locks,
 * so feeding and reading must not overlap between threads.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/Gamepad.h"

namespace engine {
namespace {
constexpr int kMouseFinger = -1;
constexpr int kButtons = 3;

// The held lists and the mouse position last across frames; edges and the wheel are cleared by
// BeginFrame.
struct State {
    std::vector<int> held, down, up;  // keycodes; a handful at a time, so flat lists
    glm::vec2 mouse{0.0f};
    bool buttonHeld[kButtons] = {};
    bool buttonDown[kButtons] = {};
    bool buttonUp[kButtons] = {};
    float wheel = 0.0f;
    std::vector<Touch> touches;
    std::vector<int> endNextFrame;  // fingers that began and ended in the same frame
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
State& S() {
    static State s;
    return s;
}
bool Has(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
void Erase(std::vector<int>& v, int x) {
    std::erase(v, x);
}

// Finds a touch that can still move or end. The queue check matters because a quick tap still
// reads Began after its finger has lifted. The pointer is good only until the touch list changes.
Touch* Live(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled &&
            !Has(S().endNextFrame, fingerId))
            return &t;
    return nullptr;
}
// Also finds finished touches still listed, which lets TouchDown keep one entry per finger id.
Touch* Any(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}
}  // namespace

bool Input::GetKey(int key) {
    return Has(S().held, key);
}
bool Input::GetKeyDown(int key) {
    return Has(S().down, key);
}
bool Input::GetKeyUp(int key) {
    return Has(S().up, key);
}

// Counts mouse buttons as keys, but not fingers or the gamepad.
bool Input::anyKeyDown() {
    const State& s = S();
    return !s.down.empty() ||
           std::any_of(std::begin(s.buttonDown), std::end(s.buttonDown), [](bool b) { return b; });
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

// A bad index gives a default Touch, which reads as finger 0 in phase Began, so check touchCount
// first.
const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : none;
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

glm::vec2 Input::mousePosition() {
    return S().mouse;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtons && S().buttonHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && S().buttonDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && S().buttonUp[button];
}
float Input::mouseWheel() {
    return S().wheel;
}

void Input::BeginFrame() {
    Gamepad::BeginFrame();
    State& s = S();
    s.down.clear();
    s.up.clear();
    std::fill(std::begin(s.buttonDown), std::end(s.buttonDown), false);
    std::fill(std::begin(s.buttonUp), std::end(s.buttonUp), false);
    s.wheel = 0.0f;
    // Must come before the loop below: a touch that turns Ended there has to stay readable for a
    // whole frame.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.deltaPosition = glm::vec2(0.0f);
        t.phase = Has(s.endNextFrame, t.fingerId) ? TouchPhase::Ended : TouchPhase::Stationary;
    }
    s.endNextFrame.clear();
}

void Input::SetKey(int key, bool down) {
    State& s = S();
    if (down == Has(s.held, key)) return;  // key repeat, or an up we never saw go down
    if (down) {
        s.held.push_back(key);
        if (!Has(s.down, key)) s.down.push_back(key);
    } else {
        Erase(s.held, key);
        if (!Has(s.up, key)) s.up.push_back(key);
    }
}

// Moves touch -1 only while the left button is held; hovering makes no touch.
void Input::SetMousePosition(glm::vec2 position) {
    S().mouse = position;
    if (S().buttonHeld[0]) TouchMove(kMouseFinger, position);
}

void Input::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= kButtons) return;
    State& s = S();
    if (s.buttonHeld[button] == down) return;
    s.buttonHeld[button] = down;
    (down ? s.buttonDown : s.buttonUp)[button] = true;
    // The touch starts or ends at the stored position, so feed the position before the button.
    if (button == 0) (down ? TouchDown : TouchUp)(kMouseFinger, s.mouse);
}

void Input::AddWheel(float steps) {
    S().wheel += steps;
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
    State& s = S();
    if (Live(fingerId)) {
        TouchMove(fingerId, position);
        return;
    }
    if (Touch* t = Any(fingerId)) {
        // Lifted and pressed again within a frame: one touch, begun again.
        Erase(s.endNextFrame, fingerId);
        *t = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        return;
    }
    s.touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
    Touch* t = Live(fingerId);
    if (!t) return;
    // Adds up over the frame: moves from 10 to 14 to 20 leave a delta of 10.
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began stays until the next frame, so readers still see the start of a touch that moved at
    // once.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, glm::vec2 position) {
    Touch* t = Live(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase == TouchPhase::Began) {
        S().endNextFrame.push_back(fingerId);
    } else {
        t->phase = TouchPhase::Ended;
    }
}

void Input::ReleaseAll() {
    Gamepad::ReleaseAll();
    State& s = S();
    // Walks a copy, because SetKey erases from the held list.
    for (int key : std::vector<int>(s.held)) SetKey(key, false);
    // Bypasses SetMouseButton, which would end touch -1 as a normal lift instead of letting it be
    // canceled below.
    for (int b = 0; b < kButtons; ++b)
        if (s.buttonHeld[b]) {
            s.buttonHeld[b] = false;
            s.buttonUp[b] = true;
        }
    for (Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    s.endNextFrame.clear();
}

void Input::Reset() {
    Gamepad::Reset();
    S() = State{};
}

}  // namespace engine
