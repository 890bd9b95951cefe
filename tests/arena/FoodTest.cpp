// The food field: values and sizes, eating once, flights, dropped-food expiry and pooling, group
// respawn, the fill-up on the ready event, floating texts and the field's edge.
#include <algorithm>
#include <cmath>
#include <set>

#include "FoodFixture.h"
#include "arena/Booster.h"
#include "arena/Coin.h"
#include "arena/ObjectChest.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"

namespace {

// Follows food from its making to its reuse, then covers pickups, floating texts and the walls
// around the field. Eating claims and pays for an item at once and flies it to the head;
// afterwards food without a group goes to the manager's pool, while group food returns to its
// group after a delay. Most tests call OnTriggerEnter2D directly with a snake's collider and set
// MainModel::isStop, so that payouts and times do not depend on steering; one goes through the
// physics. StepUntil measures simulated time, and the manager's made and pooled counters tell
// reuse from new items.
class FoodTest : public FoodFieldTest {
protected:
    Food* MakeGroupLikeFood(float size) {
        // Built straight from the template, without the manager's SpawnFood and with no group
        // assigned. It is worth its rounded size, not ten times its power.
        Food* food = engine::Instantiate(FoodManager::FOOD_TEMPLATE)->GetComponent<Food>();
        food->SetSize(size, false);
        food->ResetFood();
        return food;
    }
    // Steps until `done` holds; returns the simulated seconds it took (capped).
    template <class F>
    static float StepUntil(F done, float maxSeconds) {
        // The time is the engine's clock, not real time, and moves in whole frames, so callers
        // allow a frame or two of slack. A condition that already holds returns 0 without a step.
        // One that never holds turns this into a plain wait of `maxSeconds`.
        const double start = engine::Time::time;
        while (!done() && engine::Time::time - start < maxSeconds) Step();
        return static_cast<float>(engine::Time::time - start);
    }
};

TEST_F(FoodTest, GroupFoodValueIsTheRoundedSizeAndItsScaleTheSizeClampedToFourToSix) {
    MakeFoodManager();
    // Halves round to the even number: 4.5 gives 4, while 5.5 gives 6 and 3.5 gives 4. The scale
    // is taken from the rounded value and then clamped, so 4.8 shows at 5.0, 2.2 at 4.0 and 6.7,
    // worth 7, at 6.0.
    const struct {
        float size;
        int32_t value;
        float scale;
    } cases[] = {{4.5f, 4, 4.0f}, {5.5f, 6, 6.0f}, {2.2f, 2, 4.0f},
                 {3.5f, 4, 4.0f}, {4.8f, 5, 5.0f}, {6.7f, 7, 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Food* food = MakeGroupLikeFood(c.size);
        EXPECT_EQ(food->foodValue(), c.value);
        EXPECT_FLOAT_EQ(food->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(food->transform()->localScale().y, c.scale);
        EXPECT_FALSE(food->effect->activeSelf());
        EXPECT_EQ(food->gameObject()->tag(), "Food");
        EXPECT_EQ(food->gameObject()->layer, ArenaLayers::FOOD);
    }
}

TEST_F(FoodTest, DroppedFoodIsWorthTenTimesItsPowerAndShowsItsHighlight) {
    FoodManager* manager = MakeFoodManager();
    // Unlike group food, the scale keeps the fraction: 4.25 stays 4.25, while 7 and 11 are clamped
    // to 6. The value is a whole number, so 42.5 becomes 42.
    const struct {
        float power;
        int32_t value;
        float scale;
    } cases[] = {{7.0f, 70, 6.0f}, {5.0f, 50, 5.0f}, {11.0f, 110, 6.0f}, {4.25f, 42, 4.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        const glm::vec3 at(12.0f, -7.0f, 0.0f);
        Food* food = manager->SpawnFood(c.power, Named("food_a"), at, false, false);
        ASSERT_NE(food, nullptr);
        Step();  // the show animation runs its 0.2 s from 0.1 back to the size
        // Fifteen frames are 0.25 s, longer than the animation; the scale read any earlier would
        // be a value in between.
        Step(15);
        EXPECT_EQ(food->foodValue(), c.value);
        EXPECT_FLOAT_EQ(food->transform()->localScale().x, c.scale);
        EXPECT_TRUE(food->effect->activeSelf());
        EXPECT_FALSE(food->respawn);
        EXPECT_TRUE(food->expiryRunning());
        EXPECT_EQ(food->spriteRenderer->sprite.name, "food_a");
        // Being a child of the manager, dropped food is destroyed together with it.
        EXPECT_EQ(food->transform()->parent(), manager->transform());
        EXPECT_EQ(food->transform()->position(), at);
    }
}

TEST_F(FoodTest, TheFoodQuantityIsSharedOutEvenlyAmongTheGroupsAndTheRemainderDropped) {
    // Whole division: 1500 over 7 groups gives 214 each, and the 2 left over are not made. A group
    // count of zero or below must give no groups and must not reach the division.
    const struct {
        int32_t food, groups, expectGroups, perGroup;
    } cases[] = {{1500, 150, 150, 10}, {1500, 7, 7, 214}, {10, 0, 0, 0}, {10, -3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        FoodManager* manager = MakeFoodManager();
        manager->foodQuantity = c.food;
        manager->groupQuantity = c.groups;
        manager->SpawnAllFood();
        const auto groups = manager->gameObject()->GetComponentsInChildren<FoodGroup>(true);
        ASSERT_EQ(static_cast<int32_t>(groups.size()), c.expectGroups);
        for (FoodGroup* group : groups) {
            EXPECT_EQ(group->totalFood, c.perGroup);
            EXPECT_FLOAT_EQ(group->cricleLenght, m_population->spawnFoodCircleLenght);
            const glm::vec3 p = group->transform()->localPosition();
            // Group centres stay within a square whose half side is the field size less the
            // margin, so x and y are checked apart.
            EXPECT_LE(std::fabs(p.x), m_population->spawnCircleLenght - FoodManager::FIELD_MARGIN);
            EXPECT_LE(std::fabs(p.y), m_population->spawnCircleLenght - FoodManager::FIELD_MARGIN);
        }
        // SpawnAllFood makes just the groups, hence the step before counting. 7 * 214 is 1498.
        if (c.groups == 7) {
            Step();  // groups make their food on their first frame
            EXPECT_EQ(ActiveFood().size(), 1498u);
        }
        engine::Destroy(manager->gameObject());
        Step();
    }
}

TEST_F(FoodTest, GroupFoodLiesInsideItsCircleInTheFieldPlane) {
    FoodManager* manager = MakeFoodManager();
    manager->foodQuantity = 300;
    manager->groupQuantity = 3;
    manager->SpawnAllFood();
    Step();
    // Collects the widest y offset over all 300 items. Food placed along the x axis alone would
    // pass the distance check but leave this at 0.
    float largestSideways = 0.0f;
    for (FoodGroup* group : manager->gameObject()->GetComponentsInChildren<FoodGroup>(true)) {
        for (Food* food : group->gameObject()->GetComponentsInChildren<Food>(true)) {
            const glm::vec3 local = food->transform()->localPosition();
            EXPECT_FLOAT_EQ(local.z, 0.0f);
            EXPECT_LE(glm::length(glm::vec2(local)), group->cricleLenght + 1e-3f);
            largestSideways = std::max(largestSideways, std::fabs(local.y));
            EXPECT_TRUE(food->respawn);
            EXPECT_EQ(food->group.get(), group);
            // Group food waits until it is eaten; the expiry timer is for dropped food.
            EXPECT_FALSE(food->expiryRunning());
        }
    }
    // A cluster, not a line through the group's centre.
    EXPECT_GT(largestSideways, 0.5f * m_population->spawnFoodCircleLenght);
}

TEST_F(FoodTest, AFreePlaceAvoidsSnakePartsAndTheOutsideAndAFullCircleStillGetsItsFood) {
    MakeFoodManager();
    engine::GameObject* groupObject = engine::Instantiate(FoodManager::GROUP_TEMPLATE);
    auto* group = groupObject->GetComponent<FoodGroup>();
    group->cricleLenght = 20.0f;
    groupObject->transform()->SetPosition(glm::vec3(100.0f, 100.0f, 0.0f));

    engine::GameObject* blocker = engine::GameObject::Create("Blocker");
    // The layer is what makes this plain collider count as a snake part in the search for a free
    // place.
    blocker->layer = ArenaLayers::BODY;
    blocker->AddComponent<engine::CircleCollider2D>(1.0f)->SetIsTrigger(true);
    blocker->transform()->SetPosition(glm::vec3(110.0f, 100.0f, 0.0f));
    // No step runs between the move and the queries, so the physics has to be told the new
    // position by hand.
    engine::Physics2D::SyncTransforms();
    // True means the place is refused, whether taken or outside the field. The arguments are
    // offsets from the group's centre, so (10, 0) is the blocker's own centre at (110, 100).
    EXPECT_TRUE(group->IsOutCricle(10.0f, 0.0f));
    // The point is about 2.83 from the blocker's centre, so about 1.83 from its edge.
    EXPECT_TRUE(group->IsOutCricle(12.0f, 2.0f));  // within 2.5 of the part's edge
    EXPECT_FALSE(group->IsOutCricle(-10.0f, 0.0f));
    // Added to the centre at x 100, this offset ends beyond the field's edge.
    EXPECT_TRUE(group->IsOutCricle(m_population->spawnCircleLenght, 0.0f));

    // The whole circle taken: the capped draws still end with a place in the circle.
    blocker->GetComponent<engine::CircleCollider2D>()->SetRadius(40.0f);
    blocker->transform()->SetPosition(glm::vec3(100.0f, 100.0f, 0.0f));
    engine::Physics2D::SyncTransforms();
    // A radius of 40 covers the whole circle of 20, so no draw can find a free place. The call
    // must still return an item instead of searching forever.
    Food* food = group->SpawnFood(true);
    ASSERT_NE(food, nullptr);
    EXPECT_LE(glm::length(glm::vec2(food->transform()->localPosition())), 20.0f + 1e-3f);
}

TEST_F(FoodTest, EatingPaysOnceAndThePlayerGetsTheMultiplier) {
    MakeFoodManager();
    // The base value is 5 and halves round to even: 7.5 pays 8 and 12.5 pays 12. The AI row uses
    // the same ratio of 1.5 as a player row and still gets the plain 5.
    const struct {
        float ratio;
        bool player;
        int32_t paid;
    } cases[] = {{2.0f, true, 10}, {1.5f, true, 8}, {1.5f, false, 5}, {2.5f, true, 12}, {1.0f, true, 5}};
    MainModel::isStop = true;  // snakes stay where they are put
    Snake* ai = SpawnAi(100, glm::vec3(-50.0f, 0.0f, 0.0f));
    Snake* player = SpawnPlayer(100, glm::vec3(50.0f, 0.0f, 0.0f));
    Snake* other = SpawnAi(100, glm::vec3(0.0f, 60.0f, 0.0f));
    Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        MainModel::ratioPoint = c.ratio;
        Snake* eater = c.player ? player : ai;
        Food* food = MakeGroupLikeFood(5.0f);
        // The snakes are shared by all rows and their points add up, so the payout is measured as
        // a difference.
        const int32_t before = eater->points();
        const int32_t otherBefore = other->points();
        food->OnTriggerEnter2D(EatArea(eater));
        food->OnTriggerEnter2D(EatArea(other));  // the same frame: already taken
        EXPECT_EQ(eater->points() - before, c.paid);
        EXPECT_EQ(other->points(), otherBefore);
        // The item takes on the paid amount as its value, so later readers see the multiplied
        // number.
        EXPECT_EQ(food->foodValue(), c.paid);
        EXPECT_TRUE(food->beingEat());
        // With its trigger off, the food causes no further contacts during its flight.
        EXPECT_FALSE(food->trigger->enabled());
    }
}

TEST_F(FoodTest, OnlyLiveHeadsAndMagnetsEat) {
    MakeFoodManager();
    Snake* snake = SpawnAi(100, glm::vec3(-50.0f, 0.0f, 0.0f));
    Snake* dying = SpawnAi(100, glm::vec3(50.0f, 0.0f, 0.0f));
    // The body contact below needs a piece at index 1, so the snake is grown before the stop is
    // set.
    GrowFully(snake);
    MainModel::isStop = true;

    Food* byBody = MakeGroupLikeFood(5.0f);
    byBody->OnTriggerEnter2D(PieceAt(snake, 1)->collider());
    EXPECT_FALSE(byBody->beingEat());

    // Sets the flag by hand and leaves the rest of the snake alive, so the refusal can come from
    // this flag alone.
    dying->dieing = true;
    Food* byDead = MakeGroupLikeFood(5.0f);
    byDead->OnTriggerEnter2D(EatArea(dying));
    EXPECT_FALSE(byDead->beingEat());
    dying->dieing = false;

    Food* byMagnet = MakeGroupLikeFood(5.0f);
    snake->objectMagnet->SetActive(true);
    const int32_t before = snake->points();
    // The magnet's collider is another object than the eating area, yet the points must reach the
    // snake that owns it.
    byMagnet->OnTriggerEnter2D(snake->objectMagnet->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(byMagnet->beingEat());
    EXPECT_EQ(snake->points(), before + 5);

    Food* byHead = MakeGroupLikeFood(5.0f);
    byHead->OnTriggerEnter2D(HeadCollider(snake));
    EXPECT_TRUE(byHead->beingEat());
}

TEST_F(FoodTest, AHeadRunningOverFoodEatsItThroughThePhysics) {
    FoodManager* manager = MakeFoodManager();
    Snake* snake = SpawnAi(0, glm::vec3(0.0f));
    Step();
    snake->AIModule()->SetEnabled(false);  // keeps heading +x
    // The food lies 6 units straight ahead of the snake, which no longer steers, so the contact
    // has to come from its own movement.
    Food* food = manager->SpawnFood(5.0f, Named("food_a"), glm::vec3(6.0f, 0.0f, 0.0f), false, false);
    const float seconds =
        StepUntil([&] { return food->beingEat() || !food->gameObject()->activeSelf(); }, 3.0f);
    EXPECT_LT(seconds, 3.0f);
    StepUntil([&] { return food->pooled(); }, 2.0f);
    EXPECT_TRUE(food->pooled());
    // Power 5 is worth 50, and the snake started from 0.
    EXPECT_EQ(snake->points(), 50);
}

TEST_F(FoodTest, FoodFliesIntoTheHeadAtSixtyOrAHundredFiftyUnitsASecond) {
    MakeFoodManager();
    MainModel::isStop = true;
    Snake* player = SpawnPlayer(0, glm::vec3(0.0f));
    Step();
    for (bool superStar : {false, true}) {
        SCOPED_TRACE(superStar);
        Food* food = MakeGroupLikeFood(5.0f);
        food->transform()->SetPosition(glm::vec3(30.0f, 0.0f, 0.0f));
        // The floating-text sum adds up across flights, so it is cleared for each mode.
        player->pointFoods = 0;
        // Over 30 units, 60 units a second take 0.5 s and 150 take 0.2 s.
        const float expected = superStar ? 0.2f : 0.5f;
        food->OnTriggerEnter2D(EatArea(player));
        // The contact claims and pays for the item; this second call only replaces its flight, so
        // that the speed can be chosen.
        food->MoveAndDisappear(player->snakeHead.get(), superStar);  // restart the flight with the mode
        const float seconds = StepUntil([&] { return !food->beingEat(); }, 2.0f);
        EXPECT_NEAR(seconds, expected, 2.0f * engine::Time::kFixedStep);
        EXPECT_EQ(player->pointFoods, 5);  // paid into the floating text on arrival only
        EXPECT_TRUE(food->pooled());
    }
}

TEST_F(FoodTest, UnclaimedDroppedFoodExpiresAfterThirtySecondsIntoThePool) {
    FoodManager* manager = MakeFoodManager();
    // Placed far out, with no snake in the scene, so that expiry is the only way it can go.
    Food* food = manager->SpawnFood(6.0f, Named("food_a"), glm::vec3(500.0f, 0.0f, 0.0f), false, false);
    StepUntil([] { return false; }, 29.9f);
    EXPECT_TRUE(food->gameObject()->activeSelf());
    // Together with the wait above, this puts the expiry between 29.9 and 30.2 seconds.
    StepUntil([&] { return !food->gameObject()->activeSelf(); }, 0.3f);
    EXPECT_FALSE(food->gameObject()->activeSelf());
    EXPECT_EQ(manager->foodPoolCount(), 1u);

    // The pool is used before anything new is made.
    Food* again = manager->SpawnFood(6.0f, Named("food_b"), glm::vec3(0.0f), false, false);
    // The same pointer proves the reuse, and the made counter stays at 1. The trigger, the active
    // state and the expiry timer have to be set up afresh, or the item could not be eaten or would
    // never leave.
    EXPECT_EQ(again, food);
    EXPECT_EQ(manager->dropFoodMade(), 1);
    EXPECT_EQ(manager->foodPoolCount(), 0u);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_TRUE(again->trigger->enabled());
    EXPECT_TRUE(again->expiryRunning());
}

TEST_F(FoodTest, DroppedFoodThatExpiresInFlightIsPooledOnceByItsFlight) {
    FoodManager* manager = MakeFoodManager();
    MainModel::isStop = true;
    Snake* player = SpawnPlayer(0, glm::vec3(0.0f));
    Step();
    Food* food = manager->SpawnFood(6.0f, Named("food_a"), glm::vec3(40.0f, 0.0f, 0.0f), false, false);
    StepUntil([] { return false; }, 29.8f);
    // 40 units at 60 a second take about 0.67 s, so the flight that starts at 29.8 s ends near
    // 30.47 s.
    food->OnTriggerEnter2D(EatArea(player));  // a 0.67 s flight across the 30 s mark
    // This waits until about 30.1 s, past the expiry but before the arrival. Pooling the item now
    // would hand out food that is still flying.
    StepUntil([&] { return food->pooled(); }, 0.3f);
    EXPECT_FALSE(food->pooled()) << "expired while being eaten";
    StepUntil([&] { return food->pooled(); }, 1.0f);
    EXPECT_TRUE(food->pooled());
    EXPECT_EQ(manager->foodPoolCount(), 1u);
    EXPECT_EQ(player->pointFoods, 60);

    // If the item had entered the pool twice, both calls would return the same pointer. One must
    // be the old item and the other a new one, which brings the made count to 2.
    Food* first = manager->SpawnFood(6.0f, Named("food_a"), glm::vec3(0.0f), false, false);
    Food* second = manager->SpawnFood(6.0f, Named("food_a"), glm::vec3(0.0f), false, false);
    EXPECT_EQ(first, food);
    EXPECT_NE(second, food);
    EXPECT_EQ(manager->dropFoodMade(), 2);
}

TEST_F(FoodTest, EatenGroupFoodComesBackInItsGroupTwoToFiveSecondsAfterArriving) {
    MakeFoodManager();
    MainModel::isStop = true;
    // The eater stands far from the group, so returning food cannot touch it by itself and start
    // an extra round.
    Snake* snake = SpawnAi(0, glm::vec3(-300.0f, 0.0f, 0.0f));
    Step();
    engine::GameObject* groupObject = engine::Instantiate(FoodManager::GROUP_TEMPLATE);
    auto* group = groupObject->GetComponent<FoodGroup>();
    group->cricleLenght = 30.0f;
    // Set before the first step, when the group makes its food. With a single item the child
    // lookup below has one possible result.
    group->totalFood = 1;
    groupObject->transform()->SetPosition(glm::vec3(200.0f, 200.0f, 0.0f));
    Step();
    Food* food = groupObject->GetComponentInChildren<Food>();
    ASSERT_NE(food, nullptr);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        food->OnTriggerEnter2D(EatArea(snake));
        // Ends the flight at once, so the delay measured below starts from the arrival.
        food->EatFast();  // arrived
        // Eaten group food stays in the scene, shrunk to nothing and with its trigger off; the
        // trigger coming back on marks its return.
        EXPECT_FLOAT_EQ(food->transform()->localScale().x, 0.0f);
        EXPECT_FALSE(food->trigger->enabled());
        EXPECT_TRUE(food->gameObject()->activeSelf()) << "group food is never pooled";
        // The cap of 6 seconds lies above the longest delay, so a late return shows up as a failed
        // upper bound.
        const float seconds = StepUntil([&] { return food->trigger->enabled(); }, 6.0f);
        EXPECT_GE(seconds, FoodGroup::MIN_RESPAWN_SECONDS - 1e-3f);
        EXPECT_LE(seconds, FoodGroup::MAX_RESPAWN_SECONDS + 2.0f * engine::Time::kFixedStep);
        EXPECT_EQ(food->transform()->parent(), group->transform());
        EXPECT_LE(glm::length(glm::vec2(food->transform()->localPosition())), 30.0f + 1e-3f);
        EXPECT_TRUE(food->respawn);
        EXPECT_GE(food->foodValue(), 2);
        EXPECT_LE(food->foodValue(), 6);
        EXPECT_FALSE(food->beingEat());
    }
}

TEST_F(FoodTest, TheFoodKindIsDrawnAmongTheTickedBoxesOrLeftAlone) {
    FoodManager* manager = MakeFoodManager();
    // Box i stands for kind i + 1, so ticks at positions 1 and 3 allow kinds 2 and 4. With 200
    // draws it is practically certain that both turn up.
    MainModel::listFoodCheckBox = {0, 1, 0, 1};
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        manager->UpdateFoods();
        seen.insert(MainModel::currentFood);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{2, 4}));
    for (const std::vector<int32_t>& none : {std::vector<int32_t>{}, std::vector<int32_t>{0, 0, 0}}) {
        MainModel::listFoodCheckBox = none;
        // The 3 is a marker: with no box ticked, or no boxes at all, the kind must stay as it was.
        MainModel::currentFood = 3;
        manager->UpdateFoods();
        EXPECT_EQ(MainModel::currentFood, 3);
    }
    EXPECT_EQ(manager->foodSpriteRandomList.size(), 2u) << "no catalog: the sprites stay";
}

TEST_F(FoodTest, TheReadyEventFillsTheFieldTwoFramesLater) {
    // The fixture registers only the food and field templates, so the pickups filled in here need
    // theirs registered first.
    Booster::RegisterTemplates();
    Coin::RegisterTemplate();
    ObjectChest::RegisterTemplate();
    FoodManager* manager = MakeFoodManager(true);
    // The quantities must be in place before the ready event, because the fill reads them two
    // frames later.
    manager->foodQuantity = 20;
    manager->groupQuantity = 2;
    manager->pickups = {{PickupKind::Booster, 5}, {PickupKind::Coin, 3}, {PickupKind::Chest, 2}};
    GameController::Ready();
    EXPECT_FALSE(manager->filled());
    Step();
    EXPECT_FALSE(manager->filled());
    Step();
    EXPECT_TRUE(manager->filled());
    Step();  // the groups make their food on their first frame
    // 20 items over 2 groups make 10 each with no remainder, so none are lost to the division.
    EXPECT_EQ(ActiveFood().size(), 20u);
    EXPECT_EQ(manager->gameObject()->GetComponentsInChildren<Booster>().size(), 5u);
    EXPECT_EQ(manager->gameObject()->GetComponentsInChildren<Coin>().size(), 3u);
    EXPECT_EQ(manager->gameObject()->GetComponentsInChildren<ObjectChest>().size(), 2u);
    const float half = m_population->spawnCircleLenght - FoodManager::FIELD_MARGIN;
    for (Booster* booster : manager->gameObject()->GetComponentsInChildren<Booster>()) {
        EXPECT_TRUE(booster->respawn);
        EXPECT_EQ(booster->gameObject()->layer, ArenaLayers::PICKUP);
        EXPECT_LE(std::fabs(booster->transform()->localPosition().x), half);
    }
    for (Coin* coin : manager->gameObject()->GetComponentsInChildren<Coin>())
        EXPECT_EQ(coin->gameObject()->layer, ArenaLayers::PICKUP);
}

TEST_F(FoodTest, TakenPickupsComeBackThroughTheSpawner) {
    Booster::RegisterTemplates();
    Coin::RegisterTemplate();
    FoodManager* manager = MakeFoodManager();
    MainModel::isStop = true;
    // A larger field leaves room for the whole area around the player, away from the edge.
    m_population->spawnCircleLenght = 2000.0f;
    // The player stands away from the origin, so a booster placed near the field's centre by
    // mistake would fail the distance check.
    Snake* player = SpawnPlayer(0, glm::vec3(300.0f, -200.0f, 0.0f));
    Step();

    // The coin starts as a child of the snake's head, so the parent check below proves that the
    // respawn moved it back under the manager.
    engine::GameObject* coinObject = engine::Instantiate(
        Coin::TEMPLATE, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), player->snakeHead->transform());
    Coin* coin = coinObject->GetComponent<Coin>();
    manager->RespawnCoin(coin);
    EXPECT_EQ(coin->transform()->parent(), manager->transform());
    EXPECT_LE(std::fabs(coin->transform()->localPosition().x), 2000.0f - FoodManager::FIELD_MARGIN);

    engine::GameObject* item = engine::Instantiate(Booster::TEMPLATES[0]);
    Booster* booster = item->GetComponent<Booster>();
    // Places are random, so the distance limit is tried over 20 respawns of the same booster.
    for (int i = 0; i < 20; ++i) {
        manager->RespawnBooster(booster);
        EXPECT_EQ(booster->transform()->parent(), manager->transform());
        // The manager sits at the origin, so these local coordinates can be compared with the
        // player's world position.
        const glm::vec3 p = booster->transform()->localPosition();
        EXPECT_LE(glm::distance(glm::vec2(p), glm::vec2(300.0f, -200.0f)),
                  FoodManager::NEAR_DISTANCE + 1e-2f);
    }
}

TEST_F(FoodTest, FloatingTextsRiseForHalfASecondAndAreReused) {
    FoodManager* manager = MakeFoodManager();
    // The food manager has to install this service itself, as SetUp clears it; a fatal check keeps
    // the call below from running without it.
    ASSERT_TRUE(Snake::spawnTextPoint);
    engine::GameObject* at = engine::GameObject::Create("At");
    at->transform()->SetPosition(glm::vec3(5.0f, 5.0f, 0.0f));
    Snake::spawnTextPoint(at->transform(), 25);
    auto texts = manager->gameObject()->GetComponentsInChildren<TextPoint>();
    ASSERT_EQ(texts.size(), 1u);
    TextPoint* text = texts[0];
    EXPECT_EQ(text->text(), "+25");
    EXPECT_EQ(text->transform()->position(), glm::vec3(5.0f, 5.0f, 0.0f));
    Step(15);  // 0.25 s
    // 25 units a second for 0.25 s lift the text by 6.25, from 5 to 11.25.
    EXPECT_NEAR(text->transform()->position().y, 5.0f + 25.0f * 0.25f, 0.05f);
    // That makes 31 frames, about 0.52 s, just past the half second the text lives.
    Step(16);
    EXPECT_FALSE(text->gameObject()->activeSelf());
    EXPECT_EQ(manager->textPoolCount(), 1u);

    TextPoint* again = manager->SpawnTextPoint(at->transform(), 1250);
    EXPECT_EQ(again, text);
    EXPECT_EQ(again->text(), "+1250");
    // A reused text must get its full time back; with the spent timer it would vanish at once.
    EXPECT_FLOAT_EQ(again->timerActive, 0.5f);
    EXPECT_EQ(manager->textsMade(), 1);

    engine::Destroy(manager->gameObject());
    Step();
    EXPECT_FALSE(Snake::spawnTextPoint) << "the text service goes with the food field";
}

TEST_F(FoodTest, TheFieldEdgeIsFourWallsOnTheSquareAndABorderPastThem) {
    // Set before the object is made, since the walls take their size from it.
    m_population->spawnCircleLenght = 100.0f;
    auto* edge = engine::GameObject::Create("Objects")->AddComponent<ObjectsManager>();
    Step();
    ASSERT_EQ(edge->walls().size(), 4u);
    EXPECT_FLOAT_EQ(edge->maxSize(), 100.0f);
    // The order is top, bottom, right, left, and the checks by index rely on it: the first two
    // walls run along x.
    const glm::vec3 places[] = {{0, 100, 0}, {0, -100, 0}, {100, 0, 0}, {-100, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        engine::GameObject* wall = edge->walls()[i].get();
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(wall->tag(), "Wall");
        EXPECT_EQ(wall->layer, ArenaLayers::WALL);
        EXPECT_NEAR(glm::distance(wall->transform()->position(), places[i]), 0.0f, 1e-3f);
        auto* box = wall->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // This is the collider's local size; the length in world units is checked separately
        // below.
        EXPECT_FLOAT_EQ(box->size().x, 0.5f * 100.0f + ObjectsManager::sizeWidth);
        EXPECT_FLOAT_EQ(box->size().y, ObjectsManager::sizeWidth);
        // In world units the wall spans the side and both corners.
        const auto shape = box->ComputeWorldShape();
        const float halfLength = std::max(shape.halfExtentsWorld.x, shape.halfExtentsWorld.y);
        // Half the wall is the 100 of the field's half side plus 3.2 beyond each corner, so
        // neighbouring walls overlap and leave no gap.
        EXPECT_NEAR(halfLength, 100.0f + 3.2f, 1e-3f);
        const glm::vec3 along = wall->transform()->right();
        // The sign does not matter, as a wall may face either way. The first two lie along x, so
        // the component is 1; for the side walls it is 0.
        EXPECT_NEAR(std::fabs(along.x), i < 2 ? 1.0f : 0.0f, 1e-5f);
    }
    ASSERT_EQ(edge->border().size(), 4u);
    // The border's corner lies the same 3.2 past the field, at 100 + 3.2 on both axes.
    EXPECT_EQ(edge->border()[2], glm::vec2(103.2f, 103.2f));
    EXPECT_NE(edge->background(), nullptr);
}

}  // namespace

TEST_F(FoodTest, ASnakeInsideAModeTreeStillEats) {
    // The play scene builds the player's snake under its mode tree, so the eater is the owning
    // snake, not the scene root.
    MakeFoodManager();
    MainModel::isStop = true;
    // At a ratio of 1 the player's multiplier changes nothing, so the payout is the plain food
    // value of 5.
    MainModel::ratioPoint = 1.0f;
    engine::GameObject* modeTree = engine::GameObject::Create("SceneInfinity");
    Snake* player = SpawnPlayer(100, glm::vec3(50.0f, 0.0f, 0.0f));
    // After this the scene root above the snake is the mode tree, which is not a snake. Looking
    // for the eater at the root would find none and pay nothing.
    player->transform()->SetParent(modeTree->transform(), true);
    Step();
    Food* food = MakeGroupLikeFood(5.0f);
    const int32_t before = player->points();
    food->OnTriggerEnter2D(EatArea(player));
    EXPECT_EQ(player->points() - before, 5);
}
