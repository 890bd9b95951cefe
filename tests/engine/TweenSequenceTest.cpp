/*
 * Checks that a sequence plays its child tweens, gaps and callbacks on one shared timeline. Most
 * tests build a sequence over plain floats, step the world in 1/60 s frames and compare the values
 * at chosen frames. Others cover how loops, delays, time scale, owners, kills and nesting act on
 * the whole timeline, and which additions are refused. Building has to be finished before the
 * first step, because a started sequence takes no more items.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Tweens::Clear();
    }
    void TearDown() override {
        // Tweens from a finished test hold references to its local variables, so they are cleared
        // before any later test can step them.
        Tweens::Clear();
        World::Get().Reset();
        Log::SetMinLevel(LogLevel::Debug);
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
    // A linear tween over a caller's float. The getter and setter hold v by reference, so v must
    // stay alive for every Step that drives the tween.
    static TweenHandle Linear(float& v, float end, float duration) {
        return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Steps to each listed frame and checks x and y there.
    static void ExpectTimeline(const float& x, const float& y,
                               const std::vector<std::pair<int, std::pair<float, float>>>& at,
                               int frame = 0) {
        for (const auto& [f, xy] : at) {
            Step(f - frame);
            frame = f;
            EXPECT_NEAR(x, xy.first, 1e-3f) << "x at frame " << f;
            EXPECT_NEAR(y, xy.second, 1e-3f) << "y at frame " << f;
        }
    }
};

}  // namespace

TEST_F(TweenSequenceTest, AppendJoinIntervalAndCallbackTiming) {
    float x = 0.0f, y = 0.0f;
    std::vector<int64_t> calledAt;
    bool completed = false;
    Sequence s = Tweens::CreateSequence()
                     .Append(Linear(x, 1.0f, 0.5f))
                     .Append(Linear(x, 3.0f, 0.5f))  // starts from where the first one ended
                     .Join(Linear(y, 1.0f, 0.25f))   // alongside the second
                     .AppendInterval(0.5f)
                     .AppendCallback([&] { calledAt.push_back(Time::frameCount); })
                     .OnComplete([&] { completed = true; });
    // The second tween, its joined partner and the gap give 0.5 + 0.5 + 0.5. Join adds nothing, as
    // its 0.25 s fits inside the second tween.
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    EXPECT_EQ(Tweens::activeCount(), 1u) << "the children are driven by the sequence";
    // At frame 45 the second x tween is half way from 1 to 3, giving 2, while y started at frame
    // 30 and has just used up its 15 frames. From frame 60 on only the gap is playing.
    ExpectTimeline(
        x, y,
        {{15, {0.5f, 0.0f}}, {30, {1.0f, 0.0f}}, {45, {2.0f, 1.0f}}, {60, {3.0f, 1.0f}}, {89, {3.0f, 1.0f}}});
    EXPECT_TRUE(calledAt.empty());
    EXPECT_FALSE(completed);
    Step();
    // frameCount starts at 0 after the reset, so the 90th step carries the number 89.
    EXPECT_EQ(calledAt, (std::vector<int64_t>{89})) << "the callback runs in the 90th step";
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequenceTest, InsertAndInsertCallbackPlaceItemsAtTimes) {
    float x = 0.0f, y = 0.0f;
    std::vector<std::string> calls;
    Tweens::CreateSequence()
        .Append(Linear(x, 1.0f, 1.0f))
        .Insert(0.25f, Linear(y, 1.0f, 0.25f))
        .InsertCallback(0.5f, [&] { calls.push_back("half"); })
        .InsertCallback(0.0f, [&] { calls.push_back("start"); });
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // One step was already made, hence the final 1. At frame 22, y is 7 frames into its 15, which
    // is 0.466667.
    ExpectTimeline(x, y, {{15, {0.25f, 0.0f}}, {22, {22 / 60.0f, 0.466667f}}, {30, {0.5f, 1.0f}}}, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "half"}));
}

TEST_F(TweenSequenceTest, RestartLoopsRewindChildrenAndRepeatCallbacks) {
    float x = 0.0f, y = 0.0f;
    int callbacks = 0, steps = 0;
    Sequence s = Tweens::CreateSequence()
                     .Append(Linear(x, 1.0f, 0.25f))
                     .Append(Linear(y, 1.0f, 0.25f))
                     .AppendCallback([&] { ++callbacks; })
                     .SetLoops(3)
                     .OnStepComplete([&] { ++steps; });
    // One pass is 30 frames. Frame 30 already shows the rewound start of pass two, so both values
    // are 0 there. Frame 37 is 7 of 15 frames into x, frame 52 is 7 of 15 into y, and frame 90
    // ends the last pass, which stays at its end values.
    ExpectTimeline(x, y,
                   {{15, {1.0f, 0.0f}},
                    {30, {0.0f, 0.0f}},
                    {37, {0.466667f, 0.0f}},
                    {52, {1.0f, 0.466667f}},
                    {90, {1.0f, 1.0f}}});
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float x = 0.0f, y = 0.0f;
    std::vector<std::string> calls;
    Tweens::CreateSequence()
        .Append(Linear(x, 1.0f, 0.25f))
        .Append(Linear(y, 2.0f, 0.25f))
        .InsertCallback(0.25f, [&] { calls.push_back("middle"); })
        .SetLoops(2, LoopType::Yoyo);
    // The way back starts at frame 30 and undoes the children in reverse order. At frame 38, y has
    // lost 8 of 15 parts of 2; at frame 53, x has lost 8 of 15 parts of 1 after y returned to 0.
    ExpectTimeline(x, y,
                   {{15, {1.0f, 0.0f}},
                    {30, {1.0f, 2.0f}},
                    {38, {1.0f, 2.0f * 7 / 15.0f}},
                    {45, {1.0f, 0.0f}},
                    {53, {7 / 15.0f, 0.0f}},
                    {60, {0.0f, 0.0f}}});
    // The callback sits at 0.25 s, so the playhead crosses it going out at frame 15 and coming
    // back at frame 45.
    EXPECT_EQ(calls, (std::vector<std::string>{"middle", "middle"})) << "passed once each way";
}

TEST_F(TweenSequenceTest, EndlessSequenceKeepsGoing) {
    float x = 0.0f;
    int passes = 0;
    Sequence s =
        Tweens::CreateSequence().Append(Linear(x, 1.0f, 0.5f)).AppendCallback([&] { ++passes; }).SetLoops(-1);
    Step(600);
    EXPECT_TRUE(s.isActive());
    // 600 frames at 30 a pass is exactly 20 passes. A callback lost or doubled at a loop boundary
    // would show up here.
    EXPECT_EQ(passes, 20);
    Step(15);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
}

TEST_F(TweenSequenceTest, DelayAndUnscaledTime) {
    float x = 0.0f;
    Tweens::CreateSequence().Append(Linear(x, 1.0f, 0.5f)).SetDelay(0.25f).SetUpdate(true);
    // Frozen time would stop a scaled sequence, so movement here shows that the unscaled setting
    // covers both the delay and the children. The scale is global and is set back at the end.
    Time::timeScale = 0.0f;
    Step(15);
    EXPECT_EQ(x, 0.0f);
    Step(15);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    Step(15);
    EXPECT_EQ(x, 1.0f);
    Time::timeScale = 1.0f;
}

TEST_F(TweenSequenceTest, ChildDelayShiftsItOnTheTimeline) {
    float x = 0.0f, y = 0.0f;
    Sequence s = Tweens::CreateSequence()
                     .Append(Linear(x, 1.0f, 0.25f))
                     .Append(Linear(y, 1.0f, 0.25f).SetDelay(0.25f));
    // The child's own delay takes up room on the timeline: 0.25 + 0.25 + 0.25. So y stands still
    // from frame 15 to 30 and is at 8/15 by frame 38.
    EXPECT_FLOAT_EQ(s.duration(), 0.75f);
    ExpectTimeline(x, y,
                   {{15, {1.0f, 0.0f}}, {30, {1.0f, 0.0f}}, {38, {1.0f, 8 / 15.0f}}, {45, {1.0f, 1.0f}}});
}

TEST_F(TweenSequenceTest, OwnerDeathEndsTheSequenceAndDeadChildrenAreSkipped) {
    GameObject* owner = GameObject::Create("owner");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    bool ownerSeqCompleted = false;
    // The sequence belongs to `owner` but moves `a`, which stays alive, so only the owner's death
    // can end it.
    Sequence owned =
        Tweens::CreateSequence(owner).Append(Tweens::Move(a->transform(), {1, 0, 0}, 1.0f)).OnComplete([&] {
            ownerSeqCompleted = true;
        });
    Sequence free = Tweens::CreateSequence()
                        .Append(Tweens::Move(b->transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
                        .Join(Tweens::Scale(a->transform(), 2.0f, 0.5f).SetEase(Ease::Linear));
    Step(10);
    World::Get().Destroy(owner);
    World::Get().Destroy(b);
    Step();
    // Together with the 10 and 1 steps before, this makes 29 of the 30 frames, so `free` must
    // still be running. The next step ends it with a's scale complete.
    Step(18);
    EXPECT_FALSE(owned.isActive());
    // Ending because the owner died is not completion, so OnComplete stays silent.
    EXPECT_FALSE(ownerSeqCompleted);
    EXPECT_TRUE(free.isActive()) << "a child whose target died is skipped; the rest plays on";
    Step();
    EXPECT_EQ(a->transform()->localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(free.isActive());
}

TEST_F(TweenSequenceTest, KillAllFindsASequenceThroughItsChildren) {
    GameObject* panel = GameObject::Create("panel");
    GameObject* other = GameObject::Create("other");
    // Has no owner, so KillAll can reach it only through its child's target.
    Sequence onPanel = Tweens::CreateSequence().Append(Tweens::Scale(panel->transform(), 2.0f, 1.0f));
    Sequence ownedElsewhere =
        Tweens::CreateSequence(other).Append(Tweens::Scale(panel->transform(), 3.0f, 1.0f).SetDelay(2.0f));
    Step(3);
    EXPECT_EQ(Tweens::KillAll(panel), 1) << "a sequence with an owner of its own matches only that owner";
    EXPECT_FALSE(onPanel.isActive());
    EXPECT_TRUE(ownedElsewhere.isActive());
}

TEST_F(TweenSequenceTest, KillWithCompleteFinishesEveryChild) {
    float x = 0.0f, y = 0.0f;
    int callbacks = 0;
    Sequence s = Tweens::CreateSequence()
                     .Append(Linear(x, 1.0f, 0.5f))
                     .Append(Linear(y, 1.0f, 0.5f))
                     .AppendCallback([&] { ++callbacks; });
    Step(5);
    // Called 5 frames in, when the second child has not started. It is still brought to its end
    // value, and the callback at the end of the timeline runs once.
    s.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenSequenceTest, NestedSequencesPlayInsideTheirParent) {
    float x = 0.0f, y = 0.0f;
    Sequence inner = Tweens::CreateSequence().Append(Linear(y, 1.0f, 0.25f)).SetLoops(2, LoopType::Yoyo);
    Tweens::CreateSequence().Append(Linear(x, 1.0f, 0.25f)).Append(inner).SetLoops(2);
    // The inner sequence lasts 30 frames, 15 up and 15 down, so an outer pass is 45. Frame 37 is 7
    // frames into the way down, giving 8/15. Frame 45 rewinds both x and the inner sequence, frame
    // 75 repeats frame 30, and frame 90 ends with y back at 0.
    ExpectTimeline(x, y,
                   {{15, {1.0f, 0.0f}},
                    {30, {1.0f, 1.0f}},
                    {37, {1.0f, 8 / 15.0f}},
                    {45, {0.0f, 0.0f}},
                    {52, {7 / 15.0f, 0.0f}},
                    {75, {1.0f, 1.0f}},
                    {90, {1.0f, 0.0f}}});
}

TEST_F(TweenSequenceTest, RefusedAdditionsAreLoggedAndIgnored) {
    // Raises the log threshold, since the refusals below are deliberate; TearDown sets it back to
    // Debug even if the test stops early.
    Log::SetMinLevel(LogLevel::Error);
    float x = 0.0f, y = 0.0f;
    Sequence s = Tweens::CreateSequence().Append(Linear(x, 1.0f, 0.5f));
    TweenHandle endless = Linear(y, 1.0f, 0.5f).SetLoops(-1);
    Sequence other = Tweens::CreateSequence().Append(endless);
    // An endless child would leave everything after it without a start time, so its length counts
    // as one pass of 0.5 s.
    EXPECT_FLOAT_EQ(other.duration(), 0.5f) << "an endless child plays once";
    s.Append(endless);  // already in another sequence
    s.Append(s);        // itself
    Sequence outer = Tweens::CreateSequence().Append(s);
    s.Append(outer);         // would put `outer` inside its own child
    s.AppendInterval(1.0f);  // `s` is nested now: only its parent is built
    // Neither the refused children nor the extra second may have changed the length of `s` or of
    // the parent that holds it.
    EXPECT_FLOAT_EQ(s.duration(), 0.5f);
    EXPECT_FLOAT_EQ(outer.duration(), 0.5f);
    Step();
    outer.AppendInterval(3.0f);  // too late: it started
    EXPECT_FLOAT_EQ(outer.duration(), 0.5f);
    // With the step above this makes 30 frames, exactly the 0.5 s that all three sequences last.
    Step(29);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(other.isActive());
    EXPECT_FALSE(outer.isActive());
    EXPECT_FALSE(s.isActive()) << "a nested sequence ends with its parent";
}

TEST_F(TweenSequenceTest, EmptySequenceWithOnlyCallbacksCompletesInOneStep) {
    std::vector<int> order;
    Tweens::CreateSequence()
        .AppendCallback([&] { order.push_back(1); })
        .AppendCallback([&] { order.push_back(2); })
        .OnComplete([&] { order.push_back(3); });
    // The timeline has no length, so one step passes both callbacks, in the order they were added,
    // and then completes.
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
