// The revival offer: its values, the ticket and video buttons, the 5-second countdown, refusal and
// time-out (each finishing the game once), and a finish from elsewhere while it is up.
#include <gtest/gtest.h>

#include <string>

#include "play/PopupTestKit.h"

namespace {

// Plays the revival offer from its opening to one of its ends: a revival by ticket or video, a
// refusal, a time-out or a finish from outside. Buttons are pressed on the popup, videos are paid
// or skipped through the fake network, and the fixture's revivals and finishes counters show the
// outcome. The rule running through the tests is that one game finishes at most once, whichever
// end comes first. Many of them therefore step past the 5-second count afterwards, to prove that a
// stopped countdown stays stopped.
class RevivalPopupTest : public PopupFixture {
protected:
    // Runs a single frame, and the countdown test counts on that: its timer has already lost one
    // step when the checks begin.
    PopupRevival* OpenRevival() {
        GameController::OpenPopup(PopupType::Revival);
        Frame();
        PopupRevival* popup = Popup<PopupRevival>(PopupType::Revival);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
};

TEST_F(RevivalPopupTest, ShowsTheLifeThatJustEnded) {
    MainModel::levelResult.rank = 3;
    MainModel::levelResult.levelCoin = 1234;
    MainModel::levelResult.killer = 7;
    // The start time is set 75 s before the present clock, which the popup shows as 01:15; the 80
    // s step makes room for it.
    StepSeconds(80.0f);
    MainModel::levelResult.timePlaying = static_cast<float>(engine::Time::time - 75.0);
    PopupRevival* popup = OpenRevival();
    EXPECT_EQ(TextOf(popup->m_textRank), "#3");
    EXPECT_EQ(TextOf(popup->m_textSize), "0");  // no player snake in this scene
    EXPECT_EQ(TextOf(popup->m_textCoin), "1,234");
    EXPECT_EQ(TextOf(popup->m_textKill), "7");
    EXPECT_EQ(TextOf(popup->m_textTimeLife), "01:15");
}

// The ticket is spent and the player revived within the press itself, with no video in between.
// The last ticket also decides the next offer, which swaps the ticket button for the video one.
TEST_F(RevivalPopupTest, ATicketRevivesAtOnceAndTheNextOfferAsksForAVideo) {
    MainModel::reviveTickerQuantity = 1;
    PopupRevival* popup = OpenRevival();
    EXPECT_TRUE(Shown(popup->m_buttonRevivalTicker));
    EXPECT_FALSE(Shown(popup->m_buttonRevivalAd));
    EXPECT_EQ(TextOf(popup->ticketCount), "x1");

    Press(popup->m_buttonRevivalTicker);
    EXPECT_EQ(MainModel::reviveTickerQuantity, 0);
    EXPECT_EQ(revivals, 1);
    EXPECT_FALSE(popup->isCounting());
    StepSeconds(0.4f);
    EXPECT_FALSE(IsOpen(PopupType::Revival));
    // Longer than the full count, so a countdown left running would have finished the game by now.
    StepSeconds(6.0f);
    EXPECT_EQ(finishes, 0);

    // The snake dies again: no ticket left, so the video button shows.
    GameController::OpenPopup(PopupType::Revival);
    Frame();
    EXPECT_TRUE(IsOpen(PopupType::Revival));
    EXPECT_FALSE(Shown(popup->m_buttonRevivalTicker));
    EXPECT_TRUE(Shown(popup->m_buttonRevivalAd));
    EXPECT_TRUE(popup->isCounting());
}

TEST_F(RevivalPopupTest, TheTicketPathDoesNothingWithoutATicket) {
    MainModel::reviveTickerQuantity = 0;
    PopupRevival* popup = OpenRevival();
    // Called directly, since the ticket button is not on offer without a ticket. The quantity must
    // not drop to -1, and the count must keep running so that the offer can still time out.
    popup->RevivalOnclick(true);
    EXPECT_EQ(MainModel::reviveTickerQuantity, 0);
    EXPECT_EQ(revivals, 0);
    EXPECT_TRUE(popup->isCounting());
}

// Pressing stops the count, the reward alone changes nothing, and closing the rewarded video
// revives. The analytics event belongs to that last step.
TEST_F(RevivalPopupTest, AVideoRevivesOnlyFromItsReward) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupRevival* popup = OpenRevival();
    Press(popup->m_buttonRevivalAd);
    EXPECT_EQ(network.showRewardedCalls, 1);
    EXPECT_FALSE(popup->isCounting());
    StepSeconds(7.0f);  // the count stays stopped: nothing finishes while the video plays
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(revivals, 0);
    network.Rewarded();
    EXPECT_EQ(revivals, 0);  // the grant waits for the video to close
    network.CloseRewarded();
    EXPECT_EQ(revivals, 1);
    StepSeconds(0.4f);
    EXPECT_FALSE(IsOpen(PopupType::Revival));
    DrainEvents();
    EXPECT_EQ(analytics.Count("WATCH_AD_REVIVE"), 1);
    EXPECT_EQ(finishes, 0);
}

// The first press stops the count for good: neither a skipped video nor a missing one starts it
// again. The offer stays open until the player acts, and the button keeps working.
TEST_F(RevivalPopupTest, ASkippedOrMissingVideoLeavesTheOfferWaitingWithoutACount) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupRevival* popup = OpenRevival();
    Press(popup->m_buttonRevivalAd);
    network.CloseRewarded();  // skipped: no reward
    EXPECT_EQ(revivals, 0);

