/*
 * Checks tweens that move a transform along waypoints, by stepping the world in fixed 1/60 s
 * frames and comparing positions at known frames. The cases cover even speed over unequal
 * segments, when the starting point is read, the sampled Catmull-Rom curve, paths in a parent's
 * space, and looping until the object is destroyed. The world and the tween list are global, so
 * the fixture clears both before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Tweens::Clear();
    }
    void TearDown() override {
        Tweens::Clear();
        World::Get().Reset();
    }
    // Runs whole world frames instead of calling the tween code directly, so delays, object
    // destruction and tween updates happen in their normal frame order.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenPathTest, LinearPathMovesAtEvenSpeedByLength) {
    GameObject* go = GameObject::Create("coin");
    // 0 -> (3,0) -> (3,4): 7 units over 70 frames, 0.1 unit a frame.
    TweenHandle h = Tweens::Path(go->transform(), {{3, 0, 0}, {3, 4, 0}}, 70 / 60.0f).SetEase(Ease::Linear);
    struct Case {
        int frame;
        glm::vec3 expected;
    };
    // The corner at frame 30 is the telling row. Sharing time equally between the two segments
    // would put it at frame 35; sharing by length gives 3 of 7 units, or 30 of 70 frames. At frame
    // 50 the coin has gone 5 units, which is 2 up the second leg.
    const Case cases[] = {
        {10, {1, 0, 0}}, {30, {3, 0, 0}}, {50, {3, 2, 0}}, {69, {3, 3.9f, 0}}, {70, {3, 4, 0}}};
    int frame = 0;
    for (const Case& c : cases) {
        Step(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE(c.frame);
        ExpectNear(go->transform()->position(), c.expected);
    }
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(go->transform()->position(), glm::vec3(3, 4, 0)) << "ends exactly on the last waypoint";
}

TEST_F(TweenPathTest, PathStartsWhereTheTransformIsWhenTheTweenStarts) {
    GameObject* go = GameObject::Create("coin");
    Tweens::Path(go->transform(), {{10, 0, 0}}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(10);
    // Moved after 10 of the 30 delay frames. When the delay ends the path must begin here, not
    // where the object stood when the tween was created.
    go->transform()->SetPosition({0, 10, 0});
    Step(20);
    ExpectNear(go->transform()->position(), {0, 10, 0});
    // 15 of 30 frames along the line from (0,10) to (10,0) is its midpoint, (5,5).
    Step(15);
    ExpectNear(go->transform()->position(), {5, 5, 0});
}

TEST_F(TweenPathTest, CatmullRomCurvesThroughEveryWaypoint) {
    GameObject* go = GameObject::Create("coin");
    go->transform()->SetPosition({0, 0, 0});
    // The first waypoint repeats the start, as the coin flight gives it: a zero-length segment.
    const std::vector<glm::vec3> waypoints = {{0, 0, 0}, {-1, 1, 0}, {4, 3, 1}};
    TweenHandle h =
        Tweens::Path(go->transform(), waypoints, 0.8f, PathType::CatmullRom, 10).SetEase(Ease::InCubic);
    auto core = std::dynamic_pointer_cast<PathTween>(h.core());
    ASSERT_TRUE(core);
    // One step is needed first: the starting point is read when the tween starts, so the samples
    // are looked at only after that.
    Step();
    // Three segments of 10 samples each, plus the starting point, make 31. The zero-length first
    // segment still gets its share.
    EXPECT_EQ(core->samples().size(), 3u * 10u + 1u);
    for (const glm::vec3& w : waypoints) {
        const auto& s = core->samples();
        const bool hit =
            std::any_of(s.begin(), s.end(), [&](const glm::vec3& p) { return glm::distance(p, w) < 1e-5f; });
        EXPECT_TRUE(hit) << "the curve passes through (" << w.x << ", " << w.y << ", " << w.z << ")";
    }
    // Bent, not the straight segments: the middle of the last segment leaves its chord.
    const glm::vec3 mid = core->samples()[25];
    const glm::vec3 chordMid = (glm::vec3(-1, 1, 0) + glm::vec3(4, 3, 1)) * 0.5f;
    EXPECT_GT(glm::distance(mid, chordMid), 0.05f);
    EXPECT_GT(core->length(), glm::distance(glm::vec3(0, 0, 0), glm::vec3(-1, 1, 0)) +
                                  glm::distance(glm::vec3(-1, 1, 0), glm::vec3(4, 3, 1)));

    float lastDistanceLeft = 1e9f;
    // 0.8 s is 48 frames and one was already stepped, so 47 remain.
    for (int i = 1; i < 48; ++i) {
        Step();
        const float left = glm::distance(go->transform()->position(), glm::vec3(4, 3, 1));
        // The slack is needed because the path first leads away from its end: the distance to
        // (4,3,1) is about 5.10 at the start and 5.48 at the second waypoint.
        EXPECT_LE(left, lastDistanceLeft + 0.5f);
        lastDistanceLeft = left;
    }
    EXPECT_EQ(go->transform()->position(), glm::vec3(4, 3, 1));
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenPathTest, LocalPathFollowsTheParent) {
    GameObject* parent = GameObject::Create("layer");
    parent->transform()->SetPosition({100, 0, 0});
    GameObject* go = GameObject::Create("coin", parent->transform());
    Tweens::LocalPath(go->transform(), {{0, 2, 0}}, 0.5f).SetEase(Ease::Linear);
    Step(15);
    ExpectNear(go->transform()->localPosition(), {0, 1, 0});
    // The local path runs from (0,0,0) to (0,2,0), so half way is (0,1,0), and the parent's offset
    // of 100 is added only in world space.
    ExpectNear(go->transform()->position(), {100, 1, 0});
}

TEST_F(TweenPathTest, PathLoopsAndEndsWithItsObject) {
    GameObject* go = GameObject::Create("coin");
    TweenHandle h =
        Tweens::Path(go->transform(), {{2, 0, 0}}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // A pass takes 30 frames, so frame 45 is half way back at x = 1 and frame 60 is at the start
    // again.
    Step(45);
    ExpectNear(go->transform()->position(), {1, 0, 0});
    Step(15);
    ExpectNear(go->transform()->position(), {0, 0, 0});
    World::Get().Destroy(go);
    Step(2);
    EXPECT_FALSE(h.isActive());
}
