// What each operation changes in memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "MainModelFixture.h"
#include "profile/GameConstant.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using M = MainModel;

// The ends of the 32-bit range that coin totals must stop at. Starting from kMax - 1, adding 10
// has to give kMax, and from kMin + 1, taking 10 has to give kMin; plain signed addition would
// overflow there, which is undefined behaviour in C++.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// One row of the table below. The lambdas capture nothing because the profile lives in static
// members of MainModel, so a row can be built before the profile is loaded and run later.
struct EffectCase {
    const char* label;
    std::function<void()> setup;
    std::function<void()> operation;
    std::function<void()> check;
};

// Runs a table of single operations against one loaded profile. Nothing is reset between rows, so
// a row has to set the field its result depends on; an empty setup is only right where the
// operation overwrites the whole value, as UpdateThemes does. Adders, setters and clamped counters
// are told apart by their starting values: UpdateTimeOnline(125) at 30 gives 125, not 155.
TEST_F(MainModelTest, OperationEffects) {
    const std::vector<EffectCase> cases = {
        {"UpdateCoin adds", [] { M::totalCoin = 3; }, [] { M::UpdateCoin(5); },
         [] { EXPECT_EQ(M::totalCoin, 8); }},
        {"UpdateCoin may go negative", [] { M::totalCoin = 3; }, [] { M::UpdateCoin(-10); },
         [] { EXPECT_EQ(M::totalCoin, -7); }},
        {"UpdateCoin saturates instead of wrapping", [] { M::totalCoin = kMax - 1; },
         [] { M::UpdateCoin(10); }, [] { EXPECT_EQ(M::totalCoin, kMax); }},
        {"UpdateCoin saturates below", [] { M::totalCoin = kMin + 1; }, [] { M::UpdateCoin(-10); },
         [] { EXPECT_EQ(M::totalCoin, kMin); }},
        {"UpdatePiggyBank", [] { M::piggyBank = 40; }, [] { M::UpdatePiggyBank(60); },
         [] { EXPECT_EQ(M::piggyBank, 100); }},
        {"UpdateLoseCount -5 at 2 stops at 0", [] { M::loseCount = 2; }, [] { M::UpdateLoseCount(-5); },
         [] { EXPECT_EQ(M::loseCount, 0); }},
        {"UpdateLoseCount adds", [] { M::loseCount = 2; }, [] { M::UpdateLoseCount(3); },
         [] { EXPECT_EQ(M::loseCount, 5); }},
        {"UpdateSpin -3 at 1 stops at 0", [] { M::spinQuantity = 1; }, [] { M::UpdateSpin(-3); },
         [] { EXPECT_EQ(M::spinQuantity, 0); }},
        {"UpdateGiftQuantity", [] { M::giftQuantity = 1; }, [] { M::UpdateGiftQuantity(-1); },
         [] { EXPECT_EQ(M::giftQuantity, 0); }},
        {"UpdateMagnetQuantity has no floor", [] { M::magnetQuantity = 0; },
         [] { M::UpdateMagnetQuantity(-1); }, [] { EXPECT_EQ(M::magnetQuantity, -1); }},
        {"UpdateSpeedUpQuantity", [] { M::speedUpQuantity = 2; }, [] { M::UpdateSpeedUpQuantity(3); },
         [] { EXPECT_EQ(M::speedUpQuantity, 5); }},
        {"UpdateZoomQuantity", [] { M::zoomQuantity = 2; }, [] { M::UpdateZoomQuantity(1); },
         [] { EXPECT_EQ(M::zoomQuantity, 3); }},
        {"UpdateFreeColor", [] { M::freeColor = 0; }, [] { M::UpdateFreeColor(2); },
         [] { EXPECT_EQ(M::freeColor, 2); }},
        {"UpdateFreeFace", [] { M::freeFace = 1; }, [] { M::UpdateFreeFace(-1); },
         [] { EXPECT_EQ(M::freeFace, 0); }},
        {"UpdateReviveTicker", [] { M::reviveTickerQuantity = 0; }, [] { M::UpdateReviveTicker(1); },
         [] { EXPECT_EQ(M::reviveTickerQuantity, 1); }},
        {"UpdateIncreaseSize", [] { M::increaseSizeQuantity = 0; }, [] { M::UpdateIncreaseSize(4); },
         [] { EXPECT_EQ(M::increaseSizeQuantity, 4); }},
        {"UpdateCountPlayInGame", [] { M::countStartGamePlay = 6; }, [] { M::UpdateCountPlayInGame(); },
         [] { EXPECT_EQ(M::countStartGamePlay, 7); }},
        {"BuyCoinSkin appends once", [] { M::unlockSkin = {3}; },
         [] {
             // 5 is bought twice and 3 is already owned, so {3} may grow only to {3, 5}, with the
             // new skin at the end.
             M::BuyCoinSkin(5);
             M::BuyCoinSkin(5);
             M::BuyCoinSkin(3);
         },
         [] { EXPECT_THAT(M::unlockSkin, ElementsAre(3, 5)); }},
        {"BuyCoinSkin takes no coins", [] { M::totalCoin = 50; }, [] { M::BuyCoinSkin(8); },
         [] { EXPECT_EQ(M::totalCoin, 50); }},
        {"UsedSkin", [] { M::currentSkin = 1; }, [] { M::UsedSkin(0); },
         [] { EXPECT_EQ(M::currentSkin, 0); }},
        {"BuyCoinFace", [] {},
         [] {
             // The braces build the pair that becomes currentFace, and the two different numbers
             // would show a swap of its halves.
             M::BuyCoinFace({4, 6});
         },
         [] { EXPECT_EQ(M::currentFace, std::make_pair(4, 6)); }},
        {"UpdateSounds", [] { M::isSound = true; }, [] { M::UpdateSounds(false); },
         [] { EXPECT_FALSE(M::isSound); }},
        {"UpdateMusic", [] { M::isMusic = true; }, [] { M::UpdateMusic(false); },
         [] { EXPECT_FALSE(M::isMusic); }},
        {"UpdateThemes", [] {}, [] { M::UpdateThemes(3); }, [] { EXPECT_EQ(M::currentThemes, 3); }},
        {"UpdateFood", [] {}, [] { M::UpdateFood(4); }, [] { EXPECT_EQ(M::currentFood, 4); }},
        {"UpdateHandControl", [] {}, [] { M::UpdateHandControl(1); },
         [] { EXPECT_EQ(M::currentHandControl, 1); }},
        {"UpdateControl", [] {}, [] { M::UpdateControl(2); }, [] { EXPECT_EQ(M::currentControl, 2); }},
        {"UpdateIsShowNoThankOnFinish", [] { M::isShowNoThankOnFinish = true; },
         [] { M::UpdateIsShowNoThankOnFinish(false); }, [] { EXPECT_FALSE(M::isShowNoThankOnFinish); }},
        {"UpdateShowRate", [] { M::canShowInAppReview = false; }, [] { M::UpdateShowRate(true); },
         [] { EXPECT_TRUE(M::canShowInAppReview); }},
        {"UpdateTimeOnline sets", [] { M::timeOnline = 30; }, [] { M::UpdateTimeOnline(125); },
         [] { EXPECT_EQ(M::timeOnline, 125); }},
        {"UpdateDailyRewardProgress adds", [] { M::dailyRewardProgress = 2; },
         [] { M::UpdateDailyRewardProgress(1); }, [] { EXPECT_EQ(M::dailyRewardProgress, 3); }},
        {"UpdateDailyRewardBundle adds", [] { M::dailyRewardBundleUsing = 1; },
         [] { M::UpdateDailyRewardBundle(1); }, [] { EXPECT_EQ(M::dailyRewardBundleUsing, 2); }},
        {"UpdatePrevDailyRewardProgress sets", [] { M::prevDailyRewardProgress = 5; },
         [] { M::UpdatePrevDailyRewardProgress(2); }, [] { EXPECT_EQ(M::prevDailyRewardProgress, 2); }},
        {"UpdatePrevDailyRewardBundle sets", [] { M::prevDailyRewardBundleUsing = 5; },
         [] { M::UpdatePrevDailyRewardBundle(1); }, [] { EXPECT_EQ(M::prevDailyRewardBundleUsing, 1); }},
        {"UpdateIsClaimTheLastDailyReward", [] {}, [] { M::UpdateIsClaimTheLastDailyReward(true); },
         [] { EXPECT_TRUE(M::isClaimTheLastDailyReward); }},
        {"UpdateOnlineTimeIdleChest sets", [] { M::onlineTimeIdleChest = 10; },
         [] { M::UpdateOnlineTimeIdleChest(45); }, [] { EXPECT_EQ(M::onlineTimeIdleChest, 45); }},
        {"UpdateIdleChestRewardProgress adds", [] { M::idleChestRewardProgress = 1; },
         [] { M::UpdateIdleChestRewardProgress(1); }, [] { EXPECT_EQ(M::idleChestRewardProgress, 2); }},
        {"UpdateIsIdleChestComplete", [] {}, [] { M::UpdateIsIdleChestComplete(true); },
         [] { EXPECT_TRUE(M::isIdleChestComplete); }},
        {"ResetIdleChestInfo",
         [] {
             // Every field starts away from its cleared value, so a reset that skipped one of them
             // would show.
             M::onlineTimeIdleChest = 50;
             M::idleChestRewardProgress = 3;
             M::isIdleChestComplete = true;
         },
         [] { M::ResetIdleChestInfo(); },
         [] {
             EXPECT_EQ(M::onlineTimeIdleChest, 0);
             EXPECT_EQ(M::idleChestRewardProgress, 0);
             EXPECT_FALSE(M::isIdleChestComplete);
         }},
        {"UpdateCurrentProgressUnlockSkin 30 at 80 caps at 100", [] { M::currentProgressUnlockSkin = 80; },
         [] { M::UpdateCurrentProgressUnlockSkin(30); },
         [] { EXPECT_EQ(M::currentProgressUnlockSkin, 100); }},
        {"UpdateCurrentProgressUnlockSkin adds", [] { M::currentProgressUnlockSkin = 20; },
         [] { M::UpdateCurrentProgressUnlockSkin(20); }, [] { EXPECT_EQ(M::currentProgressUnlockSkin, 40); }},
        {"UpdatePreProgressUnlockSkin copies", [] { M::currentProgressUnlockSkin = 60; },
         [] { M::UpdatePreProgressUnlockSkin(); }, [] { EXPECT_EQ(M::preProgressUnlockSkin, 60); }},
        {"ResetCurrentProgressUnlockSkin clears both",
         [] {
             // Both start above zero. The reset has to clear the earlier progress as well as the
             // current one; a left-over 40 fails the check.
             M::currentProgressUnlockSkin = 60;
             M::preProgressUnlockSkin = 40;
         },
         [] { M::ResetCurrentProgressUnlockSkin(); },
         [] {
             EXPECT_EQ(M::currentProgressUnlockSkin, 0);
             EXPECT_EQ(M::preProgressUnlockSkin, 0);
         }},
        {"UpdateCurrentIndexSkinProgressUnlock", [] {}, [] { M::UpdateCurrentIndexSkinProgressUnlock(3); },
         [] { EXPECT_EQ(M::currentIndexSkinProgressUnlock, 3); }},
        {"UpdatePreIndexSkinProgressUnlock copies", [] { M::currentIndexSkinProgressUnlock = 2; },
         [] { M::UpdatePreIndexSkinProgressUnlock(); }, [] { EXPECT_EQ(M::preIndexSkinProgressUnlock, 2); }},
    };
    // The load comes before the first setup because it fills the fields from the store and would
    // wipe out values set earlier. It also lets operations that save do so, since a full save is
    // refused until a profile is loaded.
    FirstStart();
    for (const EffectCase& c : cases) {
        // A failed check reports the line inside its lambda only; the label adds which row was
        // running.
        SCOPED_TRACE(c.label);
        c.setup();
        c.operation();
        c.check();
    }
}

