// The mode builder's tree: what the game's options put under the root and in which order (creation
// and the ready event's listeners follow it), and what a field-only tree (the arena benchmark's)
// leaves out, with the counts it is given kept over the catalog's.
#include <string>
#include <vector>

#include "arena/Food.h"
#include "arena/FoodManager.h"
#include "arena/MiniMap.h"
#include "arena/ObjectsManager.h"
#include "arena/UILeaderBoard.h"
#include "engine/core/Random.h"
#include "hubs/GameController.h"
#include "scenes/Scenes.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

std::vector<std::string> ChildNames(const engine::GameObject& root) {
    std::vector<std::string> names;
    for (const auto& child : root.children()) names.push_back(child->name);
    return names;
}

TEST_F(GamePlayTest, TheGamesTreeHoldsTheFieldThePlayerTheRigTheRulesAndTheBoardsInOrder) {
    LogLines log;  // no catalog here: the field keeps its built-in counts (logged)
    ModeBuilder::MakeMainCamera();
    BuildMode(ModeOptions{});
    const std::vector<std::string> names = ChildNames(*m_tree);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "ObjectsManager");
    EXPECT_EQ(names[1], "Population") << "the population hears the ready event before the food field";
    EXPECT_EQ(names[2], "FoodManager");
    EXPECT_EQ(names[4], "VirtualCamera");
    ASSERT_NE(m_player, nullptr);
    EXPECT_EQ(m_player->transform()->parent(), m_tree->transform());
    ASSERT_NE(m_rig, nullptr);
    EXPECT_EQ(m_rig->gameObject()->tag(), GameConstant::TAG_CAMERA);
    ASSERT_NE(m_scene, nullptr);
    EXPECT_EQ(m_scene->gameObject(), m_tree);
    EXPECT_NE(m_hud.canvas, nullptr);
    EXPECT_NE(m_tree->GetComponentInChildren<UILeaderBoard>(true), nullptr);
    EXPECT_NE(m_tree->GetComponentInChildren<MiniMap>(true), nullptr);
    EXPECT_FALSE(m_population->initByUser);
}

// The arena benchmark's tree: the field and its crowd only, with the given counts.
ModeOptions FieldOnly(PopulationConfig population, int32_t foodQuantity, int32_t groups, int32_t coins) {
    ModeOptions options;
    options.player = false;
    options.cameraRig = false;
    options.modeScene = false;
    options.miniMap = false;
    options.population = population;
    FoodConfig food;
    food.foodQuantity = foodQuantity;
    food.groupQuantity = groups;
    food.pickups = {{PickupKind::Coin, coins}};
    options.food = food;
    return options;
}

TEST_F(GamePlayTest, AFieldOnlyTreeKeepsTheCountsItIsGivenAndRanksWithoutRows) {
    const ModeOptions options = FieldOnly(PopulationConfig{3, 2, 1, 7, 300.0f, 12.0f}, 40, 4, 6);
    const FoodConfig food = *options.food;
    BuildMode(options);
    EXPECT_EQ(ChildNames(*m_tree),
              (std::vector<std::string>{"ObjectsManager", "Population", "FoodManager", "LeaderBoard"}));
    EXPECT_EQ(m_player, nullptr);
    EXPECT_EQ(m_rig, nullptr);
    EXPECT_EQ(m_scene, nullptr);
    EXPECT_EQ(m_hud.canvas, nullptr);
    ASSERT_NE(m_population, nullptr);
    EXPECT_TRUE(m_population->initByUser);
    EXPECT_EQ(m_population->small, 3);
    EXPECT_EQ(m_population->fake, 7);
    EXPECT_FLOAT_EQ(m_population->spawnCircleLenght, 300.0f);
    FoodManager* manager = m_tree->GetComponentInChildren<FoodManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->initByUser);
    EXPECT_EQ(manager->foodQuantity, 40);
    EXPECT_EQ(manager->pickups, food.pickups);
}

// A seeded build lays the same field whatever the generator held before; another seed another field.
TEST_F(GamePlayTest, ASeededBuildLaysTheSameFieldWhateverCameBefore) {
    Scenes::RegisterTemplates();
    auto foodSpots = [this](uint32_t seed, uint32_t before) {
        engine::Random::InitState(before);
        ModeOptions options = FieldOnly(PopulationConfig{0, 0, 0, 0, 300.0f, 12.0f}, 30, 3, 4);
        options.leaderBoard = false;
        options.seed = seed;
        BuildMode(options);
        GameController::Ready();
        Step(FoodManager::FILL_DELAY_FRAMES + 2);
        std::vector<glm::vec3> spots;
        for (Food* f : m_tree->GetComponentsInChildren<Food>(true))
            spots.push_back(f->transform()->position());
        engine::Destroy(m_tree);
        Step();
        return spots;
    };
    const std::vector<glm::vec3> first = foodSpots(5, 1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(foodSpots(5, 99), first);
    EXPECT_NE(foodSpots(6, 1), first);
}

}  // namespace
