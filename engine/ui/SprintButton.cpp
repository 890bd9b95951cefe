/*
 * Merges pointer, Space key and gamepad input into one held flag and raises onChanged when that
 * flag flips. Pointer events set their own flag, and Refresh combines it with the polled inputs on
 * each event and Update. Enabled buttons sit in a shared registry that AnyHeld searches.
 */
#include "engine/ui/SprintButton.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
// Built on first use, so it does not depend on static initialisation order. It holds plain
// pointers and owns none of them.
std::vector<SprintButton*>& Registry() {
    static std::vector<SprintButton*> buttons;
    return buttons;
}
}  // namespace

bool SprintButton::AnyHeld() {
    return std::any_of(Registry().begin(), Registry().end(),
                       [](const SprintButton* b) { return b->isHeld(); });
}

void SprintButton::OnPointerDown(const PointerEventData& data) {
    if (m_pointerHeld) return;
    m_pointerHeld = true;
    m_pointerId = data.pointerId;
    Refresh();
}

void SprintButton::OnPointerUp(const PointerEventData& data) {
    if (!m_pointerHeld || data.pointerId != m_pointerId) return;
    m_pointerHeld = false;
    Refresh();
}

void SprintButton::Update() {
    Refresh();
}

void SprintButton::Refresh() {
    const bool held = m_pointerHeld || (keyboard && isActiveAndEnabled() &&
                                        (Input::GetKey(SDLK_SPACE) || Gamepad::SprintHeld()));
    if (held == m_held) return;
    m_held = held;
    onChanged.Raise(held);
}

void SprintButton::OnEnable() {
    // The search keeps a button from being listed twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void SprintButton::OnDisable() {
    m_pointerHeld = false;
    // Reports the release, because a disabled button would otherwise leave listeners believing it
    // is still held.
    if (m_held) {
        m_held = false;
        onChanged.Raise(false);
    }
    std::erase(Registry(), this);
}

SprintButton::~SprintButton() {
    // Leaves no dangling pointer if the button dies while still listed.
    std::erase(Registry(), this);
}

}  // namespace engine
