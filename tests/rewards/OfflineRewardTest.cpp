// The offline reward: its amount from the stored departure stamp to the visit's start (nothing under a
// minute, capped at two hours), taken as it is or twice by video, and paid once only.
#include <gtest/gtest.h>

#include <string>

#include "IdleRewardsTestKit.h"
#include "profile/GameConstant.h"

namespace {

// Places two time stamps in MainModel, opens the popup on them and follows the coins through each
// way out: closing, the late claim button and the video. The stamps have to be set before the
// popup opens, because its amount, slider and texts are taken from them. Once paid, the departure
// stamp is moved up to the start of the visit, and this keeps the same absence from being paid
// again. Several tests repeat a claim on purpose to show that the first one settles it.
class OfflineRewardTest : public IdleRewardsFixture {
protected:
    // The player left `awayTicks` before this visit began.
    void AwayFor(int64_t awayTicks) {
        // Both stamps come from m_now, so their distance is exactly awayTicks; a negative value
        // puts the departure after the start of the visit.
        MainModel::timeStartOnline = TimeText::ToText(m_now);
        MainModel::timeStartOffline = TimeText::ToText(m_now - awayTicks);
    }
    PopupOfflineReward* OpenOffline() { return Open<PopupOfflineReward>(PopupType::OfflineReward); }
    bool OfflineOpen() {
        engine::GameObject* object = manager->PopupObject(PopupType::OfflineReward);
        auto* popup = object ? object->GetComponent<PopupOfflineReward>() : nullptr;
        // A popup that is still playing its closing counts as closed, so tests can check right
        // after a press without stepping time.
        return popup && object->activeInHierarchy() && !popup->isClosing();
    }
};

TEST_F(OfflineRewardTest, TheRewardIsTwoCoinsPerWholeMinuteAwayUpToTwoHours) {
    struct Case {
        const char* name;
        int64_t away;
        bool offered;
        int32_t minutes, coins;
        float slider;
        const char* text;
    };
    const int64_t second = TimeText::TICKS_PER_SECOND;
    // Minutes are cut down to whole ones and capped at 120, then paid at 2 coins each. 10 minutes
    // 59 seconds give 10 minutes and 20 coins, 3 hours give 120 minutes and 240 coins, and the
    // slider shows coins / 240, so 90 gives 0.375.
    const Case cases[] = {
        {"45 minutes", 45 * kMinute, true, 45, 90, 0.375f, "90/240"},
        {"3 hours", 180 * kMinute, true, 120, 240, 1.0f, "240/240"},
        {"2 hours", 120 * kMinute, true, 120, 240, 1.0f, "240/240"},
        {"one minute", kMinute, true, 1, 2, 2.0f / 240.0f, "2/240"},
        {"59 seconds", 59 * second, false, 0, 0, 0.0f, "0/240"},
        {"10 minutes 59 seconds", 10 * kMinute + 59 * second, true, 10, 20, 20.0f / 240.0f, "20/240"},
        {"a clock set back", -30 * kMinute, false, 0, 0, 0.0f, "0/240"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AwayFor(c.away);
        EXPECT_EQ(PopupOfflineReward::HasOfflineReward(), c.offered);
        EXPECT_EQ(PopupOfflineReward::OfflineReward(), c.coins);
        PopupOfflineReward* popup = OpenOffline();
        EXPECT_EQ(popup->timeDiff(), c.minutes);
        EXPECT_EQ(popup->currentOfflineReward(), c.coins);
        EXPECT_FLOAT_EQ(popup->m_sliderProcess->value(), c.slider);
        EXPECT_EQ(TextOf(popup->m_textProcess), c.text);
        EXPECT_EQ(TextOf(popup->m_textReward), std::to_string(c.coins));
        manager->ClosePopup(PopupType::OfflineReward);  // away without paying, to look at the next case
        StepSeconds(0.5f);
    }
}

TEST_F(OfflineRewardTest, UnreadableStampsOfferNothing) {
    // The start of the visit stays valid, so only the departure is at fault. If such text were
    // read as zero, it would look like a long absence and earn coins.
    const char* stamps[] = {"", "yesterday", "-5"};
    for (const char* stamp : stamps) {
        MainModel::timeStartOnline = TimeText::ToText(m_now);
        MainModel::timeStartOffline = stamp;
        EXPECT_FALSE(PopupOfflineReward::HasOfflineReward()) << stamp;
        EXPECT_EQ(PopupOfflineReward::OfflineReward(), 0) << stamp;
    }
}

TEST_F(OfflineRewardTest, ClosingPaysTheSingleRewardOnce) {
    AwayFor(45 * kMinute);
    PopupOfflineReward* popup = OpenOffline();
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
    popup->CloseOnclick();
    popup->CloseOnclick();
    // The claim handler is called directly after two closes; of the three attempts only the first
    // pays, 45 * 2 = 90.
    popup->GetOfflineRewardOnClick(1);
    EXPECT_EQ(MainModel::totalCoin, 90);
    EXPECT_TRUE(popup->opened());
    EXPECT_FALSE(OfflineOpen());
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_TOTAL_COIN), 90);