// Each row pairs an operation with the text field it must stamp with the current time.
// ResetTimeLuckySpin shares a field with UpdateTimeLuckySpin: resetting that timer also means
// writing now, not clearing the text.
TEST_F(MainModelTest, TimersStampNow) {
    const std::vector<std::pair<std::function<void()>, std::string*>> timers = {
        {M::UpdateTimeGifts, &M::timeGifts},
        {M::UpdateTimeLuckySpin, &M::timeLuckySpin},
        {M::ResetTimeLuckySpin, &M::timeLuckySpin},
        {M::UpdateTimeStartOffline, &M::timeStartOffline},
        {M::UpdateTimeStartOnline, &M::timeStartOnline},
        {M::UpdateTimeDailyQuest, &M::timeDailyQuest},
        {M::UpdateLastTimeGetDailyReward, &M::lastTimeGetDailyReward},
        {M::UpdateTimeStartCountingIdleChest, &M::timeStartCountingIdleChest},
    };
    FirstStart();
    // The first start has already stamped several of these fields with kNow. Moving the clock on
    // by 12345 seconds (3 h 25 min 45 s) makes such an old stamp differ from a new one. The pinned
    // clock reads m_now at each call, so the change counts at once.
    m_now += 12345 * TimeText::TICKS_PER_SECOND;
    for (size_t i = 0; i < timers.size(); ++i) {
        *timers[i].second = "0";
        // The field was just set to "0", so the second lucky spin row can't pass on the stamp left
        // by the first.
        timers[i].first();
        EXPECT_EQ(*timers[i].second, Text(m_now)) << "timer " << i;
    }
}

