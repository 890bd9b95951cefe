#pragma once
// The end of a Collection game the player won (PopupType WinCollection): the whole word lights, the
// word's rewards show and are paid as soon as it opens (and saved), the next arrival on the main
// screen is taken from them (the last reward that names one wins), and CompleteModeAlphabet is sent.
// The x2 video pays them twice more (once) and goes to the main screen without the next arrival;
// claim saves, sets the next arrival and goes through the "win" interstitial; "no thanks" goes
// through it too. A reward that arrives once the popup is closing pays nothing.
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "play/CollectionEndPopup.h"
#include "profile/AssetRecords.h"
#include "profile/GameEnums.h"

class PopupWinCollection : public CollectionEndPopup {
public:
    static constexpr float ROW_SCALE = 0.5f;  // the letter row shrinks to make room
    static constexpr float ROW_SHRINK_SECONDS = 0.2f;
    static constexpr float ROW_HEIGHT = 50.0f;  // below the content's top edge, where the shrunk row goes
    static constexpr float ROW_MOVE_SECONDS = 0.25f;
    static constexpr float REWARD_DELAY_SECONDS = 0.2f;
    static constexpr float REWARD_GROW_SECONDS = 0.25f;
    static constexpr float AFTER_REWARDS_SECONDS = 0.25f;

    // Parent of the reward icons "icon-color", "icon-face", "icon-coins", "icon-spin", "icon-revive",
    // "icon-size", each with a "text-quantity" text.
    engine::Ref<engine::RectTransform> m_rewards;
    std::vector<engine::Ref<engine::GameObject>> m_objectReward;
    std::vector<RewardCollection> m_config;
    std::pair<bool, GoToType> m_goToMain{false, GoToType::Unknown};
    engine::Ref<engine::Button> buttonClaim;
    engine::Ref<engine::Button> buttonX2;

    static PopupWinCollection* Build(engine::GameObject& root);

    // Pays every reward's quantity x ratio (a ratio below 1 pays nothing, logged).
    void ClaimReward(int ratio);
    // Click, save, GameController::GoToMain with m_goToMain, "win" interstitial, main scene. Once.
    void GoToOnclick();
    // Click, rewarded video; on its reward ClaimReward(2), WatchAdX2RewardABC, main scene. Once.
    void X2RewardOnclick();
    // Click, "win" interstitial, main scene. Once.
    void NoThanksOnclick();

    // Times the rewards were paid (1 on opening, 2 after the video).
    int claims() const { return m_claims; }

protected:
    void OnShown() override;
    void OnFirstFrame() override;
    bool LightsCell(size_t index) const override;
    float StageExtras() override;

private:
    void BuildRewards();
    int m_claims = 0;
};
