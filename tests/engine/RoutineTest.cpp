/*
 * Checks coroutines that components start and the world resumes as it steps. The small routines at
 * the top write to counters, logs or times owned by the test, which steps the world frame by frame
 * and reads them. Pointers into the test's locals stay in use until a routine ends, so they must
 * live at least that long. The world is reset before and after each test, so frame counts begin
 * anew and no routine carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {
// Has no behaviour of its own; it serves as an owner for routines.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

Routine CountFrames(std::vector<int64_t>* frames) {
    frames->push_back(Time::frameCount);
    co_await Wait::NextFrame();
    frames->push_back(Time::frameCount);
    co_await Wait::Frames(3);
    frames->push_back(Time::frameCount);
}

Routine WaitSeconds(float seconds, bool realtime, double* doneAt) {
    if (realtime) {
        co_await Wait::SecondsRealtime(seconds);
    } else {
        co_await Wait::Seconds(seconds);
    }
    *doneAt = Time::unscaledTime;
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child-start");
    co_await Wait::NextFrame();
    log->push_back("child-end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-start");
    co_await Child(log);
    log->push_back("parent-end");
}

// Ticks once when started and once for each later frame, so a count of 3 means the start and two
// steps.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await Wait::NextFrame();
    }
}
}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenCountsFrames) {
    Host* h = MakeHost();
    std::vector<int64_t> frames;
    Step();
    RoutineHandle handle = h->StartRoutine(CountFrames(&frames));
    // The body has run up to its first wait inside StartRoutine, without another step.
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));
    EXPECT_TRUE(handle.running());
    Step();
    // The count still reads 1 because a frame is added to it after the routines have run.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 1}))
        << "next frame resumes in the following frame's routine phase";
    Step(2);
    EXPECT_EQ(frames.size(), 2u);
    Step();
    // Resumed while the count was 1, the wait for 3 frames ends when it reads 4.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 1, 4}));
    EXPECT_FALSE(handle.running());
}

// Both routines note the unscaled clock when they finish, so the pause shows up in the scaled
// one's time.
TEST_F(RoutineTest, SecondsWaitInScaledTimeAndRealtimeIgnoresTimeScale) {
    Host* h = MakeHost();
    double scaledDone = -1, realDone = -1;
    h->StartRoutine(WaitSeconds(1.0f, false, &scaledDone));
    h->StartRoutine(WaitSeconds(1.0f, true, &realDone));
    Step(30);
    Time::timeScale = 0.0f;  // a pause freezes scaled waits
    Step(60);
    EXPECT_LT(scaledDone, 0);
    EXPECT_NEAR(realDone, 1.0, 1.0 / 60 + 1e-6);
    Time::timeScale = 1.0f;
    // 30 + 29 = 59 scaled frames are just short of 1 s; two more pass it. With the 60 paused
    // frames in between, the unscaled clock is then at about 2 s.
    Step(29);
    EXPECT_LT(scaledDone, 0);
    Step(2);
    EXPECT_GT(scaledDone, 0);
    EXPECT_NEAR(scaledDone, 2.0, 2.0 / 60 + 1e-6);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheParent) {
    Host* h = MakeHost();
    std::vector<std::string> log;
    h->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    Step();
    // The parent goes on in the same step in which its child ends; no extra frame lies between
    // them.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerAndOnDeactivationAndWhenStopped) {
    int destroyedTicks = 0, deactivatedTicks = 0, stoppedTicks = 0;
    Host* a = MakeHost();
    Host* b = MakeHost();
    Host* c = MakeHost();
    a->StartRoutine(Forever(&destroyedTicks));
    b->StartRoutine(Forever(&deactivatedTicks));
    RoutineHandle handle = c->StartRoutine(Forever(&stoppedTicks));
    Step(2);
    engine::Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    c->StopRoutine(handle);
    Step(5);
    // One tick at the start and two from the steps. None of the three ways to end a routine lets
    // it tick in the step that follows.
    EXPECT_EQ(destroyedTicks, 3);
    EXPECT_EQ(deactivatedTicks, 3);
    EXPECT_EQ(stoppedTicks, 3);
    // They are gone from the scheduler, not merely paused.
    EXPECT_EQ(RoutineScheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, UntilAndEndOfFrame) {
    Host* h = MakeHost();
    bool flag = false;
    int stage = 0;
    // The pointers are parameters and not captures because a coroutine keeps copies of its
    // parameters, while captures stay in the lambda object.
    auto r = [](bool* f, int* s) -> Routine {
        co_await Wait::Until([f] { return *f; });
        *s = 1;
        co_await Wait::EndOfFrame();
        *s = 2;
    };
    h->StartRoutine(r(&flag, &stage));
    Step(3);
    EXPECT_EQ(stage, 0);
    flag = true;
    // One step is enough for both waits: the condition is seen first, and the end of the same
    // frame follows.
    Step();
    EXPECT_EQ(stage, 2) << "the end-of-frame wait resumes after rendering of the same frame";
}

TEST_F(RoutineTest, InactiveOwnerCannotStartRoutines) {
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    int ticks = 0;
    RoutineHandle handle = h->StartRoutine(Forever(&ticks));
    // Nothing of the body runs, not even the part before its first wait, which an active owner
    // would run at once.
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, RoutineThatStopsItselfOrDestroysItsOwnerIsSafe) {
    Host* h = MakeHost();
    int after = 0;
    auto r = [](Host* host, int* a) -> Routine {
        co_await Wait::NextFrame();
        // Called from inside a routine this stops, so the running body has to get to its next wait
        // before its frame can be freed. It is not resumed from there.
        host->StopAllRoutines();
        co_await Wait::NextFrame();
        ++*a;
    };
    h->StartRoutine(r(h, &after));
    // A second host, so that the first routine's stop cannot also end this one.
    Host* g = MakeHost();
    auto d = [](Host* host, int* a) -> Routine {
        co_await Wait::NextFrame();
        engine::Destroy(host->gameObject());
        co_await Wait::NextFrame();
        ++*a;
    };
    g->StartRoutine(d(g, &after));
    // Both routines act in the first step and would reach their counter in the second; the others
    // leave time for a late resume to show.
    Step(4);
    EXPECT_EQ(after, 0);
}
