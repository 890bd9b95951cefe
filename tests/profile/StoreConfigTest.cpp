/*
 * Checks how StoreConfig::Parse turns JSON text into skins, and that Find and ToJson agree with
 * the result. Text that is not a JSON object makes Parse return false, while a wrong list, entry
 * or member inside a valid object still returns true, is replaced by a default or dropped, and
 * leaves a log line. Expected skins are built with the Skin helper and compared whole and in
 * order; LogCapture collects the lines for the tests that look at them.
 */
#include "profile/StoreConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "TempStore.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The parameters follow the order of the JSON keys in the first test; the three flags in a row are
// easy to swap.
SkinConfig Skin(int32_t id, int32_t price, int32_t levelUnlock, bool iap, bool customize, bool face) {
    SkinConfig skin;
    skin.id = id;
    skin.price = price;
    skin.level_unlock = levelUnlock;
    skin.iap = iap;
    skin.customize = customize;
    skin.face = face;
    return skin;
}

TEST(StoreConfigTest, ReadsEveryMemberOfEachSkin) {
    StoreConfig config;
    ASSERT_TRUE(StoreConfig::Parse(R"({"skins": [
        {"id": 1, "price": 0, "level_unlock": 0, "iap": false, "customize": false, "face": false},
        {"id": 7, "price": 1500, "level_unlock": 3, "iap": true, "customize": true, "face": true}
    ]})",
                                   config));
    EXPECT_THAT(config.skins,
                ElementsAre(Skin(1, 0, 0, false, false, false), Skin(7, 1500, 3, true, true, true)));
}

TEST(StoreConfigTest, MissingMembersKeepZeroOrFalse) {
    StoreConfig config;
    // The empty object still counts as a skin: it becomes an entry with every default instead of
    // being skipped.
    ASSERT_TRUE(StoreConfig::Parse(R"({"skins": [{"id": 4}, {"price": 20, "face": true}, {}]})", config));
    EXPECT_THAT(config.skins,
                ElementsAre(Skin(4, 0, 0, false, false, false), Skin(0, 20, 0, false, false, true),
                            Skin(0, 0, 0, false, false, false)));

    // The config still holds three skins here, so the empty result also shows that Parse drops
    // what an earlier call left.
    ASSERT_TRUE(StoreConfig::Parse("{}", config));
    EXPECT_THAT(config.skins, IsEmpty());
    ASSERT_TRUE(StoreConfig::Parse(R"({"skins": [], "other": 1})", config));
    EXPECT_THAT(config.skins, IsEmpty());
}

TEST(StoreConfigTest, FlagsTakeZeroAndOne) {
    StoreConfig config;
    ASSERT_TRUE(StoreConfig::Parse(R"({"skins": [{"id": 2, "iap": 1, "customize": 0, "face": 1}]})", config));
    EXPECT_THAT(config.skins, ElementsAre(Skin(2, 0, 0, true, false, true)));
}

TEST(StoreConfigTest, WrongMembersAreLoggedAndKeepTheirDefault) {
    StoreConfig config;
    LogCapture log;
    ASSERT_TRUE(
        StoreConfig::Parse(R"({"skins": [{"id": "five", "price": 30, "iap": 2, "face": "yes"}]})", config));
    EXPECT_THAT(config.skins, ElementsAre(Skin(0, 30, 0, false, false, false)));
    // One line each for id, iap and face. The absent level_unlock and customize add none, and the
    // valid price of 30 is kept.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(StoreConfigTest, EntriesThatAreNotObjectsAreSkipped) {
    StoreConfig config;
    LogCapture log;
    ASSERT_TRUE(StoreConfig::Parse(R"({"skins": [3, {"id": 5}, null, "x", {"id": 6}]})", config));
    EXPECT_THAT(config.skins,
                ElementsAre(Skin(5, 0, 0, false, false, false), Skin(6, 0, 0, false, false, false)));
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(StoreConfigTest, MalformedTextGivesNoSkins) {
    const std::vector<std::string> texts = {
        "",   "{",         R"({"skins": [)", R"({"skins": [{"id": 1,}]})", "[1, 2]", "null",
        "42", "\"skins\"", "{'skins': []}",
    };
    for (const std::string& text : texts) {
        StoreConfig config;
        // Starts with a skin so that the check below sees Parse clear old content even when it
        // fails.
        config.skins.push_back(Skin(9, 9, 9, true, true, true));
        LogCapture log;
        EXPECT_FALSE(StoreConfig::Parse(text, config)) << text;
        EXPECT_THAT(config.skins, IsEmpty()) << text;
        EXPECT_THAT(log.lines(), Not(IsEmpty())) << text;
    }
}

TEST(StoreConfigTest, SkinsThatAreNotAListGiveNoSkins) {
    StoreConfig config;
    LogCapture log;
    EXPECT_TRUE(StoreConfig::Parse(R"({"skins": {"id": 1}})", config));
    EXPECT_THAT(config.skins, IsEmpty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(StoreConfigTest, FindReturnsTheFirstEntryWithTheId) {
    StoreConfig config;
    config.skins = {Skin(3, 10, 0, false, false, false), Skin(3, 99, 0, false, false, false),
                    Skin(4, 20, 0, false, false, false)};
    ASSERT_TRUE(config.Find(3).has_value());
    EXPECT_EQ(config.Find(3)->price, 10);
    EXPECT_EQ(config.Find(4)->price, 20);
    EXPECT_FALSE(config.Find(5).has_value());
}

TEST(StoreConfigTest, WritesBackWhatItReads) {
    StoreConfig config;
    // A false flag between two true ones reveals customize being swapped with a neighbour on only
    // one side of the round trip.
    config.skins = {Skin(7, 1500, 3, true, false, true)};
    nlohmann::json json;
    ToJson(json, config);
    StoreConfig back;
    ASSERT_TRUE(StoreConfig::Parse(json.dump(), back));
    EXPECT_EQ(back.skins, config.skins);
}

}  // namespace
