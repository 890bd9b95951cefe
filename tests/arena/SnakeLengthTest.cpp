// Length follows points one part per scale frame; the trigger chain; the shared piece pool.
#include "ArenaFixture.h"

namespace {

// Drives snakes by their points and counts the parts they have after a known number of frames.
// Setting points fixes the target length at once, but the body moves toward it by one part on
// frames whose count divides by four. The trigger and pool tests stop the game instead and add or
// remove parts by hand, so that no frame alters the length behind their back. Removed pieces go to
// the population's pool, from which any growing snake takes them again.
struct LengthCase {
    int points;
    int parts;
};

class SnakeLengthTest : public ArenaTest {};

TEST_F(SnakeLengthTest, StartsAsTheHeadAloneAndGrowsToTheLevelOfItsPoints) {
    // The level table is not monotonic in its thresholds: 78 -> 9 parts but 79 -> 18, and 354 to
    // 1754 all give 50.
    const LengthCase cases[] = {{0, 5},   {1, 5},    {29, 5},    {30, 6},   {78, 9},
                                {79, 18}, {354, 50}, {1754, 50}, {1755, 51}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.points);
        Snake* snake = SpawnAi(c.points);
        Step();
        ASSERT_TRUE(snake->started());
        EXPECT_LE(snake->snakePieces.size(), 2u);  // the head, plus at most the part of this frame
        GrowFully(snake);
        EXPECT_EQ(static_cast<int>(snake->snakePieces.size()), c.parts);
        // Ten more scale frames, enough to expose a length that overshoots or swings around its
        // target.
        Step(40);
        EXPECT_EQ(static_cast<int>(snake->snakePieces.size()), c.parts) << "length must settle";
        engine::Destroy(snake->gameObject());
        Step();
    }
}

TEST_F(SnakeLengthTest, GrowsThirteenPartsOverFiftyTwoFramesOnePartPerScaleFrame) {
    Snake* snake = SpawnAi(0);
    Step();
    GrowFully(snake);
    ASSERT_EQ(snake->snakePieces.size(), 5u);
    // Leaves the next Step as a scale frame, so the count below starts at a known point of the
    // four-frame cycle.
    StepToScaleBoundary();

    // 79 points mean 18 parts: 13 more than the 5 present, at four frames each, makes 52 frames.
    snake->SetPoints(79);
    size_t previous = snake->snakePieces.size();
    for (int frame = 1; frame <= 52; ++frame) {
        // Read before Step, since this is the count the coming frame works with; read afterwards,
        // the expected growth would land on the wrong frame.
        const bool scaleFrame = engine::Time::frameCount % 4 == 0;
        Step();
        const size_t now = snake->snakePieces.size();
        EXPECT_EQ(now, previous + (scaleFrame ? 1u : 0u)) << "frame " << frame;
        previous = now;
        // 48 frames hold 12 scale frames: 5 + 12 = 17, one part short of the target.
        if (frame == 48) {
            EXPECT_EQ(now, 17u);
        }
    }
    EXPECT_EQ(snake->snakePieces.size(), 18u);
}

TEST_F(SnakeLengthTest, ShrinksOnePartPerScaleFrameAndNeverRemovesTheHead) {
    Snake* snake = SpawnAi(79);
    Step();
    GrowFully(snake);
    ASSERT_EQ(snake->snakePieces.size(), 18u);

    snake->SetPoints(0);
    StepToScaleBoundary();
    // Exactly one scale frame lies in these four, so 18 parts become 17.
    Step(4);
    EXPECT_EQ(snake->snakePieces.size(), 17u);
    // Works downward too: it runs until the length matches the points.
    GrowFully(snake);
    EXPECT_EQ(snake->snakePieces.size(), 5u);
    EXPECT_EQ(m_population->poolCount(), 13u);

    // Removing by hand stops at the head.
    MainModel::isStop = true;
    // Five parts are left, so four calls take a piece each and the other six must do nothing.
    for (int i = 0; i < 10; ++i) snake->RemovePart();
    ASSERT_EQ(snake->snakePieces.size(), 1u);
    EXPECT_EQ(snake->snakePieces[0].get(), snake->snakeHead.get());
}

