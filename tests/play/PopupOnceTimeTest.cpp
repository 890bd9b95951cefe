// The Treasure time-up offer: its 3-second countdown, the two-minute bonus by video (the count holds
// while the video is pending; a reward after the finish or after the offer is gone grants nothing),
// refusal and time-out each finishing the game once.
#include <gtest/gtest.h>

#include "play/PopupTestKit.h"
#include "profile/GameConstant.h"

namespace {

class PopupOnceTimeTest : public PopupFixture {
protected:
    PopupOnceTime* OpenOffer() {
        MainModel::isStop = true;  // the Treasure clock stopped play for the offer
        GameController::OpenPopup(PopupType::OnceTime);
        Frame();
        PopupOnceTime* popup = Popup<PopupOnceTime>(PopupType::OnceTime);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
};

TEST_F(PopupOnceTimeTest, ShowsRankAndSizeAndTimesOutIntoOneFinish) {
    MainModel::levelResult.rank = 4;
    PopupOnceTime* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->m_textRank), "#4");
    EXPECT_EQ(TextOf(popup->m_textSize), "0");
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "3");
    EXPECT_TRUE(Shown(popup->buttonReward));
    StepSeconds(1.0f);
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "2");
    EXPECT_EQ(finishes, 0);
    StepSeconds(2.1f);
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "0");
    EXPECT_EQ(finishes, 1);
    StepSeconds(1.0f);
    EXPECT_FALSE(IsOpen(PopupType::OnceTime));
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rewardTimes.empty());
}

TEST_F(PopupOnceTimeTest, RefusingClosesAndFinishesOnce) {
    PopupOnceTime* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    popup->CloseOnclick();
    popup->CloseOnclick();
    EXPECT_EQ(finishes, 1);
    StepSeconds(4.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(PopupType::OnceTime));
    EXPECT_TRUE(rewardTimes.empty());
}

TEST_F(PopupOnceTimeTest, TheCountHoldsWhileTheVideoIsPendingAndTheRewardGrantsTwoMinutes) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupOnceTime* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    StepSeconds(1.0f);
    Press(popup->buttonReward);
    EXPECT_TRUE(popup->isHolding());
    const float left = popup->timer();
    StepSeconds(10.0f);  // a video longer than the whole count
    EXPECT_EQ(popup->timer(), left);
    EXPECT_EQ(finishes, 0);
    WatchVideo();
    ASSERT_EQ(rewardTimes.size(), 1u);
    EXPECT_EQ(rewardTimes[0], GameConstant::TIME_BONUS_TIME_COIN);
    EXPECT_FALSE(popup->isCounting());
    StepSeconds(4.0f);
    EXPECT_FALSE(IsOpen(PopupType::OnceTime));
    EXPECT_EQ(finishes, 0);
}

TEST_F(PopupOnceTimeTest, ASkippedOrMissingVideoLetsTheCountRunOutIntoTheFinish) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupOnceTime* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    Press(popup->buttonReward);
    StepSeconds(5.0f);
    EXPECT_EQ(finishes, 0);
    network.CloseRewarded();  // skipped
    EXPECT_FALSE(popup->isHolding());
    network.rewardedAvailable = false;
    Press(popup->buttonReward);  // none available: the toast, no hold
    EXPECT_FALSE(popup->isHolding());
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], GameConstant::MESSAGE_NO_ADS);
    StepSeconds(3.2f);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rewardTimes.empty());
    StepSeconds(1.0f);
    EXPECT_FALSE(IsOpen(PopupType::OnceTime));
}

TEST_F(PopupOnceTimeTest, ARewardAfterTheGameFinishedGrantsNothing) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupOnceTime* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    Press(popup->buttonReward);
    GameController::Finish();  // the game ended behind the video
    EXPECT_TRUE(popup->isClosing());
    WatchVideo();
    EXPECT_TRUE(rewardTimes.empty());
    StepSeconds(4.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(IsOpen(PopupType::OnceTime));
}

TEST_F(PopupOnceTimeTest, ARewardAfterTheOfferWasGoneGrantsNothing) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupOnceTime* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    Press(popup->buttonReward);
    engine::Destroy(popup->gameObject());  // the scene went away during the video
    Frame();
    WatchVideo();
    EXPECT_TRUE(rewardTimes.empty());
}

TEST_F(PopupOnceTimeTest, ShownForAFinishedGameItClosesUnseenAndFinishesNothing) {
    GameController::Finish();  // a refused revival while the time-up waited in the queue
    PopupOnceTime* popup = OpenOffer();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isDropped());
    StepSeconds(4.0f);
    EXPECT_FALSE(IsOpen(PopupType::OnceTime));
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rewardTimes.empty());
}

}  // namespace
