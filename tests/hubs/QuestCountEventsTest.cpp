// The menu hub's operations that the daily quests count raise one count event per counted action.
#include <cstdint>
#include <vector>

#include "HubTestKit.h"
#include "profile/GameConstant.h"

namespace {

// Records the two quest count events separately, so a test can also show that an action does not
// count for the other quest.
class QuestCountEventsTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // Subscribes after the base set-up, which clears the hub's handlers.
        m_listening +=
            MainController::onQuestUpgradeTimesEvent.Add([this](int32_t n) { upgrades.push_back(n); });
        m_listening +=
            MainController::onQuestX2LenghtTimesEvent.Add([this](int32_t n) { doublings.push_back(n); });
    }
    void TearDown() override {
        // The handlers write to this fixture's vectors, so they go before the rest is torn down.
        m_listening.Clear();
        HubFixture::TearDown();
    }
    std::vector<int32_t> upgrades, doublings;
    engine::Subscriptions m_listening;
};

TEST_F(QuestCountEventsTest, EachBoughtUpgradeCountsOnceAndAnUnaffordableOneNot) {
    struct Case {
        int32_t coins, price;
        std::vector<int32_t> counted;
    };
    // Coins equal to the price are enough, even 0 for 0; with 99 for 100 nothing is bought or
    // counted.
    const Case cases[] = {{100, 100, {1}}, {0, 0, {1}}, {99, 100, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins for " << c.price);
        upgrades.clear();
        MainModel::totalCoin = c.coins;
        MainController::BuyUpgradeBooster(BoosterType::Rada, c.price);
        EXPECT_EQ(upgrades, c.counted);
    }
    EXPECT_TRUE(doublings.empty());
}

TEST_F(QuestCountEventsTest, AnUpgradeAtTheTopLevelStillCountsAsTheHubIsAsked) {
    // At the top level the purchase still raises the count of 1, while the level stays at the
    // maximum.
    MainModel::levelBoosterZoom = GameConstant::MAX_LEVEL_UPGRADE_BOOSTER;
    MainController::BuyUpgradeBooster(BoosterType::Zoom, 0);
    EXPECT_EQ(upgrades, std::vector<int32_t>{1});
    EXPECT_EQ(MainModel::levelBoosterZoom, GameConstant::MAX_LEVEL_UPGRADE_BOOSTER);
}

TEST_F(QuestCountEventsTest, ASpentLengthTicketCountsOnceAndNoTicketNothing) {
    MainModel::increaseSizeQuantity = 2;
    MainController::UpdateWeightSnake();
    EXPECT_EQ(doublings, std::vector<int32_t>{1});
    // With no ticket left neither way of spending one may count, so the list keeps its single
    // entry.
    MainModel::increaseSizeQuantity = 0;
    MainController::UpdateWeightSnake();
    MainController::OpenSceneInAppOpen(SceneType::Infinity);
    EXPECT_EQ(doublings, std::vector<int32_t>{1});
    MainModel::increaseSizeQuantity = 1;
    // This path spends a ticket as UpdateWeightSnake does and adds a second 1, not a running total
    // of 2.
    MainController::OpenSceneInAppOpen(SceneType::Treasure);
    EXPECT_EQ(doublings, (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(upgrades.empty());
}

}  // namespace
