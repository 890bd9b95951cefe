// The result popup: what its first frame writes and counts, which buttons it offers, the x2 offer
// (after a video, once), the balance counter, replay and home, and one result per game.
#include <gtest/gtest.h>

#include <string>

#include "play/PopupTestKit.h"

namespace {

// Drives the result popup through a whole game's end: the tests write a finished game into the
// static MainModel, open the popup through GameController, run frames and then read its texts,
// buttons and counters. The fixture's fake ad network and its counters for restarts and home
// scenes stand in for what the popup sets off. MainModel must be filled before the popup's first
// frames, since the popup reads the game there. Tests that show several results call
// GameController::Init between them, because a second result for one game is dropped.
class ResultPopupTest : public PopupFixture {
protected:
    // A finished game whose coins the mode scene has paid: `paid` of them are in the balance.
    void FinishedGame(SceneType mode, int levelCoin, int rank, int balance) {
        MainModel::sceneType = mode;
        MainModel::levelResult.levelCoin = levelCoin;
        MainModel::levelResult.rank = rank;
        // The kill count is fixed, so a test that needs another one must write it after this call
        // and before the popup opens.
        MainModel::levelResult.killer = 4;
        MainModel::totalCoin = balance;
    }
    // Runs two frames so that the popup has written its texts and reported the game before a test
    // looks at it. The null check is an EXPECT because ASSERT needs a void function; after a
    // failure the null pointer is still returned.
    PopupResult* OpenResult() {
        GameController::OpenPopup(PopupType::LoseUI);
        Frames(2);
        PopupResult* popup = Popup<PopupResult>(PopupType::LoseUI);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
};

TEST_F(ResultPopupTest, TheFirstFrameWritesTheGameAndCountsIt) {
    // timePlaying holds the clock time at which the game began, not a length. Stepping 130 s first
    // leaves room for a start 125 s back, which the popup shows as 2 x 60 + 5, or 02:05.
    StepSeconds(130.0f);
    MainModel::levelResult.timePlaying = static_cast<float>(engine::Time::time - 125.0);
    FinishedGame(SceneType::Infinity, 120, 2, 1500);
    MainModel::countStartGamePlay = 7;
    // OpenResult is not used here because the payment has to fall between the request and the
    // first frame. The popup must read the balance in that frame, 1500 + 120 = 1620, and not at
    // the request.
    GameController::OpenPopup(PopupType::LoseUI);
    // The mode scene pays the coins right after asking for the popup, in the same call.
    MainModel::UpdateCoin(120);
    Frames(2);
    PopupResult* popup = Popup<PopupResult>(PopupType::LoseUI);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->reported());
    EXPECT_EQ(TextOf(popup->m_textScore), "0");
    EXPECT_EQ(TextOf(popup->m_textRank), "#2");
    EXPECT_EQ(TextOf(popup->m_textCoin), "120");
    EXPECT_EQ(TextOf(popup->m_textKill), "4");
    EXPECT_EQ(TextOf(popup->m_textTime), "02:05");
    EXPECT_EQ(TextOf(popup->m_textPlayerTotalCoin), "1,620");
    // The first balance is written in full at once; counting up is for later changes.
    EXPECT_EQ(popup->currentCoins(), 1620);
    EXPECT_EQ(TextOf(popup->titleText), "GAME OVER");
    EXPECT_EQ(MainModel::countStartGamePlay, 8);
    EXPECT_TRUE(MainModel::IsGameFinished());
    DrainEvents();
    EXPECT_EQ(analytics.Count("COMPLETE_INFINITY_MODE_TOP"), 1);
}

// The event needs both Infinity and a rank from 1 to 3. Rank 4 and rank 0 check the two outer
// edges, and rank 1 in Treasure checks the mode.
TEST_F(ResultPopupTest, TheTopThreeEventIsForInfinityOnly) {
    struct Case {
        SceneType mode;
        int rank;
        int events;
    };
    const Case cases[] = {{SceneType::Infinity, 1, 1},
                          {SceneType::Infinity, 3, 1},
                          {SceneType::Infinity, 4, 0},
                          {SceneType::Infinity, 0, 0},
                          {SceneType::Treasure, 1, 0}};
    for (const Case& c : cases) {
        // Starts a new game for this case; without it the finish of the previous case would still
        // stand and the popup would be dropped as a repeat.
        GameController::Init();
        FinishedGame(c.mode, 10, c.rank, 100);
        PopupResult* popup = OpenResult();
        DrainEvents();
        EXPECT_EQ(analytics.Count("COMPLETE_INFINITY_MODE_TOP"), c.events) << "rank " << c.rank;
        // The names pile up across cases, so they are emptied for the next count to start from
        // zero.
        analytics.names.clear();
        GameController::ClosePopup(PopupType::LoseUI);
        StepSeconds(0.3f);
        EXPECT_FALSE(IsOpen(PopupType::LoseUI));
        EXPECT_TRUE(popup->reported());
    }
}

// The x2 button needs coins to double, the decline button needs the x2 button and the flag, and
// home shows whenever decline does not. With 120 coins and the flag set, home is therefore hidden;
// with 0 coins the flag makes no difference.
TEST_F(ResultPopupTest, ButtonsFollowTheCoinsAndTheDeclineFlag) {
    struct Case {
        int levelCoin;
        bool noThanksFlag;
        bool reward, noThanks, home;
    };
    const Case cases[] = {
        {0, true, false, false, true},
        {0, false, false, false, true},
        {120, true, true, true, false},
        {120, false, true, false, true},
    };
    for (const Case& c : cases) {
        GameController::Init();
        FinishedGame(SceneType::Infinity, c.levelCoin, 5, 100);
        MainModel::isShowNoThankOnFinish = c.noThanksFlag;
        PopupResult* popup = OpenResult();
        EXPECT_EQ(Shown(popup->m_buttonReward), c.reward) << c.levelCoin << " " << c.noThanksFlag;
        EXPECT_EQ(Shown(popup->m_buttonNoThanks), c.noThanks) << c.levelCoin << " " << c.noThanksFlag;
        EXPECT_EQ(Shown(popup->m_buttonHome), c.home) << c.levelCoin << " " << c.noThanksFlag;
        EXPECT_TRUE(Shown(popup->buttonReplay));
        GameController::ClosePopup(PopupType::LoseUI);
        StepSeconds(0.3f);
    }
}

// The mode scene has already paid the plain 120, so doubling adds one more 120: 620 becomes 740
// while the coin text goes from 120 to 240. Paying the doubled amount would give 860.
TEST_F(ResultPopupTest, DoublingPaysOnlyAfterTheVideoAndOnce) {
    struct Case {
        SceneType mode;
        const char* event;
    };
    const Case cases[] = {{SceneType::Infinity, "WATCH_AD_X2_REWARD_INFINITY"},
                          {SceneType::Treasure, "WATCH_AD_X2_REWARD_TREASURE"}};
    MakeReadyAds();
    network.rewardedAvailable = true;
    for (const Case& c : cases) {
        GameController::Init();
        FinishedGame(c.mode, 120, 5, 620);  // 500 before the game, 120 paid by the mode scene
        PopupResult* popup = OpenResult();
        // The network's counter runs on through both modes, so the checks below compare with its
        // value at this point.
        const int shows = network.showRewardedCalls;
        Press(popup->m_buttonReward);
        EXPECT_EQ(network.showRewardedCalls, shows + 1);
        EXPECT_EQ(MainModel::totalCoin, 620);
        network.CloseRewarded();  // skipped: nothing paid, the offer stays
        EXPECT_EQ(MainModel::totalCoin, 620);
        EXPECT_TRUE(Shown(popup->m_buttonReward));

        Press(popup->m_buttonReward);
        network.Rewarded();
        EXPECT_EQ(MainModel::totalCoin, 620);  // paid when the video closes
        network.CloseRewarded();
        EXPECT_EQ(MainModel::totalCoin, 740);
        EXPECT_EQ(TextOf(popup->m_textCoin), "240");
        EXPECT_FALSE(Shown(popup->m_buttonReward));
        EXPECT_TRUE(popup->rewardTaken());

        // Called directly because the button is hidden by now; the popup itself has to refuse. The
        // count stays at two videos, the skipped one and the paid one.
        popup->GetRewardCoins(2);  // no second offer
        EXPECT_EQ(network.showRewardedCalls, shows + 2);
        EXPECT_EQ(MainModel::totalCoin, 740);

        StepSeconds(1.2f);
        EXPECT_EQ(TextOf(popup->m_textPlayerTotalCoin), "740");  // the balance counted up
        DrainEvents();
        // Two videos were started but one was paid, so the event follows the reward and not the
        // press.
        EXPECT_EQ(analytics.Count(c.event), 1);
        analytics.names.clear();
        GameController::ClosePopup(PopupType::LoseUI);
        StepSeconds(0.3f);
    }
}

TEST_F(ResultPopupTest, RatioOnePaysAtOnceWithoutAVideo) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    FinishedGame(SceneType::Infinity, 50, 5, 300);
    PopupResult* popup = OpenResult();
    // A ratio of 1 still uses up the offer and hides the button, although the balance does not
    // move.
    popup->GetRewardCoins(1);
    EXPECT_EQ(network.showRewardedCalls, 0);
    EXPECT_EQ(MainModel::totalCoin, 300);  // (1 - 1) x 50 more
    EXPECT_EQ(TextOf(popup->m_textCoin), "50");
    EXPECT_FALSE(Shown(popup->m_buttonReward));
    DrainEvents();
    EXPECT_EQ(analytics.Count("WATCH_AD_X2_REWARD_INFINITY"), 0);
}

