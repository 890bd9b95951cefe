// Field coins: who is paid, the flight into the head, the wait on the field and the return.
#include <utility>

#include "PickupFixture.h"

namespace {

// Tests field coins from the touch of a head to their return: a coin flies as a child of its
// target, hides under the field, waits, then appears at a new random place. Payments go into the
// static MainModel::levelResult, with each new total recorded in coinEvents by the base fixture.
// Some tests let a snake take the coin; others call MoveAndDisappear on a bare target, so that
// distance and timing do not depend on a moving head.
class PickupCoinTest : public PickupTest {
protected:
    // Flying or already hidden (a flight from the head's own place ends within the frame).
    static bool Taken(const Coin* coin) { return coin->beingEat() || coin->waiting(); }
};

TEST_F(PickupCoinTest, ThePlayerIsPaidQuantityTimesTheCoinRatio) {
    // The row {3, 2} expects 3 x 2 = 6 coins, while {3, 1} and {1, 2} show that each factor counts
    // by itself.
    const std::pair<int, int> cases[] = {{1, 1}, {1, 2}, {3, 1}, {3, 2}};  // quantity, ratioCoin
    for (const auto& [quantity, ratio] : cases) {
        SCOPED_TRACE(testing::Message() << quantity << " x " << ratio);
        // Clears the total left by the previous row, so that both the total and the event show
        // this payment alone.
        MainModel::levelResult = LevelResult{};
        MainModel::levelResult.ratioCoin = ratio;
        coinEvents.clear();
        Snake* player = StartedPlayer();
        Coin* coin = Place<Coin>(Coin::TEMPLATE, HeadPosition(player));
        // Changed before the first step, so the contact pays this quantity and not the template's.
        coin->quantity = quantity;
        Step();
        EXPECT_TRUE(Taken(coin));
        EXPECT_EQ(MainModel::levelResult.levelCoin, quantity * ratio);
        EXPECT_EQ(coinEvents, std::vector<int32_t>{quantity * ratio});
        engine::Destroy(coin->gameObject());
        engine::Destroy(player->gameObject());
        // Lets the removal take effect before the next row puts a new snake and coin at the same
        // place.
        Step();
    }
}

TEST_F(PickupCoinTest, AnAiSnakeTakesACoinForNothing) {
    Snake* ai = StartedAi();
    Coin* coin = Place<Coin>(Coin::TEMPLATE, HeadPosition(ai));
    Step();
    EXPECT_TRUE(Taken(coin));
    EXPECT_EQ(MainModel::levelResult.levelCoin, 0);
    // Not even an event with an unchanged total is raised for an AI snake.
    EXPECT_TRUE(coinEvents.empty());
}

TEST_F(PickupCoinTest, AMagnetAreaDoesNotTakeACoin) {
    Snake* player = StartedPlayer();
    GameController::ActiveMagnet(player, 15.0f);
    // Without an active magnet the test would pass for the wrong reason, so this is checked first.
    ASSERT_TRUE(player->objectMagnet->activeSelf());
    // Beside the head, inside the magnet's reach, away from the head's path along +x.
    Coin* coin = Place<Coin>(Coin::TEMPLATE, HeadPosition(player) + glm::vec3(0.0f, 4.0f, 0.0f));
    Step(10);
    EXPECT_FALSE(coin->beingEat());
    EXPECT_FALSE(coin->waiting());
    EXPECT_EQ(MainModel::levelResult.levelCoin, 0);
}

TEST_F(PickupCoinTest, ACoinPaysOnceEvenWhenTwoHeadsTouchItInTheSameStep) {
    // Two snakes that would both be paid: only the first contact counts.
    Snake* first = StartedPlayer(glm::vec3(0.0f, 0.5f, 0.0f));
    Snake* second = StartedPlayer(glm::vec3(0.0f, -0.5f, 0.0f));
    Coin* coin = Place<Coin>(Coin::TEMPLATE, (HeadPosition(first) + HeadPosition(second)) * 0.5f);
    Step();
    EXPECT_TRUE(Taken(coin));
    // Gives a second contact time to pay, which would make the total 2.
    Step(3);
    EXPECT_EQ(MainModel::levelResult.levelCoin, 1);
    EXPECT_EQ(coinEvents.size(), 1u);
}

TEST_F(PickupCoinTest, ACoinTwentyFiveUnitsAwayReachesItsTargetInHalfASecond) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(glm::vec3(25.0f, 0.0f, 0.0f));
    Coin* coin = Place<Coin>(Coin::TEMPLATE, glm::vec3(0.0f));
    coin->MoveAndDisappear(target->transform());
    EXPECT_EQ(coin->transform()->parent(), target->transform()) << "flies as the target's child";
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().y, -1.0f) << "lowered by one on its way in";

    // The two step counts bracket the half second: still flying after 27 frames, arrived after 33.
    Step(27);  // 0.45 s
    EXPECT_TRUE(coin->beingEat());
    EXPECT_FALSE(coin->waiting());
    Step(6);  // 0.55 s
    EXPECT_FALSE(coin->beingEat());
    EXPECT_TRUE(coin->waiting());
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(0.0f));
    // Although the coin waits under the field, it keeps the world place it had on arrival.
    EXPECT_LT(glm::distance(coin->transform()->position(), target->transform()->position()), 1e-3f);
}

