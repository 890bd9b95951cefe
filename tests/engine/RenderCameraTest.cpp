// Cameras (conversions, main camera), the follow rig and its size tween.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The step length passed in stays the same when Time::timeScale is 0, so frames can pass while
// scaled time stands still.
void StepFrames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(kStep);
}

class RenderCameraTest : public rendertest::OffscreenFixture {};

// For this camera at (1, 1), screen x is 80 + 10 * (x - 1) and screen y is 45 - 10 * (y - 1). The
// last two cases are opposite corners of the view: (-7, -3.5) gives 80 - 80 = 0 and 45 + 45 = 90.
TEST_F(RenderCameraTest, WorldToScreenKnownPoints) {
    Camera* cam = MakeCamera(4.5f, {1, 1});  // 10 px per unit on 160 x 90
    struct Case {
        glm::vec2 world, screen;
    };
    for (const Case& c : std::vector<Case>{{{1, 1}, {80, 45}},
                                           {{2, 1}, {90, 45}},
                                           {{1, 2}, {80, 35}},  // world up is screen up
                                           {{-7, -3.5f}, {0, 90}},
                                           {{9, 5.5f}, {160, 0}}}) {
        glm::vec2 s = cam->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-4) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-4) << c.world.x << "," << c.world.y;
    }
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 10.0f);
}

TEST_F(RenderCameraTest, ScreenAndWorldRoundTrip) {
    struct Case {
        float size;
        glm::vec2 at;
        glm::vec3 world;
    };
    const std::vector<Case> cases = {{4.5f, {0, 0}, {0, 0, 0}},
                                     {4.5f, {0, 0}, {3.25f, -2.5f, 0}},
                                     {30.0f, {100, -40}, {87, -12, 0}},
                                     {80.0f, {-500, 250}, {-430.5f, 300, 5}},
                                     {0.5f, {1, 1}, {1.2f, 0.9f, -2}}};
    for (const Case& c : cases) {
        // Starts each case from an empty world, so just one camera tagged MainCamera exists at a
        // time.
        World::Get().Reset();
        Camera* cam = MakeCamera(c.size, c.at);
        glm::vec3 screen = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(screen.z, c.world.z + 10.0f, 1e-4);  // distance in front of the camera at z -10
        glm::vec3 back = cam->ScreenToWorldPoint(screen);
        // The allowed error grows with the size because a pixel then spans more world: at size 80
        // the 90 rows show 160 units, about 1.8 per pixel.
        EXPECT_NEAR(back.x, c.world.x, 1e-3 * c.size);
        EXPECT_NEAR(back.y, c.world.y, 1e-3 * c.size);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
    }
}

TEST_F(RenderCameraTest, MainIsTheFirstTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);  // no tagged camera: the first one
    Camera* tagged = MakeCamera();
    Camera* tagged2 = MakeCamera();
    // The plain camera is older than both tagged ones, so the tag counts for more than age;
    // between the two tagged cameras the earlier one wins.
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), tagged2);
    tagged2->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    Destroy(plain->gameObject());
    // The destroy must have taken effect by the end of this step. Both tagged cameras still exist,
    // one disabled and one inactive, and neither may be returned.
    StepFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCameraTest, ViewBoundsFollowSizeAndAspect) {
    Camera* cam = MakeCamera(3.0f, {10, 20});
    glm::vec2 lo, hi;
    cam->ViewBounds(lo, hi);
    EXPECT_NEAR(lo.y, 17.0f, 1e-4);
    EXPECT_NEAR(hi.y, 23.0f, 1e-4);
    // The size is half the height, so the view is 6 units high and 6 * 160 / 90 = 10.67 wide.
    EXPECT_NEAR(hi.x - lo.x, 6.0f * 160.0f / 90.0f, 1e-3);
}

// Holds plain pointers to objects that live in the world. Once a test destroys the target, this
// pointer must not be followed; the rig's own target member is what can still be asked.
struct RigScene {
    GameObject* target;
    Camera* camera;
    FollowCamera* rig;
};

// Builds a target, a camera of size 5 and a rig. The rig is never handed the camera: it has to
// find it by itself, which is why the camera carries the MainCamera tag. A smoothing of 0 snaps to
// the target, a positive value approaches it over time.
RigScene MakeRig(float smoothing) {
    auto* target = GameObject::Create("Target");
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5.0f;
    auto* rigGo = GameObject::Create("Rig");
    rigGo->SetTag("virtual-camera");
    auto* rig = rigGo->AddComponent<FollowCamera>();
    rig->SetTarget(target);
    rig->smoothing = smoothing;
    return {target, cam, rig};
}

TEST_F(RenderCameraTest, SnappingRigKeepsTheCameraOnTheTarget) {
    RigScene s = MakeRig(0.0f);
    s.rig->offset = {0, 1};
    // With the offset of (0, 1) the camera belongs at (5, -3 + 1) = (5, -2).
    s.target->transform()->SetPosition({5, -3, 0});
    StepFrames(1);
    glm::vec3 c = s.camera->transform()->position();
    EXPECT_FLOAT_EQ(c.x, 5.0f);
    EXPECT_FLOAT_EQ(c.y, -2.0f);
    EXPECT_FLOAT_EQ(c.z, -10.0f);  // the camera's depth stays
    EXPECT_EQ(s.rig->drivenCamera(), s.camera);
}