TEST_F(ResultPopupTest, TheBalanceCountsToANewValueAndWritesAnEqualOneAtOnce) {
    FinishedGame(SceneType::Infinity, 0, 5, 100);
    PopupResult* popup = OpenResult();
    // MainController::UpdateCoin takes the new balance itself, whereas MainModel::UpdateCoin in
    // the first test takes the amount to add.
    MainController::UpdateCoin(100);
    EXPECT_EQ(TextOf(popup->m_textPlayerTotalCoin), "100");
    MainController::UpdateCoin(1100);
    // Halfway the number must lie strictly between the old and new balance; 1.1 s after the change
    // it must have arrived.
    StepSeconds(0.5f);
    EXPECT_GT(popup->currentCoins(), 100);
    EXPECT_LT(popup->currentCoins(), 1100);
    StepSeconds(0.6f);
    EXPECT_EQ(TextOf(popup->m_textPlayerTotalCoin), "1,100");
}

TEST_F(ResultPopupTest, ReplayGoesThroughItsInterstitialOnce) {
    MakeReadyAds();
    network.interstitialReady = true;
    RemoteConfig::intertitialTimes = 0;
    FinishedGame(SceneType::Infinity, 10, 5, 100);
    PopupResult* popup = OpenResult();
    Press(popup->buttonReplay);
    // The first press is still waiting for its ad, so this one must neither ask for another nor
    // restart the game. The restart comes when the ad closes.
    Press(popup->buttonReplay);
    ASSERT_EQ(network.interstitialPlacements.size(), 1u);
    EXPECT_EQ(network.interstitialPlacements[0], "replay");
    EXPECT_EQ(restarts, 0);
    network.CloseInterstitial();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(mainScenes, 0);
}

