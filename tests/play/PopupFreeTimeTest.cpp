// The Collection time-up offer: its 3-second countdown, the +30 s video (the count holds while the
// video is pending; a late reward after the finish grants nothing), refusal and time-out.
#include <gtest/gtest.h>

#include "play/PopupTestKit.h"

namespace {

// Opens the time-up offer through the popup manager, steps its count and plays the ad network by
// hand. Each test then compares two records the base fixture keeps from hub events: how often the
// game finished and which reward times were granted. An offer ends in one finish or one reward, or
// in neither when its object is destroyed first. Tests that press the video button first make the
// ads ready.
class PopupFreeTimeTest : public PopupFixture {
protected:
    PopupFreeTime* OpenOffer() {
        MainModel::isStop = true;  // the Collection clock stopped play for the offer
        GameController::OpenPopup(PopupType::FreeTimeCollection);
        Frame();
        PopupFreeTime* popup = Popup<PopupFreeTime>(PopupType::FreeTimeCollection);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
};

TEST_F(PopupFreeTimeTest, ShowsRankAndSizeAndTimesOutIntoOneFinish) {
    MainModel::levelResult.rank = 6;
    PopupFreeTime* popup = OpenOffer();
    EXPECT_EQ(TextOf(popup->m_textRank), "#6");
    EXPECT_EQ(TextOf(popup->m_textSize), "0");
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "3");
    StepSeconds(1.0f);
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "2");
    EXPECT_EQ(finishes, 0);
    // With the second already stepped this makes 3.1 s, just past the 3-second count, so the
    // finish has been raised but the popup may still be closing; the next second covers that.
    StepSeconds(2.1f);
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "0");
    EXPECT_EQ(finishes, 1);
    StepSeconds(1.0f);
    EXPECT_FALSE(IsOpen(PopupType::FreeTimeCollection));
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rewardTimes.empty());
}

TEST_F(PopupFreeTimeTest, RefusingClosesAndFinishesOnce) {
    PopupFreeTime* popup = OpenOffer();
    popup->CloseOnclick();
    // A second tap while the popup closes must not raise another finish.
    popup->CloseOnclick();
    EXPECT_EQ(finishes, 1);
    StepSeconds(4.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(PopupType::FreeTimeCollection));
}

TEST_F(PopupFreeTimeTest, TheCountHoldsWhileTheVideoIsPendingAndTheRewardGrantsThirtySeconds) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupFreeTime* popup = OpenOffer();
    StepSeconds(1.0f);
    Press(popup->buttonReward);
    EXPECT_TRUE(popup->isHolding());
    // Taken after the press, so the exact float comparison below proves that not one step was
    // counted during the hold.
    const float left = popup->timer();
    StepSeconds(10.0f);  // a long video
    EXPECT_EQ(popup->timer(), left);
    EXPECT_EQ(finishes, 0);
    WatchVideo();
    ASSERT_EQ(rewardTimes.size(), 1u);
    EXPECT_EQ(rewardTimes[0], 30.0f);
    EXPECT_FALSE(popup->isCounting());
    StepSeconds(4.0f);
    EXPECT_FALSE(IsOpen(PopupType::FreeTimeCollection));
    EXPECT_EQ(finishes, 0);
}

TEST_F(PopupFreeTimeTest, ASkippedOrMissingVideoLetsTheCountGoOn) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupFreeTime* popup = OpenOffer();
    Press(popup->buttonReward);
    StepSeconds(5.0f);
    EXPECT_EQ(finishes, 0);
    network.CloseRewarded();  // skipped
    EXPECT_FALSE(popup->isHolding());
    network.rewardedAvailable = false;
    Press(popup->buttonReward);  // none available: the toast, no hold
    EXPECT_FALSE(popup->isHolding());
    EXPECT_EQ(notices.size(), 1u);
    // The 5 s spent behind the skipped video did not count, so almost the whole 3 s remain and 3.2
    // s are enough to run them out.
    StepSeconds(3.2f);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rewardTimes.empty());
}

TEST_F(PopupFreeTimeTest, ARewardAfterTheGameFinishedGrantsNothing) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupFreeTime* popup = OpenOffer();
    Press(popup->buttonReward);
    // This finish is the one counted at the end. The offer begins closing on it, so neither the
    // late reward nor the remaining count may add to it.
    GameController::Finish();  // the game ended behind the video (a mission holder died)
    EXPECT_TRUE(popup->isClosing());
    WatchVideo();
    EXPECT_TRUE(rewardTimes.empty());
    StepSeconds(4.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(PopupType::FreeTimeCollection));
}

TEST_F(PopupFreeTimeTest, ARewardAfterTheOfferWasGoneGrantsNothing) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupFreeTime* popup = OpenOffer();
    Press(popup->buttonReward);
    // The pointer must not be used after the next frame; the reward then arrives for an offer that
    // no longer exists.
    engine::Destroy(popup->gameObject());  // the scene went away during the video
    Frame();
    WatchVideo();
    EXPECT_TRUE(rewardTimes.empty());
}

}  // namespace