TEST_F(SnakeLengthTest, PointsBelowTheFloorAreRaisedBackOnTheNextScaleFrame) {
    Snake* snake = SpawnAi(10);
    Step();
    StepToScaleBoundary();
    snake->SetPoints(-7);
    // The setter stores the value as given; the floor is applied by the snake's own scale frame,
    // which also recomputes the level.
    EXPECT_EQ(snake->points(), -7);
    Step();
    EXPECT_EQ(snake->points(), 0);
    EXPECT_EQ(snake->snakeParts(), GameExtension::GetCurrentLevel(0));
}

TEST_F(SnakeLengthTest, PointsSetTheLevelThroughTheProperty) {
    Snake* snake = SpawnAi(0);
    snake->SetPoints(100);
    EXPECT_EQ(snake->points(), 100);
    // No frame has run: the level pair follows from SetPoints alone. Its first number is the part
    // count, 21 for 100 points.
    EXPECT_EQ(snake->snakeParts(), std::make_pair(21, 103));
}

TEST_F(SnakeLengthTest, NothingChangesWhileStoppedOrDying) {
    // After one frame this snake has at most 2 of its 18 parts, so it would grow in each of the
    // five scale frames below if it were not held.
    Snake* snake = SpawnAi(79);
    Step();
    const size_t before = snake->snakePieces.size();
    const glm::vec3 head = snake->snakeHead->currentPosition;
    MainModel::isStop = true;
    Step(20);
    EXPECT_EQ(snake->snakePieces.size(), before);
    EXPECT_EQ(snake->snakeHead->currentPosition, head);
    // Released before dieing is set, so the second half tests that flag alone.
    MainModel::isStop = false;
    snake->dieing = true;
    Step(20);
    EXPECT_EQ(snake->snakePieces.size(), before);
    EXPECT_EQ(snake->snakeHead->currentPosition, head);
}

// ---------------------------------------------------------------- trigger chain

class TriggerChainTest : public ArenaTest {
protected:
    // A started snake whose length only changes by hand.
    Snake* HandSnake() {
        Snake* snake = SpawnAi(0);
        Step();
        // Stopped only after the first frame, which the snake needs to start. AddNewPart and
        // RemovePart still work when called directly.
        MainModel::isStop = true;
        return snake;
    }
    // The size includes the head and must be at least 1: RemovePart never takes the head, so
    // asking for 0 would loop forever.
    static void ResizeTo(Snake* snake, size_t parts) {
        while (snake->snakePieces.size() < parts) snake->AddNewPart();
        while (snake->snakePieces.size() > parts) snake->RemovePart();
    }
};

struct ChainCase {
    size_t parts;
    std::vector<int> active;
};

// Piece i has a trigger if i is a multiple of four or it is the tail. With 10 parts that is 4, 8
// and the tail 9; with 5 parts the tail is piece 4 itself, listed once. The head is not counted.
TEST_F(TriggerChainTest, OnlyEveryFourthPieceAndTheTailHaveATriggerWhenGrowing) {
    const ChainCase cases[] = {
        {1, {}},     {2, {1}},    {4, {3}},        {5, {4}},
        {6, {4, 5}}, {9, {4, 8}}, {10, {4, 8, 9}}, {18, {4, 8, 12, 16, 17}},
    };
    Snake* snake = HandSnake();
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.parts);
        // The same snake grows through all rows, so a former tail must also lose its trigger:
        // piece 3 has one at 4 parts and none at 5. Rows must stay in ascending order, as removing
        // parts does not update the chain.
        ResizeTo(snake, c.parts);
        EXPECT_EQ(ActiveTriggers(snake), c.active);
    }
}

TEST_F(TriggerChainTest, RemovingAPartDoesNotReevaluateTheChainUntilOneIsAdded) {
    Snake* snake = HandSnake();
    ResizeTo(snake, 10);
    ASSERT_EQ(ActiveTriggers(snake), (std::vector<int>{4, 8, 9}));
    ResizeTo(snake, 8);  // pieces 9 and 8 go; the new tail 7 was never a trigger
    EXPECT_EQ(ActiveTriggers(snake), (std::vector<int>{4}));
    snake->AddNewPart();  // 9 parts: the chain is walked again
    EXPECT_EQ(ActiveTriggers(snake), (std::vector<int>{4, 8}));
}

