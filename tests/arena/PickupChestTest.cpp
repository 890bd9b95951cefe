// Coin chests: the quantity drawn, who is paid, opening once, the wait on the field and the return.
#include <set>
#include <utility>

#include "PickupFixture.h"

namespace {

// Tests coin chests through their whole cycle: closed on the field, opened while flying to the
// taker, waiting hidden under the field, then back with a new quantity. Payments land in the
// static MainModel::levelResult and are announced through the coin event, which the base fixture
// records in coinEvents. The payment tests therefore compare both. Taken accepts the opened and
// the waiting state, because a chest lying right on a head can pass through the first within a
// single step.
class PickupChestTest : public PickupTest {
protected:
    // Flying or already hidden (a flight from the head's own place ends within the frame).
    static bool Taken(const ObjectChest* chest) { return chest->opened() || chest->waiting(); }
};

TEST_F(PickupChestTest, AChestHoldsFiveToNineCoins) {
    ObjectChest* chest = Place<ObjectChest>(ObjectChest::TEMPLATE, glm::vec3(0.0f));
    std::set<int32_t> seen;
    // With five equally likely values, the chance that 400 draws miss a given one is 0.8 to the
    // power 400, about 1 in 10^39. The seed is fixed as well.
    for (int i = 0; i < 400; ++i) {
        chest->Refresh();
        seen.insert(chest->quantity());
    }
    // Comparing the whole set checks both limits and that no value between them is left out.
    EXPECT_EQ(seen, (std::set<int32_t>{5, 6, 7, 8, 9}));
}

TEST_F(PickupChestTest, ThePlayerGetsTheChestTimesTheCoinRatio) {
    for (int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        // levelCoin adds up over takes, so it starts from zero for each ratio. The reset also
        // clears ratioCoin, which is why the ratio is set after it.
        MainModel::levelResult = LevelResult{};
        MainModel::levelResult.ratioCoin = ratio;
        coinEvents.clear();
        Snake* player = StartedPlayer();
        ObjectChest* chest = Place<ObjectChest>(ObjectChest::TEMPLATE, HeadPosition(player));
        // Read before the chest is taken, since a chest draws a new quantity when it comes back.
        const int32_t quantity = chest->quantity();
        Step();
        EXPECT_TRUE(Taken(chest));
        EXPECT_EQ(MainModel::levelResult.levelCoin, quantity * ratio);
        EXPECT_GE(MainModel::levelResult.levelCoin, 5 * ratio);
        EXPECT_LE(MainModel::levelResult.levelCoin, 9 * ratio);
        // The event carries the running total. It equals this one payment only because the total
        // was reset above.
        EXPECT_EQ(coinEvents, std::vector<int32_t>{quantity * ratio});
        engine::Destroy(chest->gameObject());
        engine::Destroy(player->gameObject());
        Step();
    }
}

TEST_F(PickupChestTest, AnAiSnakeOpensAChestForNothing) {
    Snake* ai = StartedAi();
    ObjectChest* chest = Place<ObjectChest>(ObjectChest::TEMPLATE, HeadPosition(ai));
    Step();
    EXPECT_TRUE(Taken(chest));
    EXPECT_EQ(MainModel::levelResult.levelCoin, 0);
    EXPECT_TRUE(coinEvents.empty());
}

TEST_F(PickupChestTest, AMagnetAreaDoesNotOpenAChest) {
    Snake* player = StartedPlayer();
    GameController::ActiveMagnet(player, 15.0f);
    ObjectChest* chest =
        Place<ObjectChest>(ObjectChest::TEMPLATE, HeadPosition(player) + glm::vec3(0.0f, 4.0f, 0.0f));
    // A booster item at the same offset is taken in a single step, so ten steps leave ample time
    // for a wrong take to show.
    Step(10);
    EXPECT_FALSE(chest->opened());
    EXPECT_EQ(MainModel::levelResult.levelCoin, 0);
}

TEST_F(PickupChestTest, AChestPaysOnceEvenWhenTwoHeadsTouchItInTheSameStep) {
    // The heads lie half a unit to either side of the chest, so both touch it in the same step.
    Snake* first = StartedPlayer(glm::vec3(0.0f, 0.5f, 0.0f));
    Snake* second = StartedPlayer(glm::vec3(0.0f, -0.5f, 0.0f));
    ObjectChest* chest =
        Place<ObjectChest>(ObjectChest::TEMPLATE, (HeadPosition(first) + HeadPosition(second)) * 0.5f);
    const int32_t quantity = chest->quantity();
    Step();
    EXPECT_TRUE(Taken(chest));
    // A late second payment would show up in these extra steps.
    Step(3);
    EXPECT_EQ(MainModel::levelResult.levelCoin, quantity);
    EXPECT_EQ(coinEvents.size(), 1u);
}

TEST_F(PickupChestTest, AnOpenedChestWaitsOnTheFieldNotOnTheTakersHead) {
    Snake* player = StartedPlayer();
    ObjectChest* chest =
        Place<ObjectChest>(ObjectChest::TEMPLATE, HeadPosition(player) + glm::vec3(0.5f, 0.0f, 0.0f));
    ASSERT_GT(StepUntil([chest] { return chest->waiting(); }, 120), 0);

    EXPECT_FALSE(chest->opened()) << "the taken mark is cleared on arrival";
    EXPECT_EQ(chest->transform()->localScale(), glm::vec3(0.0f));
    EXPECT_EQ(chest->transform()->parent(), m_field->transform());
    // With its trigger off, a hidden chest cannot be opened by a snake passing over it.
    EXPECT_FALSE(TriggerOn(chest));
    const glm::vec3 restingAt = chest->transform()->position();
    // The snake moves on during these 30 frames, so a chest still attached to it would change its
    // place.
    Step(30);
    EXPECT_EQ(chest->transform()->position(), restingAt);

    engine::Ref<ObjectChest> kept = chest;
    // A chest left under the head would be destroyed along with the snake, and the reference would
    // turn false.
    engine::Destroy(player->gameObject());
    Step();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->waiting());
}

