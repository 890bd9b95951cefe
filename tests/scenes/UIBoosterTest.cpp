// The booster bar: durations by level, the countdown's radial fill, the refresh of a running booster,
// the HUD's own effects (point multiplier, Zoom camera requests, radar flag), the reset on revival,
// and boosters of AI snakes left alone.
#include "play/UIBooster.h"

#include <functional>

#include "tests/scenes/GamePlayFixture.h"

namespace {

using GC = GameController;

// Tests raise the static GameController events for the player or an AI snake and read the result
// from the HUD's bar, from MainModel or through a CameraRecorder.
class UIBoosterTest : public GamePlayTest {
protected:
    // A game past its protected period: boosters now run at once.
    void SetUp() override {
        GamePlayTest::SetUp();
        BuildGame();
        // Protection lasts about five seconds from the start of a game, so 5.1 s lands just past
        // it. The assert stops a test from going on with boosters raised under the shield.
        StepSeconds(5.1f);
        ASSERT_FALSE(MainModel::isShield);
        bar = m_hud.booster;
    }
    bool IconShown(BoosterType booster) const { return bar->Icon(booster)->gameObject()->activeSelf(); }

    // Borrowed from m_hud and set as the last step of SetUp, so it stays null if the shield assert
    // fails.
    UIBooster* bar = nullptr;
};

// Keeps every camera request raised while it lives. The handler captures this, so a recorder must
// stay where it was built and not be copied or moved.
struct CameraRecorder {
    std::vector<float> ratios, times;
    std::vector<bool> needs;
    // Declared after the vectors, so they exist before the handler can run and outlive the
    // subscription. One request adds one entry to each vector, so the same index reads one
    // request.
    engine::Subscription listening = GC::onUpdateCameraEvent.Add([this](float r, float t, bool n) {
        ratios.push_back(r);
        times.push_back(t);
        needs.push_back(n);
    });
};

TEST_F(UIBoosterTest, ABoosterLastsLongerWithItsLevel) {
    struct Case {
        BoosterType booster;
        int32_t* level;
        int32_t value;
        std::function<void()> raise;
        float seconds;
    };
    // Each level adds a tenth of the raised duration: Magnet at level 10 gives 15 + 10 x 1.5 = 30
    // s, Maneuverability at level 3 gives 20 + 3 x 2 = 26 s.
    const std::vector<Case> cases{
        {BoosterType::Magnet, &MainModel::levelBoosterMagnet, 0,
         [this] { GC::ActiveMagnet(m_player, 15.0f); }, 15.0f},
        {BoosterType::Magnet, &MainModel::levelBoosterMagnet, 10,
         [this] { GC::ActiveMagnet(m_player, 15.0f); }, 30.0f},
        {BoosterType::SpeedUp, &MainModel::levelBoosterSpeedUp, 5,
         [this] { GC::SpeedUp(m_player, 1.5f, 10.0f); }, 15.0f},
        {BoosterType::Maneuverability, &MainModel::levelBoosterManeuverability, 3,
         [this] { GC::Maneuverability(m_player, 5.0f, 20.0f); }, 26.0f},
        {BoosterType::Rada, &MainModel::levelBoosterRada, 7, [this] { GC::Rada(m_player, 10.0f); }, 17.0f},
        {BoosterType::Accelerate, &MainModel::levelBoosterAccelerate, 1,
         [this] { GC::Accelerate(m_player, 10.0f); }, 11.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("booster " + std::to_string(static_cast<int>(c.booster)) + " level " +
                     std::to_string(c.value));
        *c.level = c.value;
        // The level has to be in place before the raise, because the time left is checked straight
        // after it with no frame in between.
        c.raise();
        EXPECT_TRUE(bar->IsRunning(c.booster));
        EXPECT_NEAR(bar->TimeLeft(c.booster), c.seconds, 0.02f);
        // Brackets the end: still running 0.2 s before it, over 0.1 s after it. A wrong level
        // bonus falls outside this window.
        StepSeconds(c.seconds - 0.2f);
        EXPECT_TRUE(bar->IsRunning(c.booster));
        StepSeconds(0.3f);
        EXPECT_FALSE(bar->IsRunning(c.booster));
        EXPECT_FLOAT_EQ(bar->TimeLeft(c.booster), 0.0f);
        *c.level = 0;
    }
}

TEST_F(UIBoosterTest, TheIconPopsInAndItsFillShrinksWithTheTimeLeft) {
    engine::Image* icon = bar->Icon(BoosterType::Magnet);
    ASSERT_EQ(icon->type, engine::Image::Type::Filled);
    EXPECT_FALSE(IconShown(BoosterType::Magnet)) << "hidden while idle";

    GC::ActiveMagnet(m_player, 15.0f);
    EXPECT_TRUE(IconShown(BoosterType::Magnet));
    // No frame has run since the raise, so the icon still has the scale its pop starts from. The
    // 0.3 s that follow are enough to reach full size.
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, UIBooster::POP_FROM_SCALE);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);

