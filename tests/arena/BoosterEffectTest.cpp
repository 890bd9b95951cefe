// Booster effects on the snake: strength and length by level, the guards, refreshes, the end steps,
// the end at death, the reset on revival and the freeze while the game is stopped.
#include <cmath>
#include <functional>
#include <string>

#include "ArenaFixture.h"

namespace {

// Runs real snakes in a headless world and checks what calls on the GameController hub do to their
// fields and timers. A test starts a player or AI snake, raises a booster through the hub, steps
// whole frames and reads the snake's state back. The kCases table lets one loop cover the six
// booster types. Levels and the stop and shield flags are MainModel statics shared by every snake,
// so a test that loops has to set or restore them itself. Snakes get one step after spawning
// before a booster is raised on them.
constexpr float kDt = engine::Time::kFixedStep;

// One row per booster type. The hub call is wrapped in a function because the six calls take
// different arguments.
struct BoosterCase {
    const char* name;
    BoosterType type;
    // Points at the MainModel static itself, so a test can set the level through the row. The
    // value outlives the snake and has to be put back to 0.
    int32_t* level;
    std::function<void(Snake*)> raise;  // with the field item's values
    // Must equal the seconds passed inside raise: expected run times are worked out from this
    // field, not from the call.
    float baseSeconds;
};

// Zoom and Rada act on the player's snake alone, so raising every row on an AI snake starts four
// boosters, not six.
const BoosterCase kCases[] = {
    {"SpeedUp", BoosterType::SpeedUp, &MainModel::levelBoosterSpeedUp,
     [](Snake* s) { GameController::SpeedUp(s, 1.5f, 10.0f); }, 10.0f},
    {"Magnet", BoosterType::Magnet, &MainModel::levelBoosterMagnet,
     [](Snake* s) { GameController::ActiveMagnet(s, 15.0f); }, 15.0f},
    {"Maneuverability", BoosterType::Maneuverability, &MainModel::levelBoosterManeuverability,
     [](Snake* s) { GameController::Maneuverability(s, 5.0f, 20.0f); }, 20.0f},
    {"Zoom", BoosterType::Zoom, &MainModel::levelBoosterZoom,
     [](Snake* s) { GameController::ViewCamera(s, 1.0f, 10.0f); }, 10.0f},
    {"Rada", BoosterType::Rada, &MainModel::levelBoosterRada,
     [](Snake* s) { GameController::Rada(s, 10.0f); }, 10.0f},
    {"Accelerate", BoosterType::Accelerate, &MainModel::levelBoosterAccelerate,
     [](Snake* s) { GameController::Accelerate(s, 10.0f); }, 10.0f},
};

class BoosterEffectTest : public ArenaTest {
protected:
    // With 0 points the snake keeps its shortest body. The step runs its first frame, on which a
    // player's snake registers itself.
    Snake* StartedPlayer() {
        Snake* snake = SpawnPlayer(0);
        Step();
        return snake;
    }
    // Pass a distant position when a player's snake is in the same world and the two should not
    // meet.
    Snake* StartedAi(glm::vec3 at = glm::vec3(0.0f)) {
        Snake* snake = SpawnAi(0, at);
        Step();
        return snake;
    }
    // Frames a booster of `seconds` keeps running: it takes one frame's time on the frame it starts.
    static int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }
    // Running a frame or two before the expected end, idle a frame or two after it.
    static void ExpectEndsAfter(Snake* snake, BoosterType type, float seconds) {
        // For 10 s this is 600 frames: still running after 598, over after 601. The margin absorbs
        // the frame taken at the start and float rounding in the countdown.
        const int frames = FramesFor(seconds);
        Step(frames - 2);
        EXPECT_TRUE(snake->IsBoosterRunning(type)) << "ended early";
        Step(3);
        EXPECT_FALSE(snake->IsBoosterRunning(type)) << "still running";
        // Compared exactly: an ended booster reports a plain zero, not a small or negative
        // remainder.
        EXPECT_EQ(snake->BoosterTimeLeft(type), 0.0f);
    }
};

