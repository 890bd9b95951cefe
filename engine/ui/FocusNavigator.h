#pragma once
// Gamepad focus over the UI's buttons: the D-pad moves a focus between them, the south button presses
// the focused one as a tap would (its click handlers run), and a highlight frame sits over it.
// It acts only in gamepad mode (Gamepad::active); the frame hides when the mouse takes over.
//
// Which buttons: active, interactable Selectables that take clicks (Button, Toggle), under the root
// the scope gives (nullptr: anywhere), that a tap on their centre would reach (nothing drawn over
// them catches it first), so a popup's dimmed background shuts out the screen beneath it.
// Moving: the nearest button in the D-pad's direction, within a cone; distance across the direction
// counts double, so a button straight ahead beats a nearer one off to the side. No wrap-around.
// A held D-pad direction repeats after REPEAT_DELAY, then every REPEAT_INTERVAL (real time, so it
// works over a paused game).
// When the focus is lost (its button went away or was covered), the button nearest the screen's
// centre takes it on the next press or the next frame in gamepad mode.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class FocusNavigator : public Component {
public:
    struct Scope {
        bool on = true;              // false: no focus at all now (play, where south sprints)
        GameObject* root = nullptr;  // buttons under it only; nullptr: every reachable button
    };
    // Asked every frame; empty: every reachable button.
    std::function<Scope()> scope;
    // Placed and sized over the focused button (pixels converted into its parent's units) and shown
    // only while there is a focus in gamepad mode. Keep it above what it frames and let taps through.
    Ref<RectTransform> frame;
    float framePaddingUnits = 12.0f;  // the frame's margin around the button, in its parent's units
    static constexpr float REPEAT_DELAY = 0.4f;      // seconds held before the first repeat
    static constexpr float REPEAT_INTERVAL = 0.15f;  // seconds between repeats after that

    GameObject* focused() const { return m_focused.get(); }
    // The buttons the focus may go to now (see above), in draw order.
    std::vector<GameObject*> Candidates() const;
    // Moves the focus one step (screen direction, y down); takes a default focus when there is none.
    void Move(glm::vec2 screenDirection);
    // Clicks the focused button; false when there was none.
    bool PressFocused();

    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    Scope CurrentScope() const;
    bool Reachable(GameObject* object) const;
    GameObject* DefaultFocus(const std::vector<GameObject*>& candidates) const;
    void PlaceFrame();

    Ref<GameObject> m_focused;
    float m_repeatIn[4] = {};  // per D-pad direction: seconds left before its next repeat
};

}  // namespace engine
