// Drawn scale, eating area and the player's camera-zoom steps.
#include <string>
#include <tuple>
#include <vector>

#include "ArenaFixture.h"

namespace {

// Records each camera update event as a (ratio, time, need) tuple in m_camera, so a test can check
// both that a zoom was asked for and that none was.
class SnakeScaleTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        m_cameraListening = GameController::onUpdateCameraEvent.Add(
            [this](float ratio, float time, bool need) { m_camera.emplace_back(ratio, time, need); });
    }
    void TearDown() override {
        // The callback writes to m_camera through this, so it is detached before the base teardown
        // starts.
        m_cameraListening.Reset();
        ArenaTest::TearDown();
    }
    // The fewest points whose level is `parts`.
    static int PointsFor(int parts) {
        // Counting up from zero makes the first match the smallest point total for that level.
        for (int p = 0; p < 100000; ++p)
            if (GameExtension::GetCurrentLevel(p).first == parts) return p;
        // FAIL() returns void and cannot be used in a function with a result, so the failure is
        // recorded and 0 is returned.
        ADD_FAILURE() << "no points give " << parts << " parts";
        return 0;
    }

    std::vector<std::tuple<float, float, bool>> m_camera;
    engine::Subscription m_cameraListening;
};

TEST_F(SnakeScaleTest, TargetScaleIsOneUpToTenPartsThenGrowsPerPart) {
    // Above ten parts the target is 1 + 0.0025 * (parts - 10): 50 parts give 1 + 0.0025 * 40 =
    // 1.1.
    const std::pair<int, float> cases[] = {{5, 1.0f}, {10, 1.0f}, {11, 1.0025f}, {50, 1.1f}, {130, 1.3f}};
    Snake* snake = SpawnAi(0);
    for (const auto& [parts, target] : cases) EXPECT_FLOAT_EQ(snake->ScaleTargetFor(parts), target) << parts;
}

TEST_F(SnakeScaleTest, ScaleBlendsTowardItsTargetByTheFrameTime) {
    Snake* snake = SpawnAi(PointsFor(50));
    snake->referenceScale = 1.0f;
    snake->ControlSnakeScale(0.25f);
    EXPECT_FLOAT_EQ(snake->referenceScale, 1.0f + 0.1f * 0.25f);
    // Unclamped, a factor of 3 would overshoot: 1.025 + 0.075 * 3 = 1.25.
    snake->ControlSnakeScale(3.0f);  // the blend factor clamps to 1
    EXPECT_FLOAT_EQ(snake->referenceScale, 1.1f);
}

TEST_F(SnakeScaleTest, PartsTakeTheScaleOnScaleFramesOnly) {
    Snake* snake = SpawnAi(PointsFor(50));
    Step();
    GrowFully(snake);
    StepToScaleBoundary();
    Step();  // a scale frame: every part now has the scale of this frame
    const float scale = snake->referenceScale;
    // At scale 1 the loop below could pass on parts that were never rescaled.
    ASSERT_GT(scale, 1.0f);
    for (const auto& part : snake->snakePieces) EXPECT_FLOAT_EQ(part->transform()->localScale().x, scale);
    // One frame in four is a scale frame, so three more steps stop just short of the next.
    Step(3);
    EXPECT_FLOAT_EQ(snake->referenceScale, scale) << "no blend between scale frames";
}

struct EatAreaCase {
    float scale;
    glm::vec2 areaScale;
    float offset;
    float offsetFactor;
};

TEST_F(SnakeScaleTest, EatingAreaFollowsTheScaleInThreeOffsetSteps) {
    // The area is (1.3, 0.8) times the scale, and the offset is the area's width times the factor:
    // at 1.2 the width is 1.56 and the offset 1.56 * 1.0; at 1.4 it is 1.82 * 1.5 = 2.73.
    const EatAreaCase cases[] = {
        {1.0f, {1.3f, 0.8f}, 0.65f, 0.5f},
        {1.2f, {1.56f, 0.96f}, 1.56f, 1.0f},
        {1.4f, {1.82f, 1.12f}, 2.73f, 1.5f},
    };
    Snake* snake = SpawnAi(0);
    engine::Transform* area = snake->objectEatArea->transform();
    // Depth is read before the first resize, as only x and y may change.
    const float z = area->localScale().z;
    for (const EatAreaCase& c : cases) {
        SCOPED_TRACE(c.scale);
        snake->ControlSnakeEatAreaScale(c.scale);
        EXPECT_NEAR(snake->eatAreaScale().x, c.areaScale.x, 1e-5f);
        EXPECT_NEAR(snake->eatAreaScale().y, c.areaScale.y, 1e-5f);
        EXPECT_NEAR(snake->eatAreaPos().x, c.offset, 1e-5f);
        EXPECT_FLOAT_EQ(snake->eatAreaPosXScale(), c.offsetFactor);
        EXPECT_NEAR(area->localScale().x, c.areaScale.x, 1e-5f);
        EXPECT_NEAR(area->localScale().y, c.areaScale.y, 1e-5f);
        EXPECT_FLOAT_EQ(area->localScale().z, z);
        EXPECT_NEAR(area->localPosition().x, c.offset, 1e-5f);
    }
}