// The level adds a tenth of the base time per step. Magnet at level 5 runs 15 * 1.5 = 22.5 s, at
// level 10 it runs 30 s.
TEST_F(BoosterEffectTest, ThePlayersLevelLengthensEveryBooster) {
    for (const BoosterCase& c : kCases) {
        for (int level : {0, 5, 10}) {
            SCOPED_TRACE(testing::Message() << c.name << " level " << level);
            *c.level = level;
            // Spawned after the level is set, with a new snake for each level so that no timer or
            // effect carries over.
            Snake* player = StartedPlayer();
            c.raise(player);
            const float seconds = c.baseSeconds * (1.0f + static_cast<float>(level) / 10.0f);
            // The tolerance is one frame plus rounding, because a starting booster may already
            // have used up its first frame.
            EXPECT_NEAR(player->BoosterTimeLeft(c.type), seconds, kDt + 1e-4f);
            ExpectEndsAfter(player, c.type, seconds);
            *c.level = 0;
            // The step after Destroy lets the removal finish before the next player's snake is
            // spawned.
            engine::Destroy(player->gameObject());
            Step();
        }
    }
}

// Strength grows by the same bonus as time: at level 5 the factor is 1.5, so speed is 1.5 * 1.5 =
// 2.25 and turning 5 * 1.5 = 7.5.
TEST_F(BoosterEffectTest, SpeedUpAndManeuverabilityActHarderWithTheLevel) {
    // level, speed factor, turning rate
    const std::tuple<int, float, float> cases[] = {{0, 1.5f, 5.0f}, {5, 2.25f, 7.5f}, {10, 3.0f, 10.0f}};
    for (const auto& [level, speed, turning] : cases) {
        SCOPED_TRACE(level);
        MainModel::levelBoosterSpeedUp = MainModel::levelBoosterManeuverability = level;
        Snake* player = StartedPlayer();
        GameController::SpeedUp(player, 1.5f, 10.0f);
        GameController::Maneuverability(player, 5.0f, 20.0f);
        EXPECT_FLOAT_EQ(player->speedUpMultiplier, speed);
        EXPECT_FLOAT_EQ(player->rotatingSpeed, turning);
        // speedUpMultiplier and rotatingSpeed change inside the hub call, but speedMultiplier is
        // checked only after a frame has carried the new factor over.
        Step();
        EXPECT_FLOAT_EQ(player->speedMultiplier, speed) << "the live multiplier follows without a sprint";
        engine::Destroy(player->gameObject());
        Step();
    }
}

