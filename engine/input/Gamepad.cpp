/*
 * Keeps one process-wide gamepad state, shared by all connected pads. SetButton and SetAxis write
 * it as input comes in, and the getters read it. BeginFrame clears the press and release edges and
 * notes whether sprint was held, so it has to run before a frame's input is fed; run after it, it
 * would wipe that frame's edges.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace engine {
namespace {
constexpr int kButtons = static_cast<int>(Gamepad::Button::Count);
constexpr int kAxes = static_cast<int>(Gamepad::Axis::Count);

struct State {
    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool up[kButtons] = {};
    bool consumed[kButtons] = {};
    float axis[kAxes] = {};
    bool sprintBefore = false;  // SprintHeld at the start of the frame
    bool active = false;
    std::vector<int> pads;
};
State& S() {
    static State s;
    return s;
}
int Index(Gamepad::Button b) {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kButtons ? i : -1;
}
bool IsTrigger(Gamepad::Axis a) {
    return a == Gamepad::Axis::TriggerLeft || a == Gamepad::Axis::TriggerRight;
}
}  // namespace

// A consumed press reads as not held until the button is released, while its down and up edges
// still show.
bool Gamepad::GetButton(Button button) {
    const int i = Index(button);
    return i >= 0 && S().held[i] && !S().consumed[i];
}
bool Gamepad::GetButtonDown(Button button) {
    const int i = Index(button);
    return i >= 0 && S().down[i];
}
bool Gamepad::GetButtonUp(Button button) {
    const int i = Index(button);
    return i >= 0 && S().up[i];
}

float Gamepad::GetAxis(Axis axis) {
    const int i = static_cast<int>(axis);
    return i >= 0 && i < kAxes ? S().axis[i] : 0.0f;
}

glm::vec2 Gamepad::LeftStick() {
    const glm::vec2 raw{GetAxis(Axis::LeftX), -GetAxis(Axis::LeftY)};
    const float len = glm::length(raw);
    if (len <= STICK_DEAD_ZONE) return {0.0f, 0.0f};
    // The range beyond the dead zone is stretched to start from zero: with a dead zone of 0.2, a
    // length of 0.6 gives 0.4 / 0.8 = 0.5. The cap matters on diagonals, where the raw length can
    // exceed 1.
    const float scaled = std::min(1.0f, (len - STICK_DEAD_ZONE) / (1.0f - STICK_DEAD_ZONE));
    return raw / len * scaled;
}

bool Gamepad::SprintHeld() {
    return GetButton(Button::South) || GetAxis(Axis::TriggerRight) >= TRIGGER_THRESHOLD;
}
// Compares the combined state, so moving from the button to the trigger without a gap is no new
// press.
bool Gamepad::SprintDown() {
    return SprintHeld() && !S().sprintBefore;
}
bool Gamepad::SprintUp() {
    return !SprintHeld() && S().sprintBefore;
}

bool Gamepad::active() {
    return S().active;
}
int Gamepad::connectedCount() {
    return static_cast<int>(S().pads.size());
}

void Gamepad::Consume(Button button) {
    const int i = Index(button);
    if (i >= 0 && S().held[i]) S().consumed[i] = true;
}

void Gamepad::Connect(int instanceId) {
    if (std::find(S().pads.begin(), S().pads.end(), instanceId) == S().pads.end())
        S().pads.push_back(instanceId);
}

void Gamepad::Disconnect(int instanceId) {
    std::erase(S().pads, instanceId);
    if (S().pads.empty()) ReleaseAll();
}

void Gamepad::SetButton(Button button, bool down) {
    const int i = Index(button);
    if (i < 0) return;
    State& s = S();
    if (down) s.active = true;
    // A repeated report makes no new edge.
    if (s.held[i] == down) return;
    s.held[i] = down;
    (down ? s.down : s.up)[i] = true;
    if (!down) s.consumed[i] = false;
}

void Gamepad::SetAxis(Axis axis, float value) {
    const int i = static_cast<int>(axis);
    // NaN is refused here because clamp would let it through.
    if (i < 0 || i >= kAxes || std::isnan(value)) return;
    const float v = IsTrigger(axis) ? std::clamp(value, 0.0f, 1.0f) : std::clamp(value, -1.0f, 1.0f);
    S().axis[i] = v;
    const float threshold = IsTrigger(axis) ? TRIGGER_THRESHOLD : STICK_DEAD_ZONE;
    // Small drift is stored but does not make the pad active.
    if (std::fabs(v) > threshold) S().active = true;
}

void Gamepad::UseMouse() {
    S().active = false;
}

void Gamepad::BeginFrame() {
    State& s = S();
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    s.sprintBefore = SprintHeld();
}

// Raises release edges, so readers see held buttons let go when the last pad disconnects.
void Gamepad::ReleaseAll() {
    State& s = S();
    for (int i = 0; i < kButtons; ++i)
        if (s.held[i]) {
            s.held[i] = false;
            s.up[i] = true;
            s.consumed[i] = false;
        }
    std::fill(std::begin(s.axis), std::end(s.axis), 0.0f);
}

void Gamepad::Reset() {
    S() = State{};
}

}  // namespace engine