// With the clock at 10:00 UTC on 1 January 2024, the expected stamp is 10:00 on 27 December 2023,
// the same distance a first start uses for a missing key. Progress and bundle go back to 0 in the
// same call.
TEST_F(MainModelTest, ResetLastTimeDailyRewardGoesFiveDaysBack) {
    FirstStart();
    M::dailyRewardProgress = 4;
    M::dailyRewardBundleUsing = 2;
    M::ResetLastTimeDailyReward();
    EXPECT_EQ(M::lastTimeGetDailyReward, Text(DaysBack(kNow, 5)));
    EXPECT_EQ(M::dailyRewardProgress, 0);
    EXPECT_EQ(M::dailyRewardBundleUsing, 0);
}

// Upgrades move a level up by one until 10. Each booster is checked both through its enumerator
// and through its field, which shows that reading and upgrading agree on the field behind a
// BoosterType.
TEST_F(MainModelTest, BoosterLevelsRiseToTenAndStop) {
    FirstStart();
    // The pointers let the loop put a level in place directly, including one above the cap that
    // upgrades alone could not reach.
    const std::vector<std::pair<BoosterType, int32_t*>> boosters = {
        {BoosterType::SpeedUp, &M::levelBoosterSpeedUp},
        {BoosterType::Magnet, &M::levelBoosterMagnet},
        {BoosterType::Multipliper, &M::levelBoosterMultipliper},
        {BoosterType::Zoom, &M::levelBoosterZoom},
        {BoosterType::Maneuverability, &M::levelBoosterManeuverability},
        {BoosterType::Rada, &M::levelBoosterRada},
        {BoosterType::Accelerate, &M::levelBoosterAccelerate},
    };
    // The pair is copied, but the copied pointer still leads to the static field of the model.
    for (auto [booster, field] : boosters) {
        SCOPED_TRACE(std::string(ToString(booster)));
        *field = 9;
        EXPECT_EQ(M::GetLevelBoosters(booster), 9);
        // The first upgrade goes from 9 to 10, the second has to leave 10 alone.
        M::UpgradeLevelBooster(booster);
        EXPECT_EQ(*field, 10);
        M::UpgradeLevelBooster(booster);
        EXPECT_EQ(M::GetLevelBoosters(booster), 10);
        *field = 12;
        // A level already past the cap stays as it is: 12 neither rises to 13 nor is pulled down
        // to 10.
        M::UpgradeLevelBooster(booster);
        EXPECT_EQ(*field, 12);
        *field = 0;
    }
    // Only this booster moves.
    M::UpgradeLevelBooster(BoosterType::Rada);
    // The loop put each level back to 0, so a single upgrade gives exactly 1 here and leaves its
    // neighbour at 0.
    EXPECT_EQ(M::levelBoosterRada, 1);
    EXPECT_EQ(M::levelBoosterAccelerate, 0);
}

