// Loading and saving the whole profile: first start, round trip, stored forms, unreadable values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MainModelFixture.h"
#include "profile/GameConstant.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using K = GameConstant;
using M = MainModel;

// With no key in the store, LoadConfig gives each field the value that stands for a missing key.
// Several of these are not zero, so they differ from what ResetToProcessStart leaves behind.
TEST_F(MainModelTest, FirstStartOnAnEmptyStoreGivesEveryMissingKeyValue) {
    FirstStart();

    EXPECT_TRUE(M::isConfig);
    EXPECT_EQ(M::loseCount, 0);
    EXPECT_EQ(M::totalCoin, 0);
    // Skin 1 is worn from the start although the list of unlocked skins below is empty: the
    // starter skin isn't listed there.
    EXPECT_EQ(M::currentSkin, 1);
    EXPECT_EQ(M::currentFace, std::make_pair(1, 1));
    EXPECT_THAT(M::unlockSkin, IsEmpty());
    EXPECT_THAT(M::customizeSkin, IsEmpty());
    for (BoosterType booster :
         {BoosterType::SpeedUp, BoosterType::Magnet, BoosterType::Multipliper, BoosterType::Zoom,
          BoosterType::Maneuverability, BoosterType::Rada, BoosterType::Accelerate}) {
        EXPECT_EQ(M::GetLevelBoosters(booster), 0) << ToString(booster);
    }
    // A new player begins with one spin and one gift, not with zero.
    EXPECT_EQ(M::spinQuantity, 1);
    EXPECT_EQ(M::giftQuantity, 1);
    EXPECT_EQ(M::piggyBank, 0);
    EXPECT_EQ(M::magnetQuantity, 0);
    EXPECT_EQ(M::speedUpQuantity, 0);
    EXPECT_EQ(M::zoomQuantity, 0);
    EXPECT_FALSE(M::removeAds);
    EXPECT_EQ(M::countStartGamePlay, 0);
    EXPECT_TRUE(M::isSound);
    EXPECT_TRUE(M::isMusic);
    EXPECT_EQ(M::currentThemes, 1);
    EXPECT_EQ(M::currentFood, 1);
    EXPECT_THAT(M::listFoodCheckBox, IsEmpty());
    EXPECT_EQ(M::currentHandControl, 0);
    EXPECT_EQ(M::currentControl, 0);
    // Stamped with now, so the first day of play already counts as begun and IsDailyQuest doesn't
    // ask for a reset.
    EXPECT_EQ(M::timeDailyQuest, Text(kNow));
    EXPECT_THAT(M::completeDailyQuest, IsEmpty());
    EXPECT_FALSE(M::isTop3Player);
    EXPECT_EQ(M::timeOnline, 0);
    EXPECT_FALSE(M::isLogin);
    EXPECT_EQ(M::spinTimes, 0);
    EXPECT_EQ(M::idleChestTimes, 0);
    EXPECT_EQ(M::x2LenghtTimes, 0);
    EXPECT_EQ(M::upgradeTimes, 0);
    EXPECT_FALSE(M::s_isPlayInfinity);
    EXPECT_FALSE(M::s_isPlayTreasure);
    EXPECT_EQ(M::kill20Snake, 0);
    EXPECT_EQ(M::piggyBankTimes, 0);
    EXPECT_EQ(M::freeColor, 0);
    EXPECT_EQ(M::freeFace, 0);
    EXPECT_EQ(M::reviveTickerQuantity, 0);
    EXPECT_EQ(M::increaseSizeQuantity, 0);
    EXPECT_FALSE(M::canShowInAppReview);
    EXPECT_EQ(M::timeGifts, Text(kNow));
    EXPECT_EQ(M::timeLuckySpin, Text(kNow));
    EXPECT_EQ(M::timeStartOffline, Text(kNow));
    EXPECT_EQ(M::dailyRewardProgress, 0);
    EXPECT_EQ(M::dailyRewardBundleUsing, 0);
    // Five days back is 10:00 on 27 December 2023, the same stamp that ResetLastTimeDailyReward
    // writes.
    EXPECT_EQ(M::lastTimeGetDailyReward, Text(DaysBack(kNow, 5)));
    EXPECT_EQ(M::prevDailyRewardProgress, 0);
    EXPECT_EQ(M::prevDailyRewardBundleUsing, 0);
    EXPECT_FALSE(M::isClaimTheLastDailyReward);
    EXPECT_EQ(M::idleChestRewardProgress, 0);
    EXPECT_EQ(M::onlineTimeIdleChest, 0);
    // One day back, unlike the gift and lucky spin timers, which begin at now.
    EXPECT_EQ(M::timeStartCountingIdleChest, Text(DaysBack(kNow, 1)));
    EXPECT_FALSE(M::isIdleChestComplete);
    EXPECT_EQ(M::currentProgressUnlockSkin, 0);
    EXPECT_EQ(M::preProgressUnlockSkin, 0);
    EXPECT_EQ(M::currentIndexSkinProgressUnlock, 0);
    EXPECT_EQ(M::preIndexSkinProgressUnlock, 0);
    EXPECT_TRUE(M::isShowNoThankOnFinish);
}

