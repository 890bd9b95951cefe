// The idle chest: its daily time line counts only while the widget is shown, a ready step pays its
// reward once when tapped (saved at once), the chest is done for the day after the last step, and a
// new UTC day starts the time line again.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "IdleRewardsTestKit.h"
#include "engine/core/World.h"
#include "profile/GameConstant.h"

namespace {

// Follows the idle chest through its three states, counting, ready and done, checking the widget's
// look together with the progress kept in MainModel. TimeLine sets the steps as minutes and reward
// type, MakeChest builds a widget that picks up the stored seconds, and StepSeconds runs its
// clock. Hiding or destroying the widget writes the counted seconds back, so a later one resumes
// from them. A step is ready one second after its clock reaches 00:00, which is why the waits are
// a second longer than the step. The day check, called by hand here, restarts the time line on a
// new UTC date.
class IdleChestTest : public IdleRewardsFixture {
protected:
    void SetUp() override {
        IdleRewardsFixture::SetUp();
        MainController::OnUpdateTimeStartCountingIdleChest();  // a first start's day check
    }
    static std::string Clock(IdleChest* chest) { return TextOf(chest->m_textTimeClock); }
    // Ready, Counting and Done exclude one another: the button is enabled only in Ready, and the
    // clock is visible only in Counting. Each also checks the chest's own state, so a stale
    // display fails.
    static bool Ready(IdleChest* chest) {
        return IdleChest::IsReady() && Shown(chest->m_notify) && chest->m_chestButton->interactable() &&
               !Shown(chest->m_clock);
    }
    static bool Counting(IdleChest* chest) {
        return chest->counting() && Shown(chest->m_clock) && !Shown(chest->m_notify) &&
               !chest->m_chestButton->interactable();
    }
    static bool Done(IdleChest* chest) {
        return IdleChest::IsDone() && Shown(chest->m_checkMask) && !Shown(chest->m_clock) &&
               !chest->m_chestButton->interactable() && !chest->counting();
    }
    // Removes the whole object, then runs a frame so that the checks which follow see the scene
    // without it.
    void Destroy(IdleChest* chest) {
        engine::World::Get().Destroy(chest->gameObject());
        Frame();
    }
};

TEST_F(IdleChestTest, AFirstStartBeginsTheTimeLineAtStepZero) {
    EXPECT_EQ(MainModel::idleChestRewardProgress, 0);
    EXPECT_EQ(MainModel::onlineTimeIdleChest, 0);
    EXPECT_FALSE(MainModel::isIdleChestComplete);
    // Compares dates and not exact text, as the day is what decides whether the time line
    // restarts.
    EXPECT_TRUE(TimeText::IsSameUtcDay(*TimeText::Parse(MainModel::timeStartCountingIdleChest), m_now));
}

TEST_F(IdleChestTest, TheClockCountsOnlyWhileTheWidgetIsShown) {
    TimeLine({{1, IdleChestRewardType::Coin}, {3, IdleChestRewardType::Coin}});
    IdleChest* chest = MakeChest();
    EXPECT_TRUE(Counting(chest));
    EXPECT_EQ(Clock(chest), "01:00");
    StepSeconds(30.0f);
    EXPECT_EQ(Clock(chest), "00:30");

    // Hiding is enough to store the 30 seconds; the widget need not be destroyed.
    chest->gameObject()->SetActive(false);
    EXPECT_EQ(MainModel::onlineTimeIdleChest, 30);
    // Far more than the 30 seconds left, so a clock that ran while hidden would complete the step.
    StepSeconds(120.0f);
    m_now += 10 * kMinute;  // time away from the widget counts nothing, on either clock
    EXPECT_FALSE(MainModel::isIdleChestComplete);

    chest->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(Clock(chest), "00:30");
    // 30 + 30 = 60 counted seconds bring the clock to 00:00, but the step completes only on the
    // 61st.
    StepSeconds(30.0f);
    EXPECT_EQ(Clock(chest), "00:00");
    EXPECT_FALSE(MainModel::isIdleChestComplete);
    StepSeconds(1.0f);
    EXPECT_TRUE(Ready(chest));
    EXPECT_TRUE(MainModel::isIdleChestComplete);
}

TEST_F(IdleChestTest, TheClockResumesFromTheCountedSecondsOfThePreviousWidget) {
    struct Case {
        float minutes;
        int32_t counted;
        const char* shown;
        // Target minus counted plus one: 5 minutes with 100 s counted gives 300 - 100 + 1 = 201. A
        // count already past its target gives 1.
        int32_t secondsToReady;
    };
    const Case cases[] = {
        {5.0f, 100, "03:20", 201}, {1.0f, 0, "01:00", 61},
        {1.5f, 80, "00:10", 11},   {90.0f, 0, "30:00", 5401},  // minutes are shown modulo 60
        {0.5f, 45, "00:00", 1},  // counted past its target: ready on the next second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TimeLine({{c.minutes, IdleChestRewardType::Coin}});
        // The reset clears what the previous row left, so it must come before the counted seconds
        // are set, and both before the widget reads them.
        MainModel::ResetIdleChestInfo();
        MainModel::UpdateOnlineTimeIdleChest(c.counted);
        IdleChest* chest = MakeChest();
        EXPECT_EQ(Clock(chest), c.shown);
        EXPECT_EQ(chest->targetSeconds(), static_cast<int32_t>(c.minutes * 60.0f));
        // The wait is split as 1 + (n - 2) + 1 to catch the last second before ready: for 201 the
        // step is still incomplete after 200. The row with 1 takes the other branch, as n - 2
        // would be negative.
        if (c.secondsToReady > 2) {
            StepSeconds(1.0f);
            // For the first row 300 - 100 - 1 = 199, shown as 03:19.
            const int32_t left = static_cast<int32_t>(c.minutes * 60.0f) - c.counted - 1;
            EXPECT_EQ(Clock(chest), IdleChest::ClockText(left));
            StepSeconds(static_cast<float>(c.secondsToReady - 2));
            EXPECT_FALSE(MainModel::isIdleChestComplete);
            StepSeconds(1.0f);
        } else {
            StepSeconds(static_cast<float>(c.secondsToReady));
        }
        EXPECT_TRUE(Ready(chest));
        Destroy(chest);
    }
}

TEST_F(IdleChestTest, CountedSecondsSurviveTheWidgetGoingAway) {
    TimeLine({{1, IdleChestRewardType::Coin}});
    IdleChest* chest = MakeChest();
    StepSeconds(20.0f);
    Destroy(chest);
    EXPECT_EQ(MainModel::onlineTimeIdleChest, 20);
    IdleChest* next = MakeChest();
    EXPECT_EQ(Clock(next), "00:40");
}

TEST_F(IdleChestTest, ClockTextShowsMinutesModuloAnHour) {
    // 5399 s is 89 minutes 59 seconds and shows as 29:59; a negative count is held at 00:00.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {299, "04:59"}, {3599, "59:59"}, {5399, "29:59"}, {-1, "00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(IdleChest::ClockText(seconds), text) << seconds;
}

TEST_F(IdleChestTest, TappingWhileCountingDoesNothing) {
    TimeLine({{1, IdleChestRewardType::CoinAndRandomBooster}});
    IdleChest* chest = MakeChest();
    StepSeconds(10.0f);
    // The direct call gets past the disabled button, so the handler must refuse by itself; the
    // press below tests the button.
    chest->IdleChestOnclick();
    chest->m_chestButton->Press();
    EXPECT_EQ(MainModel::totalCoin, 0);
    EXPECT_EQ(Boosters(), 0);
    EXPECT_EQ(MainModel::idleChestRewardProgress, 0);
    EXPECT_TRUE(Counting(chest));
}

TEST_F(IdleChestTest, AReadyStepPaysItsRewardOnceAndSavesAtOnce) {
    struct Case {
        IdleChestRewardType type;
        // Values handed to the booster draw in order; empty where the reward type must not draw at
        // all.
        std::deque<int32_t> draws;
        int32_t coins, magnets, speedUps, zooms;
    };
    const Case cases[] = {
        {IdleChestRewardType::Coin, {}, 40, 0, 0, 0},
        {IdleChestRewardType::RandomBooster, {1}, 0, 2, 0, 0},
        {IdleChestRewardType::RandomBooster, {0, 0, 2}, 0, 0, 2, 0},  // 0 is drawn again
        {IdleChestRewardType::CoinAndRandomBooster, {3}, 40, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The first step lasts 0.1 * 60 = 6 s, so 7 s make it ready. The second step is there so
        // that the chest goes back to counting after the payment instead of being done.
        TimeLine({{0.1f, c.type}, {1, IdleChestRewardType::Coin}}, 40, 2);
        MainModel::ResetIdleChestInfo();
        MainModel::totalCoin = MainModel::magnetQuantity = MainModel::speedUpQuantity =
            MainModel::zoomQuantity = 0;
        // A copy, because the draw removes values and the table is const.
        std::deque<int32_t> draws = c.draws;
        IdleChest::drawBooster = [&draws] {
            EXPECT_FALSE(draws.empty());
            // Returning 1 ends the chest's redraw loop when the script runs out; 0 would make it
            // draw again without end.
            if (draws.empty()) return 1;
            const int32_t r = draws.front();
            draws.pop_front();
            return r;
        };
        IdleChest* chest = MakeChest();
        StepSeconds(7.0f);
        ASSERT_TRUE(Ready(chest));
        chest->m_chestButton->Press();
        // All scripted values must be used: 0, 0, 2 means two redraws and then a speed-up.
        EXPECT_TRUE(draws.empty());
        EXPECT_EQ(MainModel::totalCoin, c.coins);
        EXPECT_EQ(MainModel::magnetQuantity, c.magnets);
        EXPECT_EQ(MainModel::speedUpQuantity, c.speedUps);
        EXPECT_EQ(MainModel::zoomQuantity, c.zooms);
        // Read from the store with no SaveConfig call in between, so the tap itself has saved.
        EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_TOTAL_COIN), c.coins);
        EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_IDLE_CHEST_REWARD_PROGRESS), 1);

        // The next step counts from nothing; a second tap pays nothing more.
        EXPECT_EQ(MainModel::idleChestRewardProgress, 1);
        EXPECT_EQ(MainModel::onlineTimeIdleChest, 0);
        EXPECT_FALSE(MainModel::isIdleChestComplete);
        EXPECT_TRUE(Counting(chest));
        EXPECT_EQ(Clock(chest), "01:00");
        chest->IdleChestOnclick();
        EXPECT_EQ(MainModel::totalCoin, c.coins);
        EXPECT_EQ(Boosters(), c.magnets + c.speedUps + c.zooms);
        Destroy(chest);
        // Destroying the widget stores its count again; it must be the new step's zero, not the
        // seconds of the step just paid.
        EXPECT_EQ(MainModel::onlineTimeIdleChest, 0);
    }
}