// A booster value with no enumerator reads as level 0, upgrades nothing and leaves a log message
// instead of failing.
TEST_F(MainModelTest, UnknownBoosterTypeChangesNothing) {
    FirstStart();
    LogCapture log;
    // The test relies on 7 not being a BoosterType enumerator. If one with that value is added,
    // this number has to move on.
    const auto unknown = static_cast<BoosterType>(7);
    EXPECT_EQ(M::GetLevelBoosters(unknown), 0);
    M::UpgradeLevelBooster(unknown);
    for (BoosterType booster :
         {BoosterType::SpeedUp, BoosterType::Magnet, BoosterType::Multipliper, BoosterType::Zoom,
          BoosterType::Maneuverability, BoosterType::Rada, BoosterType::Accelerate}) {
        // Levels are 0 after a first start, so an upgrade that fell through to a real booster
        // would show up as 1.
        EXPECT_EQ(M::GetLevelBoosters(booster), 0);
    }
    EXPECT_FALSE(log.lines().empty());
}

// A customized skin is in use when its colour list holds real entries. No load is needed, because
// the rows write customizeSkin directly.
TEST_F(MainModelTest, CustomizedSkinInUse) {
    // -1 marks "no colour", the same mark that is saved for an empty list. {3, -1} therefore
    // counts as unused although 3 is a colour, while 0 is an ordinary colour and {0} counts as
    // used.
    const std::vector<std::pair<std::vector<int32_t>, bool>> cases = {
        {{}, false}, {{-1}, false}, {{3, -1}, false}, {{3, 4}, true}, {{0}, true}};
    for (const auto& [colors, used] : cases) {
        M::customizeSkin = colors;
        EXPECT_EQ(M::IsUsedCustomizeSkin(), used) << ::testing::PrintToString(colors);
    }
}

// The caller changes its own vector after handing it over. If the model kept a reference or
// pointer, the added 11 or the emptied list would appear in the profile. No profile is loaded
// here, and the change in memory must happen all the same.
TEST_F(MainModelTest, ListsGivenToTheProfileAreNotSharedWithTheCaller) {
    std::vector<int32_t> colors{4, 9};
    M::BuyCustomizeColor(colors);
    colors.push_back(11);
    EXPECT_THAT(M::customizeSkin, ElementsAre(4, 9));

    // The same check the other way round: here the caller empties its list, which must not empty
    // the model's.
    std::vector<int32_t> foods{2, 5};
    M::UpdateListFoodCheckBox(foods);
    foods.clear();
    EXPECT_THAT(M::listFoodCheckBox, ElementsAre(2, 5));
}

