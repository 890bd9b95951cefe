// The daily-reward calendar: one claim per new UTC calendar day of a visit, what each day pays, the
// wrap to the next calendar, and no second claim by showing the popup again, in the same visit or in a
// new scene, after midnight, or with the clock set back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsTestKit.h"
#include "engine/core/World.h"

namespace {

// 2024 is a leap year: 31 March is 90 days after 1 January.
constexpr int64_t kMarch31 = 638396640000000000 + 90 * TimeText::TICKS_PER_DAY;
constexpr int64_t kMinute = 60 * TimeText::TICKS_PER_SECOND;

class DailyRewardTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Calendar b, day d pays (b + 1) * 100 + d coins.
        Calendars(3, [](int b, int d) { return Reward{RewardType::Coin, (b + 1) * 100 + d}; });
    }
    PopupDailyReward* OpenCalendar() { return Open<PopupDailyReward>(PopupType::DailyReward); }
    // A visit that starts now (the loading or a play screen stamps it).
    void StartVisitAt(int64_t ticks) {
        m_now = ticks;
        MainModel::timeStartOnline = TimeText::ToText(ticks);
    }
    // Opens the calendar, claims when it can, closes it; true when a claim went through.
    bool TryClaim() {
        PopupDailyReward* popup = OpenCalendar();
        const int32_t before = MainModel::totalCoin;
        popup->ClaimOnclick();
        CloseAndWait(popup);
        return MainModel::totalCoin != before;
    }
    int32_t ClaimedDays() const { return MainModel::dailyRewardProgress; }
};

TEST_F(DailyRewardTest, AFirstStartCanClaimDayOneAtOnce) {
    PopupDailyReward* popup = OpenCalendar();
    ASSERT_EQ(popup->tiles().size(), 8u);
    EXPECT_TRUE(popup->canClaim());
    EXPECT_TRUE(popup->m_buttonClaim->interactable());
    EXPECT_TRUE(popup->tiles()[0]->isCurrent());
    for (size_t i = 1; i < 8; ++i) {
        EXPECT_FALSE(popup->tiles()[i]->isCurrent()) << i;
        EXPECT_FALSE(popup->tiles()[i]->isClaimed()) << i;
    }
    EXPECT_EQ(TextOf(popup->tiles()[0]->m_dayText), "DAY 1");
    EXPECT_EQ(TextOf(popup->tiles()[7]->m_rewardContent), "107");

    popup->m_buttonClaim->Press();
    EXPECT_EQ(MainModel::totalCoin, 100);
    EXPECT_EQ(ClaimedDays(), 1);
    EXPECT_EQ(MainModel::lastTimeGetDailyReward, TimeText::ToText(m_now));
    EXPECT_EQ(m_store->store().GetInt("daily-progress", -1), 1);  // the claim is saved with its stamp
    EXPECT_FALSE(popup->canClaim());
    EXPECT_FALSE(popup->m_buttonClaim->interactable());
    EXPECT_TRUE(popup->tiles()[0]->isClaimed());
    EXPECT_FALSE(popup->tiles()[1]->isCurrent());
    ASSERT_FALSE(dailyBadges.empty());
    EXPECT_FALSE(dailyBadges.back());
    popup->m_buttonClaim->Press();
    popup->ClaimOnclick();
    EXPECT_EQ(MainModel::totalCoin, 100);
}

