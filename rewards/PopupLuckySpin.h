#pragma once
// The lucky-spin wheel (PopupType LuckySpin): eight coin segments from the catalog's LuckySpinData.
//
// One free spin while MainModel::spinQuantity > 0; starting it starts the hour of cooldown
// (timeLuckySpin). With none left the clock shows the time to the next free spin and, when it runs
// out while the popup is up (or had run out before it was shown), adds one spin. Without a free spin
// the player may spin after a rewarded video; that leaves the cooldown alone.
//
// A spin draws a segment by the chances (a uniform integer 0..99 against the running totals), turns
// the wheel 2 s (in-out quintic) back past its start and on to the drawn segment, then reads the
// winner from the segment whose hit box lies under the pointer's, takes one spin off the count and
// shows the result: collect it as it is, or twice by video. A result is paid once: collecting, the
// doubling video, or a new showing of the popup ends it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"
#include "rewards/ItemLuckkySpin.h"

// One segment's place in the draw: the running total of the chances up to and including it.
struct SpinData {
    float valueGet = 0.0f;
    int32_t indexSpin = 0;
};

class PopupLuckySpin : public PopupBase {
public:
    static constexpr int32_t kSegments = 8;
    static constexpr float kSegmentDegrees = 45.0f;
    static constexpr float kSpinSeconds = 2.0f;
    static constexpr const char* ANIMATION_SPIN = "LuckySpin_Spin";
    static constexpr const char* ANIMATION_COMPLETE = "LuckySpin_Complete";
    static constexpr const char* ANIMATION_CLOSE = "LuckySpin_Close";

    engine::Ref<engine::RectTransform> m_spin;  // the wheel that turns
    engine::Ref<engine::Button> m_buttonSpin;
    engine::Ref<engine::Button> m_buttonSpinAds;
    engine::Ref<engine::RectTransform> m_arrow;  // the pointer's hit box
    engine::Ref<engine::GameObject> m_result;
    engine::Ref<engine::Text> m_textResult;  // twice the amount, on the doubling button
    engine::Ref<engine::Text> m_textWon;     // the amount won
    engine::Ref<engine::Button> m_buttonX2Reward;
    engine::Ref<engine::Button> m_buttonGot;
    engine::Ref<engine::GameObject> m_effectHitReward;
    engine::Ref<engine::GameObject> m_buttonBack;
    engine::Ref<engine::GameObject> m_boardClock;
    engine::Ref<engine::Text> m_textTimeClock;
    engine::Ref<engine::RectTransform> m_content;  // segments are built under it
    engine::Ref<engine::Animation> m_animation;    // the popup's own clips

    // The draw of a spin, 0..99; empty: uniform from engine::Random (tests pin it).
    static inline std::function<int32_t()> draw;

    // Builds the popup into a template's root.
    static PopupLuckySpin* Build(engine::GameObject& root);
    // The template "PopupLuckySpin".
    static void RegisterTemplate();

    // The running totals of the wheel's chances, in wheel order.
    static std::vector<SpinData> MakeSpinData(const std::vector<LuckySpinData::Info>& infos);
    // The segment a draw r (0..99) lands on: the first whose running total is above r; -1 if none.
    static int32_t IndexOfDraw(const std::vector<SpinData>& spinData, int32_t r);
    // Seconds as "HH:MM:SS" (never below zero).
    static std::string ClockText(double seconds);

    // Buttons.
    void SpinOnclick();      // the free spin
    void SpinAdsOnclick();   // the spin after a video
    void GotOnclick();       // collect as it is
    void X2RewardOnclick();  // twice, after a video

    // Hub handlers: the spin count changed; a spin was granted.
    void OnUpdateSpin();
    void OnSpin();

    bool spinning() const { return m_spinning; }
    bool resultPending() const { return m_resultPending; }
    int32_t lastIndex() const { return m_currentSpinIndexResult; }
    int32_t reward() const { return m_reward; }
    // The wheel's turn so far, in degrees (not wrapped).
    float wheelDegrees() const { return m_wheelDegrees; }
    const std::vector<engine::Ref<ItemLuckkySpin>>& segments() const { return m_segments; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnCloseClicked() override;

private:
    void BuildWheel();
    void Spin();
    void SpinComplete();
    void ShowResult(int32_t amount);
    void Pay(int32_t ratio);
    void RestartClock();
    engine::Routine ClockRoutine();
    void SetWheelDegrees(float degrees);
    // The video asked for is still showing or waiting to pay (a skipped one is not).
    bool VideoPending() const;
    // Where the daily quests count a finished spin.
    static void CountSpinForQuests();

    std::vector<engine::Ref<ItemLuckkySpin>> m_segments;
    std::vector<SpinData> m_itemSpinData;
    int32_t m_missPartSpinIndexResult = 0;
    int32_t m_currentSpinIndexResult = 0;
    bool m_built = false;
    bool m_spinning = false;
    bool m_buttonSpinActive = true;
    bool m_resultPending = false;
    bool m_videoPending = false;
    int32_t m_reward = 0;
    int32_t m_values = 0;
    float m_wheelDegrees = 0.0f;
    engine::TweenHandle m_wheelTween;
    engine::RoutineHandle m_timeLuckySpin;
};