    StepSeconds(7.2f);  // 7.5 s of 15
    EXPECT_NEAR(icon->fillAmount, 0.5f, 0.01f);
    // 11.25 s have now run, leaving 3.75 of 15, a quarter of the ring.
    StepSeconds(3.75f);
    EXPECT_NEAR(icon->fillAmount, 0.25f, 0.01f);

    // This reaches 15.05 s: the countdown has ended but the icon is still shrinking. It is
    // deactivated only after the shrink, so running and shown differ for a moment.
    StepSeconds(3.8f);
    EXPECT_FALSE(bar->IsRunning(BoosterType::Magnet));
    EXPECT_TRUE(IconShown(BoosterType::Magnet)) << "shrinking first";
    StepSeconds(0.25f);
    EXPECT_FALSE(IconShown(BoosterType::Magnet));
}

TEST_F(UIBoosterTest, TakingABoosterAgainGivesAFreshTimerAndAFullIcon) {
    engine::Image* icon = bar->Icon(BoosterType::SpeedUp);
    GC::SpeedUp(m_player, 1.5f, 10.0f);
    StepSeconds(6.0f);
    // 4 of 10 seconds are left.
    EXPECT_NEAR(icon->fillAmount, 0.4f, 0.01f);
    GC::SpeedUp(m_player, 1.5f, 10.0f);
    EXPECT_FLOAT_EQ(bar->TimeLeft(BoosterType::SpeedUp), 10.0f);
    // The time left is new at once, but the fill is redrawn by a frame, so one step is needed
    // before reading it.
    Step();
    EXPECT_NEAR(icon->fillAmount, 1.0f, 0.01f) << "same length, so a full icon again";
    // The first countdown would have ended 4 s after the second raise. Still running at 9.8 s
    // shows that it no longer counts.
    StepSeconds(9.8f);
    EXPECT_TRUE(bar->IsRunning(BoosterType::SpeedUp)) << "one countdown, refreshed";
    StepSeconds(0.3f);
    EXPECT_FALSE(bar->IsRunning(BoosterType::SpeedUp));
}

TEST_F(UIBoosterTest, TheMultiplierScalesPointsWhileItRuns) {
    MainModel::levelBoosterMultipliper = 5;
    GC::MultiplierPoint(m_player, 5.0f, 10.0f);
    EXPECT_FLOAT_EQ(MainModel::ratioPoint, 7.5f) << "1.5 x 5";
    // Level 5 also stretches the 10 s to 15 s, so 14.9 s is still inside and 15.1 s is past the
    // end, where the ratio returns to 1.
    StepSeconds(14.9f);
    EXPECT_FLOAT_EQ(MainModel::ratioPoint, 7.5f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(MainModel::ratioPoint, 1.0f);
}

TEST_F(UIBoosterTest, ZoomAsksTheCameraWithPriorityAtItsStartAndEnd) {
    MainModel::levelResult.ratioZoom = 1.25f;
    CameraRecorder camera;
    GC::ViewCamera(m_player, 1.0f, 10.0f);
    ASSERT_EQ(camera.ratios.size(), 1u);
    // The booster's 1.0 is added to the ratioZoom already in force: 1.25 + 1.0 = 2.25. The end
    // request below carries the plain 1.25 again.
    EXPECT_FLOAT_EQ(camera.ratios[0], 2.25f);
    EXPECT_FLOAT_EQ(camera.times[0], 2.0f);
    EXPECT_TRUE(camera.needs[0]);
    // Longer than the 2 s the request asks for, so the camera has arrived: 2.25 x 30 = 67.5.
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 2.25f * 30.0f);

    // 10.1 s in total, just past the booster's 10 s, so exactly one more request is expected.
    StepSeconds(7.1f);
    ASSERT_EQ(camera.ratios.size(), 2u);
    EXPECT_FLOAT_EQ(camera.ratios[1], 1.25f);
    EXPECT_TRUE(camera.needs[1]);
    StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 1.25f * 30.0f);
}