// No SaveConfig is called here, so LoadConfig itself has to save the full profile and flush it.
// Reopen shows only what reached the disk.
TEST_F(MainModelTest, FirstStartWritesEveryKeyToDisk) {
    FirstStart();
    engine::KeyValueStore& disk = Reopen();
    for (const char* key : K::PLAYER_PREF_SAVED_KEYS) EXPECT_TRUE(disk.HasKey(key)) << key;
    // The one key outside the full save; UpdateTimeStartOnline writes it on its own.
    EXPECT_FALSE(disk.HasKey(K::PLAYER_PREF_TIME_START_ONLINE));
}

TEST_F(MainModelTest, FirstStartStoresEachKindInItsForm) {
    FirstStart();
    engine::KeyValueStore& disk = Reopen();
    // Integers and flags are stored integers; lists, pairs and times are texts.
    EXPECT_EQ(disk.GetInt(K::PLAYER_PREF_CURRENT_SKIN, -99), 1);
    // The fallbacks -99 and "?" are values the profile doesn't store here, so a missing key can't
    // pass for a stored one.
    EXPECT_EQ(disk.GetInt(K::PLAYER_PREF_SOUNDS, -99), 1);
    EXPECT_EQ(disk.GetInt(K::PLAYER_PREF_REMOVE_ADS, -99), 0);
    EXPECT_EQ(disk.GetString(K::PLAYER_PREF_CURRENT_FACE, "?"), "1,1");
    // The unlock list is empty in memory, but its stored text is "1". The other number lists use
    // "-1" for empty.
    EXPECT_EQ(disk.GetString(K::PLAYER_PREF_UNLOCK_SKIN, "?"), "1");
    EXPECT_EQ(disk.GetString(K::PLAYER_PREF_CUSTOMIZE_SKIN, "?"), "-1");
    EXPECT_EQ(disk.GetString(K::PLAYER_PREF_LIST_FOOD_CHECK_BOX, "?"), "-1");
    EXPECT_EQ(disk.GetString(K::PLAYER_PREF_COMPLETE_DAILY_QUEST, "?"), "");
    EXPECT_EQ(disk.GetString(K::PLAYER_PREF_TIME_GIFTS, "?"), Text(kNow));
    EXPECT_EQ(disk.GetString(K::PLAYER_PREF_LAST_TIME_GET_DAILY_REWARD, "?"), Text(DaysBack(kNow, 5)));
}

// Carries a changed profile through save, process end and reload.
TEST_F(MainModelTest, ProfileSurvivesARestart) {
    FirstStart();
    // The values differ from those of a first start, so a field that is not saved or not read
    // would come back as its default and fail.
    M::loseCount = 3;
    M::totalCoin = -20;
    M::currentSkin = 0;
    M::currentFace = {2, 5};
    M::unlockSkin = {4, 1, 9};
    M::customizeSkin = {7, 3};
    M::levelBoosterRada = 6;
    M::removeAds = true;
    M::isSound = false;
    M::listFoodCheckBox = {2, 3};
    M::completeDailyQuest = {QuestType::Kill20Snake, QuestType::Top};
    M::s_isPlayTreasure = true;
    M::timeGifts = Text(kNewYear2024);
    M::isShowNoThankOnFinish = false;
    M::preIndexSkinProgressUnlock = 4;
    // The fields were assigned directly, so this save is what brings them to disk. If it fails,
    // the checks below mean nothing, hence ASSERT.
    ASSERT_TRUE(M::SaveConfig());
    EXPECT_EQ(store().GetString(K::PLAYER_PREF_COMPLETE_DAILY_QUEST), "8,0");

    // A day later, a time that was stamped anew on loading would differ from the stored one.
    m_now += TimeText::TICKS_PER_DAY;
    Restart();

    EXPECT_EQ(M::loseCount, 3);
    EXPECT_EQ(M::totalCoin, -20);
    // 0 is a stored value in its own right and must not be taken for a missing key, which would
    // give skin 1.
    EXPECT_EQ(M::currentSkin, 0);
    EXPECT_EQ(M::currentFace, std::make_pair(2, 5));
    EXPECT_THAT(M::unlockSkin, ElementsAre(4, 1, 9));
    EXPECT_THAT(M::customizeSkin, ElementsAre(7, 3));
    EXPECT_EQ(M::levelBoosterRada, 6);
    EXPECT_TRUE(M::removeAds);
    EXPECT_FALSE(M::isSound);
    EXPECT_TRUE(M::isMusic);
    EXPECT_THAT(M::listFoodCheckBox, ElementsAre(2, 3));
    EXPECT_THAT(M::completeDailyQuest, ElementsAre(QuestType::Kill20Snake, QuestType::Top));
    EXPECT_TRUE(M::s_isPlayTreasure);
    EXPECT_FALSE(M::s_isPlayInfinity);
    EXPECT_EQ(M::timeGifts, Text(kNewYear2024));
    // Stored times are read back, not replaced by the new now.
    EXPECT_EQ(M::timeLuckySpin, Text(kNow));
    EXPECT_FALSE(M::isShowNoThankOnFinish);
    EXPECT_EQ(M::preIndexSkinProgressUnlock, 4);
}

