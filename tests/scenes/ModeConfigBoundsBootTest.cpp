// A content folder whose mode settings ask for a billion snakes and a billion food: the game still
// boots into a running endless game, with the field filled to the bounds and frames that end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BootKit.h"
#include "arena/FoodManager.h"
#include "arena/Population.h"
#include "engine/ContentLogCapture.h"
#include "engine/content/ContentSystem.h"
#include "profile/AssetRecords.h"

namespace fs = std::filesystem;

namespace {

// Runs a boot against a private copy of the content folder whose mode settings are far out of
// range, then compares the live population and food managers with the limits in their config
// types. SetUp has to finish before the boot, because the content provider is rebuilt from the
// folder named in the environment variable. TearDown drops both the variable and the provider, so
// neither carries over into the next test.
class ModeConfigBoundsBootTest : public BootFixture {
protected:
    ModeConfigBoundsBootTest() : BootFixture("snake-mode-bounds-test") {}

    void SetUp() override {
        BootFixture::SetUp();
        // The authored content with one file replaced.
        m_content = m_folder / "content";
        // The recursive copy creates the content folder but not its missing parents, so m_folder
        // must exist by now.
        fs::copy(engine::ContentSystem::DefaultContentFolder(), m_content, fs::copy_options::recursive);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the provider is reset.
        std::ofstream(m_content / "data" / "ModeConfig.json", std::ios::trunc) << R"({"modeDataConfigs": [
            {"sceneType": "Infinity",
             "foodConfig": {"foodQuantity": 1000000000, "groupQuantity": 150,
                            "pickups": [{"kind": "Booster", "count": 1000000000}]},
             "populationConfig": {"small": 1000000000, "medium": -3, "big": 2, "fake": 1000000000,
                                  "spawnCircleLenght": 250, "spawnFoodCircleLenght": 20}}]})";
        ::setenv("SNAKE_CONTENT_DIR", m_content.string().c_str(), 1);
        engine::ContentSystem::Reset();  // the provider is made again from the folder above
    }
    void TearDown() override {
        BootFixture::TearDown();
        ::unsetenv("SNAKE_CONTENT_DIR");
        // Reset after the variable is gone, or a provider made in between could still point at
        // this test's folder.
        engine::ContentSystem::Reset();
    }

    fs::path m_content;
};

TEST_F(ModeConfigBoundsBootTest, HugeCountsFromContentFillTheFieldToTheBoundsAndTheGameRuns) {
    // Must be capturing before the boot, since the counts at the end look for lines logged while
    // the settings load.
    ContentLogCapture log;
    Scenes::Bootstrap();
    const int frames = StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE) << "the game never started after " << frames << " frames";

    Population* population = Population::Instance();
    ASSERT_NE(population, nullptr);
    EXPECT_EQ(population->small, PopulationConfig::MAX_SNAKES_PER_CLASS);
    EXPECT_EQ(population->medium, PopulationConfig{}.medium) << "a negative count keeps the built-in one";
    EXPECT_EQ(population->big, 2);
    EXPECT_EQ(population->fake, PopulationConfig::MAX_FAKE);
    // The fake snakes are not part of this total: 1000000000 small is cut to the cap, medium -3
    // falls back, and big adds its 2.
    EXPECT_EQ(population->totalSnake(),
              PopulationConfig::MAX_SNAKES_PER_CLASS + PopulationConfig{}.medium + 2);

    FoodManager* food = FoodManager::Instance();
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->foodQuantity, FoodConfig::MAX_FOOD_QUANTITY);
    // Asserted, not expected, because the next line indexes the first entry.
    ASSERT_EQ(food->pickups.size(), 1u);
    EXPECT_EQ(food->pickups[0].count, FoodConfig::MAX_PICKUPS);
    for (int i = 0; i < 30 && !food->filled(); ++i) Step();
    EXPECT_TRUE(food->filled()) << "the field is filled within a few frames";
    Step(Frames(1.0));  // and the game goes on
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);

    EXPECT_EQ(log.Count("small 1000000000 is past its bound"), 1u);
    EXPECT_EQ(log.Count("foodQuantity 1000000000 is past its bound"), 1u);
    EXPECT_EQ(log.Count("medium -3 is negative"), 1u);
}

}  // namespace
