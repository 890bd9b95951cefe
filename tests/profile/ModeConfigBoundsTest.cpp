// A mode's settings come from a content file: counts and sizes past their bounds are cut to them and
// negative ones take the built-in value, each with a warning naming the value and the file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ContentLogCapture.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/AssetGameManager.h"

using namespace engine;

namespace {

// Feeds mode settings to the real catalog component through an in-memory bundle, so the tests see
// the values and warnings that come out of the ordinary loading path.
class ModeConfigBoundsTest : public ::testing::Test {
protected:
    // The world, scene list, content system and sprite catalog are shared by the whole process.
    // They are cleared here as well as in TearDown, so a test does not depend on what ran before
    // it.
    void SetUp() override {
        World::Get().Reset();
        SceneManager::Clear();
        ContentSystem::Reset();
        SpriteCatalog::Get().Clear();
        // The tests look at numbers only, so sprite textures need not be loaded.
        SpriteCatalog::Get().SetLoadTextures(false);
        m_provider = std::make_shared<MemoryBundleProvider>();
        ContentSystem::SetProvider(m_provider);
        SceneManager::RegisterScene("GameScene", [](Scene&) {});  // loaded after the data, unseen here
    }
    // Clears the shared state again so that the scene and the content provider registered here do
    // not carry over into other tests.
    void TearDown() override {
        World::Get().Reset();
        SceneManager::Clear();
        ContentSystem::Reset();
        SpriteCatalog::Get().Clear();
    }

    // The catalog's loading of `modeConfig` as the file "data/ModeConfig"; the Infinity entry read.
    ModeDataConfig Load(const std::string& modeEntry) {
        // Wraps the entry into a file with exactly one mode, which is why front() below is the
        // entry under test.
        m_provider->Set("data/ModeConfig", R"({"modeDataConfigs": [)" + modeEntry + "]}");
        AssetGameManager* catalog = GameObject::Create("catalog")->AddComponent<AssetGameManager>();
        // Loading finishes over world steps, not inside AddComponent. The loop stops as soon as
        // the settings are there, and the limit of 200 steps turns a load that never ends into a
        // failure instead of a hang.
        for (int i = 0; i < 200 && !catalog->modeConfig; ++i) World::Get().Step(Time::kFixedStep);
        // An EXPECT, because the fatal ASSERT macros of GoogleTest can only be used in functions
        // that return void.
        EXPECT_TRUE(catalog->modeConfig) << "the mode settings never loaded";
        // Stays at the built-in values if nothing was loaded, so the caller gets a valid object
        // and the checks can still run.
        ModeDataConfig read;
        if (catalog->modeConfig && !catalog->modeConfig->modeDataConfigs.empty())
            read = catalog->modeConfig->modeDataConfigs.front();
        // The settings were copied into read, so the catalog can go. The world is emptied too, so
        // the next case loads with a new catalog.
        Destroy(catalog->gameObject());
        World::Get().Reset();
        return read;
    }

