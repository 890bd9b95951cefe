#pragma once
// The first game's control hint: a short card over the HUD that tells how to steer and sprint.
// It shows only while the profile has never steered in a game (MainModel::isControlHintSeen): the
// first steer (a joystick drag or a steering key moving PlayerInput while the game runs, not behind
// a popup) records it in the profile and fades the card away, so later games start without it.
// A player on a gamepad reads the pad's controls instead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class ControlHint : public engine::Component {
public:
    static constexpr const char* STEER_TEXT = "Drag or use WASD to steer";
    static constexpr const char* SPRINT_TEXT = "Space or the button to sprint";
    static constexpr const char* PAD_STEER_TEXT = "Tilt the left stick to steer";
    static constexpr const char* PAD_SPRINT_TEXT = "A or the right trigger to sprint";
    static constexpr float STEER_THRESHOLD = 0.2f;  // PlayerInput::direction length that counts as a steer
    static constexpr float FADE_SECONDS = 0.35f;

    engine::Ref<engine::CanvasGroup> group;  // faded out on dismissal; empty: the card just hides
    engine::Ref<engine::Text> steerText;     // rewritten for the device in use
    engine::Ref<engine::Text> sprintText;

    // A profile that has steered before never sees the card: it is hidden at creation.
    void Awake() override;
    // Watches for the first steer; shows the controls of the device in use.
    void Update() override;
    // The player has steered: records it, fades the card out and deactivates it. Once only.
    void Dismiss();
    bool dismissed() const { return m_dismissed; }

private:
    void ShowControlsOf(bool gamepad);

    bool m_dismissed = false;
    bool m_showsGamepad = false;
};