TEST_F(UIBoosterTest, TheRadarFlagFollowsTheRadaBooster) {
    GC::Rada(m_player, 10.0f);
    EXPECT_TRUE(MainModel::levelResult.usedRada);
    EXPECT_TRUE(MainModel::ActiveRade());
    StepSeconds(10.1f);
    EXPECT_FALSE(MainModel::levelResult.usedRada);
}

TEST_F(UIBoosterTest, ResetOnRevivalEndsEveryRunningBooster) {
    CameraRecorder camera;
    GC::SpeedUp(m_player, 1.5f, 10.0f);
    GC::MultiplierPoint(m_player, 5.0f, 10.0f);
    GC::ViewCamera(m_player, 1.0f, 10.0f);
    GC::Rada(m_player, 10.0f);
    StepSeconds(1.0f);
    // Drops the zoom's start request so that only what the reset raises is counted. times and
    // needs keep their entries, so indexes no longer match ratios after this.
    camera.ratios.clear();

    // Takes effect within the call: the checks up to the camera's run without a frame. Only the
    // icons need time, as they shrink before they hide.
    GC::ResetBooster(m_player);
    for (BoosterType b :
         {BoosterType::SpeedUp, BoosterType::Multipliper, BoosterType::Zoom, BoosterType::Rada}) {
        EXPECT_FALSE(bar->IsRunning(b));
        EXPECT_FLOAT_EQ(bar->TimeLeft(b), 0.0f);
    }
    EXPECT_FLOAT_EQ(MainModel::ratioPoint, 1.0f);
    EXPECT_FALSE(MainModel::levelResult.usedRada);
    EXPECT_EQ(camera.ratios, std::vector<float>{1.0f}) << "the zoom's end step";
    StepSeconds(0.3f);
    EXPECT_FALSE(IconShown(BoosterType::SpeedUp));
    EXPECT_FALSE(IconShown(BoosterType::Zoom));

    GC::ResetBooster(m_player);  // nothing runs: nothing happens
    EXPECT_EQ(camera.ratios.size(), 1u);
}

// The events carry the snake they are for, and the bar acts on the player's alone. Otherwise a
// rival's pickup would change the player's points, camera and magnet flag.
TEST_F(UIBoosterTest, BoostersOfAnAiSnakeAreNotShown) {
    m_population->snakeTemplate = SnakeTemplates::SNAKE;
    Snake* ai = m_population->SpawnSnake(300);
    ASSERT_NE(ai, nullptr);
    CameraRecorder camera;
    GC::ActiveMagnet(ai, 15.0f);
    GC::MultiplierPoint(ai, 5.0f, 10.0f);
    GC::ViewCamera(ai, 1.0f, 10.0f);
    // The reset is filtered by snake too: a zoom end step raised here would show up in
    // camera.ratios.
    GC::ResetBooster(ai);
    EXPECT_FALSE(bar->IsRunning(BoosterType::Magnet));
    EXPECT_FALSE(bar->IsRunning(BoosterType::Multipliper));
    EXPECT_FLOAT_EQ(MainModel::ratioPoint, 1.0f);
    EXPECT_TRUE(camera.ratios.empty());
    EXPECT_FALSE(MainModel::levelResult.isEatMagnet);
}

TEST_F(UIBoosterTest, APausedCountdownKeepsItsFill) {
    GC::ActiveMagnet(m_player, 15.0f);
    StepSeconds(3.0f);
    const float fill = bar->Icon(BoosterType::Magnet)->fillAmount;
    MainModel::isStop = true;
    // 12 of 15 seconds were left, a fill of about 0.8. Had the countdown run on through the stop,
    // it would be near 2 / 15 = 0.13.
    StepSeconds(10.0f);
    EXPECT_FLOAT_EQ(bar->Icon(BoosterType::Magnet)->fillAmount, fill);
    MainModel::isStop = false;
    // A single frame after the stop must already lower the fill, so the countdown goes on from
    // where it stood.
    Step();
    EXPECT_LT(bar->Icon(BoosterType::Magnet)->fillAmount, fill);
}

}  // namespace