TEST_F(IdleChestTest, TheRandomBoosterIsMagnetSpeedUpOrZoom) {
    const std::pair<int32_t, RewardType> cases[] = {
        {1, RewardType::Magnet}, {2, RewardType::SpeedUp}, {3, RewardType::Zoom}};
    for (const auto& [draw, booster] : cases) {
        // The init capture makes a plain copy, since C++17 does not let a lambda capture a
        // structured binding directly.
        IdleChest::drawBooster = [draw = draw] { return draw; };
        EXPECT_EQ(IdleChest::RandomBooster(), booster) << draw;
    }
    IdleChest::drawBooster = nullptr;
    int seen[3] = {0, 0, 0};
    // The enum value is the array index, so this relies on the three boosters having the values 0
    // to 2.
    for (int i = 0; i < 300; ++i) ++seen[static_cast<int>(IdleChest::RandomBooster())];
    // About 100 of 300 are expected for each, and 60 leaves wide room for chance.
    for (int count : seen) EXPECT_GT(count, 60);  // each about a third
}

TEST_F(IdleChestTest, AfterTheLastStepTheChestIsDoneUntilTheNextUtcDay) {
    // 23:50 UTC on 1 January 2024.
    m_now = kNewYear2024 + 23 * 60 * kMinute + 50 * kMinute;
    // The stamp lies on the same date as m_now, so the check below keeps the time line.
    MainModel::timeStartCountingIdleChest = TimeText::ToText(kNewYear2024);
    MainController::OnUpdateTimeStartCountingIdleChest();
    TimeLine({{1, IdleChestRewardType::Coin}});
    IdleChest* chest = MakeChest();
    StepSeconds(61.0f);
    ASSERT_TRUE(Ready(chest));
    chest->m_chestButton->Press();
    EXPECT_EQ(MainModel::totalCoin, 40);
    // The time line has a single step, so paying it also finishes the day.
    EXPECT_TRUE(Done(chest));
    chest->IdleChestOnclick();
    EXPECT_EQ(MainModel::totalCoin, 40);

    // A new screen the same day: the day check keeps it, the new widget is done and counts nothing.
    Destroy(chest);
    MainController::OnUpdateTimeStartCountingIdleChest();
    IdleChest* again = MakeChest();
    EXPECT_TRUE(Done(again));
    // Twice the step's length: a chest that had started again would be ready by now and the tap
    // would pay.
    StepSeconds(120.0f);
    again->IdleChestOnclick();
    EXPECT_EQ(MainModel::totalCoin, 40);

    // A restart from storage the same day is just as done.
    Destroy(again);
    MainModel::SaveConfig();
    // The order matters: save first, then drop the values in memory, then attach the store that
    // LoadConfig reads. Done can then come only from what was stored.
    MainModel::ResetToProcessStart();
    MainModel::SetStore(&m_store->store());
    MainModel::LoadConfig("{}");
    MainController::OnUpdateTimeStartCountingIdleChest();
    EXPECT_TRUE(IdleChest::IsDone());

    // 00:05 the next day, less than an hour later: a new time line.
    m_now += 15 * kMinute;
    MainController::OnUpdateTimeStartCountingIdleChest();
    IdleChest* tomorrow = MakeChest();
    EXPECT_EQ(MainModel::idleChestRewardProgress, 0);
    EXPECT_TRUE(Counting(tomorrow));
    EXPECT_EQ(Clock(tomorrow), "01:00");
}

}  // namespace
