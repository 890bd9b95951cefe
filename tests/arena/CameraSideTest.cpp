// The camera-side scene parts: the smoothed follower and the still backdrop.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/BackgroundParallax.h"
#include "arena/CameraMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {

// Checks the two components in small worlds built by hand, with no snakes or arena fixture. The
// follower is tested both as a component stepped by the world and through its static SmoothDamp,
// where the test carries position and velocity from frame to frame. The backdrop is checked right
// after it is added and again after the camera has moved. World, tweens, templates and physics are
// global, so they are cleared before and after each test.
class CameraSideTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        engine::World::Get().Reset();
        engine::Tweens::Clear();
        engine::Templates::Clear();
        engine::Physics2D::Reset();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    }
};

// The target's height of 50 must not reach the rig, which keeps its 7.
TEST_F(CameraSideTest, FollowsTheTargetsXAndZAndKeepsItsOwnY) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({3.0f, 50.0f, -2.0f});
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->transform()->SetPosition({0.0f, 7.0f, 0.0f});
    auto* follow = rig->AddComponent<CameraMovement>();
    follow->SetTarget(target);
    // The default cap of 0.5 units a second would allow only 1.5 units in these 3 seconds, less
    // than the way to the target.
    follow->SetMaxSpeed(1000.0f);
    Step(180);
    const glm::vec3 at = rig->transform()->position();
    EXPECT_NEAR(at.x, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, 7.0f);
    EXPECT_NEAR(at.z, -2.0f, 1e-3f);
}

// Starts at rest 10 units from the goal and checks each of 600 frames, so a single step back, a
// jump or an overshoot fails.
TEST_F(CameraSideTest, TheApproachIsSmoothCappedAndNeverOvershoots) {
    struct Case {
        float maxSpeed;
        float smoothTime;
    };
    for (const Case& c : {Case{0.5f, 0.3f}, Case{2.0f, 0.3f}, Case{1000.0f, 0.3f}, Case{1000.0f, 0.05f}}) {
        SCOPED_TRACE(testing::Message() << "max speed " << c.maxSpeed << " smooth time " << c.smoothTime);
        // SmoothDamp updates velocity through the reference. It has to live outside the frame
        // loop, or each frame would start from rest.
        glm::vec3 at(0.0f), velocity(0.0f);
        const glm::vec3 goal(10.0f, 0.0f, 0.0f);
        float previous = 0.0f;
        for (int frame = 0; frame < 600; ++frame) {
            at = CameraMovement::SmoothDamp(at, goal, velocity, c.smoothTime, c.maxSpeed,
                                            engine::Time::kFixedStep);
            const float step = at.x - previous;
            EXPECT_GE(step, -1e-6f) << "frame " << frame;
            // At 0.5 units a second a frame may cover 0.5 / 60, about 0.0083 units. One percent
            // and a tiny constant are allowed for rounding.
            EXPECT_LE(step, c.maxSpeed * engine::Time::kFixedStep * 1.01f + 1e-6f) << "frame " << frame;
            EXPECT_LE(at.x, goal.x) << "frame " << frame;
            previous = at.x;
        }
        // Arrival is expected only without a tight cap: at 0.5 units a second the 10 seconds cover
        // at most 5 of the 10 units.
        if (c.maxSpeed >= 1000.0f) {
            EXPECT_NEAR(at.x, goal.x, 1e-3f);
        }
    }
}

// In 2 seconds the cap allows 1 unit. The lower bound of 0.5 leaves room for the slow start, and
// the target is too far away for braking to matter.
TEST_F(CameraSideTest, TheDefaultsCrawlAtHalfAUnitASecond) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    auto* follow = engine::GameObject::Create("Rig")->AddComponent<CameraMovement>();
    EXPECT_FLOAT_EQ(follow->smoothTime(), 0.3f);
    EXPECT_FLOAT_EQ(follow->maxSpeed(), 0.5f);
    follow->SetTarget(target);
    Step(120);
    EXPECT_GT(follow->transform()->position().x, 0.5f);
    EXPECT_LE(follow->transform()->position().x, 1.01f);
}

// Covers a target that was never set and one that was destroyed while being followed.
TEST_F(CameraSideTest, WithoutATargetItStaysPut) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    auto* follow = engine::GameObject::Create("Rig")->AddComponent<CameraMovement>();
    follow->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    Step(10);
    follow->SetTarget(target);
    engine::Destroy(target);
    Step();
    // Put back after the frame in which the target went away, so the check measures only the ten
    // frames that follow.
    follow->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    Step(10);
    EXPECT_EQ(follow->transform()->position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraSideTest, TheBackdropRemembersItsSetUpAndStaysStill) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::GameObject* back = engine::GameObject::Create("Background");
    back->transform()->SetPosition({4.0f, 6.0f, 9.0f});
    back->AddComponent<engine::SpriteRenderer>();
    // Added last: the checks below run without a step, so the camera, the renderer and the
    // position must be in place when the component is added.
    auto* parallax = back->AddComponent<BackgroundParallax>();
    EXPECT_EQ(parallax->mainCamera(), cam);
    EXPECT_EQ(parallax->spriteRenderer(), back->GetComponent<engine::SpriteRenderer>());
    EXPECT_FLOAT_EQ(parallax->startPosX(), 4.0f);
    EXPECT_FLOAT_EQ(parallax->startPosZ(), 9.0f);
    EXPECT_FLOAT_EQ(parallax->length(), 80.0f);
    // 1920 * 30 / 1080 is about 53.33.
    EXPECT_FLOAT_EQ(parallax->width(), 1920.0f * 30.0f / 1080.0f);  // no backend: the 1920x1080 default
    // A backdrop that followed the camera would leave its place during the next 30 frames.
    cam->transform()->SetPosition({50.0f, 0.0f, 0.0f});
    Step(30);
    EXPECT_EQ(back->transform()->position(), glm::vec3(4.0f, 6.0f, 9.0f));
}

}  // namespace