// Both ways out reach the home scene once, but only the decline button clears the flag. Ads are
// not made ready here, so the scene changes with no ad to close.
TEST_F(ResultPopupTest, HomeAndNoThanksGoThroughTheBackInterstitial) {
    struct Case {
        bool noThanks;
        bool flagAfter;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        GameController::Init();
        mainScenes = 0;
        // Set again for both passes. The second pass leaves it false, and the check after the loop
        // depends on that.
        MainModel::isShowNoThankOnFinish = true;
        FinishedGame(SceneType::Infinity, 10, 5, 100);
        PopupResult* popup = OpenResult();
        if (c.noThanks) {
            Press(popup->m_buttonNoThanks);
        } else {
            popup->CloseOnclick();
        }
        popup->CloseOnclick();  // a second tap does nothing more
        EXPECT_EQ(mainScenes, 1);
        EXPECT_EQ(MainModel::isShowNoThankOnFinish, c.flagAfter);
        GameController::ClosePopup(PopupType::LoseUI);
        StepSeconds(0.3f);
    }
    // Declined once: the next result offers home beside the x2 offer.
    GameController::Init();
    FinishedGame(SceneType::Infinity, 10, 5, 100);
    PopupResult* popup = OpenResult();
    EXPECT_TRUE(Shown(popup->m_buttonHome));
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
}