TEST_F(PickupChestTest, AChestComesBackThreeToTenSecondsLaterWithANewQuantity) {
    std::set<int32_t> quantities;
    // The wait and the quantity are both random, so several seeds check the limits on more than
    // one draw.
    for (uint32_t seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        engine::GameObject* target = engine::GameObject::Create("Target");
        ObjectChest* chest = Place<ObjectChest>(ObjectChest::TEMPLATE, glm::vec3(0.0f));
        // Sent to a bare target with no snake on the field, so nothing can take the chest again
        // once it returns.
        chest->MoveAndDisappear(target->transform());
        ASSERT_GT(StepUntil([chest] { return chest->waiting(); }), 0);

        // Counting starts at the frame the wait began. The limit of 700 lies above the longest
        // wait of 601 frames, so a late return fails on the range check and not on the search.
        const int frames = StepUntil([chest] { return !chest->waiting(); }, 700);
        ASSERT_GT(frames, 0);
        EXPECT_GE(frames, 3 * 60);
        EXPECT_LE(frames, 10 * 60 + 1);
        EXPECT_FALSE(chest->opened());
        EXPECT_TRUE(TriggerOn(chest));
        EXPECT_EQ(chest->transform()->parent(), m_field->transform());
        const glm::vec3 at = chest->transform()->localPosition();
        EXPECT_LE(std::abs(at.x), Population::SpawnRadius() - 5.0f);
        EXPECT_LE(std::abs(at.y), Population::SpawnRadius() - 5.0f);
        quantities.insert(chest->quantity());
        Step(13);
        EXPECT_EQ(chest->transform()->localScale(), glm::vec3(1.0f));
        engine::Destroy(chest->gameObject());
        engine::Destroy(target);
        Step();
    }
    EXPECT_GT(quantities.size(), 1u) << "the quantity is drawn again";
}

TEST_F(PickupChestTest, TheChestShowsItsOpenSpriteWhileItFlies) {
    Snake* player = StartedPlayer();
    ObjectChest* chest =
        Place<ObjectChest>(ObjectChest::TEMPLATE, HeadPosition(player) + glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(chest->spriteRenderer->sprite.name, "chest_closed");
    // Moves the snake onto the chest, which was placed two units away so that its closed sprite
    // could be read first.
    player->InitPosition(chest->transform()->position());
    Step();
    ASSERT_TRUE(Taken(chest));
    EXPECT_EQ(chest->spriteRenderer->sprite.name, "chest_open");
    // Refresh alone puts the closed sprite back, without the wait and the return.
    chest->Refresh();
    EXPECT_EQ(chest->spriteRenderer->sprite.name, "chest_closed");
}

}  // namespace