    // The absence is paid: showing the popup again, or after a restart, finds nothing.
    EXPECT_FALSE(PopupOfflineReward::HasOfflineReward());
    // With the stored departure equal to the visit's start the absence is zero, and this also
    // holds for the next process that reads the storage.
    EXPECT_EQ(m_store->store().GetString(GameConstant::PLAYER_PREF_TIME_START_OFFLINE),
              MainModel::timeStartOnline);
    StepSeconds(0.5f);
    popup = OpenOffline();
    EXPECT_EQ(popup->currentOfflineReward(), 0);
    popup->CloseOnclick();
    EXPECT_EQ(MainModel::totalCoin, 90);
}

TEST_F(OfflineRewardTest, TheClaimButtonComesAfterThreeSecondsAndPaysOnce) {
    AwayFor(30 * kMinute);
    PopupOfflineReward* popup = OpenOffline();
    StepSeconds(2.8f);
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
    // 2.8 + 0.4 = 3.2 seconds, so the two checks sit on either side of the three-second mark.
    StepSeconds(0.4f);
    ASSERT_TRUE(Shown(popup->m_buttonNoThanks));
    popup->m_buttonNoThanks->Press();
    popup->m_buttonNoThanks->Press();
    EXPECT_EQ(MainModel::totalCoin, 60);
    EXPECT_FALSE(OfflineOpen());
}

TEST_F(OfflineRewardTest, TheVideoPaysTwiceTheRewardOnce) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    AwayFor(45 * kMinute);
    PopupOfflineReward* popup = OpenOffline();
    // The video offer shows the doubled amount: 45 minutes give 90 coins, twice that is 180.
    EXPECT_EQ(TextOf(popup->m_textVideoReward), "180");
    popup->m_buttonVideo->Press();
    popup->m_buttonVideo->Press();
    EXPECT_EQ(MainModel::totalCoin, 0);
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, 180);
    EXPECT_FALSE(OfflineOpen());
    // After the video has paid, neither the close nor another video round may add the single
    // reward on top.
    popup->CloseOnclick();
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, 180);
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_TOTAL_COIN), 180);
}

TEST_F(OfflineRewardTest, NoVideoPaysNothingAndAVideoAfterTheCloseNothingMore) {
    MakeReadyAds();
    network.rewardedAvailable = false;
    AwayFor(45 * kMinute);
    PopupOfflineReward* popup = OpenOffline();
    popup->m_buttonVideo->Press();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(MainModel::totalCoin, 0);
    // A failed try leaves the popup open and the video button usable, so the press below can start
    // a real video.
    EXPECT_TRUE(OfflineOpen());

    network.rewardedAvailable = true;
    popup->m_buttonVideo->Press();
    popup->CloseOnclick();  // closed while the video plays: the single reward
    EXPECT_EQ(MainModel::totalCoin, 90);
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, 90);
}

}  // namespace
