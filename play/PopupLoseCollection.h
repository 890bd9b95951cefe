#pragma once
// The end of a Collection game the player lost (PopupType LoseCollection): only the letters the
// player holds light, and the board shows the score too. The x2 video pays the game's coins once more
// (once, saved; ratio 1 pays nothing extra at once); replay costs a rewarded video and then starts a
// new Collection game (no video: nothing but the notice); "no thanks" goes through the "lose"
// interstitial to the main scene. A reward that arrives once the popup is closing pays nothing.
#include <cstdint>
#include <map>

#include "play/CollectionEndPopup.h"

class PopupLoseCollection : public CollectionEndPopup {
public:
    engine::Ref<engine::Button> m_buttonReward;  // the x2 offer (ratio 2)
    engine::Ref<engine::Button> buttonReplay;
    // The player's letters (index -> times collected) when the popup was built.
    std::map<int32_t, int32_t> m_dictCollection;

    static PopupLoseCollection* Build(engine::GameObject& root);

    // Ratio 1 at once, any other after a rewarded video: hides the offer, writes ratio x levelCoin,
    // pays (ratio - 1) x levelCoin and saves; after a video sends WatchAdX2RewardABC. Once; a ratio
    // below 1 is refused (logged).
    void GetRewardCoins(int ratio);
    // Click, rewarded video; on its reward GameController::Restart. Once per reward.
    void ReplayOnclick();
    // Click, "lose" interstitial, main scene. Once.
    void NoThanksOnclick();

    bool rewardTaken() const { return m_rewardTaken; }

protected:
    void OnShown() override;
    void OnFirstFrame() override;
    bool LightsCell(size_t index) const override;

private:
    void PayReward(int ratio, bool afterVideo);
    bool m_rewardTaken = false;
    bool m_askedReward = false;
    bool m_askedReplay = false;
};
