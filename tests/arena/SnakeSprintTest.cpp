// Sprint: the multiplier blend, the player's point cost, the floor, and the floating-text routine.
#include <utility>
#include <vector>

#include "ArenaFixture.h"

namespace {

class SnakeSprintTest : public ArenaTest {
protected:
    // A started player's snake with `points`, fully grown, at a scale-frame boundary.
    Snake* Player(int points) {
        Snake* snake = SpawnPlayer(points);
        Step();
        GrowFully(snake);
        return snake;
    }
};

TEST_F(SnakeSprintTest, StartingBlendsTowardTheSprintMultiplierAndReleasingDropsAtOnce) {
    Snake* snake = Player(100);
    ASSERT_FLOAT_EQ(snake->speedMultiplier, 1.0f);
    ASSERT_FLOAT_EQ(snake->originalSpeedMultiplier(), 2.0f);

    GameController::Sprint(true);
    Step();
    EXPECT_FLOAT_EQ(snake->speedMultiplier, 1.0f + (2.0f - 1.0f) * engine::Time::kFixedStep);
    Step(120);
    EXPECT_GT(snake->speedMultiplier, 1.8f);
    EXPECT_LT(snake->speedMultiplier, 2.0f);

    GameController::Sprint(false);
    Step();
    EXPECT_FLOAT_EQ(snake->speedMultiplier, snake->speedUpMultiplier);
}

TEST_F(SnakeSprintTest, HoldingSprintForOneSecondCostsThePlayerTwentyPoints) {
    Snake* snake = Player(100);
    // Charges come every 15 frames (0.25 s). A charge reads the multiplier before the frame's pass
    // moves it, so holding for frames s..s+59 pays in frames s+1..s+60: exactly four charges.
    GameController::Sprint(true);
    Step(60);
    GameController::Sprint(false);
    Step();
    EXPECT_EQ(snake->points(), 80);
    Step(120);
    EXPECT_EQ(snake->points(), 80) << "no charge once the multiplier is back";
    EXPECT_EQ(snake->snakeParts(), GameExtension::GetCurrentLevel(80));
}

TEST_F(SnakeSprintTest, AnAiSnakeSprintsForFree) {
    Snake* snake = SpawnAi(100);
    Step();
    snake->AIModule()->sprint = true;
    Step(120);
    EXPECT_GT(snake->speedMultiplier, 1.5f);
    EXPECT_EQ(snake->points(), 100);
}

TEST_F(SnakeSprintTest, OnlyThePlayerTakesTheSprintButton) {
    Snake* snake = SpawnAi(100);
    Step();
    GameController::Sprint(true);
    Step(30);
    EXPECT_FLOAT_EQ(snake->speedMultiplier, 1.0f);
}

TEST_F(SnakeSprintTest, APlayerAtTheFloorCannotSprint) {
    Snake* snake = Player(0);
    GameController::Sprint(true);
    Step(60);
    EXPECT_FLOAT_EQ(snake->speedMultiplier, 1.0f);
    EXPECT_EQ(snake->points(), 0);
}

TEST_F(SnakeSprintTest, ACostBelowTheFloorIsUndoneAndTheSprintStops) {
    Snake* snake = Player(3);
    GameController::Sprint(true);
    // The first charge takes 5 of the 3 points.
    int frames = 0;
    while (snake->points() == 3 && frames++ < 40) Step();
    ASSERT_NE(snake->points(), 3);
    // -2 until the next scale frame restores the floor (0 at once when the charge fell on one).
    EXPECT_TRUE(snake->points() == -2 || snake->points() == 0) << snake->points();
    Step();
    EXPECT_FLOAT_EQ(snake->speedMultiplier, 1.0f) << "no sprint at or below the floor";
    Step(4);  // one scale frame
    EXPECT_EQ(snake->points(), 0);
    Step(60);
    EXPECT_EQ(snake->points(), 0);
}

TEST_F(SnakeSprintTest, NoChargeWhileTheGameIsStoppedOrTheSnakeIsDying) {
    Snake* snake = Player(100);
    GameController::Sprint(true);
    Step(10);
    ASSERT_NE(snake->speedMultiplier, snake->speedUpMultiplier);
    const int points = snake->points();

    // The multiplier stays raised while nothing moves; the cost must not drain the points.
    MainModel::isStop = true;
    Step(240);
    EXPECT_EQ(snake->points(), points);
    MainModel::isStop = false;

    snake->dieing = true;
    Step(240);
    EXPECT_EQ(snake->points(), points);
    EXPECT_NE(snake->speedMultiplier, snake->speedUpMultiplier);
}

TEST_F(SnakeSprintTest, TheGlowFollowsTheSprintAtThreePerSecond) {
    Snake* snake = Player(100);
    engine::SpriteRenderer* glow = snake->snakeHead->glow.get();
    ASSERT_NE(glow, nullptr);
    ASSERT_FLOAT_EQ(glow->color.a, Snake::MIN_COLOR);
    GameController::Sprint(true);
    Step(2);  // the first pass raises the multiplier after the glow was stepped
    EXPECT_NEAR(glow->color.a, 3.0f * engine::Time::kFixedStep, 1e-6f);
    Step(30);
    EXPECT_FLOAT_EQ(glow->color.a, Snake::MAX_COLOR);
    for (size_t i = 1; i < snake->snakePieces.size(); ++i)
        EXPECT_FLOAT_EQ(PieceAt(snake, i)->glow->color.a, Snake::MAX_COLOR);
    GameController::Sprint(false);
    Step(30);
    EXPECT_FLOAT_EQ(glow->color.a, Snake::MIN_COLOR);
}

// ---------------------------------------------------------------- floating score text

TEST_F(SnakeSprintTest, ThePlayersEatenPointsAreShownEveryQuarterSecond) {
    std::vector<std::pair<engine::Transform*, int>> shown;
    Snake::spawnTextPoint = [&shown](engine::Transform* at, int32_t point) { shown.emplace_back(at, point); };
    Snake* snake = Player(10);
    snake->pointFoods = 7;
    Step(15);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, snake->snakeHead->transform());
    EXPECT_EQ(shown[0].second, 7);
    EXPECT_EQ(snake->pointFoods, 0);
    Step(30);
    EXPECT_EQ(shown.size(), 1u) << "nothing to show";
}

TEST_F(SnakeSprintTest, AiSnakesShowNoFloatingText) {
    int calls = 0;
    Snake::spawnTextPoint = [&calls](engine::Transform*, int32_t) { ++calls; };
    Snake* snake = SpawnAi(10);
    Step();
    snake->pointFoods = 7;
    Step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(snake->pointFoods, 7);
}

}  // namespace
