#pragma once
// The result of an Infinity or Treasure game (PopupType LoseUI).
//
// On its first frame after showing (the mode scene has paid the game's coins by then) it writes the
// game (score, rank, coins, kills, time) and the player's balance, picks its buttons (no coins: home
// only; coins: the x2 video offer, beside it "no thanks" while isShowNoThankOnFinish holds, else
// home), drops 5 coins into the piggy bank, reports the top-3 finish of an Infinity game, and counts
// the game (countStartGamePlay). The balance follows MainController::updateCoinEvent, counting to a
// new value over 1 s.
//
// The x2 offer pays (ratio - 1) x the game's coins once, and only from the video's reward (ratio 1
// pays at once). Replay and home go through their interstitial ("replay", "back") first; each acts
// once. A result shown a second time for the same game closes itself unseen, so a game is counted
// once whatever asked for its result.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"
#include "play/PiggyBank.h"

class PopupResult : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1400.0f, 860.0f};
    static constexpr int PIGGY_COINS = 5;             // the coin-drop always shows 5
    static constexpr float kCoinCountSeconds = 1.0f;  // the balance counts to a new value this long

    // The coin-drop animation.
    engine::Ref<PiggyBank> m_piggyBank;
    engine::Ref<engine::Text> m_textRank;
    engine::Ref<engine::Text> m_textScore;
    engine::Ref<engine::Text> m_textKill;
    engine::Ref<engine::Text> m_textCoin;
    engine::Ref<engine::Text> m_textTime;
    engine::Ref<engine::Button> m_buttonReward;
    engine::Ref<engine::Button> m_buttonHome;
    engine::Ref<engine::Button> m_buttonNoThanks;
    engine::Ref<engine::Button> buttonReplay;
    engine::Ref<engine::Text> m_textPlayerTotalCoin;
    engine::Ref<engine::Text> titleText;

    // Builds the popup into a template's root.
    static PopupResult* Build(engine::GameObject& root);

    // The doubling offer (its button passes 2). Ratio 1 pays at once; any other ratio after a
    // rewarded video, then sends the mode's x2 event. Pays once; the button hides. A ratio below 1
    // is refused (logged).
    void GetRewardCoins(int ratio);
    // Click, "replay" interstitial, then GameController::Restart. Once.
    void ReplayOnclick();
    // CloseOnclick (PopupBase: the click, then OnCloseClicked) is home without touching the decline
    // flag. This one is home, and later results offer home instead of "no thanks" (isShowNoThankOnFinish =
    // false).
    void CloseOnclickByNoThank();

    int32_t currentCoins() const { return m_currentCoins; }
    bool rewardTaken() const { return m_rewardTaken; }
    // The first-frame steps have run for this showing.
    bool reported() const { return m_reported; }
    bool isDropped() const { return m_dropped; }

    void Awake() override;
    void OnEnable() override;

protected:
    // Home: the "back" interstitial, then the main scene. Once.
    void OnCloseClicked() override;

private:
    void WriteTexts();
    void ChooseButtons();
    void PayReward(int ratio, bool afterVideo);
    void GoHome(bool noThanks);
    void OnUpdateCoin(int32_t coin);
    void WriteBalance();
    void OnNewGame();
    engine::Routine FirstFrame();
    engine::Routine CloseNextFrame();

    engine::TweenHandle m_coinTween;
    int32_t m_currentCoins = 0;
    bool m_shownThisGame = false;
    bool m_reported = false;
    bool m_rewardTaken = false;
    bool m_leaving = false;
    bool m_dropped = false;
};
