#pragma once
// The skin-unlock bar of the main screen (PopupType UnlockSkinProgress), opened after a game with the
// skin to offer (MainController::onProgressUnlockThisSkinEvent). A game that ended in the top 5
// (MainModel::currentRankWhenLose 1..5) grows the stored bar by 20, up to 100; at 100 the skin is
// given for free (claim, or the close button / a tap beside the panel). Before that the skin can be
// taken at once for a rewarded video (no video: the toast and nothing given). Giving the skin wears
// it and puts the bar back to 0.
//
// The offer may arrive before the popup is first shown (the popup is built hidden, the hub event
// follows the open request at once): it is kept and handled when the popup shows.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menu/MiniSkinUi.h"
#include "menu/PopupBase.h"

class PopupUnlockSkinProgress : public PopupBase {
public:
    enum class UnlockState { Lose = 0, Win = 1, Reward = 2 };

    static constexpr glm::vec2 kSize{1100.0f, 800.0f};
    static constexpr int32_t VIDEO_RATIO = 2;  // what the take-now button passes
    static constexpr const char* TEXT_REWARD = "Congratulations! Let's get the reward";
    static constexpr const char* TEXT_WIN = "Great!!! Keep going to get the reward";
    static constexpr const char* TEXT_LOSE = "Be in the top 5 to increase this progress";

    engine::Ref<engine::Slider> m_sliderProcess;
    engine::Ref<engine::Text> m_textProcess;
    engine::Ref<engine::Button> m_buttonReward;  // claim, when full
    engine::Ref<engine::Button> m_buttonGetNow;  // take now, for a video
    engine::Ref<engine::Button> m_buttonClose;
    engine::Ref<MiniSkinUi> m_snakeSkinUI;
    engine::Ref<engine::Text> m_textResult;
    engine::Color m_loseColor = engine::Color::Hex(0xFF7A7A);
    engine::Color m_winColor = engine::Color::Hex(0x7CFF8A);

    // Registers the template PopupManager::TemplateName(UnlockSkinProgress), replacing one of that name.
    static void RegisterTemplate();
    // Builds the popup into a template's root.
    static PopupUnlockSkinProgress* Build(engine::GameObject& root);

    // The offer of `skin`: the bar grows after a top-5 game, then the texts and buttons follow it.
    void OnProgressUnlockThisSkinEvent(int32_t skin);
    // 1: the free claim; any other ratio asks for a rewarded video first.
    void GetUnlockSkinOnClick(int32_t ratio);

    UnlockState state() const { return m_state; }
    int32_t currentIndexSkin() const { return m_currentIndexSkin; }
    int32_t currentProgUnlSkin() const { return m_currentProgUnlSkin; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // At 100 the skin is given on the way out; the close goes through once.
    void OnCloseClicked() override;

private:
    void OnSkinOffered(int32_t skin);
    void GiveSkin();
    void ShowResult(UnlockState state);
    engine::Routine DrawPreviewLater(int32_t skin);

    engine::Sequence m_colorTween;
    bool m_opened = false;
    int32_t m_currentProgUnlSkin = 0;
    int32_t m_currentIndexSkin = 0;
    int32_t m_pendingSkin = -1;
    bool m_given = false;
    UnlockState m_state = UnlockState::Lose;
};