// Looks a skin up by id in the configuration passed at the start. Id 4 occurs twice and the first
// entry wins, so its price is 100 and not 999. Id 6 names no price and gets 0.
TEST_F(MainModelTest, GetSkinStoreFindsTheFirstEntryWithThatId) {
    FirstStart(R"({"skins": [{"id": 4, "price": 100}, {"id": 4, "price": 999}, {"id": 6}]})");
    // ASSERT stops the test here if nothing is found, since the next line dereferences the
    // optional and that is undefined when it is empty.
    ASSERT_TRUE(M::GetSkinStore(4).has_value());
    EXPECT_EQ(M::GetSkinStore(4)->price, 100);
    EXPECT_EQ(M::GetSkinStore(6)->price, 0);
    // An unknown id gives an empty optional, which differs from a known skin with price 0.
    EXPECT_FALSE(M::GetSkinStore(5).has_value());
}

// ---------------- Daily quests ----------------

struct QuestCase {
    QuestType quest;
    // The shape has to suit the quest: a flag, a count, or for Play2Mode a pair of flags.
    DailyQuestValue data;
    std::function<void()> check;
    // What GetQuantityQuest returns after the report. This can differ from the reported value: 150
    // seconds online count as 2 minutes, a set flag as 1, and a pair as the number of its flags
    // that are set.
    int32_t quantity;
};

// Reports one value per quest with UpdateDailyQuest, then looks at the field behind it and at the
// quantity computed from that field.
TEST_F(MainModelTest, DailyQuestCountersMapToTheirFields) {
    const std::vector<QuestCase> cases = {
        {QuestType::Top, true, [] { EXPECT_TRUE(M::isTop3Player); }, 1},
        {QuestType::Online, 150, [] { EXPECT_EQ(M::timeOnline, 150); }, 2},
        {QuestType::Login, true, [] { EXPECT_TRUE(M::isLogin); }, 1},
        {QuestType::Spin, 3, [] { EXPECT_EQ(M::spinTimes, 3); }, 3},
        {QuestType::Recive1IdleChest, 1, [] { EXPECT_EQ(M::idleChestTimes, 1); }, 1},
        {QuestType::X2Lenght, 2, [] { EXPECT_EQ(M::x2LenghtTimes, 2); }, 2},
        {QuestType::Upgrade, 4, [] { EXPECT_EQ(M::upgradeTimes, 4); }, 4},
        {QuestType::Play2Mode, std::make_pair(true, false),
         [] {
             // The first half of the pair is infinity mode, the second treasure mode. One true and
             // one false make a swap visible.
             EXPECT_TRUE(M::s_isPlayInfinity);
             EXPECT_FALSE(M::s_isPlayTreasure);
         },
         1},
        {QuestType::Kill20Snake, 20, [] { EXPECT_EQ(M::kill20Snake, 20); }, 20},
        {QuestType::RecivePiggyBank, 1, [] { EXPECT_EQ(M::piggyBankTimes, 1); }, 1},
    };
    FirstStart();
    for (const QuestCase& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.quest)));
        M::UpdateDailyQuest(c.quest, c.data);
        c.check();
        // Must follow the report, because the quantity is worked out from the field that the
        // report has just changed.
        EXPECT_EQ(M::GetQuantityQuest(c.quest), c.quantity);
    }
    // Each report replaces the counter; it does not add.
    M::UpdateDailyQuest(QuestType::Spin, 1);
    // The table left spinTimes at 3; adding would give 4 here.
    EXPECT_EQ(M::spinTimes, 1);
}

// The caller picks the result type and the stored value is converted to it. A flag asked for as a
// number gives 1, a count of 3 asked for as a flag gives true.
TEST_F(MainModelTest, GetDailyQuestConvertsToTheAskedType) {
    FirstStart();
    M::isTop3Player = true;
    M::spinTimes = 3;
    M::s_isPlayInfinity = true;
    M::s_isPlayTreasure = false;
    EXPECT_TRUE(M::GetDailyQuest<bool>(QuestType::Top));
    EXPECT_EQ(M::GetDailyQuest<int32_t>(QuestType::Top), 1);
    EXPECT_EQ(M::GetDailyQuest<int32_t>(QuestType::Spin), 3);
    EXPECT_TRUE(M::GetDailyQuest<bool>(QuestType::Spin));
    EXPECT_FALSE(M::GetDailyQuest<bool>(QuestType::Login));
    // The extra parentheses keep the comma in the template arguments from being read by the
    // preprocessor as a separator between macro arguments.
    EXPECT_EQ((M::GetDailyQuest<std::pair<bool, bool>>(QuestType::Play2Mode)), std::make_pair(true, false));
    EXPECT_EQ(M::play2Mode(), std::make_pair(true, false));
    EXPECT_EQ(M::GetDailyQuest<int32_t>(QuestType::Play2Mode), 1);
    // With one of two modes played, the number is 1 but the flag is false. For a pair the flag is
    // not simply "number above zero", unlike the Spin count above.
    EXPECT_FALSE(M::GetDailyQuest<bool>(QuestType::Play2Mode));

    LogCapture log;
    // A count can't be split into two flags, so the answer is a pair of false, even though
    // spinTimes is 3. A quest value without an enumerator gives 0.
    EXPECT_EQ((M::GetDailyQuest<std::pair<bool, bool>>(QuestType::Spin)), std::make_pair(false, false));
    EXPECT_EQ(M::GetDailyQuest<int32_t>(static_cast<QuestType>(42)), 0);
}