TEST_F(MainModelTest, LoneStarterSkinInTheUnlockListReadsBackEmpty) {
    // The text "1" is also the key's default, which stands for the empty list.
    FirstStart();
    // The list {1} is saved as "1", which is also the text for an empty list, so the two can't be
    // told apart on loading. In a longer list such as 4,1,9 the 1 is kept.
    M::BuyCoinSkin(1);
    M::SaveConfig();
    EXPECT_EQ(store().GetString(K::PLAYER_PREF_UNLOCK_SKIN), "1");
    Restart();
    EXPECT_THAT(M::unlockSkin, IsEmpty());
}

// Only 1 means true; 2 and -1 read as false, although C++ would convert both to true. They are
// readable integers, so the default of sound and music, which is on, doesn't step in as it does
// for a text.
TEST_F(MainModelTest, FlagsReadOnlyTheStoredOneAsTrue) {
    store().SetInt(K::PLAYER_PREF_SOUNDS, 2);
    store().SetInt(K::PLAYER_PREF_MUSIC, -1);
    store().SetInt(K::PLAYER_PREF_REMOVE_ADS, 1);
    store().SetInt(K::PLAYER_PREF_IS_SHOW_BUTTON_NO_THANK_ON_FINISH, 0);
    FirstStart();
    EXPECT_FALSE(M::isSound);
    EXPECT_FALSE(M::isMusic);
    EXPECT_TRUE(M::removeAds);
    EXPECT_FALSE(M::isShowNoThankOnFinish);
}

struct UnreadableCase {
    const char* label;
    const char* key;
    std::optional<std::string> text;  // stored as a text when set, else as `number`
    // Used only when text is unset; rows with a text leave it at 0.
    int64_t number;
    // Gets the current time because the fallback of a time key is counted from it: now, one day
    // back or five days back.
    std::function<void(int64_t now)> check;
};

