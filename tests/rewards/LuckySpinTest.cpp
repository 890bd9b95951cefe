// The lucky-spin wheel: the weighted draw, free spins from the count and the hourly clock, the spin
// by video, the wheel landing on the drawn segment, and collecting once, as it is or doubled.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "RewardsTestKit.h"
#include "engine/core/Random.h"
#include "profile/GameConstant.h"

namespace {

// Exercises the wheel at two levels: the static helpers for the draw and the clock text are called
// directly, and the popup is driven as a player would, by opening it, pressing a button and
// letting time pass. The fixture gives segment i an amount of 10 * (i + 1), so a reward shows
// which segment was read. Tests pin PopupLuckySpin::draw where the outcome matters, and set the
// spin count and the time stamp in MainModel before opening, because the popup works out its
// buttons and clock from them.
class LuckySpinTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        Wheel({10, 20, 30, 40, 50, 60, 70, 80}, {10, 10, 10, 10, 20, 20, 10, 10});
    }
    PopupLuckySpin* OpenWheel() { return Open<PopupLuckySpin>(PopupType::LuckySpin); }
    // Waits out the turn of the wheel.
    void FinishTurn() { StepSeconds(PopupLuckySpin::kSpinSeconds + 0.2f); }
};

TEST(LuckySpinDraw, TheDrawFallsOnTheFirstSegmentWhoseRunningTotalIsAboveIt) {
    struct Case {
        std::vector<float> chances;
        int32_t draw;
        int32_t index;
    };
    // A wheel whose chances add up to 100.
    const std::vector<float> wheel{10, 10, 10, 10, 20, 20, 10, 10};
    // The running totals of the wheel are 10, 20, 30, 40, 60, 80, 90 and 100. A draw of 35 stops
    // at 40, index 3, while a draw of 40 is not below that total and goes on to 60, index 4.
    const Case cases[] = {
        {wheel, 0, 0},
        {wheel, 9, 0},
        {wheel, 10, 1},
        {wheel, 35, 3},
        {wheel, 40, 4},
        {wheel, 79, 5},
        {wheel, 80, 6},
        {wheel, 99, 7},
        {{50, 0, 0, 0, 0, 0, 0, 50}, 50, 7},         // a segment with no chance is never drawn
        {{10, 10, 10, 10, 10, 10, 10, 10}, 85, -1},  // chances short of 100: past them, none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        std::vector<LuckySpinData::Info> infos;
        for (float p : c.chances) infos.push_back({LuckySpinRewardType::Coin, 1, p});
        EXPECT_EQ(PopupLuckySpin::IndexOfDraw(PopupLuckySpin::MakeSpinData(infos), c.draw), c.index);
    }
}

TEST(LuckySpinDraw, ASeededGeneratorDrawsEachSegmentAtItsChance) {
    const std::array<float, 8> chances{15, 20, 10, 18, 5, 12, 8, 12};
    std::vector<LuckySpinData::Info> infos;
    for (float p : chances) infos.push_back({LuckySpinRewardType::Coin, 1, p});
    const std::vector<SpinData> data = PopupLuckySpin::MakeSpinData(infos);
    // A fixed seed makes the hit counts the same on each run, so the tolerance below cannot fail
    // by chance now and then.
    engine::Random::InitState(7);
    constexpr int kDraws = 20000;
    std::array<int, 8> hits{};
    for (int i = 0; i < kDraws; ++i) {
        const int32_t index = PopupLuckySpin::IndexOfDraw(data, engine::Random::Range(0, 100));
        // The chances add up to 100, so draws from 0 to 99 each find a segment. The check also has
        // to stop the test before a -1 is cast to an array index.
        ASSERT_GE(index, 0);
        ++hits[static_cast<size_t>(index)];
    }
    // For a chance of 20 percent over 20000 draws the standard deviation is about 0.28 points, so
    // 1.5 leaves wide room for noise and still catches a segment that takes a neighbour's share.
    for (size_t i = 0; i < chances.size(); ++i)
        EXPECT_NEAR(100.0 * hits[i] / kDraws, chances[i], 1.5) << "segment " << i;
}