// A report whose shape doesn't fit its quest is dropped and logged, and what was stored before
// stays.
TEST_F(MainModelTest, DailyQuestValuesOfTheWrongShapeStoreNothing) {
    FirstStart();
    // Non-default values, so that a dropped report that still cleared or overwrote a field would
    // be noticed.
    M::spinTimes = 2;
    M::s_isPlayTreasure = true;
    LogCapture log;
    // Three bad reports: a pair for a count, a count for a pair, and a quest value without an
    // enumerator.
    M::UpdateDailyQuest(QuestType::Spin, std::make_pair(true, true));
    M::UpdateDailyQuest(QuestType::Play2Mode, 1);
    M::UpdateDailyQuest(static_cast<QuestType>(42), 5);
    EXPECT_EQ(M::spinTimes, 2);
    EXPECT_TRUE(M::s_isPlayTreasure);
    EXPECT_FALSE(M::s_isPlayInfinity);
    // Exactly one message for each dropped report. The capture is declared after FirstStart, so
    // messages from the load would not be counted.
    EXPECT_EQ(log.lines().size(), 3u);
    // Flags and counts convert into each other.
    M::UpdateDailyQuest(QuestType::Top, 1);
    // true is stored as 1 and replaces the earlier 2.
    M::UpdateDailyQuest(QuestType::Spin, true);
    EXPECT_TRUE(M::isTop3Player);
    EXPECT_EQ(M::spinTimes, 1);
}

TEST_F(MainModelTest, OnlineQuestCountsWholeMinutes) {
    // Minutes are rounded down: 299 seconds are 4, 300 are 5. -1 has to give -1, where C++ integer
    // division truncates toward zero and would give 0.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 0},   {59, 0},  {60, 1},
                                                            {299, 4}, {300, 5}, {-1, -1}};
    for (auto [seconds, minutes] : cases) {
        M::UpdateTimeOnline(seconds);
        EXPECT_EQ(M::GetQuantityQuest(QuestType::Online), minutes) << seconds;
    }
    M::s_isPlayInfinity = true;
    M::s_isPlayTreasure = true;
    // The quantity of Play2Mode is the number of modes played, so both flags give 2.
    EXPECT_EQ(M::GetQuantityQuest(QuestType::Play2Mode), 2);
    EXPECT_EQ(M::GetQuantityQuest(static_cast<QuestType>(-3)), 0);
}

// Claiming a quest adds it to the list only if it isn't there yet, in the order of the first
// claim. The stored text is checked without a SaveConfig call, so the claim itself has to write
// it. Because it holds enumerator numbers, renumbering QuestType would change the meaning of saved
// profiles.
TEST_F(MainModelTest, ClaimedQuestsAreListedOnce) {
    FirstStart();
    EXPECT_FALSE(M::IsCompleteDailyQuest(QuestType::Kill20Snake));
    M::UpdateStatDailyQuest(QuestType::Kill20Snake);
    M::UpdateStatDailyQuest(QuestType::Kill20Snake);
    M::UpdateStatDailyQuest(QuestType::Top);
    EXPECT_THAT(M::completeDailyQuest, ElementsAre(QuestType::Kill20Snake, QuestType::Top));
    EXPECT_TRUE(M::IsCompleteDailyQuest(QuestType::Kill20Snake));
    EXPECT_FALSE(M::IsCompleteDailyQuest(QuestType::Spin));
    // Stored as the enumeration's integer.
    EXPECT_EQ(store().GetString(GameConstant::PLAYER_PREF_COMPLETE_DAILY_QUEST), "8,0");
}