// A stored value of the wrong type, range or form is logged, replaced by the value of a missing
// key and then saved over, so it causes a message at one start only.
TEST_F(MainModelTest, UnreadableStoredValuesReadAsTheMissingKeyValue) {
    // A list with one bad piece is dropped whole: "3,x,5" gives an empty list, not 3 and 5. 1 <<
    // 40 is 1099511627776, far above the 32-bit maximum of 2147483647, and must not be cut down to
    // its lower bits.
    const std::vector<UnreadableCase> cases = {
        {"int holding a text", K::PLAYER_PREF_TOTAL_COIN, "500", 0,
         [](int64_t) { EXPECT_EQ(M::totalCoin, 0); }},
        {"int out of 32-bit range", K::PLAYER_PREF_TOTAL_COIN, std::nullopt, int64_t{1} << 40,
         [](int64_t) { EXPECT_EQ(M::totalCoin, 0); }},
        {"int with a non-zero default", K::PLAYER_PREF_SPIN_QUANTITY, "x", 0,
         [](int64_t) { EXPECT_EQ(M::spinQuantity, 1); }},
        {"flag holding a text", K::PLAYER_PREF_SOUNDS, "yes", 0, [](int64_t) { EXPECT_TRUE(M::isSound); }},
        {"list piece not a number", K::PLAYER_PREF_UNLOCK_SKIN, "3,x,5", 0,
         [](int64_t) { EXPECT_THAT(M::unlockSkin, IsEmpty()); }},
        {"list holding an integer", K::PLAYER_PREF_CUSTOMIZE_SKIN, std::nullopt, 7,
         [](int64_t) { EXPECT_THAT(M::customizeSkin, IsEmpty()); }},
        {"quest list piece not a number", K::PLAYER_PREF_COMPLETE_DAILY_QUEST, "8,,2", 0,
         [](int64_t) { EXPECT_THAT(M::completeDailyQuest, IsEmpty()); }},
        {"pair without a separator", K::PLAYER_PREF_CURRENT_FACE, "12", 0,
         [](int64_t) { EXPECT_EQ(M::currentFace, std::make_pair(1, 1)); }},
        {"pair of words", K::PLAYER_PREF_CURRENT_FACE, "a,b", 0,
         [](int64_t) { EXPECT_EQ(M::currentFace, std::make_pair(1, 1)); }},
        {"time not a number", K::PLAYER_PREF_TIME_GIFTS, "soon", 0,
         [](int64_t now) { EXPECT_EQ(M::timeGifts, TimeText::ToText(now)); }},
        {"time negative", K::PLAYER_PREF_LAST_TIME_GET_DAILY_REWARD, "-1", 0,
         [](int64_t now) { EXPECT_EQ(M::lastTimeGetDailyReward, TimeText::ToText(DaysBack(now, 5))); }},
        {"time empty", K::PLAYER_PREF_TIME_START_COUNTING_IDLE_CHEST, "", 0,
         [](int64_t now) { EXPECT_EQ(M::timeStartCountingIdleChest, TimeText::ToText(DaysBack(now, 1))); }},
        {"time past year 9999", K::PLAYER_PREF_TIME_LUCKY_SPIN, "99999999999999999999", 0,
         [](int64_t now) { EXPECT_EQ(M::timeLuckySpin, TimeText::ToText(now)); }},
        {"time holding an integer", K::PLAYER_PREF_TIME_DAILY_QUEST, std::nullopt, 5,
         [](int64_t now) { EXPECT_EQ(M::timeDailyQuest, TimeText::ToText(now)); }},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A store of its own for each row, so only one key is bad at a time and the other keys are
        // simply missing.
        TempStore temp;
        M::ResetToProcessStart();
        M::SetStore(&temp.store());
        if (c.text)
            temp.store().SetString(c.key, *c.text);
        else
            temp.store().SetInt(c.key, c.number);
        {
            LogCapture log;
            M::LoadConfig("{}");
            // ASSERT, because front() on an empty list in the next line is undefined.
            ASSERT_FALSE(log.lines().empty());
            EXPECT_THAT(log.lines().front(), HasSubstr(c.key));
        }
        c.check(m_now);
        // The full save after the load replaces the bad value: the next start reads it silently.
        M::ResetToProcessStart();
        {
            LogCapture log;
            M::LoadConfig("{}");
            EXPECT_THAT(log.lines(), IsEmpty());
        }
        // The clock hasn't moved, so the saved fallback and a newly computed one are the same
        // text.
        c.check(m_now);
        // temp is destroyed at the end of this pass. The model holds a pointer to its store and
        // has to be turned back to the fixture's store first.
        M::SetStore(&store());
    }
}

TEST_F(MainModelTest, FullSaveIsRefusedBeforeTheProfileIsLoaded) {
    // A stored profile must never be overwritten by the type defaults of a fresh process.
    store().SetInt(K::PLAYER_PREF_TOTAL_COIN, 500);
    // Without the flush the 500 would be gone after Reopen, and the check below could not tell
    // whether it was overwritten.
    store().Flush();
    {
        LogCapture log;
        // The refusal is reported to the caller as false, besides the log message.
        EXPECT_FALSE(M::SaveConfig());
        M::UpdateSpin(3);       // an operation that saves
        M::UpdateLoseCount(1);  // another
        EXPECT_THAT(log.lines(), Not(IsEmpty()));
    }
    engine::KeyValueStore& disk = Reopen();
    EXPECT_EQ(disk.GetInt(K::PLAYER_PREF_TOTAL_COIN), 500);
    // The key was never stored, so finding it would mean that UpdateSpin got through to the disk.
    EXPECT_FALSE(disk.HasKey(K::PLAYER_PREF_SPIN_QUANTITY));
}

