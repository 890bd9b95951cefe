/*
 * Pins the constants of GameConstant, so that an edit to a tuning value, a tag or a profile key
 * shows up as a failure. Types are checked while compiling, values and texts while running. The
 * last test looks at the list of saved keys as a whole: its length, the keys near both ends, and
 * that no text occurs twice. Key texts matter beyond the program, since a value stored under one
 * text is not found under another.
 */
#include "profile/GameConstant.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

TEST(GameConstantTest, TuningValuesHaveTheirTypesAndValues) {
    // decltype keeps the const of a constant, so a comparison with plain float would be false. A
    // mismatch stops the build before any test runs.
    static_assert(std::is_same_v<decltype(GameConstant::TIME_REVIVAL), const float>);
    static_assert(std::is_same_v<decltype(GameConstant::COUNT_DOWN_TIME_GIFTS), const double>);
    static_assert(std::is_same_v<decltype(GameConstant::MAX_SKIN_STORE), const int32_t>);
    EXPECT_EQ(GameConstant::ORTHOGRAPHIC_SIZE, 30.0f);
    EXPECT_EQ(GameConstant::ORTHOGRAPHIC_SIZE_COLLECTION, 40.0f);
    EXPECT_EQ(GameConstant::TIME_DEFAULT_COIN, 180.0f);
    EXPECT_EQ(GameConstant::TIME_BONUS_TIME_COIN, 120.0f);
    EXPECT_EQ(GameConstant::MAX_SKIN_STORE, 46);
    EXPECT_EQ(GameConstant::MAX_SMART_SNAKE, 10);
    // The f suffix matters here: 0.8 has no exact binary form, so 0.8f and the double 0.8 differ
    // and the exact comparison would fail. For 30 or 180 either literal would pass.
    EXPECT_EQ(GameConstant::RATIO_AVOID_SMART_SNAKE, 0.8f);
    EXPECT_EQ(GameConstant::RATIO_AVOID_CRAZY_SNAKE, 0.2f);
    EXPECT_EQ(GameConstant::EAT_AREA_LENGTH_SCALE_VALUE, 1.3f);
    EXPECT_EQ(GameConstant::MAX_DAYS_IN_DAILY_REWARD, 8);
    EXPECT_EQ(GameConstant::MIN_COIN_CHEST, 5);
    EXPECT_EQ(GameConstant::MAX_COIN_CHEST, 10);
    EXPECT_EQ(GameConstant::COUNT_DOWN_TIME_LUCKY_SPIN, 3600.0);
    EXPECT_EQ(GameConstant::TIME_MANEUVERABILITY_BOOSTER, 20.0f);
    EXPECT_EQ(GameConstant::TIME_MAGNET_BOOSTER, 15.0f);
    EXPECT_EQ(GameConstant::RATIO_SPEEDUP_BOOSTER, 1.5f);
    // Wrapping in std::string compares the characters; two char pointers given to EXPECT_EQ would
    // be compared by address.
    EXPECT_EQ(std::string(GameConstant::MESSAGE_NO_ADS), "No Video ads are available at the moment");
}

TEST(GameConstantTest, TagsAndNamesAreExactAndCaseSensitive) {
    EXPECT_EQ(std::string(GameConstant::TAG_PLAYER), "Snake");
    EXPECT_EQ(std::string(GameConstant::TAG_HEAD), "Head");
    EXPECT_EQ(std::string(GameConstant::TAG_FOOD), "Food");
    EXPECT_EQ(std::string(GameConstant::TAG_MAGNET), "Magnet");
    EXPECT_EQ(std::string(GameConstant::TAG_WALL), "Wall");
    EXPECT_EQ(std::string(GameConstant::TAG_ALPHABET), "alphabet");
    // Follows from the line above, and spells out that this tag starts in lower case, unlike
    // "Snake" or "Head".
    EXPECT_NE(std::string(GameConstant::TAG_ALPHABET), "Alphabet");
    EXPECT_EQ(std::string(GameConstant::TAG_CAMERA), "virtual-camera");
    EXPECT_EQ(std::string(GameConstant::SCENE_LOAD_SCENE), "LoadScene");
    EXPECT_EQ(std::string(GameConstant::ANIMATION_SHOW_BUTTON_CLOSE), "ButtonClose_MoveDown");
    EXPECT_EQ(std::string(GameConstant::ANIMATION_HIDE_BUTTON_CLOSE), "ButtonClose_MoveUp");
}

