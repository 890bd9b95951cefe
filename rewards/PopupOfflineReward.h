#pragma once
// The offline reward (PopupType OfflineReward): COINS_PER_MINUTE_OFFLINE coins for each whole minute
// from timeStartOffline (the player last left a screen) to timeStartOnline (this visit began), at
// most MAX_TIME_PROGRESS_OFFLINE_REWARD minutes. Taken twice over with a rewarded video or as it is
// (the claim button, shown after 3 seconds, the close button or a tap beside the panel).
//
// The reward is paid once: the first payment of a showing ends it, and it moves timeStartOffline up
// to timeStartOnline, saved at once, so the same absence never pays again (a new showing, a new main
// screen or a restart find nothing left). HasOfflineReward tells the main screen whether there is a
// minute's reward to show.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupOfflineReward : public PopupBase {
public:
    static constexpr int32_t VIDEO_RATIO = 2;
    static constexpr float NO_THANKS_DELAY_SECONDS = 3.0f;

    engine::Ref<engine::Slider> m_sliderProcess;  // 0..1
    engine::Ref<engine::Text> m_textProcess;      // "reward/max"
    engine::Ref<engine::Text> m_textAway;         // how long the player was away
    engine::Ref<engine::Text> m_textReward;       // the coins
    engine::Ref<engine::Text> m_textVideoReward;  // the coins by video, on its button
    engine::Ref<engine::Button> m_buttonVideo;
    engine::Ref<engine::Button> m_buttonNoThanks;

    // Builds the popup into a template's root.
    static PopupOfflineReward* Build(engine::GameObject& root);
    // The template "PopupOfflineReward".
    static void RegisterTemplate();

    // Whole minutes (truncated) from timeStartOffline to timeStartOnline, 0 to the cap; unreadable
    // stamps or a clock set back count 0 (logged).
    static int32_t OfflineMinutes();
    // The coins those minutes pay.
    static int32_t OfflineReward();
    // At least one minute away: the main screen shows the popup.
    static bool HasOfflineReward();
    // The most the popup can pay (the slider's end).
    static int32_t MaxOfflineReward();

    // Reward buttons: ratio 1 pays at once, another ratio after a rewarded video.
    void GetOfflineRewardOnClick(int32_t ratio);

    int32_t timeDiff() const { return m_timeDiff; }
    int32_t currentOfflineReward() const { return m_currentOfflineReward; }
    // A payment (or the close that pays) has happened in this showing.
    bool opened() const { return m_opened; }

    void OnEnable() override;

protected:
    // Closing pays the single reward, once.
    void OnCloseClicked() override;

private:
    // Pays reward x ratio and closes, once per showing; false when already paid.
    bool Pay(int32_t ratio);

    bool m_opened = false;
    bool m_videoPending = false;
    int32_t m_timeDiff = 0;
    int32_t m_currentOfflineReward = 0;
    engine::RoutineHandle m_noThanks;
};