    network.rewardedAvailable = false;
    Press(popup->m_buttonRevivalAd);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "No Video ads are available at the moment");
    // With the count still running, these 8 s would have finished the game.
    StepSeconds(8.0f);
    EXPECT_TRUE(IsOpen(PopupType::Revival));
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(revivals, 0);
    DrainEvents();
    EXPECT_EQ(analytics.Count("WATCH_AD_REVIVE"), 0);

    // A later press with a video available still works.
    network.rewardedAvailable = true;
    Press(popup->m_buttonRevivalAd);
    WatchVideo();
    EXPECT_EQ(revivals, 1);
}

// One frame has passed, so the timer stands at about 4.98 s and the text reads 5. The steps then
// leave 4.48, 3.48, 2.48 and 1.48 s, which round to 4, 3, 2 and 1.
TEST_F(RevivalPopupTest, TheCountdownReadsTheRoundedSecondsAndFinishesOnceAtZero) {
    PopupRevival* popup = OpenRevival();
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "5");
    EXPECT_NEAR(popup->m_barProcess->fillAmount, 1.0f, 0.02f);
    struct Case {
        float after;  // seconds since the previous check
        std::string text;
    };
    const Case cases[] = {{0.5f, "4"}, {1.0f, "3"}, {1.0f, "2"}, {1.0f, "1"}};
    for (const Case& c : cases) {
        StepSeconds(c.after);
        EXPECT_EQ(TextOf(popup->m_timeCountDown), c.text) << "timer " << popup->timer();
        EXPECT_EQ(finishes, 0);
    }
    // The bar shows the exact share of time left, not the rounded text: 1.48 / 5 is about 0.3.
    EXPECT_NEAR(popup->m_barProcess->fillAmount, popup->timer() / 5.0f, 0.01f);
    StepSeconds(1.2f);
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "0");  // 0.28 s left rounds to 0
    EXPECT_EQ(finishes, 0);
    // This passes the end by about 0.12 s; the timer must stop at exactly 0 and not go negative.
    StepSeconds(0.4f);
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "0");
    EXPECT_EQ(popup->timer(), 0.0f);
    EXPECT_EQ(popup->m_barProcess->fillAmount, 0.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(MainModel::IsGameFinished());
    StepSeconds(3.0f);
    EXPECT_FALSE(IsOpen(PopupType::Revival));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(revivals, 0);
}

// Refusing finishes the game at once, while the popup is still closing. Both the second tap and
// the old countdown must then find nothing left to finish.
TEST_F(RevivalPopupTest, RefusingFinishesOnceAndStopsTheCount) {
    PopupRevival* popup = OpenRevival();
    popup->CloseOnclick();
    popup->CloseOnclick();  // a second tap while it closes
    EXPECT_EQ(finishes, 1);
    StepSeconds(6.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(PopupType::Revival));
    EXPECT_EQ(MainModel::increaseSnake, 0);
}

TEST_F(RevivalPopupTest, AFinishFromElsewhereClosesTheOfferWithoutASecondFinish) {
    PopupRevival* popup = OpenRevival();
    StepSeconds(1.0f);
    // The popup has to hear of the finish itself: it stops its count and starts closing in the
    // same call, before another frame runs.
    GameController::Finish();  // the mode's clock ran out while the offer was up
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_FALSE(popup->isCounting());
    StepSeconds(6.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(PopupType::Revival));
    // A tap that slipped through does not finish again either.
    popup->CloseOnclick();
    EXPECT_EQ(finishes, 1);
}

// The order is press, finish, reward. A finished game wins over a paid video, so there is no
// revival and no event.
TEST_F(RevivalPopupTest, AVideoThatPaysAfterTheGameFinishedRevivesNobody) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupRevival* popup = OpenRevival();
    Press(popup->m_buttonRevivalAd);
    GameController::Finish();  // during the video
    WatchVideo();
    EXPECT_EQ(revivals, 0);
    DrainEvents();
    EXPECT_EQ(analytics.Count("WATCH_AD_REVIVE"), 0);
    EXPECT_EQ(finishes, 1);
}

// The pointer from the first opening is read again after the second, so the test depends on the
// same popup object being reused. Its dropped and counting states must be fresh.
TEST_F(RevivalPopupTest, ANewGameClearsTheFinish) {
    PopupRevival* popup = OpenRevival();
    popup->CloseOnclick();
    StepSeconds(0.5f);
    ASSERT_TRUE(MainModel::IsGameFinished());
    GameController::Init();
    EXPECT_FALSE(MainModel::IsGameFinished());
    GameController::OpenPopup(PopupType::Revival);
    Frame();
    EXPECT_FALSE(popup->isDropped());
    EXPECT_TRUE(popup->isCounting());
}

TEST_F(RevivalPopupTest, LeavesNoHubHandlerBehind) {
    OpenRevival();
    // World goes first so that the popup is gone, then the fixture's own subscriptions are
    // removed. A handler still counted after both would be one the popup left in the hub.
    engine::World::Get().Reset();
    gameListening.Clear();
    EXPECT_EQ(GameController::HandlerCount(), 0u);
}

}  // namespace