// The first request counts the game, from 0 to 1. The second waits until the first popup has
// closed, then finds the game already reported, marks itself dropped and closes without raising
// the count.
TEST_F(ResultPopupTest, ASecondResultForTheSameGameClosesUnseenAndCountsNothing) {
    FinishedGame(SceneType::Infinity, 10, 5, 100);
    MainModel::countStartGamePlay = 0;
    GameController::OpenPopup(PopupType::LoseUI);
    GameController::OpenPopup(PopupType::LoseUI);  // a second finish asked for it again
    Frames(2);
    EXPECT_EQ(MainModel::countStartGamePlay, 1);
    GameController::ClosePopup(PopupType::LoseUI);
    StepSeconds(0.3f);
    PopupResult* popup = Popup<PopupResult>(PopupType::LoseUI);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isDropped());
    StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen(PopupType::LoseUI));
    EXPECT_EQ(MainModel::countStartGamePlay, 1);
}

TEST_F(ResultPopupTest, ThePiggyBankTakesFiveCoinsAndShowsPlusFive) {
    FinishedGame(SceneType::Infinity, 300, 5, 100);
    PopupResult* popup = OpenResult();
    PiggyBank* piggy = popup->m_piggyBank.get();
    ASSERT_NE(piggy, nullptr);
    engine::Ref<engine::Text> plus = piggy->m_textCountCoin;
    EXPECT_FALSE(plus->gameObject()->activeSelf());
    // At 0.6 s coins are in flight but the label must still be hidden; it appears once the last
    // one has left.
    StepSeconds(0.6f);
    EXPECT_GE(piggy->flyingCoins(), 2);
    EXPECT_FALSE(plus->gameObject()->activeSelf());
    StepSeconds(0.7f);  // the last coin left 0.2 s ago
    EXPECT_TRUE(plus->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(plus), "+5");
    // The label fades through its alpha, so the check reads the colour and not whether the object
    // is active.
    StepSeconds(2.0f);
    EXPECT_EQ(piggy->flyingCoins(), 0);
    EXPECT_LT(plus->color.a, 0.05f);
}

// Kill progress is replaced by each game: 12, then 3, then 7, not a sum of 22. The top-three mark
// goes to 1 with rank 2 and stays there when rank 5 follows.
TEST_F(ResultPopupTest, EachGameReportsItsKillsAndATopThreeFinishToTheQuests) {
    struct Case {
        int rank, kills;
        int top, killProgress;
    };
    // The kills are the latest game's; a top-three finish stays for the day.
    const Case cases[] = {{4, 12, 0, 12}, {2, 3, 1, 3}, {5, 7, 1, 7}};
    // Cleared once, outside the loop, because the cases build on each other's quest progress.
    MainModel::ClearDailyQuest();
    for (const Case& c : cases) {
        GameController::Init();
        FinishedGame(SceneType::Infinity, 10, c.rank, 100);
        MainModel::levelResult.killer = c.kills;
        OpenResult();
        EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Top), c.top) << "rank " << c.rank;
        EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Kill20Snake), c.killProgress) << "rank " << c.rank;
        GameController::ClosePopup(PopupType::LoseUI);
        StepSeconds(0.3f);
    }
}

}  // namespace
