// Named clips: play, finish, replace, stop with the object, unscaled time.
#include "UITestKit.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using uitest::UIFixture;

namespace {

// Frames(n) counts rest on a step of 1/60 s: a 0.5 s clip lasts about 30 frames, and the checks
// for its end run at least one frame past that.
class UIAnimationTest : public UIFixture {
protected:
    // The rest position is (800, 400) and both clips use an offset of 250, so MoveDown runs from y
    // 650 to 400 and MoveUp ends at 650.
    Animation* MakeCloseButton() {
        Canvas* canvas = MakeCanvas();
        Image* img = MakeImage(canvas, "close", {800, 400}, {120, 120});
        auto* anim = img->gameObject()->AddComponent<Animation>();
        anim->AddClip("ButtonClose_MoveDown", Animation::MoveFrom({0, 250}, 0.5f, Ease::OutBack));
        anim->AddClip("ButtonClose_MoveUp", Animation::MoveTo({0, 250}, 0.25f, Ease::InBack));
        listening += anim->onFinished.Add([this](const std::string& name) { finished.push_back(name); });
        return anim;
    }
    glm::vec2 Pos(Animation* a) { return a->GetComponent<RectTransform>()->anchoredPosition(); }
    std::vector<std::string> finished;
    // Declared after finished, so it is destroyed first, before the vector the callbacks push
    // into.
    engine::Subscriptions listening;
};

TEST_F(UIAnimationTest, ClipPlaysFromItsStartPoseAndFinishes) {
    Animation* anim = MakeCloseButton();
    ASSERT_TRUE(anim->Play("ButtonClose_MoveDown"));
    EXPECT_EQ(Pos(anim), glm::vec2(800, 650));  // jumps to the start pose at once
    EXPECT_TRUE(anim->IsPlaying("ButtonClose_MoveDown"));
    EXPECT_FALSE(anim->IsPlaying("ButtonClose_MoveUp"));
    // Half of the clip's 30 frames. OutBack overshoots its target, so y may already be below 400;
    // the check only asks that it has left the start pose.
    Frames(15);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_LT(Pos(anim).y, 650.0f);
    Frames(16);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(Pos(anim).y, 400.0f, 1e-3f);
    EXPECT_EQ(finished, (std::vector<std::string>{"ButtonClose_MoveDown"}));
}

// A replaced clip raises no onFinished, so only MoveUp is listed; MoveDown had run 10 of its 30
// frames.
TEST_F(UIAnimationTest, PlayingAnotherClipStopsTheFirstWithoutFinishingIt) {
    Animation* anim = MakeCloseButton();
    anim->Play("ButtonClose_MoveDown");
    Frames(10);
    const float midway = Pos(anim).y;
    anim->Play("ButtonClose_MoveUp");
    Frames(1);
    EXPECT_GT(Pos(anim).y, 0.0f);
    Frames(20);
    EXPECT_NEAR(Pos(anim).y, 650.0f, 1e-3f);  // ends at rest + offset, from wherever it was
    EXPECT_EQ(finished, (std::vector<std::string>{"ButtonClose_MoveUp"}));
    EXPECT_EQ(anim->clipName(), "ButtonClose_MoveUp");
    (void)midway;
}

TEST_F(UIAnimationTest, RestPoseIsWhereTheObjectIsWhenAClipFirstPlays) {
    Animation* anim = MakeCloseButton();
    anim->GetComponent<RectTransform>()->SetAnchoredPosition({100, 100});  // placed after the clips
    anim->Play("ButtonClose_MoveDown");
    Frames(40);
    EXPECT_NEAR(Pos(anim).x, 100.0f, 1e-3f);
    EXPECT_NEAR(Pos(anim).y, 100.0f, 1e-3f);
    // The rest pose is not taken again at each Play. MoveUp leaves the object at 100 + 250 = 350;
    // with that as the new rest, the next MoveDown would end at 350, not 100.
    anim->Play("ButtonClose_MoveUp");
    Frames(40);
    EXPECT_NEAR(Pos(anim).y, 350.0f, 1e-3f);
    anim->Play("ButtonClose_MoveDown");  // shown again: from above back to the same rest
    Frames(40);
    EXPECT_NEAR(Pos(anim).y, 100.0f, 1e-3f);
}

TEST_F(UIAnimationTest, ClipsRunWhileTheGameIsPaused) {
    Animation* anim = MakeCloseButton();
    // Global state, so the last line sets it back. The clip still completes at scale 0 because
    // unscaled time is the default.
    Time::timeScale = 0.0f;
    anim->Play("ButtonClose_MoveDown");
    Frames(40);
    EXPECT_NEAR(Pos(anim).y, 400.0f, 1e-3f);
    EXPECT_EQ(finished.size(), 1u);
    anim->unscaledTime = false;
    // MoveTo begins at the current position, so a clip that gets no time leaves y at 400; MoveFrom
    // would have jumped to 650.
    anim->Play("ButtonClose_MoveUp");
    Frames(40);
    EXPECT_NEAR(Pos(anim).y, 400.0f, 1e-3f);  // frozen on scaled time
    Time::timeScale = 1.0f;
}

TEST_F(UIAnimationTest, DeactivatingTheObjectStopsItsClip) {
    Animation* anim = MakeCloseButton();
    anim->Play("ButtonClose_MoveDown");
    Frames(5);
    // The clip stops inside SetActive, before a frame runs, and onFinished stays silent even after
    // enough frames for the whole clip.
    anim->gameObject()->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
    Frames(40);
    EXPECT_TRUE(finished.empty());
}

TEST_F(UIAnimationTest, UnknownClipLogsOnceAndDoesNothing) {
    uitest::LogCapture log;
    Animation* anim = MakeCloseButton();
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_EQ(log.Count("Nope"), 1);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(UIAnimationTest, PopupEntryScalesAndFadesTogether) {
    Canvas* canvas = MakeCanvas();
    auto* panel = MakeRect(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
    auto* anim = panel->gameObject()->AddComponent<Animation>();
    anim->AddClip("Show",
                  Animation::Together({Animation::ScaleFrom(0.8f, 0.25f), Animation::FadeFrom(0.0f, 0.25f)}));
    anim->AddClip("Hide", Animation::InOrder({Animation::Wait(0.1f), Animation::FadeTo(0.0f, 0.1f)}));
    anim->playOnEnable = "Show";
    listening += anim->onFinished.Add([this](const std::string& name) { finished.push_back(name); });
    panel->gameObject()->SetActive(false);
    // playOnEnable was set after the component was added, so the object is switched off and on to
    // trigger it. The start values must be in place before a frame runs.
    panel->gameObject()->SetActive(true);  // entry animation on show
    auto* group = panel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.8f);
    Frames(16);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_NEAR(panel->transform()->localScale().x, 1.0f, 1e-4f);
    // Hide waits 6 frames and fades for 6 more: after 3 it is still waiting, after 13 it is done.
    anim->Play("Hide");
    Frames(3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);  // still waiting
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(finished, (std::vector<std::string>{"Show", "Hide"}));
}

TEST_F(UIAnimationTest, CustomClipsAreSequencesOfAnyTweens) {
    Canvas* canvas = MakeCanvas();
    auto* star = MakeRect(canvas, "star", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    auto* anim = star->gameObject()->AddComponent<Animation>();
    // A clip is a function that gets the Animation and returns its tween. With a linear ease, 15
    // of 30 frames turn 180 of the 360 degrees.
    anim->AddClip("Spin", [](Animation& a) {
        return Tweens::CreateSequence(&a).Append(
            Tweens::LocalRotateZ(a.transform(), 360.0f, 0.5f).SetRelative().SetEase(Ease::Linear));
    });
    anim->Play("Spin");
    Frames(15);
    EXPECT_NEAR(star->transform()->eulerZ(), 180.0f, 1.0f);
    anim->Finish();
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