TEST(LuckySpinDraw, TheClockReadsHoursMinutesAndSeconds) {
    EXPECT_EQ(PopupLuckySpin::ClockText(3600.0), "01:00:00");
    // 3598 seconds are 59 minutes (3540) and 58 seconds. The negative case below is held at zero
    // instead of showing a minus sign.
    EXPECT_EQ(PopupLuckySpin::ClockText(3598.0), "00:59:58");
    EXPECT_EQ(PopupLuckySpin::ClockText(61.0), "00:01:01");
    EXPECT_EQ(PopupLuckySpin::ClockText(-5.0), "00:00:00");
}

TEST_F(LuckySpinTest, TheWheelShowsEverySegmentsAmount) {
    PopupLuckySpin* popup = OpenWheel();
    ASSERT_EQ(popup->segments().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        ItemLuckkySpin* item = popup->segments()[i].get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetRewardQuantity(), static_cast<int32_t>(10 * (i + 1)));
        EXPECT_EQ(TextOf(item->m_quantityText), std::to_string(10 * (i + 1)));
    }
}

TEST_F(LuckySpinTest, AFirstStartHasOneFreeSpinAndNoClock) {
    PopupLuckySpin* popup = OpenWheel();
    EXPECT_EQ(MainModel::spinQuantity, 1);
    EXPECT_TRUE(Shown(popup->m_buttonSpin));
    EXPECT_FALSE(Shown(popup->m_buttonSpinAds));
    EXPECT_FALSE(Shown(popup->m_boardClock));
    ASSERT_FALSE(spinBadges.empty());
    EXPECT_TRUE(spinBadges.back());
}

TEST_F(LuckySpinTest, TheFreeSpinLandsOnTheDrawnSegmentAndStartsTheHour) {
    PopupLuckySpin::draw = [] { return 35; };  // segment 3
    PopupLuckySpin* popup = OpenWheel();
    popup->m_buttonSpin->Press();
    EXPECT_TRUE(popup->spinning());
    EXPECT_FALSE(Shown(popup->m_buttonBack));
    // The hour starts at the press, not when the wheel stops: the stamp is already there while the
    // wheel turns.
    EXPECT_EQ(MainModel::timeLuckySpin, TimeText::ToText(m_now));
    popup->m_buttonSpin->Press();  // ignored while turning
    FinishTurn();
    EXPECT_FALSE(popup->spinning());
    EXPECT_EQ(popup->lastIndex(), 3);
    // Eight segments share 360 degrees, 45 each, so segment 3 comes under the pointer at 135
    // degrees.
    EXPECT_FLOAT_EQ(popup->wheelDegrees(), 3 * 45.0f);
    EXPECT_EQ(popup->reward(), 40);  // read under the pointer
    EXPECT_TRUE(Shown(popup->m_result));
    // The result text holds twice the reward, 80 for the 40 that was drawn, while reward() keeps
    // the single amount.
    EXPECT_EQ(TextOf(popup->m_textResult), "80");
    EXPECT_EQ(MainModel::spinQuantity, 0);
    EXPECT_EQ(m_store->store().GetInt("spin-quantity", -1), 0);  // saved
    EXPECT_FALSE(Shown(popup->m_buttonSpin));
    EXPECT_TRUE(Shown(popup->m_buttonSpinAds));
    EXPECT_TRUE(Shown(popup->m_boardClock));
    EXPECT_TRUE(Shown(popup->m_buttonBack));
    EXPECT_FALSE(spinBadges.back());
}

TEST_F(LuckySpinTest, EveryDrawIsReadFromTheSegmentUnderThePointer) {
    const int32_t draws[8] = {5, 15, 25, 35, 45, 65, 85, 95};  // one inside each segment's share
    for (int32_t index = 0; index < 8; ++index) {
        SCOPED_TRACE(index);
        const int32_t drawn = draws[index];
        // The lambda captures the number by value, because the static hook outlives this pass of
        // the loop.
        PopupLuckySpin::draw = [drawn] { return drawn; };
        // Each free spin uses up one from the count, so it is refilled for each segment.
        MainModel::spinQuantity = 1;
        PopupLuckySpin* popup = OpenWheel();
        popup->m_buttonSpin->Press();
        FinishTurn();
        EXPECT_EQ(popup->lastIndex(), index);
        EXPECT_EQ(popup->reward(), 10 * (index + 1));
        CloseAndWait(popup);
    }
}