TEST(GameConstantTest, ProfileKeysKeepTheirStoredTexts) {
    // Hyphens and underscores both occur, as in "current-face" and "current_progress_unlock_skin".
    // Each text is compared character by character, so bringing them to one style would change the
    // key and fail here.
    const std::pair<const char*, std::string_view> cases[] = {
        {GameConstant::PLAYER_PREF_TOTAL_COIN, "total-coin"},
        {GameConstant::PLAYER_PREF_CURRENT_FACE, "current-face"},
        {GameConstant::PLAYER_PREF_QUANTITY_GIFTS, "quantity-gifts"},
        {GameConstant::PLAYER_PREF_SOUNDS, "sounds"},
        {GameConstant::PLAYER_PREF_ONLINE_5_MINUTE, "online-5-minute"},
        {GameConstant::PLAYER_PREF_KILL_SNAKE_TIMES, "kill-snake-times"},
        {GameConstant::PLAYER_PREF_HAS_IN_APP_REVIEW, "has-in-app-review"},
        {GameConstant::PLAYER_PREF_DAILY_PROGRESS, "daily-progress"},
        {GameConstant::PLAYER_PREF_ONLINE_TIME_ILDE_CHEST, "online-time-idle-chest"},
        {GameConstant::PLAYER_PREF_IS_IDLE_CHEST_COMPLETE, "is-idle-chest-complete"},
        {GameConstant::PLAYER_PREF_TIME_START_COUNTING_IDLE_CHEST, "time-start-counting-idle-chest"},
        {GameConstant::PLAYER_PREF_IDLE_CHEST_REWARD_PROGRESS, "idle-chest-reward-progress"},
        {GameConstant::PLAYER_PREF_CURRENT_PROGRESS_UNLOCK_SKIN, "current_progress_unlock_skin"},
        {GameConstant::PLAYER_CURRENT_INDEX_SKIN_PROGRESS_UNLOCK, "current_index_skin_progress_unlock"},
        {GameConstant::PLAYER_PRE_INDEX_SKIN_PROGRESS_UNLOCK, "pre_index_skin_progress_unlock"},
        {GameConstant::PLAYER_PREF_IS_SHOW_BUTTON_NO_THANK_ON_FINISH, "is-show-button-no-thank-on-fisnish"},
        {GameConstant::PLAYER_PREF_IS_CONTROL_HINT_SEEN, "is-control-hint-seen"},
        {GameConstant::PLAYER_PREF_TIME_START_ONLINE, "time-start-online"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(std::string_view(key), text);
}

TEST(GameConstantTest, SavedKeysAreDistinctAndInSaveOrder) {
    const auto& keys = GameConstant::PLAYER_PREF_SAVED_KEYS;
    // An assert, because the lines below index into the list; with an empty one, size() - 2 would
    // wrap round to a huge index.
    ASSERT_EQ(keys.size(), 65u);
    EXPECT_EQ(std::string_view(keys.front()), "lose-count");
    EXPECT_EQ(std::string_view(keys[1]), "total-coin");
    EXPECT_EQ(std::string_view(keys[keys.size() - 2]), "is-show-button-no-thank-on-fisnish");
    EXPECT_EQ(std::string_view(keys.back()), "is-control-hint-seen");
    // string_view orders by content, so two constants with the same text collapse into one entry
    // and the set would hold 64 instead of 65.
    std::set<std::string_view> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), keys.size());
    // This key has a pinned text above but is not in the list, so code that walks the saved keys
    // does not meet it.
    EXPECT_EQ(distinct.count(GameConstant::PLAYER_PREF_TIME_START_ONLINE), 0u);
}

}  // namespace