TEST_F(MainModelTest, SaveIfLoadedSavesOnlyALoadedProfile) {
    store().SetInt(K::PLAYER_PREF_TOTAL_COIN, 500);
    store().Flush();
    // In memory only, with no load before it: SaveIfLoaded must not put this 9 over the stored
    // 500.
    M::totalCoin = 9;
    M::SaveIfLoaded();
    EXPECT_EQ(Reopen().GetInt(K::PLAYER_PREF_TOTAL_COIN), 500);

    // Reads 500 from the store, which replaces the 9.
    M::LoadConfig("{}");
    M::UpdateCoin(250);  // coins won in a game: memory only
    // Reopen swaps the store but leaves the model alone: the disk still has 500 while memory holds
    // 750.
    EXPECT_EQ(Reopen().GetInt(K::PLAYER_PREF_TOTAL_COIN), 500);
    // 750 becomes 1000, which the next save writes. The first win is included because it stayed in
    // memory.
    M::UpdateCoin(250);
    M::SaveIfLoaded();  // the window is closed
    EXPECT_EQ(Reopen().GetInt(K::PLAYER_PREF_TOTAL_COIN), 1000);
}

TEST_F(MainModelTest, LoadConfigReadsTheStoreConfiguration) {
    FirstStart(
        R"({"skins": [{"id": 1, "price": 0}, {"id": 2, "price": 300, "level_unlock": 4, "face": true}]})");
    ASSERT_EQ(M::storeConfig.skins.size(), 2u);
    const std::optional<SkinConfig> skin = M::GetSkinStore(2);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->price, 300);
    EXPECT_EQ(skin->level_unlock, 4);
    EXPECT_TRUE(skin->face);
    // A field left out of an entry keeps its default, here false.
    EXPECT_FALSE(skin->iap);
    EXPECT_FALSE(M::GetSkinStore(3).has_value());
}

// A store configuration that can't be parsed costs only the shop data. The player's profile is
// still loaded and saved.
TEST_F(MainModelTest, MalformedStoreConfigurationStillLoadsTheProfile) {
    store().SetInt(K::PLAYER_PREF_TOTAL_COIN, 42);
    {
        LogCapture log;
        // The text breaks off inside the list, so it isn't valid JSON.
        FirstStart("{\"skins\": [");
        EXPECT_THAT(log.lines(), Not(IsEmpty()));
    }
    EXPECT_TRUE(M::isConfig);
    EXPECT_TRUE(M::storeConfig.skins.empty());
    EXPECT_FALSE(M::GetSkinStore(1).has_value());
    EXPECT_EQ(M::totalCoin, 42);
    // This key wasn't in the store before, so it can only come from the full save at the end of
    // the load.
    EXPECT_TRUE(Reopen().HasKey(K::PLAYER_PREF_TIME_GIFTS));
}

TEST_F(MainModelTest, TimeStartOnlineIsWrittenAtOnceButNotLoaded) {
    // Works without a loaded profile, unlike a full save, because it writes just this one key.
    M::UpdateTimeStartOnline();
    EXPECT_EQ(M::timeStartOnline, Text(kNow));
    EXPECT_EQ(store().GetString(K::PLAYER_PREF_TIME_START_ONLINE), Text(kNow));
    // Not flushed by itself: a process killed now leaves nothing on disk.
    EXPECT_FALSE(Reopen().HasKey(K::PLAYER_PREF_TIME_START_ONLINE));

    // Stamped again because Reopen has thrown the first, unflushed write away.
    M::UpdateTimeStartOnline();
    FirstStart();  // the full save commits it with the rest
    EXPECT_EQ(Reopen().GetString(K::PLAYER_PREF_TIME_START_ONLINE), Text(kNow));

    M::ResetToProcessStart();
    M::LoadConfig("{}");
    // The key is on disk, but the load doesn't read it, so the field stays as the reset left it.
    EXPECT_EQ(M::timeStartOnline, "");
}

TEST_F(MainModelTest, SaveConfigWritesAnUnsetDailyQuestTimeAsTheEmptyText) {
    FirstStart();
    M::timeDailyQuest.clear();
    M::SaveConfig();
    // Saving an unset time still creates the key; HasKey tells that apart from a key that was
    // never written.
    EXPECT_TRUE(store().HasKey(K::PLAYER_PREF_TIME_DAILY_QUEST));
    EXPECT_EQ(store().GetString(K::PLAYER_PREF_TIME_DAILY_QUEST, "?"), "");
}

}  // namespace