TEST_F(DailyRewardTest, EachDayPaysItsReward) {
    struct Case {
        RewardType type;
        int32_t quantity;
        int32_t coins, magnets, speedUps, zooms;
    };
    const Case cases[] = {
        {RewardType::Coin, 150, 150, 0, 0, 0}, {RewardType::Magnet, 2, 0, 2, 0, 0},
        {RewardType::SpeedUp, 3, 0, 0, 3, 0},  {RewardType::Zoom, 1, 0, 0, 0, 1},
        {RewardType::Lenght, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Calendars(1, [&c](int, int) { return Reward{c.type, c.quantity}; });
        MainModel::ResetLastTimeDailyReward();
        MainModel::totalCoin = MainModel::magnetQuantity = MainModel::speedUpQuantity =
            MainModel::zoomQuantity = 0;
        PopupDailyReward* popup = OpenCalendar();
        popup->ClaimOnclick();
        EXPECT_EQ(MainModel::totalCoin, c.coins);
        EXPECT_EQ(MainModel::magnetQuantity, c.magnets);
        EXPECT_EQ(MainModel::speedUpQuantity, c.speedUps);
        EXPECT_EQ(MainModel::zoomQuantity, c.zooms);
        EXPECT_EQ(ClaimedDays(), 1);
        CloseAndWait(popup);
    }
}

TEST_F(DailyRewardTest, OneClaimPerNewUtcCalendarDayOfAVisit) {
    struct Case {
        const char* name;
        int64_t claimAt;      // the claim, in a visit begun at the same moment
        int64_t nextVisitAt;  // the next visit's start
        bool claimable;
    };
    const int64_t day = kDay;
    const Case cases[] = {
        {"later the same day", kMarch31 - 10 * 60 * kMinute, kMarch31 - 60 * kMinute, false},
        {"23:50, then 00:05 the next day", kMarch31 - 10 * kMinute, kMarch31 + 5 * kMinute, true},
        {"31 March 23:00, then 1 April 01:00", kMarch31 + 23 * 60 * kMinute, kMarch31 + day + 60 * kMinute,
         true},
        {"31 December, then 1 January", kMarch31 + 275 * day + 60 * kMinute, kMarch31 + 276 * day + kMinute,
         true},
        {"three days later", kMarch31, kMarch31 + 3 * day, true},
        {"a clock set back an hour", kMarch31 + 60 * kMinute, kMarch31, false},
        {"a clock set back across a month", kMarch31 + 2 * day, kMarch31 - 2 * day, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartVisitAt(c.claimAt);
        MainModel::ResetLastTimeDailyReward();
        ASSERT_TRUE(TryClaim());
        StartVisitAt(c.nextVisitAt);
        EXPECT_EQ(TryClaim(), c.claimable);
        EXPECT_EQ(ClaimedDays(), c.claimable ? 2 : 1);
    }
}

TEST_F(DailyRewardTest, AVisitBegunAt2350On31MarchClaimsOnceAfterMidnight) {
    StartVisitAt(kMarch31 + 23 * 60 * kMinute + 50 * kMinute);
    m_now = kMarch31 + kDay + 5 * kMinute;  // 1 April 00:05, the same visit
    EXPECT_TRUE(TryClaim());
    for (int again = 0; again < 10; ++again) EXPECT_FALSE(TryClaim()) << again;
    EXPECT_EQ(ClaimedDays(), 1);
    // The next visit on 1 April finds the claim already made that date; the one on 2 April claims.
    StartVisitAt(kMarch31 + kDay + 9 * 60 * kMinute);
    EXPECT_FALSE(TryClaim());
    StartVisitAt(kMarch31 + 2 * kDay + kMinute);
    EXPECT_TRUE(TryClaim());
    EXPECT_EQ(ClaimedDays(), 2);
}

TEST_F(DailyRewardTest, AClockSetBackCannotClaimTheCalendarInOneVisit) {
    StartVisitAt(kMarch31 + kDay + 10 * 60 * kMinute);  // 1 April
    ASSERT_TRUE(TryClaim());
    // The player sets the clock back to 30 March and comes back again and again.
    for (int visit = 0; visit < 8; ++visit) {
        StartVisitAt(kMarch31 - kDay + visit * 60 * kMinute);
        EXPECT_FALSE(TryClaim()) << visit;
    }
    EXPECT_EQ(ClaimedDays(), 1);
}

TEST_F(DailyRewardTest, ANewSceneInTheSameVisitCannotClaimAgain) {
    ASSERT_TRUE(TryClaim());
    // The main screen again: a fresh popup layer and popup.
    manager->gameObject()->transform()->parent()->gameObject()->SetActive(false);
    engine::World::Get().Destroy(manager->gameObject()->transform()->parent()->gameObject());
    Frame();
    manager = MakeManager();
    m_now += 14 * 60 * kMinute;  // past midnight, still the same visit
    PopupDailyReward* popup = OpenCalendar();
    EXPECT_FALSE(popup->canClaim());
    popup->ClaimOnclick();
    EXPECT_EQ(ClaimedDays(), 1);
    EXPECT_EQ(MainModel::totalCoin, 100);
}

TEST_F(DailyRewardTest, TheEighthDayMovesToTheNextCalendarAndTheLastWrapsToTheFirst) {
    MainModel::dailyRewardBundleUsing = 2;  // the last calendar
    MainModel::dailyRewardProgress = 7;
    PopupDailyReward* popup = OpenCalendar();
    EXPECT_TRUE(popup->tiles()[7]->isCurrent());
    popup->ClaimOnclick();
    EXPECT_EQ(MainModel::totalCoin, 307);
    EXPECT_EQ(MainModel::dailyRewardBundleUsing, 0);
    EXPECT_EQ(MainModel::dailyRewardProgress, 0);
    EXPECT_TRUE(MainModel::isClaimTheLastDailyReward);
    // The calendar just completed stays on show, every day claimed, none to claim.
    EXPECT_EQ(popup->shownBundle(), 2);
    ASSERT_EQ(popup->tiles().size(), 8u);
    for (const auto& tile : popup->tiles()) {
        EXPECT_TRUE(tile->isClaimed());
        EXPECT_FALSE(tile->isCurrent());
    }
    EXPECT_FALSE(popup->canClaim());
    CloseAndWait(popup);

    // A new day: the main screen's check clears the flag and the first calendar starts at day 1.
    StartVisitAt(m_now + kDay);
    MainModel::isClaimTheLastDailyReward = false;
    popup = OpenCalendar();
    EXPECT_EQ(popup->shownBundle(), 0);
    EXPECT_TRUE(popup->tiles()[0]->isCurrent());
    popup->ClaimOnclick();
    EXPECT_EQ(MainModel::totalCoin, 307 + 100);
    EXPECT_EQ(ClaimedDays(), 1);
}

TEST_F(DailyRewardTest, ACalendarMissingFromTheCatalogShowsNothingToClaim) {
    MainModel::dailyRewardBundleUsing = 9;
    uitest::LogCapture capture;
    PopupDailyReward* popup = OpenCalendar();
    EXPECT_TRUE(popup->tiles().empty());
    EXPECT_FALSE(popup->canClaim());
    popup->ClaimOnclick();
    EXPECT_EQ(MainModel::totalCoin, 0);
    EXPECT_FALSE(capture.lines.empty());
}

}  // namespace
