// Pickups on a field with its food spawner: taken ones come back through it.
#include "PickupFixture.h"
#include "arena/FoodManager.h"

namespace {

// Repeats the take and return of pickups with a real FoodManager on the field in place of the bare
// field object. Its object becomes m_field, so Place puts pickups under it and the tests can check
// that they wait and reappear there. The booster test adds a player far from the taker, to show
// that a returning item lands near the player.
class PickupFieldTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        // Registered before the FoodManager component is added and runs.
        FoodManager::RegisterDefaultTemplates();
        engine::GameObject* object = engine::GameObject::Create("FoodManager");
        m_manager = object->AddComponent<FoodManager>();
        m_field = object;  // pickups lie under the spawner, as it places them
    }
    FoodManager* m_manager = nullptr;
};

TEST_F(PickupFieldTest, ATakenCoinWaitsUnderTheSpawnerAndComesBackThroughIt) {
    // The pickups must come back through this very manager, so the test first makes sure it is the
    // current instance.
    ASSERT_EQ(FoodManager::Instance(), m_manager);
    Snake* player = StartedPlayer();
    Coin* coin = Place<Coin>(Coin::TEMPLATE, HeadPosition(player) + glm::vec3(0.5f, 0.0f, 0.0f));
    ASSERT_GT(StepUntil([coin] { return coin->waiting(); }, 120), 0);
    EXPECT_EQ(coin->transform()->parent(), m_manager->transform());
    EXPECT_EQ(MainModel::levelResult.levelCoin, 1);

    // 700 frames are more than the ten seconds a coin waits at most.
    ASSERT_GT(StepUntil([coin] { return !coin->waiting(); }, 700), 0);
    EXPECT_EQ(coin->transform()->parent(), m_manager->transform());
    EXPECT_TRUE(TriggerOn(coin));
    Step(13);
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(PickupFieldTest, AnOpenedChestComesBackThroughTheSpawner) {
    Snake* player = StartedPlayer();
    ObjectChest* chest =
        Place<ObjectChest>(ObjectChest::TEMPLATE, HeadPosition(player) + glm::vec3(0.5f, 0.0f, 0.0f));
    ASSERT_GT(StepUntil([chest] { return chest->waiting(); }, 120), 0);
    EXPECT_EQ(chest->transform()->parent(), m_manager->transform());
    ASSERT_GT(StepUntil([chest] { return !chest->waiting(); }, 700), 0);
    EXPECT_FALSE(chest->opened());
    // The trigger was off while the chest was hidden, and without it the returned chest could not
    // be opened.
    EXPECT_TRUE(TriggerOn(chest));
    EXPECT_EQ(chest->transform()->parent(), m_manager->transform());
    Step(13);
    EXPECT_EQ(chest->transform()->localScale(), glm::vec3(1.0f));
}

TEST_F(PickupFieldTest, ARespawningBoosterItemComesBackNearThePlayer) {
    // The player stands 700 units from the AI snake that takes the item, so the item starts
    // outside the 500 units checked below and can only get inside by being placed anew.
    Snake* player = StartedPlayer(glm::vec3(700.0f, 0.0f, 0.0f));
    // Set by hand, before the item is taken, so that the return finds this snake as the player.
    MainModel::snakePlayer = player;
    Snake* ai = StartedAi();
    Booster* item = Place<Booster>(Booster::TemplateFor(BoosterType::SpeedUp), HeadPosition(ai));
    item->SetRespawn(true);
    // Proves that the AI snake took the item before its return is looked for.
    ASSERT_GT(StepUntil([ai] { return ai->IsBoosterRunning(BoosterType::SpeedUp); }, 10), 0);
    ASSERT_GT(StepUntil(
                  [item, player] {
                      return glm::distance(item->transform()->position(), HeadPosition(player)) <= 500.0f;
                  },
                  120),
              0);
    EXPECT_FALSE(item->beingEat());
    EXPECT_EQ(item->transform()->parent(), m_manager->transform());
    Step(13);
    EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f)) << "grown back from its hidden scale";
}

}  // namespace