TEST_F(PickupCoinTest, ATakenCoinWaitsOnTheFieldNotOnTheTakersHead) {
    Snake* player = StartedPlayer();
    Coin* coin = Place<Coin>(Coin::TEMPLATE, HeadPosition(player) + glm::vec3(0.5f, 0.0f, 0.0f));
    // Starting half a unit from the head gives the coin a short flight, so its parent really
    // changes to the taker and back.
    ASSERT_GT(StepUntil([coin] { return coin->waiting(); }, 120), 0);

    EXPECT_EQ(coin->transform()->parent(), m_field->transform()) << "back under the field it lay on";
    EXPECT_FALSE(TriggerOn(coin)) << "a hidden coin is not taken again";
    const glm::vec3 restingAt = coin->transform()->position();
    Step(30);
    EXPECT_EQ(coin->transform()->position(), restingAt) << "does not ride along with the head";

    engine::Ref<Coin> kept = coin;
    // A coin still parented to the head would be destroyed with the snake.
    engine::Destroy(player->gameObject());
    Step();
    EXPECT_TRUE(kept) << "the taker's end is not the coin's";
    EXPECT_TRUE(kept->waiting());
}

TEST_F(PickupCoinTest, ACoinComesBackOnTheFieldThreeToTenSecondsAfterItArrived) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // Seeded anew for each pass, so the wait and the new place are repeatable and differ
        // between passes.
        engine::Random::InitState(seed);
        engine::GameObject* target = engine::GameObject::Create("Target");
        Coin* coin = Place<Coin>(Coin::TEMPLATE, glm::vec3(0.0f));
        coin->MoveAndDisappear(target->transform());
        // Runs to the first waiting frame, so the count below measures the wait without the
        // flight.
        ASSERT_GT(StepUntil([coin] { return coin->waiting(); }), 0);

        const int frames = StepUntil([coin] { return !coin->waiting(); }, 700);
        ASSERT_GT(frames, 0);
        // 3 s are 180 frames and 10 s are 600, with one frame added at the upper end for the step
        // in which the timer runs out.
        EXPECT_GE(frames, 3 * 60);
        EXPECT_LE(frames, 10 * 60 + 1);

        const glm::vec3 at = coin->transform()->localPosition();
        // The local position is relative to the field, and places are drawn five units inside the
        // spawn radius.
        const float half = Population::SpawnRadius() - 5.0f;
        EXPECT_LE(std::abs(at.x), half);
        EXPECT_LE(std::abs(at.y), half);
        EXPECT_EQ(coin->transform()->parent(), m_field->transform());
        EXPECT_TRUE(TriggerOn(coin));
        EXPECT_FALSE(coin->beingEat());
        Step(13);  // the 0.2 s animation in
        EXPECT_EQ(coin->transform()->localScale(), glm::vec3(1.0f));
        engine::Destroy(coin->gameObject());
        engine::Destroy(target);
        Step();
    }
}

TEST_F(PickupCoinTest, AReturnedCoinPaysAgain) {
    Snake* player = StartedPlayer();
    Coin* coin = Place<Coin>(Coin::TEMPLATE, HeadPosition(player));
    ASSERT_GT(StepUntil([coin] { return coin->waiting(); }, 120), 0);
    ASSERT_GT(StepUntil([coin] { return !coin->waiting(); }, 700), 0);

    // The new place is random, so the coin is moved onto the head by hand instead of waiting for
    // the snake to find it.
    coin->transform()->SetPosition(HeadPosition(player));
    Step();
    EXPECT_TRUE(Taken(coin));
    // One coin from each take: the total is not reset between them.
    EXPECT_EQ(MainModel::levelResult.levelCoin, 2);
}

TEST_F(PickupCoinTest, PlayAnimationGrowsFromATenthBackToTheShownScale) {
    Coin* coin = Place<Coin>(Coin::TEMPLATE, glm::vec3(0.0f));
    // A shown scale other than 1 tells a return to the coin's own scale from a return to a fixed
    // one.
    coin->transform()->SetLocalScale(glm::vec3(2.0f));
    coin->PlayAnimation(true, 0.5f);
    // The start is an absolute 0.1, not a tenth of the shown scale, which would be 0.2 here. It is
    // set at once, before the delay begins.
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(0.1f));
    Step(27);  // still in the delay
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(0.1f));
    // 42 frames in all are 0.7 s, which covers the 0.5 s delay and the 0.2 s growth.
    Step(15);
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(2.0f));
    // Asked again while it grows, it still aims at the shown scale, not at the size of that moment.
    coin->PlayAnimation(true, 0.0f);
    coin->PlayAnimation(true, 0.0f);
    // 15 frames are 0.25 s, enough for the whole growth when there is no delay. Had the second
    // call taken the current size as its aim, the coin would have stayed at 0.1.
    Step(15);
    EXPECT_EQ(coin->transform()->localScale(), glm::vec3(2.0f));
}

}  // namespace
