#pragma once
// The idle chest: a widget on the main screen and on the in-game HUD that pays for time spent with it
// on screen. Each UTC day walks the catalog's time line (IdleChestData): a step counts its target
// minutes, becomes ready, and pays its reward (coins, a random booster item, or both) when the chest
// is tapped; after the last step the chest is done until the next day's reset
// (MainController::OnUpdateTimeStartCountingIdleChest, run by the screens before they show it).
//
// The clock is a routine of 1-second waits of scaled time, so it runs only while the widget is active
// (a hidden widget, a closed app and a paused game count nothing). The seconds counted so far are
// written to MainModel::onlineTimeIdleChest when the widget is hidden or destroyed, and the next
// widget resumes from them. The step shows 00:00 for one second before it turns ready.
//
// State lives in the profile: idleChestRewardProgress (step index, also the steps paid today),
// onlineTimeIdleChest, isIdleChestComplete (the step is ready; it stays set after the last step, so
// a done chest never counts again that day) and timeStartCountingIdleChest. Every payment is saved at
// once, so a step is never paid twice, whatever the screens or the app do afterwards.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/GameEnums.h"

class IdleChest : public engine::Component {
public:
    static constexpr float kSize = 150.0f;  // the widget's square, in canvas units
    static constexpr const char* ANIMATION_READY = "IdleChest_Ready";
    static constexpr const char* ANIMATION_OPEN = "IdleChest_Open";

    engine::Ref<engine::Text> m_textTimeClock;
    engine::Ref<engine::GameObject> m_clock;      // the clock's plate, shown with its text
    engine::Ref<engine::GameObject> m_checkMask;  // done for today
    engine::Ref<engine::GameObject> m_notify;     // the ready badge
    engine::Ref<engine::Button> m_chestButton;
    engine::Ref<engine::Image> m_chestImage;
    engine::Ref<engine::Animation> m_animation;  // the chest's own clips

    // The random booster's draw, 0..3 (0 is drawn again); empty: engine::Random (tests pin it).
    static inline std::function<int32_t()> drawBooster;

    // A widget of kSize centred in `parent` (move its RectTransform to place it).
    static IdleChest* Build(engine::Transform& parent);

    // Seconds as "MM:SS", minutes modulo 60 ("29:59" for 89:59); negative counts show 00:00.
    static std::string ClockText(int32_t seconds);
    // Magnet, SpeedUp or Zoom, one third each.
    static RewardType RandomBooster();

    // The chest tapped: pays the ready step, then counts the next one or is done for today.
    void IdleChestOnclick();
    // Refresh of the look from the profile.
    void OnUpdate();
    // Counting look (true): clock shown, chest not tappable, no badge; ready look (false): the reverse.
    void UpdateUIOnProgress(bool counting);
    // Clears today's progress (ResetIdleChestInfo); for testing by hand, nothing in the game calls it.
    void ResetIdleChestData();

    // Seconds left on the running step (below 0 once it turned ready) and its target, in seconds.
    int32_t timeCounter() const { return m_timeCounter; }
    int32_t targetSeconds() const { return m_targetMinutes; }
    bool counting() const { return m_timeLine.running(); }
    // The current step is ready to be paid.
    static bool IsReady();
    // Every step of today's time line is paid.
    static bool IsDone();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine TimeClock();
    void RestartClock();
    void ShowDone();
    // onlineTimeIdleChest = the seconds this widget's clock counted for the current step.
    void StoreCountedTime();
    static void PayReward(IdleChestRewardType type);
    static void PayBooster(RewardType booster);

    engine::RoutineHandle m_timeLine;
    int32_t m_timeCounter = 0;
    int32_t m_targetMinutes = 0;  // the current step's target, in seconds
    bool m_clockRan = false;      // the clock read the profile: what it counted is ours to store
    engine::Subscriptions m_subscriptions;
};