// Starts a new quest day: counters and claims are emptied and the day is stamped with the current
// time, while the rest of the profile stays.
TEST_F(MainModelTest, ClearDailyQuestResetsEveryCounterAndStampsNow) {
    FirstStart();
    M::isTop3Player = M::isLogin = M::s_isPlayInfinity = M::s_isPlayTreasure = true;
    M::timeOnline = M::spinTimes = M::idleChestTimes = M::x2LenghtTimes = M::upgradeTimes = 5;
    M::kill20Snake = M::piggyBankTimes = 5;
    M::completeDailyQuest = {QuestType::Spin};
    M::totalCoin = 70;  // untouched by the reset
    // The first start stamped timeDailyQuest with kNow. A day later, only a stamp made by
    // ClearDailyQuest itself can match.
    m_now += TimeText::TICKS_PER_DAY;
    M::ClearDailyQuest();
    for (QuestType quest : {QuestType::Top, QuestType::Online, QuestType::Login, QuestType::Spin,
                            QuestType::Recive1IdleChest, QuestType::X2Lenght, QuestType::Upgrade,
                            QuestType::Play2Mode, QuestType::Kill20Snake, QuestType::RecivePiggyBank}) {
        EXPECT_EQ(M::GetQuantityQuest(quest), 0) << ToString(quest);
    }
    EXPECT_FALSE(M::s_isPlayInfinity);
    EXPECT_THAT(M::completeDailyQuest, IsEmpty());
    EXPECT_EQ(M::timeDailyQuest, Text(m_now));
    EXPECT_EQ(M::totalCoin, 70);
    // The new stamp lies in the current UTC day, so the question whether a new day has begun is
    // answered with no until the next midnight.
    EXPECT_FALSE(M::IsDailyQuest());
}

// What counts is the UTC calendar date of the stamp against that of now, not the time elapsed
// between them and not the local date.
TEST_F(MainModelTest, NewQuestDayBeginsAtUtcMidnightInEveryTimeZone) {
    // Zones far ahead of and behind UTC, with and without daylight saving.
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago", "Asia/Ho_Chi_Minh",
                             "America/New_York", "Australia/Lord_Howe", "<-0930>9:30"}) {
        // The last zone is a POSIX TZ string, in which a positive offset lies west of Greenwich:
        // 9:30 there means UTC-09:30.
        SCOPED_TRACE(zone);
        // Lives for one pass of the loop, so the previous zone is back before the next one is set.
        ScopedTimeZone tz(zone);
        // 2024 is a leap year: January to June have 182 days, so 183 days after 1 January is 2
        // July.
        const int64_t midnight = kNewYear2024 + 183 * TimeText::TICKS_PER_DAY;  // 2 July 2024, UTC
        M::timeDailyQuest = Text(midnight - TimeText::TICKS_PER_DAY);           // 00:00 the day before
        // One tick, 100 ns, before midnight. The stamp is almost 24 hours old, but the date is
        // still the same.
        m_now = midnight - 1;                                                   // 23:59:59.9999999
        EXPECT_FALSE(M::IsDailyQuest());
        m_now = midnight;
        EXPECT_TRUE(M::IsDailyQuest());
        // Now stamp and clock are a single tick apart, yet on different dates, so a new day has
        // begun.
        M::timeDailyQuest = Text(midnight - 1);
        EXPECT_TRUE(M::IsDailyQuest());
        // The same day of another year is still a new day.
        M::timeDailyQuest = Text(midnight - 366 * TimeText::TICKS_PER_DAY);
        // Going back 366 days crosses 29 February 2024 and lands on 2 July 2023. Day and month are
        // equal, so a comparison without the year would miss the change.
        EXPECT_TRUE(M::IsDailyQuest());
    }
}

// A stamp that can't be read as a time must not block the quests for good, so it counts as a new
// day.
TEST_F(MainModelTest, UnreadableQuestStampCountsAsANewDay) {
    LogCapture log;
    M::timeDailyQuest = "";
    EXPECT_TRUE(M::IsDailyQuest());
    M::timeDailyQuest = "yesterday";
    EXPECT_TRUE(M::IsDailyQuest());
    // One message for each of the two calls.
    EXPECT_EQ(log.lines().size(), 2u);
}

// ---------------- Game state ----------------

TEST_F(MainModelTest, ProcessStartGameState) {
    // The fixture has reset the model and nothing has called LoadConfig or Init, so these are the
    // bare starting values.
    EXPECT_FALSE(M::isConfig);
    EXPECT_FALSE(M::isStop);
    EXPECT_FALSE(M::isShield);
    EXPECT_FALSE(M::snakePlayer);
    EXPECT_EQ(M::increaseSnake, 0);
    EXPECT_EQ(M::sceneType, SceneType::Infinity);
    EXPECT_EQ(M::smartSnake, 0);
    EXPECT_EQ(M::goToInMain, std::make_pair(false, GoToType::Unknown));
    EXPECT_EQ(M::firstTabSelect, TabSelect::Skins);
    EXPECT_FALSE(M::isPlayCollectionMode);
    EXPECT_FALSE(M::isPlayGameMode);
    EXPECT_TRUE(M::storeConfig.skins.empty());
    // The ratios start at 1 rather than 0, and Init puts them back to the same values.
    EXPECT_EQ(M::levelResult.ratioCoin, 1);
    EXPECT_FLOAT_EQ(M::RatioZoom(), 1.0f);
}