// The levels belong to the player's profile. At level 10 a leak would double every value here, for
// example 3.0 instead of 1.5 for the speed factor.
TEST_F(BoosterEffectTest, AnAiSnakeGetsThePlainValuesWhateverThePlayersLevel) {
    MainModel::levelBoosterSpeedUp = MainModel::levelBoosterManeuverability = 10;
    MainModel::levelBoosterMagnet = MainModel::levelBoosterAccelerate = 10;
    Snake* ai = StartedAi();
    GameController::SpeedUp(ai, 1.5f, 10.0f);
    GameController::Maneuverability(ai, 5.0f, 20.0f);
    GameController::ActiveMagnet(ai, 15.0f);
    GameController::Accelerate(ai, 10.0f);
    EXPECT_FLOAT_EQ(ai->speedUpMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(ai->rotatingSpeed, 5.0f);
    EXPECT_NEAR(ai->BoosterTimeLeft(BoosterType::SpeedUp), 10.0f, kDt + 1e-4f);
    EXPECT_NEAR(ai->BoosterTimeLeft(BoosterType::Maneuverability), 20.0f, kDt + 1e-4f);
    EXPECT_NEAR(ai->BoosterTimeLeft(BoosterType::Magnet), 15.0f, kDt + 1e-4f);
    EXPECT_NEAR(ai->BoosterTimeLeft(BoosterType::Accelerate), 10.0f, kDt + 1e-4f);
}

// Boosters are run for one second together, so each end step must undo its own effect and leave
// the others' alone.
TEST_F(BoosterEffectTest, EachBoosterUndoesItsEffectAtTheEnd) {
    Snake* ai = StartedAi();
    const float turningBefore = ai->rotatingSpeed;
    // Shows that a snake's normal turning rate is rotationMultiplier(). The death and reset tests
    // compare against that value.
    ASSERT_FLOAT_EQ(ai->rotationMultiplier(), turningBefore);
    GameController::SpeedUp(ai, 1.5f, 1.0f);
    GameController::ActiveMagnet(ai, 1.0f);
    GameController::Maneuverability(ai, 5.0f, 1.0f);
    GameController::Accelerate(ai, 1.0f);
    EXPECT_TRUE(ai->objectMagnet->activeSelf());
    EXPECT_TRUE(ai->isImmport);
    EXPECT_TRUE(ai->objectShield->activeSelf());

    // 61 frames, one more than the second itself, so the end steps have run.
    Step(FramesFor(1.0f) + 1);
    EXPECT_FLOAT_EQ(ai->speedUpMultiplier, 1.0f);
    EXPECT_FALSE(ai->objectMagnet->activeSelf());
    EXPECT_FLOAT_EQ(ai->rotatingSpeed, turningBefore) << "back to the rate it had at its start";
    EXPECT_FALSE(ai->isImmport);
    // The protection flag drops at once, but the shield object stays active while it shrinks. A
    // quarter of a second is enough for that.
    Step(15);
    EXPECT_FALSE(ai->objectShield->activeSelf()) << "hidden once it has shrunk";
}

// A repeated booster restarts its clock instead of adding to it, and works from the plain factor.
// Multiplying again would give 2.25 * 1.5 = 3.375.
TEST_F(BoosterEffectTest, ASecondSpeedUpRefreshesTheTimeAndRecomputesTheFactor) {
    MainModel::levelBoosterSpeedUp = 5;
    Snake* player = StartedPlayer();
    GameController::SpeedUp(player, 1.5f, 10.0f);
    Step(FramesFor(4.0f));
    // At level 5 the booster lasts 15 s, so 11 s are left after 4 s, give or take two frames.
    EXPECT_NEAR(player->BoosterTimeLeft(BoosterType::SpeedUp), 11.0f, 2 * kDt);
    GameController::SpeedUp(player, 1.5f, 10.0f);
    EXPECT_FLOAT_EQ(player->speedUpMultiplier, 2.25f) << "recomputed, not multiplied";
    EXPECT_FLOAT_EQ(player->BoosterTimeLeft(BoosterType::SpeedUp), 15.0f) << "full length again";
    ExpectEndsAfter(player, BoosterType::SpeedUp, 15.0f);
    EXPECT_FLOAT_EQ(player->speedUpMultiplier, 1.0f);
}

// The hub call names the snake it is meant for, and the player's snake has to ignore calls that
// name another one. The 100 units between them keep contacts out of the test.
TEST_F(BoosterEffectTest, ABoosterForAnotherSnakeChangesNothing) {
    Snake* player = StartedPlayer();
    Snake* ai = StartedAi(glm::vec3(100.0f, 0.0f, 0.0f));
    for (const BoosterCase& c : kCases) c.raise(ai);
    for (const BoosterCase& c : kCases) EXPECT_FALSE(player->IsBoosterRunning(c.type)) << c.name;
    EXPECT_FLOAT_EQ(player->speedUpMultiplier, 1.0f);
    EXPECT_FALSE(player->objectMagnet->activeSelf());
    EXPECT_FALSE(player->isImmport);
}

TEST_F(BoosterEffectTest, AnInactiveSnakeTakesNoBooster) {
    // The player's snake waits inactive while the revival offer is open.
    Snake* player = StartedPlayer();
    // Only the object is switched off. The snake has started and is not dying, so inactivity alone
    // must cause the refusal.
    player->gameObject()->SetActive(false);
    for (const BoosterCase& c : kCases) c.raise(player);
    for (const BoosterCase& c : kCases) EXPECT_FALSE(player->IsBoosterRunning(c.type)) << c.name;
    EXPECT_FLOAT_EQ(player->speedUpMultiplier, 1.0f);
    EXPECT_FALSE(player->objectMagnet->activeSelf());
    EXPECT_FALSE(player->isImmport);
}

// Both calls name the AI snake, which is alive and active, so only its not being the player's can
// turn them down.
TEST_F(BoosterEffectTest, ZoomAndRadaAreThePlayersOnly) {
    Snake* ai = StartedAi();
    GameController::ViewCamera(ai, 1.0f, 10.0f);
    GameController::Rada(ai, 10.0f);
    EXPECT_FALSE(ai->IsBoosterRunning(BoosterType::Zoom));
    EXPECT_FALSE(ai->IsBoosterRunning(BoosterType::Rada));
}

// Most boosters are refused only when the shield is up and isShield is set; either one alone lets
// them through. Zoom looks at the shield alone, so it is refused in the {true, false} row and
// taken in the {false, true} row.
TEST_F(BoosterEffectTest, TheProtectedPeriodHoldsBackThePlayersBoosters) {
    // shield up, isShield, booster, taken
    struct Guard {
        bool shield;
        bool isShield;
        const char* booster;
        bool taken;
    };
    const Guard cases[] = {
        {true, true, "SpeedUp", false},
        {true, true, "Magnet", false},
        {true, true, "Maneuverability", false},
        {true, true, "Accelerate", false},
        {true, true, "Rada", false},
        {true, true, "Zoom", false},
        {true, false, "SpeedUp", true},
        {true, false, "Rada", true},
        {true, false, "Zoom", false},  // Zoom is refused whenever the shield is up
        {false, true, "SpeedUp", true},
        {false, true, "Zoom", true},
    };
    for (const Guard& g : cases) {
        SCOPED_TRACE(testing::Message() << g.booster << " shield " << g.shield << " isShield " << g.isShield);
        const BoosterCase* c = nullptr;
        for (const BoosterCase& each : kCases)
            if (std::string(each.name) == g.booster) c = &each;
        // A booster name in the table that matches no row in kCases stops the test here, before
        // the null pointer is used.
        ASSERT_NE(c, nullptr);
        Snake* player = StartedPlayer();
        if (g.shield) player->ActiveShield(true);
        // Set after the snake has started and its shield is up, so the flag affects only the call
        // that follows.
        MainModel::isShield = g.isShield;
        c->raise(player);
        EXPECT_EQ(player->IsBoosterRunning(c->type), g.taken);
        // Cleared before the next snake spawns, because the flag is global and would already be
        // set during its first frame.
        MainModel::isShield = false;
        engine::Destroy(player->gameObject());
        Step();
    }
}

// Both halves of the guard are met, yet the booster starts: the period is the player's and does
// not apply to AI snakes.
TEST_F(BoosterEffectTest, AnAiSnakeIsNotHeldBackByThePlayersProtectedPeriod) {
    Snake* ai = StartedAi();
    ai->ActiveShield(true);
    MainModel::isShield = true;
    GameController::SpeedUp(ai, 1.5f, 10.0f);
    EXPECT_TRUE(ai->IsBoosterRunning(BoosterType::SpeedUp));
}

// A refused call must leave the running booster as it was, neither extending it nor cancelling its
// end step. Otherwise the protection would stay on for good.
TEST_F(BoosterEffectTest, TheAccelerateShieldDropsOnTimeEvenIfALaterOneWasRefused) {
    Snake* player = StartedPlayer();
    GameController::Accelerate(player, 10.0f);
    ASSERT_TRUE(player->isImmport);
    Step(FramesFor(5.0f));
    MainModel::isShield = true;  // a protected period starts: the next Accelerate is refused
    // Accelerate has already put the shield up, so setting isShield completes the guard.
    GameController::Accelerate(player, 10.0f);
    EXPECT_NEAR(player->BoosterTimeLeft(BoosterType::Accelerate), 5.0f, 2 * kDt) << "not refreshed";
    MainModel::isShield = false;
    // 300 frames have passed and 301 more follow, which takes the original 10 s just past its end.
    Step(FramesFor(5.0f) + 1);
    EXPECT_FALSE(player->IsBoosterRunning(BoosterType::Accelerate));
    EXPECT_FALSE(player->isImmport);
}

// The boosters are not ended by the flag itself but by the snake's next frame, which has to run
// the same undo steps as a normal end.
TEST_F(BoosterEffectTest, ADyingSnakeLosesEveryBoosterOnTheNextFrame) {
    Snake* ai = StartedAi();
    for (const BoosterCase& c : kCases) c.raise(ai);
    Snake* player = StartedPlayer();
    for (const BoosterCase& c : kCases) c.raise(player);
    // Setting the flag directly leaves out the rest of the death sequence, so only the reaction to
    // dieing is tested.
    ai->dieing = player->dieing = true;
    Step();
    for (const BoosterCase& c : kCases) {
        EXPECT_FALSE(ai->IsBoosterRunning(c.type)) << c.name;
        EXPECT_FALSE(player->IsBoosterRunning(c.type)) << c.name;
    }
    for (Snake* s : {ai, player}) {
        EXPECT_FLOAT_EQ(s->speedUpMultiplier, 1.0f);
        EXPECT_FALSE(s->objectMagnet->activeSelf());
        EXPECT_FLOAT_EQ(s->rotatingSpeed, s->rotationMultiplier());
        EXPECT_FALSE(s->isImmport);
    }
}

// A reset that names the player's snake reaches all snakes, unlike a booster call, which affects
// only the snake it names.
TEST_F(BoosterEffectTest, ThePlayersRevivalResetsTheBoostersOfEverySnake) {
    Snake* player = StartedPlayer();
    Snake* ai = StartedAi(glm::vec3(100.0f, 0.0f, 0.0f));
    for (const BoosterCase& c : kCases) {
        c.raise(player);
        c.raise(ai);
    }
    ASSERT_TRUE(ai->IsBoosterRunning(BoosterType::SpeedUp));

    GameController::ResetBooster(ai);  // only the player's revival resets
    EXPECT_TRUE(ai->IsBoosterRunning(BoosterType::SpeedUp));
    EXPECT_TRUE(player->IsBoosterRunning(BoosterType::Magnet));

    // No step follows before the checks: the reset clears timers and effects within the call.
    GameController::ResetBooster(player);
    for (const BoosterCase& c : kCases) {
        EXPECT_FALSE(player->IsBoosterRunning(c.type)) << c.name;
        EXPECT_FALSE(ai->IsBoosterRunning(c.type)) << c.name;
        EXPECT_EQ(player->BoosterTimeLeft(c.type), 0.0f) << c.name;
    }
    for (Snake* s : {ai, player}) {
        EXPECT_FLOAT_EQ(s->speedUpMultiplier, 1.0f);
        EXPECT_FALSE(s->objectMagnet->activeSelf());
        EXPECT_FLOAT_EQ(s->rotatingSpeed, s->rotationMultiplier());
        EXPECT_FALSE(s->isImmport);
    }
    // A booster started after the reset runs normally.
    GameController::SpeedUp(player, 1.5f, 1.0f);
    // The new booster must last its own full second, with nothing left over from the cleared one
    // to cut it short.
    ExpectEndsAfter(player, BoosterType::SpeedUp, 1.0f);
}

// While isStop is set the clock and the effect are both held: the speed factor stays at 1.5 and
// the remaining time does not move.
TEST_F(BoosterEffectTest, TimersStandStillWhileTheGameIsStopped) {
    Snake* player = StartedPlayer();
    for (const BoosterCase& c : kCases) c.raise(player);
    Step(FramesFor(2.0f));
    const float left = player->BoosterTimeLeft(BoosterType::SpeedUp);

    MainModel::isStop = true;
    // 30 s is longer than the longest booster at level 0, which is 20 s, so a timer that still ran
    // would have ended.
    Step(FramesFor(30.0f));
    for (const BoosterCase& c : kCases) EXPECT_TRUE(player->IsBoosterRunning(c.type)) << c.name;
    EXPECT_FLOAT_EQ(player->BoosterTimeLeft(BoosterType::SpeedUp), left);
    EXPECT_FLOAT_EQ(player->speedUpMultiplier, 1.5f);

    MainModel::isStop = false;
    // The rest of the time, about 8 s, is used up only now, as if the stop had not happened.
    ExpectEndsAfter(player, BoosterType::SpeedUp, left);
}

// The flag has to be true as soon as the hub call returns, with no frame in between.
TEST_F(BoosterEffectTest, TheZoomBoosterHoldsBackTheSnakesOwnCameraSteps) {
    Snake* player = StartedPlayer();
    EXPECT_FALSE(player->zoomBoosterRunning());
    GameController::ViewCamera(player, 1.0f, 10.0f);
    EXPECT_TRUE(player->zoomBoosterRunning());
}

// No step is taken: with zero or negative seconds the booster is over when the call returns, and
// its effect must not stay behind.
TEST_F(BoosterEffectTest, ABoosterWithNoTimeEndsAtOnce) {
    Snake* ai = StartedAi();
    GameController::SpeedUp(ai, 1.5f, 0.0f);
    EXPECT_FALSE(ai->IsBoosterRunning(BoosterType::SpeedUp));
    EXPECT_FLOAT_EQ(ai->speedUpMultiplier, 1.0f);
    GameController::ActiveMagnet(ai, -3.0f);
    EXPECT_FALSE(ai->IsBoosterRunning(BoosterType::Magnet));
    EXPECT_FALSE(ai->objectMagnet->activeSelf());
}

// The bonus is 1 + level / 10 with the level held to 0..10, so 15 gives 2.0 and -3 gives 1.0.
// Integer division would turn the 1.5 of level 5 into 1.0.
TEST_F(BoosterEffectTest, LevelBonusIsAFloatFractionAndClampsBadLevels) {
    const std::pair<int, float> cases[] = {{0, 1.0f},  {1, 1.1f},  {5, 1.5f},
                                           {10, 2.0f}, {15, 2.0f}, {-3, 1.0f}};
    for (const auto& [level, bonus] : cases) EXPECT_FLOAT_EQ(Snake::LevelBonus(level), bonus) << level;
}

// The test sets up no ad service, so the click must leave both the mode flag and its visible
// sector off.
TEST_F(BoosterEffectTest, SuperStarWithoutAnAdServiceGrantsNothing) {
    Snake* player = StartedPlayer();
    GameController::ClickSuperStart();
    EXPECT_FALSE(player->isSuperStartMode);
    EXPECT_FALSE(player->superStarSector->activeSelf());
}

}  // namespace
