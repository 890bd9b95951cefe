#pragma once
// The super star of the in-game HUD: a star that crosses the screen from time to time; tapping it
// asks the player's snake (GameController::ClickSuperStart) to watch a rewarded video for a short
// burst that pulls in food from a wide area.
//
// On its first frame it mirrors its path for a right-handed player (the star crosses on the side away
// from the joystick), spins the star without end and starts the crossing cycle, a routine on the game
// clock (it stands still while MainModel::isStop is set):
//
//   waiting    the holder at the start point, the tappable star hidden, for GetTimeFly() seconds
//   crossing   the star (and its trail) shown, the holder moving to the end point over 8 s
//
// A tap hides the star for the rest of its crossing. The waits come from the catalog's ShowSuperStar
// ranges, drawn from a generator of the star's own (seeded from the game's), so the star never
// shifts the game's random stream.
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "profile/GameEnums.h"

class SuperStart : public engine::Component {
public:
    static constexpr float CROSS_SECONDS = 8.0f;  // from the start point to the end point
    static constexpr float SPIN_SECONDS = 3.5f;   // one full turn of the star
    // Without an OtherTimes record the later waits have no range: this wait, logged.
    static constexpr float DEFAULT_WAIT_SECONDS = 150.0f;

    // ---- authored ----
    engine::Ref<engine::RectTransform> m_superStarHolder;  // carries the star across
    engine::Ref<engine::RectTransform> m_starIcon;         // spins
    engine::Ref<engine::RectTransform> m_startPoint;
    engine::Ref<engine::RectTransform> m_endPoint;
    engine::Ref<engine::GameObject> m_starPartical;  // the trail
    engine::Ref<engine::Button> m_adsButton;         // the tappable star
    // How many crossings have been timed so far.
    ShowSuperStarState m_showState = ShowSuperStarState::First;
    engine::Subscriptions subscriptions;

    // The star's HUD block under `parent` (the HUD's safe area): the path, the holder, the star button
    // with its trail, glow and spinning icon, its tap bound to SuperStartOnClick.
    static SuperStart* Build(engine::Transform* parent);

    // The star's button: hides the star, then GameController::ClickSuperStart.
    void SuperStartOnClick();
    // Seconds to wait before the next crossing: the First to Four ranges for the first four crossings
    // (a state without a record is skipped), the OtherTimes range for every later one.
    float GetTimeFly();

    // The holder is on its way and the star can be tapped.
    bool tappable() const;
    // Crossings begun so far (diagnostics, tests).
    int crossings() const { return m_crossings; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine ICrossing();
    float RandomIn(float from, float to);

    std::mt19937 m_random;
    int m_crossings = 0;
};
