#pragma once
// The piggy bank of the main screen (PopupType PiggyBank, template "PopupPiggyBank"). It shows how
// full the bank is (a bar of piggyBank / 100 and "{amount}/100") and, once it holds at least 100
// coins (GameConstant::MIN_EARNED_PIGGY_BANK), lets the player break it for the whole content:
//
//   below 100    only the close button (its entrance clip plays)
//   100 or more  no close button; CLAIM x2 by rewarded video at once, and the plain claim (ratio 1)
//                3 s later
//
// It redraws on every piggy-bank change (MainController::onUpdatePiggyBankUiEvent) while it exists.
// A claim pays ratio x the amount shown (MainController::BonusCoin), removes that amount from the
// bank (what came in meanwhile stays), and closes the popup; ratio 1 at once, any other ratio only
// from the video's reward (no video: the toast, nothing paid, the popup stays). A tap beside the
// panel closes it like the close button.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupPiggyBank : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1100.0f, 760.0f};
    static constexpr float NO_THANKS_DELAY_SECONDS = 3.0f;  // the plain claim shows this long after
    static constexpr int VIDEO_RATIO = 2;                   // what the video button pays

    engine::Ref<engine::Slider> m_sliderProcess;
    engine::Ref<engine::Text> m_textProcess;
    engine::Ref<engine::Button> m_buttonReward;    // CLAIM x2, by video
    engine::Ref<engine::Button> m_buttonNoThanks;  // the plain claim (ratio 1), shown late
    engine::Ref<engine::Button> m_buttonClose;
    engine::Ref<engine::Text> messageText;

    // Registers the template PopupManager::TemplateName(PopupType::PiggyBank), replacing one of that name.
    static void RegisterTemplate();
    // Builds the popup into a template's root.
    static PopupPiggyBank* Build(engine::GameObject& root);

    // MainController::onUpdatePiggyBankUiEvent: redraws from MainModel::piggyBank.
    void OnUpdatePiggyBank();
    // The claim buttons: ratio 1 pays at once, any other ratio after a rewarded video. Once per showing.
    void GetPiggyBankOnclick(int ratio);

    int32_t currentPiggyBank() const { return m_currentPiggyBank; }
    // A close (or a claim's close) is under way.
    bool opened() const { return m_opened; }

    void Awake() override;
    void OnEnable() override;

protected:
    void OnCloseClicked() override;

private:
    void Claim(int ratio);
    // Where a claim counts for the daily quests.
    static void CountClaimForQuests();

    bool m_opened = false;
    bool m_claimed = false;
    int32_t m_currentPiggyBank = 0;
    engine::RoutineHandle m_noThanksRoutine;
};