TEST_F(LuckySpinTest, TwoSpinsTurnBackPastTheStartAndOnToTheNewSegment) {
    MainModel::spinQuantity = 2;
    PopupLuckySpin* popup = OpenWheel();
    PopupLuckySpin::draw = [] { return 35; };  // 3
    popup->m_buttonSpin->Press();
    FinishTurn();
    EXPECT_FLOAT_EQ(popup->wheelDegrees(), 3 * 45.0f);
    PopupLuckySpin::draw = [] { return 65; };  // 5
    popup->m_buttonSpin->Press();
    FinishTurn();
    EXPECT_EQ(popup->lastIndex(), 5);
    // From segment 3 the wheel goes 5 segments on to reach the start (8 - 3) and 5 more to the new
    // one. That is 135 + 450 = 585 degrees, which is one full turn plus 225, or 5 * 45.
    EXPECT_FLOAT_EQ(popup->wheelDegrees(), 3 * 45.0f + (5 + 5) * 45.0f);
    EXPECT_EQ(popup->reward(), 60);
}

TEST_F(LuckySpinTest, TheClockAddsOneSpinWhenTheHourRunsOutWhileShown) {
    MainModel::spinQuantity = 0;
    // 3598 of the 3600 seconds are gone, so two remain. The steps of 1.0 and 1.2 seconds below
    // stop once before the end and once just past it.
    MainModel::timeLuckySpin = TimeText::ToText(m_now - 3598 * kSecond);
    PopupLuckySpin* popup = OpenWheel();
    EXPECT_TRUE(Shown(popup->m_boardClock));
    EXPECT_EQ(TextOf(popup->m_textTimeClock), "00:00:02");
    EXPECT_TRUE(Shown(popup->m_buttonSpinAds));
    StepSeconds(1.0f);
    EXPECT_EQ(TextOf(popup->m_textTimeClock), "00:00:01");
    EXPECT_EQ(MainModel::spinQuantity, 0);
    StepSeconds(1.2f);
    EXPECT_EQ(MainModel::spinQuantity, 1);
    EXPECT_FALSE(Shown(popup->m_boardClock));
    EXPECT_TRUE(Shown(popup->m_buttonSpin));
    StepSeconds(5.0f);
    EXPECT_EQ(MainModel::spinQuantity, 1);  // one spin per hour, not one per second
}

TEST_F(LuckySpinTest, AnHourOverBeforeShowingAddsOneSpinHoweverOftenTheWheelOpens) {
    MainModel::spinQuantity = 0;
    // Five hours have passed, yet one spin is added, not five, and opening the wheel again adds no
    // more.
    MainModel::timeLuckySpin = TimeText::ToText(m_now - 5 * 3600 * kSecond);
    for (int visit = 0; visit < 3; ++visit) {
        PopupLuckySpin* popup = OpenWheel();
        EXPECT_EQ(MainModel::spinQuantity, 1) << visit;
        EXPECT_TRUE(Shown(popup->m_buttonSpin));
        CloseAndWait(popup);
    }
    EXPECT_EQ(MainModel::spinQuantity, 1);
}

TEST_F(LuckySpinTest, WithinTheHourNoSpinComesHoweverOftenTheWheelOpens) {
    MainModel::spinQuantity = 0;
    // Half of the hour is left, 3600 - 1800 = 1800 seconds, and opening the wheel must neither
    // restart the clock nor grant a spin.
    MainModel::timeLuckySpin = TimeText::ToText(m_now - 1800 * kSecond);
    for (int visit = 0; visit < 3; ++visit) {
        PopupLuckySpin* popup = OpenWheel();
        EXPECT_EQ(TextOf(popup->m_textTimeClock), "00:30:00");
        CloseAndWait(popup);
    }
    EXPECT_EQ(MainModel::spinQuantity, 0);
}

TEST_F(LuckySpinTest, WithoutAVideoThereIsNoSpin) {
    MainModel::spinQuantity = 0;
    PopupLuckySpin* popup = OpenWheel();
    popup->m_buttonSpinAds->Press();  // no ad service at all
    MakeReadyAds();
    network.rewardedAvailable = false;
    popup->m_buttonSpinAds->Press();  // a service with no video
    EXPECT_FALSE(popup->spinning());
    // Both ways of having no video, a missing service and a service with nothing to show, end in
    // one notice each.
    EXPECT_EQ(notices.size(), 2u);
    for (const std::string& n : notices) EXPECT_EQ(n, GameConstant::MESSAGE_NO_ADS);
}

