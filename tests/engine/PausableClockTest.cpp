/*
 * Steps the world by hand to check a clock that can stand still, the waits routines make on it and
 * a countdown that runs on it. Within a step, Update comes before the clock's tick, while routines
 * and LateUpdate come after it, so a wait begun in Update already counts that frame. Small
 * components act as game code at those points. The fixture resets the world around each test, so
 * frame numbers start at 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Countdown.h"
#include "engine/routine/PausableClock.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {
constexpr float kDt = Time::kFixedStep;

// After the wait it touches only resumedFrame and not the clock, which one test destroys while
// this is suspended. Both pointers refer to objects the caller owns.
Routine WaitOnClock(PausableClock* clock, float seconds, int64_t* resumedFrame) {
    co_await clock->Seconds(seconds);
    *resumedFrame = Time::frameCount;
}

// Starts its wait from its first Update, before the frame's tick, as game code does.
class Waiter : public Component {
public:
    PausableClock* clock = nullptr;
    float seconds = 0.0f;
    int64_t resumedFrame = -1;
    RoutineHandle handle;
    void Update() override {
        // Starts one wait only: the handle blocks a second start while it is set, and resumedFrame
        // blocks one after the wait has ended.
        if (!handle && resumedFrame < 0) handle = StartRoutine(WaitOnClock(clock, seconds, &resumedFrame));
    }
};

// Reads the clock after the routine phase; the routine reads it inside it.
class Reader : public Component {
public:
    PausableClock* clock = nullptr;
    std::vector<double> lateReads;
    void LateUpdate() override { lateReads.push_back(clock->time()); }
};

// Has no end of its own; it runs until it is dropped along with its owner.
Routine ReadEveryFrame(PausableClock* clock, std::vector<double>* reads) {
    for (;;) {
        co_await Wait::NextFrame();
        reads->push_back(clock->time());
    }
}

class PausableClockTest : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(kDt);
    }
};
}  // namespace

TEST_F(PausableClockTest, TheClockCountsScaledFramesOnlyWhileNotPaused) {
    bool stopped = false;
    // The clock asks this condition about the captured variable, so changing `stopped` between
    // steps pauses or resumes it without another call.
    PausableClock clock([&stopped] { return stopped; });
    const double start = clock.time();
    Step(10);
    EXPECT_NEAR(clock.time() - start, 10 * kDt, 1e-6);
    EXPECT_FALSE(clock.Paused());

    stopped = true;
    Step(25);
    EXPECT_TRUE(clock.Paused());
    EXPECT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_NEAR(clock.time() - start, 10 * kDt, 1e-6) << "stood still";

    stopped = false;
    Time::timeScale = 0.5f;
    Step(4);
    // Four frames at half scale add two steps to the ten from before, hence 12.
    EXPECT_NEAR(clock.time() - start, 12 * kDt, 1e-6) << "scaled time";
    // timeScale is static, so it is put back before the next clock is stepped.
    Time::timeScale = 1.0f;

    // Built without a condition, this clock is paused by its own flag, and from the start, so its
    // time stays exactly 0.
    PausableClock flagged;
    flagged.SetPaused(true);
    Step(3);
    EXPECT_TRUE(flagged.Paused());
    EXPECT_EQ(flagged.time(), 0.0);
}

TEST_F(PausableClockTest, EveryReaderAfterTheTickSeesOneValueForTheFrame) {
    PausableClock clock;
    auto* reader = GameObject::Create("reader")->AddComponent<Reader>();
    reader->clock = &clock;
    std::vector<double> routineReads;
    reader->StartRoutine(ReadEveryFrame(&clock, &routineReads));
    Step(5);
    ASSERT_EQ(reader->lateReads.size(), 5u);
    ASSERT_EQ(routineReads.size(), 5u);
    // Compared exactly, without a tolerance, because both readers must get the same stored value
    // and not two computations of it.
    for (size_t i = 0; i < routineReads.size(); ++i) EXPECT_EQ(routineReads[i], reader->lateReads[i]);
    EXPECT_LT(routineReads[0], routineReads[1]);
}

TEST_F(PausableClockTest, AWaitStandsStillWhilePausedAndResumesOnTheRightFrame) {
    struct Case {
        int pauseFrom;  // first paused frame, -1 for none
        int pausedFrames;
        int64_t resumedFrame;
    };
    // Half a second is 30 fixed steps; the frame the wait starts in (frame 0) is the first.
    const Case kCases[] = {{-1, 0, 29}, {10, 10, 39}, {0, 45, 74}, {29, 1, 30}};
    // Every paused frame moves the resume by one from frame 29: 45 of them give 74. In the last
    // row the pause falls on frame 29 itself, so the wait ends on frame 30.
    for (const Case& c : kCases) {
        // Brings the frame count back to 0 and drops the previous row's waiter, whose clock no
        // longer exists.
        World::Get().Reset();
        bool stopped = false;
        PausableClock clock([&stopped] { return stopped; });
        auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
        waiter->clock = &clock;
        waiter->seconds = 0.5f;
        // The cap of 120 frames ends the loop if the wait never resumes; the expectation below
        // then fails on -1.
        for (int frame = 0; frame < 120 && waiter->resumedFrame < 0; ++frame) {
            stopped = c.pauseFrom >= 0 && frame >= c.pauseFrom && frame < c.pauseFrom + c.pausedFrames;
            Step();
            if (stopped) {
                EXPECT_LT(waiter->resumedFrame, 0) << "no resume while paused, frame " << frame;
            }
        }
        EXPECT_EQ(waiter->resumedFrame, c.resumedFrame) << "paused from " << c.pauseFrom;
    }
}

TEST_F(PausableClockTest, ACountdownReportsWhatIsLeftAndHoldsWhilePausedOrHeld) {
    PausableClock clock;
    Countdown left(clock);
    bool holding = false;
    left.SetHold([&holding] { return holding; });
    Step();
    left.Start(0.5f);  // between frames: the frame just completed counts
    EXPECT_TRUE(left.running());
    EXPECT_NEAR(left.remaining(), 0.5f - kDt, 1e-6f);
    Step(5);
    EXPECT_NEAR(left.remaining(), 0.5f - 6 * kDt, 1e-5f);

    clock.SetPaused(true);
    Step(20);
    const float frozen = left.remaining();
    EXPECT_NEAR(frozen, 0.5f - 6 * kDt, 1e-5f);
    clock.SetPaused(false);
    holding = true;
    Step(20);
    EXPECT_EQ(left.remaining(), frozen) << "its own hold stops it too";
    holding = false;

    // One frame was counted at Start and five after it, so these 23 bring the total to 29 of 30
    // and leave one step to go. The frozen frames in between count for nothing.
    Step(23);
    EXPECT_TRUE(left.running());
    EXPECT_GT(left.remaining(), 0.0f);
    Step();
    EXPECT_TRUE(left.done());
    EXPECT_FALSE(left.running());
    EXPECT_EQ(left.remaining(), 0.0f);

    left.Reset(0.5f);  // a refill counts from the next tick
    EXPECT_EQ(left.remaining(), 0.5f);
    EXPECT_FALSE(left.done());
    Step(3);
    const float stoppedAt = left.remaining();
    left.Stop();
    Step(3);
    // Stopped is neither running nor done: done needs the countdown to reach zero.
    EXPECT_FALSE(left.running());
    EXPECT_FALSE(left.done());
    EXPECT_EQ(left.remaining(), stoppedAt) << "a stopped countdown stands where it was";
    left.Clear();
    EXPECT_EQ(left.remaining(), 0.0f);
}

TEST_F(PausableClockTest, ARoutineWaitingOnTheClockDiesWithItsOwner) {
    PausableClock clock;
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->clock = &clock;
    waiter->seconds = 0.5f;
    Step();
    ASSERT_TRUE(waiter->handle.running());
    const size_t running = RoutineScheduler::Get().Count();
    // Copied out because the waiter is destroyed before the handle is checked.
    RoutineHandle handle = waiter->handle;
    engine::Destroy(waiter->gameObject());
    // Runs well past the half second, so a routine that outlived its owner would resume here and
    // write into the destroyed waiter.
    Step(60);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(RoutineScheduler::Get().Count(), running - 1);
}

TEST_F(PausableClockTest, AWaitOnAClockThatGoesEndsInsteadOfHanging) {
    auto clock = std::make_unique<PausableClock>();
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->clock = clock.get();
    waiter->seconds = 100.0f;
    Step();
    ASSERT_TRUE(waiter->handle.running());
    clock.reset();
    Step();
    // 100 seconds would take thousands of frames, so a resume on frame 1 can come only from the
    // clock's end.
    EXPECT_EQ(waiter->resumedFrame, 1);
}