// Init prepares a new game: it clears the results and flags of the last one but leaves the choice
// of scene alone.
TEST_F(MainModelTest, InitResetsTheGameState) {
    // Each field is moved away from the value expected after Init, so one that Init forgot would
    // stand out.
    M::smartSnake = 7;
    M::ratioPoint = 5.0f;
    M::coinProcessRank = {3, 9};
    M::currentRankWhenLose = 4;
    M::isStop = true;
    M::isShield = true;
    M::increaseSnake = 200;
    M::sceneType = SceneType::Collection;
    M::levelResult.levelCoin = 33;
    M::levelResult.ratioCoin = 2;
    M::levelResult.ratioZoom = 1.8f;
    M::levelResult.killer = 5;
    M::levelResult.usedRada = true;
    M::levelResult.isEatZoom = true;

    M::Init();

    // Init gives 2 here, while a fresh process has 0. Init and ResetToProcessStart are therefore
    // not interchangeable.
    EXPECT_EQ(M::smartSnake, 2);
    EXPECT_FLOAT_EQ(M::ratioPoint, 1.0f);
    EXPECT_EQ(M::coinProcessRank, std::make_pair(0, 0));
    EXPECT_EQ(M::currentRankWhenLose, 0);
    EXPECT_FALSE(M::isStop);
    EXPECT_FALSE(M::isShield);
    EXPECT_EQ(M::levelResult.levelCoin, 0);
    EXPECT_EQ(M::levelResult.ratioCoin, 1);
    EXPECT_FLOAT_EQ(M::RatioZoom(), 1.0f);
    EXPECT_EQ(M::levelResult.killer, 0);
    EXPECT_FALSE(M::ActiveRade());
    EXPECT_FALSE(M::levelResult.isEatZoom);
    // Not part of the reset.
    EXPECT_EQ(M::increaseSnake, 200);
    // The scene is picked with UpdateScenePlaying and has to survive Init, or a collection game
    // would fall back to the starting scene.
    EXPECT_EQ(M::sceneType, SceneType::Collection);
}

TEST_F(MainModelTest, GameStateOperations) {
    M::UpdateScenePlaying(SceneType::Treasure);
    EXPECT_TRUE(M::IsModePlayingScene(SceneType::Treasure));
    EXPECT_FALSE(M::IsModePlayingScene(SceneType::Infinity));

    M::UpdateCurrentRankWhenDied(6);
    EXPECT_EQ(M::currentRankWhenLose, 6);

    // RatioZoom and ActiveRade are read from levelResult, so setting its fields is enough to
    // change their answers.
    M::levelResult.ratioZoom = 1.4f;
    M::levelResult.usedRada = true;
    EXPECT_FLOAT_EQ(M::RatioZoom(), 1.4f);
    EXPECT_TRUE(M::ActiveRade());

    // A reference to the static result itself, not a copy, so the checks below see what
    // ResetBooster did.
    LevelResult& r = M::levelResult;
    r.isEatMagnet = r.isEatManeuverability = r.isEatMultiplier = r.isEatSpeedUp = true;
    r.isEatZoom = r.isEatRada = r.isEatAccelerate = true;
    r.levelCoin = 12;
    M::ResetBooster();
    EXPECT_FALSE(r.isEatMagnet || r.isEatManeuverability || r.isEatMultiplier || r.isEatSpeedUp ||
                 r.isEatZoom || r.isEatRada || r.isEatAccelerate);
    // Only the isEat flags end with ResetBooster. Coins won and usedRada belong to the whole game
    // and are cleared by Init.
    EXPECT_EQ(r.levelCoin, 12);
    EXPECT_TRUE(r.usedRada);
}

TEST_F(MainModelTest, ResetToProcessStartForgetsTheLoadedProfile) {
    FirstStart();
    M::totalCoin = 5;
    M::Init();
    M::ResetToProcessStart();
    // From here on a full save is refused again until the next load.
    EXPECT_FALSE(M::IsProfileLoaded());
    EXPECT_FALSE(M::isConfig);
    EXPECT_EQ(M::totalCoin, 0);
    // These are the plain type defaults, not the first-start values, which are skin 1 and sound
    // on. Saving them would damage a stored profile, which is why the loaded state has to be
    // forgotten too.
    EXPECT_EQ(M::currentSkin, 0);
    EXPECT_FALSE(M::isSound);
    EXPECT_EQ(M::timeGifts, "");
    EXPECT_EQ(M::smartSnake, 0);
}

}  // namespace
