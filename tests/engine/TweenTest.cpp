/*
 * Checks single tweens: easing curves, start and end values, loops, delays, callbacks, killing,
 * and the helpers for transforms, colours, shakes and delayed calls. A test creates a tween, steps
 * the world in 1/60 s frames and compares the value with one worked out by hand, so 30 steps are
 * half of a 1 s tween. Several tests destroy the target while its tween runs, since a tween must
 * not call into an object that is gone. Time scale and log level are global, and tests that change
 * them put them back by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A minimal component whose value a tween writes, used where the component's lifetime is what
// matters.
class Holder : public Component {
public:
    float value = 0.0f;
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Tweens::Clear();
    }
    void TearDown() override {
        // Getters, setters and callbacks refer to the test's local variables, so leftover tweens
        // are dropped before another test steps the world.
        Tweens::Clear();
        World::Get().Reset();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
    // A float tween with no target over a plain variable.
    static TweenHandle FloatTo(float& v, float end, float duration) {
        // The variable is held by reference and must outlive every step of the tween. With no
        // target given, nothing but its own end, a kill, a link or Clear stops it.
        return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration);
    }
};

}  // namespace

TEST(TweenEaseTest, CurvesComeFromTheTableAndPinTheirEnds) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values worked out from the power curves: in-quad at 0.5 is 0.5 squared, 0.25; out-quad
    // mirrors it as 1 - 0.25; in-out-quad at 0.25 is 2 * 0.0625 = 0.125; out-quart at 0.5 is 1 -
    // 0.0625. Out-sine at 0.5 is the sine of 45 degrees.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutQuart, 0.5f, 0.9375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);

    // Walks the enum by number, so it relies on Linear being first, InOutBounce last and the
    // values between them having no gaps. An ease added outside that range would not be checked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
        // Times outside 0 to 1 are clamped to the ends, and the ends are compared exactly because
        // finished tweens are expected to land on their end value without rounding error.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), -3.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 7.0f), 1.0f) << e;
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots before settling";
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "in-back pulls back first";
}

TEST_F(TweenTest, LinearFloatReachesKnownValuesAndEndsExactly) {
    float v = 0.0f;
    int completes = 0;
    TweenHandle h = FloatTo(v, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_TRUE(h.isActive());
    EXPECT_EQ(v, 0.0f) << "nothing moves before the tween phase";
    Step(15);
    EXPECT_NEAR(v, 2.5f, 1e-4f);
    Step(15);
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    // This is the 59th step, one short of the end, to catch a tween that finishes early.
    Step(29);
    EXPECT_TRUE(h.isActive());
    EXPECT_EQ(completes, 0);
    Step();
    EXPECT_EQ(v, 10.0f) << "60 steps of 1/60 s end a 1 s tween exactly";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.isActive());
    // Steps past the end must not complete the tween a second time.
    Step(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0.0f;
    FloatTo(v, 1.0f, 1.0f);
    Step(30);
    // Half way, out-quad gives 1 - 0.5 * 0.5 = 0.75, where a linear default would give 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
    float v = 0.0f;
    bool started = false;
    FloatTo(v, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { started = true; });
    Step(20);
    EXPECT_FALSE(started);
    EXPECT_EQ(v, 0.0f);
    v = 4.0f;  // changed during the delay: the tween starts from here
    // Frame 30 uses up the delay exactly. The tween starts in that frame with no time left over,
    // so v still shows its starting value.
    Step(10);
    EXPECT_TRUE(started);
    EXPECT_NEAR(v, 4.0f, 1e-4f);
    // Half way from the new start of 4 to the end of 10 is 7; a start value read at creation would
    // give 5.
    Step(15);
    EXPECT_NEAR(v, 7.0f, 1e-4f);
    Step(15);
    EXPECT_EQ(v, 10.0f);
}

TEST_F(TweenTest, LoopTypesAtKnownFrames) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<std::pair<int, float>> frameValues;  // cumulative frame -> value
        // A positive value also means that the step count is compared with the number of loops.
        int endFrame;                                    // -1: still running after the last check
    };
    // 0 -> 1 over 0.5 s (30 frames), linear.
    const Case cases[] = {
        {LoopType::Restart, 3, {{15, 0.5f}, {29, 29 / 30.0f}, {45, 0.5f}, {75, 0.5f}, {90, 1.0f}}, 90},
        {LoopType::Yoyo, 2, {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {54, 0.2f}, {60, 0.0f}}, 60},
        {LoopType::Yoyo, 3, {{30, 1.0f}, {60, 0.0f}, {75, 0.5f}, {90, 1.0f}}, 90},
        {LoopType::Incremental, 3, {{15, 0.5f}, {30, 1.0f}, {45, 1.5f}, {75, 2.5f}, {90, 3.0f}}, 90},
        {LoopType::Restart, -1, {{15, 0.5f}, {45, 0.5f}, {600, 0.0f}, {6015, 0.5f}}, -1},
        {LoopType::Yoyo, -1, {{45, 0.5f}, {60, 0.0f}, {630, 1.0f}, {6045, 0.5f}}, -1},
    };
    // Loop boundaries fall every 30 frames. An endless restart at frame 600 is on a boundary and
    // shows the start, 0. An endless yoyo at frame 630 has made 21 passes, an odd number, so it
    // stands at 1. Incremental adds the distance each time, so frame 75 is 2 full loops plus a
    // half, 2.5. The checks beyond frame 6000 would show drift building up over many loops.
    for (const Case& c : cases) {
        // Packs the loop type and count into one number for the failure message, such as 103 for
        // type 1 with 3 loops.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.loops);
        // The two endless cases leave a tween running that refers to a `v` from the earlier pass
        // of this loop, so it has to go before the next step.
        Tweens::Clear();
        float v = 0.0f;
        int steps = 0;
        TweenHandle h =
            FloatTo(v, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] {
                ++steps;
            });
        int frame = 0;
        for (const auto& [at, expected] : c.frameValues) {
            Step(at - frame);
            frame = at;
            EXPECT_NEAR(v, expected, 1e-3f) << "frame " << at;
        }
        if (c.endFrame > 0) {
            EXPECT_FALSE(h.isActive());
            // The final loop counts as a step too, so three loops report three.
            EXPECT_EQ(steps, c.loops);
        } else {
            EXPECT_TRUE(h.isActive()) << "endless loops keep going";
            EXPECT_TRUE(h.isPlaying());
        }
    }
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    GameObject* go = GameObject::Create("mover");
    go->transform()->SetPosition({1, 2, 0});
    Tweens::Move(go->transform(), {3, 0, 0}, 0.5f).SetRelative();
    // The given (3,0,0) is added to the start (1,2,0), giving (4,2,0). Without SetRelative the
    // object would end at (3,0,0).
    Step(30);
    EXPECT_EQ(go->transform()->position(), glm::vec3(4, 2, 0));
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    struct Case {
        bool complete;
        float expected;
        std::vector<std::string> calls;
    };
    // Without completion the value stays where frame 30 left it, half of 10. With completion it
    // jumps to the end, and OnComplete is called before OnKill.
    const Case cases[] = {
        {false, 5.0f, {"kill"}},
        {true, 10.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        float v = 0.0f;
        std::vector<std::string> calls;
        TweenHandle h = FloatTo(v, 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { calls.push_back("complete"); })
                            .OnKill([&] { calls.push_back("kill"); });
        Step(30);
        h.Kill(c.complete);
        EXPECT_NEAR(v, c.expected, 1e-4f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(h.isActive());
        h.Kill(true);  // a dead handle does nothing
        Step(30);
        EXPECT_NEAR(v, c.expected, 1e-4f) << "a killed tween never moves again";
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenOnlyKillsIt) {
    float v = 0.0f;
    bool completed = false, killed = false;
    TweenHandle h = FloatTo(v, 1.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1)
                        .OnComplete([&] { completed = true; })
                        .OnKill([&] { killed = true; });
    Step(15);
    // An endless tween has no final value to jump to, so v keeps the 0.5 it had at frame 15 and
    // OnKill is the only callback.
    h.Complete();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(TweenTest, CompleteBeforeTheStartRunsTheWholeTween) {
    float v = 2.0f;
    std::vector<std::string> calls;
    TweenHandle h =
        FloatTo(v, 8.0f, 1.0f).SetDelay(3.0f).OnStart([&] { calls.push_back("start"); }).OnComplete([&] {
            calls.push_back("complete");
        });
    // No step has run and the 3 s delay has not passed. Complete must still start the tween,
    // reading its start value and calling OnStart, before it ends it.
    h.Complete();
    EXPECT_EQ(v, 8.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, KillAllKillsEveryTweenOfOneTargetOnly) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tweens::Move(a->transform(), {5, 0, 0}, 1.0f);
    Tweens::Scale(a->transform(), 2.0f, 1.0f);
    Tweens::Move(b->transform(), {5, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Step(6);
    // Remembered so that a later comparison can show that neither tween of `a` moved it again.
    const glm::vec3 aAt = a->transform()->position();
    EXPECT_EQ(Tweens::KillAll(a), 2) << "a GameObject matches the tweens of its transform";
    EXPECT_EQ(Tweens::KillAll(a), 0);
    Step(24);
    EXPECT_EQ(a->transform()->position(), aAt);
    // b has had 6 + 24 = 30 linear steps, half of 5, so killing a's tweens did not disturb it.
    EXPECT_NEAR(b->transform()->position().x, 2.5f, 1e-4f);
    EXPECT_EQ(Tweens::activeCount(), 1u);
}

TEST_F(TweenTest, KillAllWithCompleteJumpsToTheEnd) {
    GameObject* a = GameObject::Create("a");
    Tweens::Scale(a->transform(), 3.0f, 1.0f);
    Step(2);
    // Given the transform itself instead of its GameObject, and with completion on, so two steps
    // in the scale still lands exactly on 3.
    EXPECT_EQ(Tweens::KillAll(a->transform(), true), 1);
    EXPECT_EQ(a->transform()->localScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, TweenEndsWithItsTargetAndNeverTouchesItAgain) {
    GameObject* go = GameObject::Create("doomed");
    Holder* holder = go->AddComponent<Holder>();
    int updates = 0, kills = 0, completes = 0;
    TweenHandle onTransform = Tweens::Move(go->transform(), {10, 0, 0}, 1.0f);
    // The setter reaches into the component: after its death it would be a use-after-free.
    TweenHandle onComponent = Tweens::To<float>(
                                  holder, [holder] { return holder->value; },
                                  [holder, &updates](const float& x) {
                                      holder->value = x;
                                      ++updates;
                                  },
                                  1.0f, 1.0f)
                                  .OnKill([&] { ++kills; })
                                  .OnComplete([&] { ++completes; });
    Ref<Holder> ref(holder);
    // The third way to name a target: a Ref, next to the transform and the raw component pointer
    // above. All three have to notice the death.
    TweenHandle onRef =
        Tweens::Value<float>(ref, 0.0f, 1.0f, 1.0f, [holder](const float& x) { holder->value = x; });
    Step(10);
    EXPECT_GT(updates, 0);
    World::Get().Destroy(go);
    Step();  // torn down at the end of this frame
    // Taken after the frame of the destruction, because the object is alive until that frame ends
    // and its tween may still update in it.
    const int updatesAtDeath = updates;
    Step(100);
    // A rising count would mean that the setter had written through the dangling `holder` pointer.
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_FALSE(onTransform.isActive());
    EXPECT_FALSE(onComponent.isActive());
    EXPECT_FALSE(onRef.isActive());
    EXPECT_EQ(kills, 0) << "no callback runs for a tween whose target died";
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenTest, EmptyRefTargetEndsAtOnce) {
    float v = 0.0f;
    TweenHandle h = Tweens::To<float>(
        Ref<Holder>(), [&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 1.0f);
    // An empty Ref counts as a target that is already dead, not as having no target: the tween
    // ends without writing v, whereas FloatTo's targetless tweens run normally.
    Step();
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenTest, SetLinkEndsTheTweenWithAnotherObject) {
    GameObject* owner = GameObject::Create("owner");
    float v = 0.0f;
    // The float has no owner of its own; the link lends the tween the lifetime of `owner`.
    TweenHandle h = FloatTo(v, 1.0f, 1.0f).SetLink(owner);
    Step(3);
    World::Get().Destroy(owner);
    Step(2);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsFrozen) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    TweenHandle u = FloatTo(unscaled, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0.0f;
    Step(15);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    Step(15);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u.isActive());
    // The scaled tween got no time while frozen. 30 frames at half speed now give it 0.25 s of its
    // 0.5 s, hence half the way.
    Time::timeScale = 0.5f;
    Step(30);
    EXPECT_NEAR(scaled, 0.5f, 1e-4f) << "half time scale, half the way";
    // timeScale is global and TearDown here does not name it, so the test sets it back itself.
    Time::timeScale = 1.0f;
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    float v = 0.0f;
    std::vector<std::string> calls;
    // Joins repeated calls into one entry, because OnUpdate fires on many frames and only the
    // order is of interest.
    auto note = [&calls](const char* what) {
        if (calls.empty() || calls.back() != what) calls.push_back(what);
    };
    FloatTo(v, 1.0f, 0.25f)
        .SetLoops(2)
        .OnStart([&] { note("start"); })
        .OnUpdate([&] { note("update"); })
        .OnStepComplete([&] { note("step"); })
        .OnComplete([&] { note("complete"); })
        .OnKill([&] { note("kill"); });
    Step(60);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, PauseFreezesAndPlayResumes) {
    float v = 0.0f;
    TweenHandle h = FloatTo(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(15);
    h.Pause();
    // A paused tween still counts as active, so its handle can resume it; only isPlaying turns
    // false.
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(h.isPlaying());
    // These 100 frames must not be made up later: after Play, 15 more steps bring v to 0.5, as if
    // the pause had not happened.
    Step(100);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    h.Play();
    Step(15);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
}

TEST_F(TweenTest, TweenCreatedInACallbackStartsOnTheNextFrame) {
    float a = 0.0f, b = 0.0f;
    TweenHandle second;
    // `second` is declared outside so that the handle outlives the callback, which creates the new
    // tween while the manager is still going through its tweens.
    FloatTo(a, 1.0f, 0.5f).OnComplete([&] { second = FloatTo(b, 1.0f, 0.5f).SetEase(Ease::Linear); });
    Step(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_TRUE(second.isActive());
    EXPECT_EQ(b, 0.0f) << "created during the tween phase: first step next frame";
    // Counted from frame 31. Had the new tween also been stepped in the frame that created it, b
    // would be 16/30 here and not 0.5.
    Step(15);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    Step(15);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, KillFromItsOwnCallbacks) {
    float v = 0.0f;
    int completes = 0;
    // Declared before the tween so that the OnUpdate lambda can capture it by reference. It is
    // assigned by the time the first step calls that lambda.
    TweenHandle h;
    h = FloatTo(v, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([&] {
                // Kills the tween in the middle of its own update. With completion the value jumps
                // from half way to 1, and OnComplete must still run only once.
                if (v >= 0.5f) h.Kill(true);
            })
            .OnComplete([&] { ++completes; });
    Step(30);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, ValueTweensOfIntsColoursAndVectors) {
    GameObject* owner = GameObject::Create("owner");
    int coins = -1;
    // A Value tween takes both ends as arguments and has no getter, so the -1 in `coins` is simply
    // overwritten. Half of 250 is 125.
    Tweens::Value(owner, 0, 250, 1.0f, [&](const int& c) { coins = c; }).SetEase(Ease::Linear);
    Color color = Color::White();
    // From white to transparent blue: red and alpha fall from 1 to 0 and are 0.5 half way, while
    // blue is 1 at both ends and must not move.
    Tweens::ColorTo(
        owner, [&] { return color; }, [&](const Color& c) { color = c; }, Color(0, 0, 1, 0), 1.0f)
        .SetEase(Ease::Linear);
    glm::vec2 v2(0.0f);
    // The second component runs to a negative end, so a lerp that loses the sign would show.
    Tweens::To<glm::vec2>(
        owner, [&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, glm::vec2(2, -2), 1.0f)
        .SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(coins, 125);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.b, 1.0f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v2.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v2.y, -1.0f, 1e-4f);
    Step(30);
    EXPECT_EQ(coins, 250);
    EXPECT_EQ(color, Color(0, 0, 1, 0));
}

TEST_F(TweenTest, FadeTweensAlphaAndKeepsTheCurrentRgb) {
    GameObject* owner = GameObject::Create("image");
    Color color(1, 0, 0, 1);
    Tweens::Fade(
        owner, [&] { return color; }, [&](const Color& c) { color = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Step(30);
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    // The fade must take the current colour at each step and change only its alpha. A tween that
    // had stored the whole starting colour would turn green back to 0 here; instead the result is
    // (1,1,0,0).
    color.g = 1.0f;  // someone else recolours the image mid-fade
    Step(30);
    EXPECT_EQ(color, Color(1, 1, 0, 0));
}

TEST_F(TweenTest, TransformHelpers) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 1, 0});
    // Move and scale run at the same time on one transform, so neither may overwrite the other's
    // part. The world position checked below is the parent's 10 plus the local 2.
    Tweens::LocalMove(child->transform(), {2, 3, 0}, 0.5f);
    Tweens::Scale(child->transform(), glm::vec3(2, 3, 1), 0.5f);
    Step(30);
    EXPECT_EQ(child->transform()->localPosition(), glm::vec3(2, 3, 0));
    EXPECT_EQ(child->transform()->position(), glm::vec3(12, 3, 0));
    EXPECT_EQ(child->transform()->localScale(), glm::vec3(2, 3, 1));
    // One tween works on the world x and the other on the local y of the same object over the same
    // frames. Each must leave the other axis alone for both to arrive.
    Tweens::MoveX(child->transform(), 20.0f, 0.5f);
    Tweens::LocalMoveY(child->transform(), -4.0f, 0.5f);
    Step(30);
    EXPECT_NEAR(child->transform()->position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(child->transform()->localPosition().y, -4.0f, 1e-4f);
    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1.0f).isActive()) << "null transform: inactive handle";
}

TEST_F(TweenTest, RotateZTakesTheShortWayUnlessRelative) {
    GameObject* go = GameObject::Create("wheel");
    go->transform()->SetEulerZ(350.0f);
    Tweens::RotateZ(go->transform(), 10.0f, 0.5f).SetEase(Ease::Linear);
    Step(15);
    const float mid = go->transform()->eulerZ();
    // From 350 to 10 the short way is 20 degrees forward, so half way is 360, which is the same as
    // 0. Rounding can put the reading on either side of the wrap, so both are accepted; the long
    // way round would read 180.
    EXPECT_TRUE(mid < 0.01f || mid > 359.99f) << mid;
    Step(15);
    EXPECT_NEAR(go->transform()->eulerZ(), 10.0f, 1e-3f);

    go->transform()->SetLocalEulerZ(0.0f);
    TweenHandle spin =
        Tweens::LocalRotateZ(go->transform(), 720.0f + 45.0f, 2.0f).SetRelative().SetEase(Ease::Linear);
    Step(60);
    // Relative turns are not shortened. Half of 765 is 382.5, which reads as 22.5 after the full
    // turn is taken off; the end reads as 765 - 720 = 45.
    EXPECT_NEAR(go->transform()->eulerZ(), std::fmod(765.0f / 2.0f, 360.0f), 1e-2f);
    Step(60);
    EXPECT_NEAR(go->transform()->eulerZ(), 45.0f, 1e-2f) << "two full turns and 45 degrees";
    EXPECT_FALSE(spin.isActive());
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsExactly) {
    GameObject* icon = GameObject::Create("icon");
    // A start other than 1 shows that the shake is applied around the current scale and returns to
    // it, not to a default.
    icon->transform()->SetLocalScale({2, 2, 1});
    float maxOffset = 0.0f;
    bool moved = false;
    Tweens::ShakeScale(icon->transform(), 0.5f, 1.0f, 10, 90.0f, true).OnUpdate([&] {
        const glm::vec3 d = icon->transform()->localScale() - glm::vec3(2, 2, 1);
        // Keeps the largest offset on either axis over all frames, since a single frame could
        // happen to lie near the centre.
        maxOffset = std::max(maxOffset, std::max(std::abs(d.x), std::abs(d.y)));
        moved = moved || d.x != 0.0f || d.y != 0.0f;
        EXPECT_EQ(d.z, 0.0f);
    });
    Step(30);
    EXPECT_TRUE(moved);
    EXPECT_LE(maxOffset, 1.0f + 1e-4f);
    // Compared exactly: the final step has to restore the stored scale, as leftovers from repeated
    // shakes would add up.
    EXPECT_EQ(icon->transform()->localScale(), glm::vec3(2, 2, 1));
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    GameObject* owner = GameObject::Create("owner");
    int calls = 0;
    Tweens::DelayedCall(owner, 0.5f, [&] { ++calls; });
    // 0.5 s is 30 frames, so nothing may happen in the first 29. The call comes in the next step,
    // and the 60 after it show that it does not repeat.
    Step(29);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    Step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ManualUpdateAndInstallAreIdempotent) {
    Tweens::Install();
    Tweens::Install();
    float v = 0.0f;
    FloatTo(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Advances the tweens by 0.25 s by hand, outside any world frame.
    Tweens::Update(0.25f, 0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    Step(15);
    // 15 frames add another 0.25. If the repeated Install had registered the update again, each
    // frame would count more than once and v would be past 0.5.
    EXPECT_NEAR(v, 0.5f, 1e-4f) << "one manager, one step per frame";
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Log::SetMinLevel(LogLevel::Error);
    float a = 0.0f, b = 0.0f;
    // Both tweens last 6 frames and end in the same step. The exception from the first must not
    // leave the tween phase, or the second might miss its last update.
    FloatTo(a, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    FloatTo(b, 1.0f, 0.1f);
    Step(6);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    Log::SetMinLevel(LogLevel::Debug);
}

TEST_F(TweenTest, SameStepsGiveTheSameValues) {
    // Each run starts from an empty tween list and a reset world, so nothing carries over from the
    // first run to the second.
    auto run = [this] {
        Tweens::Clear();
        World::Get().Reset();
        GameObject* go = GameObject::Create("go");
        std::vector<glm::vec3> trace;
        Tweens::ShakePosition(go->transform(), 1.0f, 2.0f);
        // Three passes of 0.7 s last 2.1 s, longer than the 90 recorded frames, so the trace holds
        // a forward pass, a return and the start of a third.
        Tweens::Scale(go->transform(), 3.0f, 0.7f).SetEase(Ease::OutElastic).SetLoops(3, LoopType::Yoyo);
        for (int i = 0; i < 90; ++i) {
            Step();
            // Adds position and scale into one vector, so a difference in either tween changes the
            // trace.
            trace.push_back(go->transform()->localPosition() + go->transform()->localScale());
        }
        return trace;
    };
    // Compared without a tolerance: equal steps must give bit-for-bit equal values, and that
    // includes the shake.
    EXPECT_EQ(run(), run());
}