    // Kept by the fixture after it is handed to the content system, so that Load can change the
    // file's text for each case.
    std::shared_ptr<MemoryBundleProvider> m_provider;
};

TEST_F(ModeConfigBoundsTest, CountsAndSizesAreHeldToTheirBoundsAndNegativesTakeTheBuiltInValue) {
    // The check is a function because each case looks at different fields. The number of entries
    // in warnings matters too: it must equal the number of values that were replaced.
    struct Case {
        const char* what;
        std::string entry;
        std::function<void(const ModeDataConfig&)> check;
        std::vector<std::string> warnings;  // parts of the warnings expected, one each
    };
    // The bounds are inclusive: 5000 food is kept without a warning, while 501 groups are cut.
    // Values far outside, such as 2147483647 snakes or a length of 1e30, must be cut just like
    // those one step too far.
    const std::vector<Case> cases = {
        {"at the bounds",
         R"({"sceneType": "Infinity", "foodConfig": {"foodQuantity": 5000, "groupQuantity": 500,
             "pickups": [{"kind": "Booster", "count": 500}]},
             "populationConfig": {"small": 60, "medium": 60, "big": 60, "fake": 500,
             "spawnCircleLenght": 5000, "spawnFoodCircleLenght": 5000}})",
         [](const ModeDataConfig& m) {
             EXPECT_EQ(m.foodConfig.foodQuantity, 5000);
             EXPECT_EQ(m.foodConfig.groupQuantity, 500);
             EXPECT_EQ(m.foodConfig.PickupCount(PickupKind::Booster), 500);
             EXPECT_EQ(m.populationConfig.small, 60);
             EXPECT_EQ(m.populationConfig.fake, 500);
             EXPECT_FLOAT_EQ(m.populationConfig.spawnCircleLenght, 5000.0f);
         },
         {}},
        {"past the bounds",
         R"({"sceneType": "Infinity", "foodConfig": {"foodQuantity": 1000000000, "groupQuantity": 501},
             "populationConfig": {"small": 1000000000, "medium": 61, "big": 2147483647, "fake": 501,
             "spawnCircleLenght": 1e30, "spawnFoodCircleLenght": 5001}})",
         [](const ModeDataConfig& m) {
             EXPECT_EQ(m.foodConfig.foodQuantity, FoodConfig::MAX_FOOD_QUANTITY);
             EXPECT_EQ(m.foodConfig.groupQuantity, FoodConfig::MAX_GROUP_QUANTITY);
             EXPECT_EQ(m.populationConfig.small, PopulationConfig::MAX_SNAKES_PER_CLASS);
             EXPECT_EQ(m.populationConfig.medium, PopulationConfig::MAX_SNAKES_PER_CLASS);
             EXPECT_EQ(m.populationConfig.big, PopulationConfig::MAX_SNAKES_PER_CLASS);
             EXPECT_EQ(m.populationConfig.fake, PopulationConfig::MAX_FAKE);
             EXPECT_FLOAT_EQ(m.populationConfig.spawnCircleLenght, PopulationConfig::MAX_FIELD_HALF_SIZE);
             EXPECT_FLOAT_EQ(m.populationConfig.spawnFoodCircleLenght, PopulationConfig::MAX_FIELD_HALF_SIZE);
         },
         {"foodQuantity 1000000000 is past its bound; using 5000", "groupQuantity 501 is past its bound",
          "small 1000000000 is past its bound; using 60", "medium 61 is past", "big 2147483647 is past",
          "fake 501 is past its bound; using 500", "spawnCircleLenght", "spawnFoodCircleLenght 5001"}},
        {"negative",
         R"({"sceneType": "Infinity", "foodConfig": {"foodQuantity": -1, "groupQuantity": -150},
             "populationConfig": {"small": -20, "medium": -1, "big": -5, "fake": -100,
             "spawnCircleLenght": -250, "spawnFoodCircleLenght": -1}})",
         [](const ModeDataConfig& m) {
             // Default-built records supply the expected values, so these checks follow a change
             // of the built-in numbers. The warning texts below spell out 1500, 20 and 100 and
             // have to be changed by hand.
             const FoodConfig food;
             const PopulationConfig population;
             EXPECT_EQ(m.foodConfig.foodQuantity, food.foodQuantity);
             EXPECT_EQ(m.foodConfig.groupQuantity, food.groupQuantity);
             EXPECT_EQ(m.populationConfig.small, population.small);
             EXPECT_EQ(m.populationConfig.medium, population.medium);
             EXPECT_EQ(m.populationConfig.big, population.big);
             EXPECT_EQ(m.populationConfig.fake, population.fake);
             EXPECT_FLOAT_EQ(m.populationConfig.spawnCircleLenght, population.spawnCircleLenght);
             EXPECT_FLOAT_EQ(m.populationConfig.spawnFoodCircleLenght, population.spawnFoodCircleLenght);
         },
         {"foodQuantity -1 is negative; using 1500", "groupQuantity -150 is negative",
          "small -20 is negative; using 20", "medium -1 is negative", "big -5 is negative",
          "fake -100 is negative; using 100", "spawnCircleLenght -250", "spawnFoodCircleLenght -1"}},
        {"pickups share one bound in table order",
         R"({"sceneType": "Infinity", "foodConfig": {"pickups": [{"kind": "Coin", "count": 300},
             {"kind": "Booster", "count": 1000000000}, {"kind": "Chest", "count": 5}]}})",
         [](const ModeDataConfig& m) {
             // Fatal, because the next lines index the three rows.
             ASSERT_EQ(m.foodConfig.pickups.size(), 3u);
             EXPECT_EQ(m.foodConfig.pickups[0].count, 300);
             // The bound is on the sum of the rows. Coin takes 300 of 500, Booster asks for
             // 1000000000 and gets the remaining 200, and Chest asks for 5 and gets 0. The Chest
             // row stays in the table with a count of zero.
             EXPECT_EQ(m.foodConfig.pickups[1].count, FoodConfig::MAX_PICKUPS - 300);
             EXPECT_EQ(m.foodConfig.pickups[2].count, 0);
         },
         {"Booster pickups 1000000000 is past its bound; using 200", "Chest pickups 5 is past"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before Load and anew for each case, so it holds the warnings of this load alone.
        ContentLogCapture log;
        const ModeDataConfig read = Load(c.entry);
        c.check(read);
        const std::vector<std::string> warnings = log.warnings();
        size_t bounded = 0;
        // Only lines that begin with this file and mode are counted, so other content warnings do
        // not disturb the number.
        for (const std::string& line : warnings)
            if (line.find("ModeConfig 'data/ModeConfig', Infinity: ") == 0) ++bounded;
        // Catches a warning that no entry in the case's list accounts for, which the search by
        // parts below would miss.
        EXPECT_EQ(bounded, c.warnings.size()) << "each bounded value is named with the file and the mode";
        // Each part has to be specific enough to match one line. "spawnCircleLenght" is, because
        // it does not occur inside "spawnFoodCircleLenght".
        for (const std::string& part : c.warnings) EXPECT_EQ(log.Count(part), 1u) << part;
    }
}

}  // namespace