TEST_F(LuckySpinTest, AVideoSpinLeavesTheCountAndTheCooldownAlone) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    MainModel::spinQuantity = 0;
    // A stamp ten minutes old is kept as text, so that the last check can prove the video spin did
    // not write a new one as a free spin does.
    const std::string cooldown = TimeText::ToText(m_now - 600 * kSecond);
    MainModel::timeLuckySpin = cooldown;
    PopupLuckySpin::draw = [] { return 0; };
    PopupLuckySpin* popup = OpenWheel();
    popup->m_buttonSpinAds->Press();
    EXPECT_FALSE(popup->spinning());  // not before the video pays
    network.CloseRewarded();          // skipped: nothing
    EXPECT_FALSE(popup->spinning());
    popup->m_buttonSpinAds->Press();
    WatchVideo();
    EXPECT_TRUE(popup->spinning());
    FinishTurn();
    EXPECT_EQ(popup->reward(), 10);
    EXPECT_EQ(MainModel::spinQuantity, 0);
    EXPECT_EQ(MainModel::timeLuckySpin, cooldown);
}

TEST_F(LuckySpinTest, CollectingPaysTheAmountOnceAndDoublingByVideoPaysTwice) {
    // With 50 on each segment the outcome does not depend on the draw, which is left unpinned
    // here.
    Wheel(std::vector<int32_t>(8, 50), {10, 10, 10, 10, 20, 20, 10, 10});
    MakeReadyAds();
    struct Case {
        const char* name;
        bool doubled;
        int32_t paid;
    };
    for (const Case& c : {Case{"collect", false, 50}, Case{"double", true, 100}}) {
        SCOPED_TRACE(c.name);
        MainModel::totalCoin = 0;
        MainModel::spinQuantity = 1;
        PopupLuckySpin* popup = OpenWheel();
        popup->m_buttonSpin->Press();
        FinishTurn();
        EXPECT_EQ(TextOf(popup->m_textResult), "100");
        if (c.doubled) {
            network.rewardedAvailable = true;
            popup->m_buttonX2Reward->Press();
            popup->GotOnclick();  // nothing while the video is up
            EXPECT_EQ(MainModel::totalCoin, 0);
            WatchVideo();
        } else {
            popup->m_buttonGot->Press();
        }
        EXPECT_EQ(MainModel::totalCoin, c.paid);
        EXPECT_FALSE(Shown(popup->m_result));
        // The handlers are called directly, past the hidden buttons: the payment itself has to be
        // guarded against a second collection, not just the view.
        popup->GotOnclick();
        popup->X2RewardOnclick();
        EXPECT_EQ(MainModel::totalCoin, c.paid);
        CloseAndWait(popup);
    }
}

TEST_F(LuckySpinTest, ADoublingWithoutAVideoKeepsTheResultToCollect) {
    Wheel(std::vector<int32_t>(8, 50), {10, 10, 10, 10, 20, 20, 10, 10});
    MakeReadyAds();
    network.rewardedAvailable = false;
    PopupLuckySpin* popup = OpenWheel();
    popup->m_buttonSpin->Press();
    FinishTurn();
    // A doubling that finds no video must not use up the result, or the player would lose the 50
    // coins already won.
    popup->m_buttonX2Reward->Press();
    EXPECT_EQ(MainModel::totalCoin, 0);
    EXPECT_TRUE(Shown(popup->m_result));
    popup->m_buttonGot->Press();
    EXPECT_EQ(MainModel::totalCoin, 50);
}

TEST_F(LuckySpinTest, ResultsLeftOnTheWheelAreNotPaidOnTheNextShowing) {
    PopupLuckySpin* popup = OpenWheel();
    popup->m_buttonSpin->Press();
    FinishTurn();
    // Closing without collecting drops the result. The next showing starts at 0 degrees with
    // nothing to collect, so even a direct call to the collect handler pays nothing.
    CloseAndWait(popup);
    popup = OpenWheel();
    EXPECT_FALSE(Shown(popup->m_result));
    EXPECT_FLOAT_EQ(popup->wheelDegrees(), 0.0f);
    popup->GotOnclick();
    EXPECT_EQ(MainModel::totalCoin, 0);
}

}  // namespace
