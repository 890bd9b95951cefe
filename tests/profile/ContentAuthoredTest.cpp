/*
 * Checks the shipped content by loading it through the catalog and testing the rules the game data
 * has to keep: ids without gaps, a record for each enum value, prices that rise, chances that add
 * up to 100. SetUp loads the sprite manifest first, then steps the world until the assets are in;
 * the tests then only read from the catalog. A failure here usually calls for a change in the
 * content files or in the constants they are compared with. The store configuration is the
 * exception to the path: it is read and parsed directly from its file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ContentLogCapture.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/FileUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"

using namespace engine;

namespace {

// Loads the content folder of the source tree through the real file provider, with the art manifest
// of the build (textures are not read: only the names must match).
class AuthoredContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        SceneManager::Clear();
        ContentSystem::Reset();
        SpriteCatalog::Get().Clear();
        SpriteCatalog::Get().SetLoadTextures(false);
        const std::string manifest = SpriteCatalog::DefaultSpritesFolder() + "/manifest.json";
        // Skipping in SetUp keeps the test body from running, but TearDown still runs. m_catalog
        // is null in that case, so TearDown must not use it.
        if (!std::filesystem::exists(manifest))
            GTEST_SKIP() << "no art manifest at " << manifest << " (build the content)";
        // The sprites come before the catalog because the records name them while being read; a
        // name not known by then would be reported as missing.
        ASSERT_TRUE(SpriteCatalog::Get().LoadFolder(SpriteCatalog::DefaultSpritesFolder()));
        // The catalog loads the play scene after its assets, so the name has to be registered even
        // though the scene is empty here.
        SceneManager::RegisterScene("GameScene", [](Scene&) {});
        m_catalog = AssetGameManager::Instance();
        // Running out of the 100 steps is not reported here. For that reason each test first
        // asserts that the asset it needs is present.
        for (int i = 0; i < 100 && !m_complete; ++i) {
            World::Get().Step(Time::kFixedStep);
            m_complete = m_catalog->isSceneActivationAllowed() || LoadedAll();
        }
    }
    void TearDown() override {
        World::Get().Reset();
        SceneManager::Clear();
        ContentSystem::Reset();
        SpriteCatalog::Get().Clear();
    }
    bool LoadedAll() const {
        const AssetGameManager& c = *m_catalog;
        return c.dataObjects && c.dailyQuests && c.dailyRewards && c.luckySpins && c.collectionDatas &&
               c.idleChestDatas && c.modeConfig;
    }
    // The ids run 1..n (each once), optionally with the one extra id 0.
    template <class T, class Id>
    static void ExpectIdsFromOne(const std::vector<T>& items, Id id, const char* what,
                                 bool allowZero = false) {
        // Copies the ids so they can be sorted, which means the order in the content file is free.
        std::vector<int32_t> ids;
        for (const T& item : items)
            if (!(allowZero && id(item) == 0)) ids.push_back(id(item));
        std::sort(ids.begin(), ids.end());
        // After sorting, position i must hold i + 1, which finds gaps and repeats alike: {1, 3}
        // fails at the second id because 3 is not 2, and {1, 2, 2} fails at the third because 2 is
        // not 3.
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int32_t>(i + 1)) << what;
        // An empty list would pass the loop above without a single check.
        EXPECT_FALSE(ids.empty()) << what;
    }

    // As a member it is constructed before SetUp runs, so it also catches warnings logged while
    // the assets load.
    ContentLogCapture m_log;
    AssetGameManager* m_catalog = nullptr;
    bool m_complete = false;
};

TEST_F(AuthoredContentTest, EveryAssetLoadsWithoutAWarning) {
    ASSERT_TRUE(LoadedAll());
    // Compared with an empty list instead of testing empty(), so that a failure prints the
    // warnings themselves.
    EXPECT_EQ(m_log.warnings(), std::vector<std::string>{});
    EXPECT_TRUE(SpriteCatalog::Get().missingNames().empty());
}

TEST_F(AuthoredContentTest, SkinsRunFromOneToTheStoreSizeWithHeadsAndProgressSkins) {
    ASSERT_TRUE(m_catalog->dataObjects);
    const auto& skins = m_catalog->dataObjects->skinsData;
    ExpectIdsFromOne(
        skins, [](const SkinDataObject& s) { return s.skin; }, "skins", true);
    // One is taken off for skin 0, which is in the list but is not one of the store's skins.
    EXPECT_GE(static_cast<int32_t>(skins.size()) - 1, GameConstant::MAX_SKIN_STORE);
    const SkinDataObject* base = m_catalog->GetSkin(0);
    ASSERT_NE(base, nullptr) << "the colour mix builds on skin 0";
    EXPECT_FALSE(base->IsHead());
    int heads = 0, ears = 0, hair = 0, others = 0;
    for (const SkinDataObject& s : skins) {
        EXPECT_FALSE(s.bones.empty()) << s.skin;
        for (const Bone& b : s.bones) EXPECT_TRUE(HasSprite(b.sprite)) << s.skin;
        // The checks yield true or false and add 1 or 0, so these are plain counts. They are
        // compared with minimums below, which lets the content grow without a change here.
        heads += s.IsHead();
        ears += !s.head.ears.empty();
        hair += HasSprite(s.head.hair);
        others += HasSprite(s.head.other);
        // A skin with a head of its own needs the face, eye and mouth together, although IsHead()
        // is already true for hair alone.
        if (s.IsHead()) {
            EXPECT_TRUE(HasSprite(s.head.spriteFace)) << s.skin;
            EXPECT_TRUE(HasSprite(s.head.eye) && HasSprite(s.head.mouth)) << s.skin;
        }
    }
    EXPECT_GE(heads, 5);
    EXPECT_GE(ears, 3);
    EXPECT_GE(hair, 2);
    EXPECT_GE(others, 3);
    const std::vector<int32_t> ip = m_catalog->GetSkinIP();
    EXPECT_GE(ip.size(), 3u);
    for (int32_t id : ip) EXPECT_TRUE(id >= 1 && id <= GameConstant::MAX_SKIN_STORE) << id;
}

TEST_F(AuthoredContentTest, CustomisationListsRunFromOne) {
    ASSERT_TRUE(m_catalog->dataObjects);
    const AssetDataObject& d = *m_catalog->dataObjects;
    ExpectIdsFromOne(
        d.eyesData, [](const auto& r) { return r.skin; }, "eyes");
    ExpectIdsFromOne(
        d.mouthsData, [](const auto& r) { return r.skin; }, "mouths");
    ExpectIdsFromOne(
        d.customizeColorData, [](const auto& r) { return r.skin; }, "colours");
    ExpectIdsFromOne(
        d.themesData, [](const auto& r) { return r.skin; }, "themes");
    ExpectIdsFromOne(
        d.foodData, [](const auto& r) { return r.skin; }, "foods");
    for (const auto& c : d.customizeColorData) {
        EXPECT_GT(c.price, 0) << c.skin;
        EXPECT_TRUE(HasSprite(c.sprite)) << c.skin;
        EXPECT_FLOAT_EQ(c.color.a, 1.0f) << c.skin;
    }
    for (const auto& f : d.foodData) {
        EXPECT_TRUE(HasSprite(f.iconFood)) << f.skin;
        EXPECT_GE(f.sprites.size(), 2u) << f.skin;
    }
    // The profile's defaults (face 1,1; theme 1; food 1) exist.
    EXPECT_NE(m_catalog->GetFoods(1), nullptr);
    EXPECT_FALSE(m_catalog->GetCustomizeColor(1).sprite.name.empty());
}

TEST_F(AuthoredContentTest, BoostersUpgradesAndSuperStarsCoverEveryValue) {
    ASSERT_TRUE(m_catalog->dataObjects);
    // Walks the enum and not the list, so a booster type added to the enum without a content row
    // fails here.
    for (int32_t b = 0; b < EnumCount<BoosterType>(); ++b) {
        const BoosterInfoObject* info = m_catalog->GetBoosters(static_cast<BoosterType>(b));
        ASSERT_NE(info, nullptr) << b;
        EXPECT_TRUE(HasSprite(info->sprite)) << b;
        EXPECT_FALSE(info->content.empty()) << b;
    }
    // Starting at 0 also forces the first price to be above zero.
    int32_t previous = 0;
    for (int32_t level = 0; level < GameConstant::MAX_LEVEL_UPGRADE_BOOSTER; ++level) {
        const StoreBoosterUpgradeCondition* entry = m_catalog->GetBoosterConditionUpgrade(level);
        ASSERT_NE(entry, nullptr) << level;
        EXPECT_GT(entry->coin, previous) << level;  // every level costs more than the one before
        previous = entry->coin;
    }
    // The highest level keeps a row for the store's display; nothing lies beyond it.
    EXPECT_NE(m_catalog->GetBoosterConditionUpgrade(GameConstant::MAX_LEVEL_UPGRADE_BOOSTER), nullptr);
    // Together with the row required just above, this fixes the table at exactly
    // MAX_LEVEL_UPGRADE_BOOSTER + 1 rows.
    EXPECT_EQ(m_catalog->GetBoosterConditionUpgrade(GameConstant::MAX_LEVEL_UPGRADE_BOOSTER + 1), nullptr);
    for (int32_t s = 0; s < EnumCount<ShowSuperStarState>(); ++s) {
        const ShowSuperStar* range = m_catalog->GetShowSuperStarInfo(static_cast<ShowSuperStarState>(s));
        ASSERT_NE(range, nullptr) << s;
        EXPECT_GT(range->randomTimeFrom, 0.0f) << s;
        // Equal bounds are allowed and describe a fixed time; a start above the end would be an
        // inverted range.
        EXPECT_LE(range->randomTimeFrom, range->randomTimeTo) << s;
    }
}

TEST_F(AuthoredContentTest, TenDailyQuestsOnePerTypePayingBoosterItems) {
    ASSERT_TRUE(m_catalog->dailyQuests);
    // The total equals the number of quest types and the loop below finds one for each type, so no
    // type can appear twice.
    EXPECT_EQ(m_catalog->dailyQuests->TotalQuest(), EnumCount<QuestType>());
    for (int32_t q = 0; q < EnumCount<QuestType>(); ++q) {
        const Quest* quest = m_catalog->dailyQuests->GetQuest(static_cast<QuestType>(q));
        ASSERT_NE(quest, nullptr) << q;
        const RewardType pays = quest->questReward.rewardType;
        EXPECT_TRUE(pays == RewardType::Magnet || pays == RewardType::SpeedUp || pays == RewardType::Zoom)
            << q;
        EXPECT_GT(quest->questReward.quantity, 0) << q;
        EXPECT_GT(quest->condition, 0) << q;
        // The process value may exceed the condition but must not fall short of it.
        EXPECT_GE(quest->process, quest->condition) << q;
        EXPECT_FALSE(quest->description.empty()) << q;
    }
    EXPECT_EQ(m_catalog->dailyQuests->GetQuest(QuestType::Play2Mode)->condition, 2);
}

TEST_F(AuthoredContentTest, CalendarsHaveEightPayingDaysAndAnIconPerRewardType) {
    ASSERT_TRUE(m_catalog->dailyRewards);
    EXPECT_GE(m_catalog->SizeDailyRewardBundle(), 2);
    for (const RewardBundle& bundle : m_catalog->dailyRewards->rewardBundlesData) {
        // Asserts instead of expecting, so a bundle with the wrong number of days ends the test at
        // once.
        ASSERT_EQ(static_cast<int32_t>(bundle.rewardData.size()), GameConstant::MAX_DAYS_IN_DAILY_REWARD);
        for (const Reward& r : bundle.rewardData) {
            EXPECT_NE(r.type, RewardType::Lenght);  // a length day would pay nothing
            EXPECT_GT(r.quantity, 0);
        }
    }
    // The icons are found by position, so the list must reach as far as the highest reward type
    // and have no empty sprite in between.
    for (int32_t t = 0; t < EnumCount<RewardType>(); ++t) {
        const Sprite* icon = m_catalog->dailyRewards->GetSprite(static_cast<RewardType>(t));
        ASSERT_NE(icon, nullptr) << t;
        EXPECT_TRUE(HasSprite(*icon)) << t;
    }
}

TEST_F(AuthoredContentTest, TheWheelHasEightCoinSegmentsWhoseChancesMakeAHundred) {
    ASSERT_TRUE(m_catalog->luckySpins);
    const auto& segments = m_catalog->luckySpins->luckySpinInfos;
    ASSERT_EQ(segments.size(), 8u);
    float total = 0;
    std::set<int32_t> amounts;
    for (const auto& s : segments) {
        EXPECT_EQ(s.type, LuckySpinRewardType::Coin);
        EXPECT_GT(s.quantity, 0);
        total += s.percentToGet;
        // A set drops repeats, so a size of 8 after eight segments means that no two pay the same
        // amount.
        amounts.insert(s.quantity);
    }
    // Compared with a float tolerance, because chances with fractions may not add up to exactly
    // 100.
    EXPECT_FLOAT_EQ(total, 100.0f);
    EXPECT_EQ(amounts.size(), 8u);
    for (int32_t k = 0; k < EnumCount<LuckySpinRewardType>(); ++k)
        EXPECT_NE(m_catalog->luckySpins->GetRewardSprite(static_cast<LuckySpinRewardType>(k)), nullptr) << k;
}

TEST_F(AuthoredContentTest, TheIdleChestTimeLineRisesAndEveryPaidKindHasAnAmount) {
    ASSERT_TRUE(m_catalog->idleChestDatas);
    const auto& steps = m_catalog->idleChestDatas->timeLineIdleChests;
    ASSERT_FALSE(steps.empty());
    // Starts at 1 because each step is compared with the one before it. Two steps at the same
    // minute fail as well.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].targetMinute, steps[i - 1].targetMinute);
    for (RewardType t : {RewardType::Coin, RewardType::Magnet, RewardType::SpeedUp, RewardType::Zoom})
        EXPECT_GT(m_catalog->GetIdleRewardQuantity(t), 0) << ToInt(t);
    // The lookups above log a warning when a reward type has no amount, so this is checked after
    // them.
    EXPECT_TRUE(m_log.warnings().empty());
}

TEST_F(AuthoredContentTest, CollectionWordsAreShortLatinWordsThatPay) {
    ASSERT_TRUE(m_catalog->collectionDatas);
    const CollectionData& words = *m_catalog->collectionDatas;
    EXPECT_GE(words.TotalCharCollection(), 8);
    ExpectIdsFromOne(
        words.m_charCollections, [](const Chars& c) { return c.id; }, "words");
    for (const Chars& c : words.m_charCollections) {
        EXPECT_FALSE(c.contentCollect.empty());
        // Counts bytes, which equals letters here because the next check admits only A to Z.
        EXPECT_LE(c.contentCollect.size(), 10u) << c.contentCollect;
        for (char ch : c.contentCollect) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << c.contentCollect;
        EXPECT_FALSE(c.rewardCollection.empty()) << c.contentCollect;
        for (const RewardCollection& r : c.rewardCollection) EXPECT_GT(r.quantity, 0) << c.contentCollect;
    }
}

TEST_F(AuthoredContentTest, OneModeConfigPerModeAndTheEndlessModeKeepsTheDefaultCounts) {
    ASSERT_TRUE(m_catalog->modeConfig);
    // As many entries as there are modes, and one found for each mode below, means exactly one
    // entry per mode.
    EXPECT_EQ(static_cast<int32_t>(m_catalog->modeConfig->modeDataConfigs.size()), EnumCount<SceneType>());
    for (int32_t m = 0; m < EnumCount<SceneType>(); ++m) {
        const SceneType mode = static_cast<SceneType>(m);
        ASSERT_NE(m_catalog->modeConfig->GetFoodConfig(mode), nullptr) << m;
        const PopulationConfig* population = m_catalog->modeConfig->GetPopulationConfig(mode);
        ASSERT_NE(population, nullptr) << m;
        EXPECT_GT(population->spawnCircleLenght, population->spawnFoodCircleLenght) << m;
        // Rivals are placed at least R/3 from the camera: that must be outside the 16:9 view at the
        // play size, or snakes would pop up in sight.
        EXPECT_GT(population->spawnCircleLenght / 3.0f, GameConstant::ORTHOGRAPHIC_SIZE * 16.0f / 9.0f) << m;
    }
    const FoodConfig& food = *m_catalog->modeConfig->GetFoodConfig(SceneType::Infinity);
    // A default-constructed config holds the built-in values, so the comparisons follow the code
    // if those values change. Editing a default therefore also means editing the endless mode's
    // content, or this test fails.
    const FoodConfig defaults;
    EXPECT_EQ(food.foodQuantity, defaults.foodQuantity);
    EXPECT_EQ(food.groupQuantity, defaults.groupQuantity);
    EXPECT_EQ(food.PickupCount(PickupKind::Booster), defaults.PickupCount(PickupKind::Booster));
    EXPECT_GT(food.PickupCount(PickupKind::Coin), defaults.PickupCount(PickupKind::Coin))
        << "more coins than built in (content/README.md)";
    EXPECT_EQ(food.PickupCount(PickupKind::Chest), defaults.PickupCount(PickupKind::Chest));
    const PopulationConfig& pop = *m_catalog->modeConfig->GetPopulationConfig(SceneType::Infinity);
    const PopulationConfig popDefaults;
    EXPECT_EQ(pop.small, popDefaults.small);
    EXPECT_EQ(pop.medium, popDefaults.medium);
    EXPECT_EQ(pop.big, popDefaults.big);
    EXPECT_EQ(pop.fake, popDefaults.fake);
    // The field itself is authored smaller than the built-in size (see content/README.md).
    EXPECT_LT(pop.spawnCircleLenght, popDefaults.spawnCircleLenght);
    // Treasure is the coin mode.
    EXPECT_GT(m_catalog->modeConfig->GetFoodConfig(SceneType::Treasure)->PickupCount(PickupKind::Coin),
              food.PickupCount(PickupKind::Coin));
}

TEST_F(AuthoredContentTest, TheStoreConfigurationListsEveryStoreSkinOnce) {
    ASSERT_TRUE(m_catalog->dataObjects);
    std::string text;
    ASSERT_TRUE(ReadTextFile(ContentSystem::DefaultContentFolder() + "/store_config.json", text));
    // Malformed text makes parse throw, which the test framework reports as a failure of this
    // test.
    const nlohmann::json store = nlohmann::json::parse(text);
    ASSERT_TRUE(store.contains("skins"));
    std::set<int32_t> ids;
    for (const nlohmann::json& entry : store["skins"]) {
        for (const char* key : {"id", "price", "level_unlock", "iap", "customize", "face"})
            EXPECT_TRUE(entry.contains(key)) << key;
        const int32_t id = entry["id"].get<int32_t>();
        // insert reports false in second when the id is already in the set, which is how a skin
        // listed twice is found.
        EXPECT_TRUE(ids.insert(id).second) << id;
        EXPECT_GE(entry["price"].get<int32_t>(), 0) << id;
        const SkinDataObject* skin = m_catalog->GetSkin(id);
        ASSERT_NE(skin, nullptr) << id;
        // A skin with a face of its own offers no face change.
        EXPECT_EQ(entry["face"].get<bool>(), !skin->HasFace()) << id;
    }
    // The three checks together leave no room for gaps: with a maximum of 3, three distinct ids
    // whose lowest is 1 and highest is 3 can only be 1, 2 and 3.
    EXPECT_EQ(ids.size(), static_cast<size_t>(GameConstant::MAX_SKIN_STORE));
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), GameConstant::MAX_SKIN_STORE);
    // Looks at the first entry in the file, not at a particular id, so the order of the list
    // matters for this check.
    EXPECT_EQ(store["skins"][0]["price"].get<int32_t>(), 0);  // the starting skin is free
}

}  // namespace