TEST_F(RenderCameraTest, SnappingRigIsPlacedAgainBeforeDrawing) {
    RigScene s = MakeRig(0.0f);
    StepFrames(1);
    // The target moves after the rig's LateUpdate (later in the frame): the picture still has it centred.
    s.target->transform()->SetPosition({3, 0, 0});
    MakeSprite({3, 0}, 0xFF00FF);
    s.camera->orthographicSize = 4.5f;
    // No step runs after the move, so drawing itself has to place the rig again. A camera left at
    // x 0 would show the sprite around pixel 80 + 30 = 110 and leave the centre black.
    RenderSystem::RenderFrame(*graphics);
    EXPECT_TRUE(rendertest::Near(graphics->ReadPixel(80, 45), 0xFF00FF));
}

TEST_F(RenderCameraTest, SmoothingApproachesWithoutOvershoot) {
    RigScene s = MakeRig(0.3f);
    s.target->transform()->SetPosition({10, 0, 0});
    StepFrames(1);
    float first = s.camera->transform()->position().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 2.0f);
    float previous = first;
    // 180 steps are 3 s, ten times the smoothing value, which leaves time to settle within 0.01.
    // The small margins in the loop allow for float rounding, not for a visible step back or
    // overshoot.
    for (int i = 0; i < 180; ++i) {
        StepFrames(1);
        float x = s.camera->transform()->position().x;
        EXPECT_GE(x, previous - 1e-5f);
        EXPECT_LE(x, 10.0f + 1e-3f);
        previous = x;
    }
    EXPECT_NEAR(previous, 10.0f, 0.01f);
}

TEST_F(RenderCameraTest, RigStaysWhenItsTargetIsGone) {
    RigScene s = MakeRig(0.0f);
    s.target->transform()->SetPosition({4, 4, 0});
    StepFrames(1);
    Destroy(s.target);
    StepFrames(2);
    EXPECT_FLOAT_EQ(s.camera->transform()->position().x, 4.0f);
    // The rig's reference turns false once its object is destroyed, and the camera keeps the last
    // place it was given.
    EXPECT_FALSE(s.rig->target);
}

TEST_F(RenderCameraTest, SizeIsSetDirectlyAndTweenedWithEaseOut) {
    RigScene s = MakeRig(0.0f);
    EXPECT_FLOAT_EQ(s.rig->orthographicSize(), 5.0f);  // the camera's, until the rig is given one
    s.rig->SetOrthographicSize(80.0f);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 80.0f);

    int done = 0;
    s.rig->TweenOrthographicSize(30.0f, 2.0f, [&] { ++done; });
    EXPECT_TRUE(s.rig->isTweening());
    StepFrames(60);  // half the time
    const float half = s.camera->orthographicSize;
    EXPECT_LT(half, 55.0f);  // ease-out: past the midpoint
    EXPECT_GT(half, 30.0f);
    // Quadratic ease-out at half the time has covered 1 - 0.5 * 0.5 = 0.75 of the way, so the size
    // is 80 - 37.5 = 42.5; a linear tween would be at 55.
    EXPECT_NEAR(half, 80.0f - 50.0f * 0.75f, 0.5f);
    // This makes 119 of the 120 frames that 2 s take. The next two go one past the end, so
    // rounding in the summed time cannot decide the result.
    StepFrames(59);
    EXPECT_EQ(done, 0);
    StepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.rig->isTweening());
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 30.0f);
    StepFrames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(RenderCameraTest, TweenRunsOnScaledTimeAndCanBeReplacedOrKilled) {
    RigScene s = MakeRig(0.0f);
    s.rig->SetOrthographicSize(10.0f);
    int first = 0, second = 0;
    s.rig->TweenOrthographicSize(20.0f, 1.0f, [&] { ++first; });
    Time::timeScale = 0.0f;
    StepFrames(120);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 10.0f);
    Time::timeScale = 1.0f;
    StepFrames(30);
    s.rig->TweenOrthographicSize(40.0f, 0.5f, [&] { ++second; });  // replaces the first
    // 30 + 40 frames take the clock past the 60 at which the first tween would have ended, so its
    // callback had its chance to run and was dropped.
    StepFrames(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 40.0f);

    s.rig->TweenOrthographicSize(60.0f, 1.0f, [&] { ++second; });
    StepFrames(10);
    s.rig->SetOrthographicSize(25.0f);  // a direct set ends the tween
    // Well past the 50 frames the tween had left: neither its callback nor its size may come
    // through after the direct set.
    StepFrames(90);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 25.0f);

    s.rig->TweenOrthographicSize(12.0f, 0.0f, [&] { ++second; });  // no duration: at once
    // No step lies between the call and this check, so the callback has run inside the call.
    EXPECT_EQ(second, 2);
    EXPECT_FLOAT_EQ(s.camera->orthographicSize, 12.0f);
}

}  // namespace
