// The super-star burst on the player's snake: only after the rewarded video pays, food from a wide
// area around the head flies in at the fast speed; without a video nothing is pulled.
#include <gtest/gtest.h>

#include "FoodFixture.h"
#include "hubs/GameController.h"
#include "profile/SystemController.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/IAdNetwork.h"
#include "services/IAnalyticsService.h"
#include "services/TrackingManager.h"

namespace {

class SuperStarPullTest : public FoodFieldTest {
protected:
    void SetUp() override {
        FoodFieldTest::SetUp();
        IAdNetwork::SetCurrent(&network);
        engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        SystemController::InitAds();
        network.CompleteInit();
    }
    void TearDown() override {
        IAdNetwork::SetCurrent(nullptr);
        FoodFieldTest::TearDown();
    }
    // Food well outside the head's reach and the magnet's, inside the burst's.
    Food* FoodAt(FoodManager* manager, glm::vec3 at) {
        return manager->SpawnFood(5.0f, Named("food_a"), at, false, false);
    }

    adstest::FakeAdNetwork network;
};

TEST_F(SuperStarPullTest, AfterTheVideoFoodFromAWideAreaFliesInFast) {
    FoodManager* manager = MakeFoodManager();
    MainModel::isStop = true;  // the snake stands still; only the pull moves food
    Snake* player = SpawnPlayer(0, glm::vec3(0.0f));
    Step();
    Food* near = FoodAt(manager, glm::vec3(0.0f, 15.0f, 0.0f));
    Food* far = FoodAt(manager, glm::vec3(0.0f, -60.0f, 0.0f));
    Step(2);
    ASSERT_FALSE(near->beingEat());

    network.rewardedAvailable = true;
    GameController::ClickSuperStart();
    EXPECT_EQ(network.showRewardedCalls, 1);
    Step(3);
    EXPECT_FALSE(near->beingEat()) << "nothing before the reward";
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_TRUE(player->isSuperStartMode);
    EXPECT_TRUE(player->superStarSector->activeSelf());
    Step(2);
    EXPECT_TRUE(near->beingEat());
    EXPECT_FALSE(far->beingEat());
    // 15 units at 150 a second: a tenth of a second, not the quarter second of an ordinary bite.
    int frames = 0;
    while (near->beingEat() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 9);
    Step(12);
    EXPECT_FALSE(player->isSuperStartMode);
    EXPECT_FALSE(player->superStarSector->activeSelf());
}

TEST_F(SuperStarPullTest, WithoutAVideoNothingIsPulled) {
    FoodManager* manager = MakeFoodManager();
    MainModel::isStop = true;
    Snake* player = SpawnPlayer(0, glm::vec3(0.0f));
    Step();
    Food* near = FoodAt(manager, glm::vec3(0.0f, 15.0f, 0.0f));
    Step(2);
    network.rewardedAvailable = false;
    GameController::ClickSuperStart();
    Step(20);
    EXPECT_FALSE(player->isSuperStartMode);
    EXPECT_FALSE(near->beingEat());

    network.rewardedAvailable = true;
    GameController::ClickSuperStart();
    network.CloseRewarded();  // closed before its reward
    Step(20);
    EXPECT_FALSE(near->beingEat());
}

TEST_F(SuperStarPullTest, OnlyThePlayersSnakeActs) {
    MakeFoodManager();
    MainModel::isStop = true;
    Snake* rival = SpawnAi(0, glm::vec3(30.0f, 0.0f, 0.0f));
    Step();
    network.rewardedAvailable = true;
    GameController::ClickSuperStart();
    EXPECT_EQ(network.showRewardedCalls, 0);
    EXPECT_FALSE(rival->isSuperStartMode);
}

}  // namespace