TEST_F(TriggerChainTest, ADeadSnakesPiecesAreSwitchedOneByOne) {
    Snake* snake = HandSnake();
    ResizeTo(snake, 10);
    // Starting from {4, 8, 9}, piece 3 is switched on and piece 4 off, with the neighbours left
    // alone.
    PieceAt(snake, 3)->ActiveCollider(true, true);
    PieceAt(snake, 4)->ActiveCollider(false, true);
    EXPECT_EQ(ActiveTriggers(snake), (std::vector<int>{3, 8, 9}));
}

TEST_F(TriggerChainTest, PiecesJoinWithTheirIndexDrawingOrderTagAndReference) {
    Snake* snake = HandSnake();
    ResizeTo(snake, 4);
    for (size_t i = 1; i < 4; ++i) {
        Piece* piece = PieceAt(snake, i);
        EXPECT_EQ(piece->pieceIndex(), static_cast<int>(i));
        EXPECT_EQ(piece->reference(), snake->snakePieces[i - 1].get());
        // Orders fall toward the tail, so parts nearer the head are drawn on top. The glow is one
        // step higher, level with the part in front.
        EXPECT_EQ(piece->spriteRenderer->sortingOrder, -static_cast<int>(i));
        EXPECT_EQ(piece->glow->sortingOrder, 1 - static_cast<int>(i));
        EXPECT_EQ(piece->gameObject()->tag(), "Snake");
        EXPECT_EQ(piece->transform()->parent(), snake->transform());
        EXPECT_EQ(piece->snakeParameters.get(), snake);
    }
}

// ---------------------------------------------------------------- shared pool

class PiecePoolTest : public ArenaTest {};

TEST_F(PiecePoolTest, GivesTheOldestPieceFirstAndNothingWhenEmpty) {
    EXPECT_EQ(m_population->GetPieceInPool(), nullptr);
    Snake* snake = SpawnAi(0);
    Step();
    GrowFully(snake);
    MainModel::isStop = true;
    // Pointers are taken first, because a removed piece can no longer be reached through the
    // snake.
    Piece* tail = PieceAt(snake, 4);
    Piece* beforeTail = PieceAt(snake, 3);
    snake->RemovePart();
    snake->RemovePart();
    EXPECT_FALSE(tail->gameObject()->activeSelf());
    EXPECT_EQ(tail->transform()->parent(), m_population->transform());
    // First in, first out: the tail was removed first, so it comes back first.
    EXPECT_EQ(m_population->GetPieceInPool(), tail);
    EXPECT_EQ(m_population->GetPieceInPool(), beforeTail);
    EXPECT_EQ(m_population->GetPieceInPool(), nullptr);
}

TEST_F(PiecePoolTest, AGrowingSnakeReusesPiecesAnotherSnakeGaveBack) {
    Snake* shrinking = SpawnAi(79, glm::vec3(-100.0f, 0.0f, 0.0f));
    Snake* growing = SpawnAi(0, glm::vec3(100.0f, 0.0f, 0.0f));
    Step();
    GrowFully(shrinking);
    GrowFully(growing);
    const size_t made = CountPieces();
    // Heads do not count: 18 - 1 and 5 - 1.
    ASSERT_EQ(made, 17u + 4u);

    shrinking->SetPoints(0);
    GrowFully(shrinking);
    ASSERT_EQ(m_population->poolCount(), 13u);
    // Growing from 5 to 18 needs 13 pieces, exactly what the other snake gave back, so the pool
    // ends empty and the total stays the same.
    growing->SetPoints(79);
    GrowFully(growing);
    EXPECT_EQ(CountPieces(), made) << "a warm pool makes no new pieces";
    EXPECT_EQ(m_population->poolCount(), 0u);
    for (size_t i = 1; i < growing->snakePieces.size(); ++i) {
        Piece* piece = PieceAt(growing, i);
        // Pooled pieces were switched off and parented to the population; joining a snake has to
        // undo both.
        EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
        EXPECT_EQ(piece->transform()->parent(), growing->transform());
        EXPECT_EQ(piece->gameObject()->tag(), "Snake");
    }
    // The same chain as a snake grown to 18 parts by hand, so no trigger state from the former
    // owner is left.
    EXPECT_EQ(ActiveTriggers(growing), (std::vector<int>{4, 8, 12, 16, 17}));
}

}  // namespace