TEST_F(SnakeScaleTest, PlayerCameraStepsTrailTheSnakeByOneStepOnceTheDelayHasRunOut) {
    Snake* player = SpawnPlayer(PointsFor(130));  // target scale 1.3
    Step();
    ASSERT_TRUE(player->isPlayer);
    EXPECT_FLOAT_EQ(player->ratioScale(), 1.125f);
    EXPECT_FLOAT_EQ(player->timeActiveScale(), 5.0f - engine::Time::kFixedStep);  // frame 0 was a scale frame
    MainModel::isStop = true;  // drive the scale step by hand

    // Time left: 5 minus one frame of the first scale frame.
    player->ControlSnakeScale(player->timeActiveScale() - 0.01f);
    EXPECT_TRUE(m_camera.empty()) << "still within the delay";

    struct Row {
        float eventRatio;
        float stepAfter;
    };
    // Steps are 0.125 apart. The event carries the step held before the call, and ratioScale then
    // moves on to the next one.
    const Row growing[] = {{1.125f, 1.25f}, {1.25f, 1.375f}};
    for (const Row& row : growing) {
        m_camera.clear();
        // 0.02 s is more than the 0.01 s left, so the delay ends here. It does not start again:
        // the next round sends its event at once.
        player->ControlSnakeScale(0.02f);
        ASSERT_EQ(m_camera.size(), 1u);
        EXPECT_FLOAT_EQ(std::get<0>(m_camera[0]), row.eventRatio);
        EXPECT_FLOAT_EQ(std::get<1>(m_camera[0]), 1.0f);
        EXPECT_FALSE(std::get<2>(m_camera[0]));
        EXPECT_FLOAT_EQ(MainModel::levelResult.ratioZoom, row.eventRatio);
        EXPECT_FLOAT_EQ(player->ratioScale(), row.stepAfter);
    }
    m_camera.clear();
    player->ControlSnakeScale(0.02f);
    EXPECT_TRUE(m_camera.empty()) << "1.3 lies within one step of 1.375";

    // Shrinking back to scale 1 steps down by the same rule, with the faster zoom-in time.
    player->SetPoints(0);
    // Growing left ratioScale at 1.375 without sending it, so the first event on the way down
    // carries that value.
    const Row shrinking[] = {{1.375f, 1.25f}, {1.25f, 1.125f}};
    for (const Row& row : shrinking) {
        m_camera.clear();
        player->ControlSnakeScale(0.02f);
        ASSERT_EQ(m_camera.size(), 1u);
        EXPECT_FLOAT_EQ(std::get<0>(m_camera[0]), row.eventRatio);
        EXPECT_FLOAT_EQ(std::get<1>(m_camera[0]), 0.5f);
        EXPECT_FLOAT_EQ(player->ratioScale(), row.stepAfter);
    }
    // The step is back at its starting 1.125, and a target of 1 asks for no further event.
    m_camera.clear();
    player->ControlSnakeScale(0.02f);
    EXPECT_TRUE(m_camera.empty());
}

TEST_F(SnakeScaleTest, TheZoomDelayCountsScaleFramesOnly) {
    Snake* player = SpawnPlayer(PointsFor(130));
    // 5 s of delay at 1/60 s per scale frame, one scale frame in four: about 1200 frames.
    Step(1180);
    EXPECT_TRUE(m_camera.empty());
    EXPECT_GT(player->timeActiveScale(), 0.0f);
    // Forty frames hold about ten scale frames, enough for more than one event, so only the first
    // is checked.
    Step(40);
    ASSERT_FALSE(m_camera.empty());
    EXPECT_FLOAT_EQ(std::get<0>(m_camera[0]), 1.125f);
}

TEST_F(SnakeScaleTest, AiSnakesNeverMoveTheCamera) {
    Snake* snake = SpawnAi(PointsFor(130));
    Step();
    // With no delay to wait for, the silence below cannot be put down to the timer.
    EXPECT_FLOAT_EQ(snake->timeActiveScale(), 0.0f);
    MainModel::isStop = true;
    // A full blend takes the scale to 1.3 in the first call, past the 1.125 at which a player's
    // snake sends its event.
    for (int i = 0; i < 5; ++i) snake->ControlSnakeScale(1.0f);
    EXPECT_TRUE(m_camera.empty());
    EXPECT_FLOAT_EQ(snake->ratioScale(), 1.125f);
}

}  // namespace
