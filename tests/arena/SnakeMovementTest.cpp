// Head steering, the direction arrow, pieces following, and the per-frame pass of the population.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArenaFixture.h"

namespace {

class SnakeMovementTest : public ArenaTest {
protected:
    static float Angle(glm::vec2 v) { return std::atan2(v.y, v.x); }
};

TEST_F(SnakeMovementTest, TheHeadMovesOneMarkerLengthTimesSpeedPerSecond) {
    Snake* snake = SpawnAi(0, glm::vec3(10.0f, 20.0f, 0.0f));
    Step();
    snake->AIModule()->SetEnabled(false);  // no roaming targets: the heading stays the test's
    const glm::vec3 start = snake->snakeHead->currentPosition;
    Step(60);
    const glm::vec3 moved = snake->snakeHead->currentPosition - start;
    // No AI direction: the heading (+x) is kept; 5 marker lengths of 1 per second at multiplier 1.
    EXPECT_NEAR(moved.x, 5.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
    EXPECT_EQ(snake->snakeHead->transform()->position(), snake->snakeHead->currentPosition);
}

TEST_F(SnakeMovementTest, AnAiHeadTurnsTowardItsDirectionInsideTheField) {
    Snake* snake = SpawnAi(0);
    Step();
    snake->AIModule()->SetEnabled(false);  // no roaming targets: the direction stays the test's
    snake->AIModule()->direction = glm::vec3(0.0f, 1.0f, 0.0f);
    float previous = Angle(Heading(snake->snakeHead.get()));
    Step();
    const float first = Angle(Heading(snake->snakeHead.get()));
    EXPECT_GT(first, previous);
    // One blend step of rotatingSpeed x dt toward a quarter turn.
    EXPECT_LT(first, 0.02f);
    Step(600);
    EXPECT_NEAR(Angle(Heading(snake->snakeHead.get())), glm::half_pi<float>(), 0.01f);
}

TEST_F(SnakeMovementTest, AnAiHeadBeyondTheSteeringRadiusTurnsBackToTheCentre) {
    // Out at the top edge facing +x: the centre lies clockwise (-y), the AI asks counter-clockwise.
    const float edge = 0.99f * Population::SpawnRadius();
    Snake* snake = SpawnAi(0, glm::vec3(0.0f, edge, 0.0f));
    Step();
    snake->AIModule()->direction = glm::vec3(0.0f, 1.0f, 0.0f);
    Step(60);
    EXPECT_LT(Heading(snake->snakeHead.get()).y, -0.3f) << "turning toward the origin";
    int frames = 0;
    while (glm::length(glm::vec2(snake->snakeHead->currentPosition)) > 0.98f * Population::SpawnRadius() &&
           frames++ < 3000)
        Step();
    EXPECT_LT(frames, 3000) << "back inside the free-steering radius";

    // A contact direction is followed even out there.
    Snake* fleeing = SpawnAi(0, glm::vec3(0.0f, -edge, 0.0f));
    Step();
    fleeing->AIModule()->direction = glm::vec3(1.0f, -1.0f, 0.0f);
    fleeing->AIModule()->isDirection = true;
    Step(60);
    EXPECT_LT(Heading(fleeing->snakeHead.get()).y, -0.3f);
}

TEST_F(SnakeMovementTest, AZeroAiDirectionKeepsTheHeading) {
    Snake* snake = SpawnAi(0);
    Step();
    snake->AIModule()->direction = glm::vec3(1e-6f, 0.0f, 0.0f);
    snake->snakeHead->currentRotation = SnakeBase::TurnZ(glm::vec2(0.0f, 1.0f));
    Step(30);
    EXPECT_NEAR(Heading(snake->snakeHead.get()).y, 1.0f, 1e-5f);
}

TEST_F(SnakeMovementTest, TheArrowTakesTheStickAtOnceAndTheHeadTurnsTowardIt) {
    Snake* player = SpawnPlayer(0);
    Step();
    SnakeArrow* arrow = player->snakeArrow.get();
    ASSERT_TRUE(arrow->gameObject()->activeSelf());
    PlayerInput::connected = true;
    PlayerInput::direction = glm::vec2(0.0f, -3.0f);
    Step();
    EXPECT_NEAR(Angle(glm::vec2(arrow->currentRotation * glm::vec3(1, 0, 0))), -glm::half_pi<float>(), 1e-5f);
    EXPECT_EQ(arrow->transform()->position(), player->snakeHead->currentPosition);

    // Stick released: the head keeps turning toward the arrow's last rotation.
    PlayerInput::direction = glm::vec2(0.0f);
    Step(600);
    EXPECT_NEAR(Angle(Heading(player->snakeHead.get())), -glm::half_pi<float>(), 0.01f);
    EXPECT_NEAR(Angle(glm::vec2(arrow->currentRotation * glm::vec3(1, 0, 0))), -glm::half_pi<float>(), 1e-5f);
}

TEST_F(SnakeMovementTest, WithoutAnInputSourceTheArrowKeepsItsRotation) {
    Snake* player = SpawnPlayer(0);
    Step();
    PlayerInput::direction = glm::vec2(0.0f, 1.0f);  // not connected
    Step(30);
    EXPECT_NEAR(Heading(player->snakeHead.get()).x, 1.0f, 1e-5f);
    EXPECT_EQ(player->snakeArrow->currentRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(SnakeMovementTest, OnlyThePlayersSnakeShowsTheArrowAndHidesItsAi) {
    Snake* player = SpawnPlayer(0);
    Snake* ai = SpawnAi(0, glm::vec3(50.0f, 0.0f, 0.0f));
    Step();
    EXPECT_TRUE(player->snakeArrow->gameObject()->activeSelf());
    EXPECT_FALSE(player->aiModule->gameObject()->activeSelf());
    EXPECT_FALSE(ai->snakeArrow->gameObject()->activeSelf());
    EXPECT_TRUE(ai->AIModule()->gameObject()->activeSelf());
    // The player registered itself; the AI snake was registered by the fixture, as the population does.
    ASSERT_EQ(m_population->snakeList.size(), 2u);
    EXPECT_EQ(m_population->snakeList[0].get(), ai);
    EXPECT_EQ(m_population->snakeList[1].get(), player);
}

TEST_F(SnakeMovementTest, ThePlayersStartBonusIsAddedOnItsFirstFrame) {
    MainModel::increaseSnake = 200;
    Snake* player = SpawnPlayer(30);
    Step();
    EXPECT_EQ(player->points(), 230);
    EXPECT_EQ(player->snakeParts(), GameExtension::GetCurrentLevel(230));
}

TEST_F(SnakeMovementTest, ThePassSkipsSnakesThatAreGone) {
    Snake* first = SpawnAi(0, glm::vec3(-50.0f, 0.0f, 0.0f));
    Snake* gone = SpawnAi(0, glm::vec3(0.0f, 50.0f, 0.0f));
    Snake* last = SpawnAi(0, glm::vec3(50.0f, 0.0f, 0.0f));
    Step();
    engine::Destroy(gone->gameObject());
    Step();
    ASSERT_EQ(m_population->snakeList.size(), 3u);
    EXPECT_FALSE(m_population->snakeList[1]);
    const float x0 = first->snakeHead->currentPosition.x;
    const float x2 = last->snakeHead->currentPosition.x;
    Step(10);
    EXPECT_GT(first->snakeHead->currentPosition.x, x0);
    EXPECT_GT(last->snakeHead->currentPosition.x, x2);
}

TEST_F(SnakeMovementTest, PiecesFollowTheirFrontNeighbourOfTheSameFrame) {
    Snake* snake = SpawnAi(79);
    Step();
    snake->AIModule()->SetEnabled(false);  // no roaming targets: a straight run
    GrowFully(snake);
    Step(60);
    // In a straight run every piece sits behind its front neighbour on the same line, about one
    // spacing back.
    for (size_t i = 1; i < snake->snakePieces.size(); ++i) {
        const SnakeBase* front = snake->snakePieces[i - 1].get();
        const SnakeBase* piece = snake->snakePieces[i].get();
        const float spacing = glm::length(front->right()) * snake->referenceScale;
        EXPECT_GT(front->currentPosition.x - piece->currentPosition.x, 0.95f * spacing) << i;
        EXPECT_LT(front->currentPosition.x - piece->currentPosition.x, 1.2f * spacing) << i;
        EXPECT_NEAR(piece->currentPosition.y, front->currentPosition.y, 1e-4f) << i;
    }
}

// The hardest case for the chain, and what every big AI snake does when it appears: it grows from its
// head alone to 170-odd parts while its scale (and so its spacing, which goes with the square of the
// scale) swells and it keeps turning. Every piece must keep facing the part it follows (a piece turned
// round would put the next piece's follow point ahead of it and fold the body) and no gap may open.
TEST_F(SnakeMovementTest, ABigSnakeGrowingWhileTurningNeverFolds) {
    Snake* snake = SpawnAi(20000);
    Step();
    snake->AIModule()->SetEnabled(false);  // no roaming targets or sprint wishes: the test steers
    const float omega = 0.2f;
    float worstFacing = 1.0f;
    float worstGap = 0.0f;
    for (int frame = 0; frame < 1200; ++frame) {
        const float t = static_cast<float>(frame) * engine::Time::kFixedStep;
        snake->AIModule()->direction = glm::vec3(std::cos(omega * t), std::sin(omega * t), 0.0f);
        Step();
        for (size_t i = 2; i + 1 < snake->snakePieces.size(); ++i) {  // the newest piece joins next frame
            const SnakeBase* front = snake->snakePieces[i - 1].get();
            const SnakeBase* piece = snake->snakePieces[i].get();
            const glm::vec2 toFront = glm::vec2(front->currentPosition - piece->currentPosition);
            const float gap = glm::length(toFront);
            worstGap = std::max(worstGap, gap / (glm::length(front->right()) * snake->referenceScale));
            if (gap > 1e-4f) worstFacing = std::min(worstFacing, glm::dot(Heading(piece), toFront / gap));
        }
    }
    EXPECT_GT(snake->snakePieces.size(), 150u);
    EXPECT_GT(worstFacing, 0.5f) << "a piece turned away from the part it follows";
    // Wider than the circle's bound: mid-body follow points also sweep sideways as the parts in front
    // swing through the turn, which adds to the cruise lag (measured about 1.24 L at worst).
    EXPECT_LT(worstGap, 1.3f) << "the body separated";
}

// A snake steered in a circle keeps its body together.
//
// Tolerance: a piece moves only the fraction f = 0.3 + 0.65 a (a = 12 x dt x multiplier) of the way
// to its follow point each frame, so at a cruise step v per frame it settles (1 - f) / f x v behind
// that point. At 1/60 s and multiplier 1: a = 0.2, f = 0.43, v = 5/60 of a marker length, so each
// gap runs about 11% longer than the nominal marker length L = |front.right| x referenceScale. On a
// 10-unit circle the chord of a 1.1-unit gap is 0.1% shorter than its arc, and the lagging piece
// headings tilt the follow offset by a few degrees. Gaps must stay within [0.95 L, 1.2 L] once the
// body is grown and the turn has settled, and never exceed 1.2 L at any frame, growth included.
TEST_F(SnakeMovementTest, ASnakeSteeredInACircleKeepsItsPiecesOneMarkerLengthApart) {
    Snake* player = SpawnPlayer(100);
    PlayerInput::connected = true;
    const float omega = 0.5f;  // rad/s: a circle of radius speed / omega = 10 units
    float maxRatio = 0.0f;
    float minSettled = 10.0f;
    float maxSettled = 0.0f;
    const int frames = 2400;
    const int turnFrames = static_cast<int>(glm::two_pi<float>() / omega / engine::Time::kFixedStep);
    std::vector<glm::vec2> lastTurn;
    glm::vec2 headSum(0.0f);
    int headCount = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const float t = static_cast<float>(frame) * engine::Time::kFixedStep;
        PlayerInput::direction = glm::vec2(std::cos(omega * t), std::sin(omega * t));
        Step();
        if (!player->started()) continue;
        if (frame >= frames - turnFrames) {
            lastTurn.emplace_back(player->snakeHead->currentPosition);
            headSum += lastTurn.back();
            ++headCount;
        }
        const bool settled = frame > 600;
        for (size_t i = 1; i < player->snakePieces.size(); ++i) {
            const SnakeBase* front = player->snakePieces[i - 1].get();
            const SnakeBase* piece = player->snakePieces[i].get();
            const float gap = glm::length(glm::vec2(piece->currentPosition - front->currentPosition));
            const float nominal = glm::length(front->right()) * player->referenceScale;
            const float ratio = gap / nominal;
            maxRatio = std::max(maxRatio, ratio);
            if (settled) {
                minSettled = std::min(minSettled, ratio);
                maxSettled = std::max(maxSettled, ratio);
            }
        }
    }
    ASSERT_EQ(player->snakePieces.size(), 21u);
    EXPECT_LE(maxRatio, 1.2f) << "the body separated";
    EXPECT_GE(minSettled, 0.95f);
    EXPECT_LE(maxSettled, 1.2f);
    // The head really went round: over the last full turn it kept to a circle of radius
    // speed x |right| / omega around one centre.
    const glm::vec2 centre = headSum / static_cast<float>(headCount);
    const float radius = 5.0f * glm::length(player->snakeHead->right()) / omega;
    for (const glm::vec2& p : lastTurn) EXPECT_NEAR(glm::length(p - centre), radius, 0.5f);
    RecordProperty("max_gap_ratio", std::to_string(maxRatio));
    RecordProperty("settled_gap_ratio", std::to_string(minSettled) + ".." + std::to_string(maxSettled));
}

TEST_F(SnakeMovementTest, NothingMovesWhileTheGameIsStopped) {
    Snake* player = SpawnPlayer(50);
    Step(20);
    PlayerInput::connected = true;
    PlayerInput::direction = glm::vec2(0.0f, 1.0f);
    MainModel::isStop = true;
    const glm::vec3 head = player->snakeHead->currentPosition;
    const glm::quat arrow = player->snakeArrow->currentRotation;
    Step(30);
    EXPECT_EQ(player->snakeHead->currentPosition, head);
    EXPECT_EQ(player->snakeArrow->currentRotation, arrow);
}

}  // namespace
