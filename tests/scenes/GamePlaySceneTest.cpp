// The endless mode scene: creation and the joystick choice, the protected period and the boosters it
// defers, the difficulty timer with the remote values, the camera requests and their size targets,
// the finish that pays once, revival, and the game clocks standing still while the game is stopped.
#include <tuple>

#include "arena/AI.h"
#include "engine/ui/Joystick.h"
#include "play/UIControl.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

using GC = GameController;

// Every smartSnakeEvent value, in order.
struct SmartRecorder {
    // Declared before the subscription so that it exists when the handler is added and outlives it
    // on destruction. The handler keeps this pointer, so a recorder must stay where it was
    // created.
    std::vector<int32_t> values;
    engine::Subscription listening =
        GC::smartSnakeEvent.Add([this](int32_t smart) { values.push_back(smart); });
};

struct CameraRequest {
    float ratio, time;
    bool need;
    // Compares the floats exactly, which works because the recorder stores the arguments just as
    // the event delivers them.
    bool operator==(const CameraRequest&) const = default;
};
// Hears only the requests raised during its own lifetime, so where a test declares it decides
// which requests it sees.
struct CameraRecorder {
    std::vector<CameraRequest> requests;
    engine::Subscription listening = GC::onUpdateCameraEvent.Add([this](float r, float t, bool n) {
        requests.push_back({r, t, n});
    });
};

// ---------------------------------------------------------------- creation, joystick

TEST_F(GamePlayTest, CreationStartsAFreshGameAndDrawsTheCounter) {
    MainModel::levelResult.levelCoin = 77;  // the previous game's
    MainModel::smartSnake = 9;
    // Ready is held back so that the checks see what creation alone resets: the stale 77 coins and
    // the stale smart value of 9 must be gone before play starts.
    BuildGame({}, false);
    EXPECT_EQ(MainModel::levelResult.levelCoin, 0);
    EXPECT_EQ(MainModel::smartSnake, 2);
    EXPECT_EQ(m_scene->currentCoins, 0);
    EXPECT_EQ(m_hud.textCoin->text, "0");
    EXPECT_FALSE(MainModel::timeStartOnline.empty());
    EXPECT_FALSE(MainModel::isShield) << "nothing is shielded before the ready event";
}

TEST_F(GamePlayTest, TheStoredControlAndHandPickTheJoystickLayout) {
    // (control id, hand) -> the object shown.
    const std::vector<std::tuple<int32_t, int32_t, std::string>> cases{
        {0, 0, "Control0Left"},  {0, 1, "Control0Right"}, {1, 0, "Control1Left"},
        {2, 1, "Control2Right"}, {2, 7, "Control2Left"},
    };
    for (const auto& [control, hand, shown] : cases) {
        SCOPED_TRACE(shown + " for hand " + std::to_string(hand));
        // Each row is a whole new game inside one test. Clean resets the globals that SetUp
        // prepared, so the store, the config and the snake templates have to be set up again
        // before building.
        Clean();
        MainModel::SetStore(&m_store->store());
        MainModel::LoadConfig("{}");
        SnakeTemplates::RegisterDefaults();
        // The control and the hand must be stored before the build, where the layout is chosen.
        // The row with hand 7 shows that a value other than 0 and 1 falls back to the left hand.
        MainModel::currentControl = control;
        MainModel::currentHandControl = hand;
        BuildGame();
        ASSERT_NE(m_scene->objectJoystick.get(), nullptr);
        EXPECT_EQ(m_scene->objectJoystick->name, shown);
        EXPECT_TRUE(m_scene->objectJoystick->activeInHierarchy());
        EXPECT_EQ(CountActiveLayouts(m_hud), 1);
        EXPECT_TRUE(PlayerInput::connected) << "the player's snake is steered by the chosen stick";
        EXPECT_EQ(MainModel::snakePlayer.get(), m_player);
        // Removes this row's tree and its handlers before the next row cleans the globals and
        // builds another.
        engine::World::Get().Reset();
    }
}

TEST_F(GamePlayTest, AnUnknownControlIdShowsNoJoystickAndLeavesTheSnakeUnsteered) {
    LogLines log;
    MainModel::currentControl = 9;
    BuildGame();
    EXPECT_EQ(m_scene->objectJoystick.get(), nullptr);
    EXPECT_EQ(CountActiveLayouts(m_hud), 0);
    EXPECT_FALSE(PlayerInput::connected);
    EXPECT_EQ(MainModel::snakePlayer.get(), m_player) << "the player is still found";
    EXPECT_GE(log.Count("no joystick layout with id 9"), 1);
}

// ---------------------------------------------------------------- protected period

TEST_F(GamePlayTest, ReadyShieldsThePlayerForFiveSecondsAndWidensTheView) {
    BuildGame();
    EXPECT_TRUE(MainModel::isShield);
    EXPECT_TRUE(m_player->isImmport);
    EXPECT_TRUE(m_player->isRevival) << "protected look on";
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 80.0f);
    EXPECT_EQ(m_scene->cameraVirtual.get(), m_rig);

    // 4.9 s is 294 frames and the next 0.15 s adds 9, so the checks stand on either side of the
    // 300 frames of protection.
    StepSeconds(4.9f);
    EXPECT_TRUE(MainModel::isShield);
    EXPECT_TRUE(m_player->isImmport);
    StepSeconds(0.15f);
    EXPECT_FALSE(MainModel::isShield);
    EXPECT_FALSE(m_player->isImmport);
    EXPECT_FALSE(m_player->isRevival);
}

TEST_F(GamePlayTest, BoostersTakenWhileProtectedWaitAndThenStartWithStandardValues) {
    // Set before the build; level 5 stretches the standard 10 s boosters to 15 s.
    MainModel::levelBoosterSpeedUp = 5;
    BuildGame();
    Step();
    UIBooster* bar = m_hud.booster;
    // A pickup carrying other values: deferred, and later raised with the standard ones.
    GC::SpeedUp(m_player, 4.0f, 99.0f);
    GC::ActiveMagnet(m_player, 99.0f);
    GC::ViewCamera(m_player, 3.0f, 99.0f);
    EXPECT_FALSE(bar->IsRunning(BoosterType::SpeedUp)) << "nothing shows on the bar yet";
    EXPECT_FALSE(bar->IsRunning(BoosterType::Magnet));
    EXPECT_FALSE(bar->Icon(BoosterType::SpeedUp)->gameObject()->activeSelf());
    // While the shield is up a taken booster leaves only its flag in levelResult. The flags carry
    // no values, which is why the pickup's 4, 99 and 3 cannot come back later.
    EXPECT_TRUE(MainModel::levelResult.isEatSpeedUp);
    EXPECT_TRUE(MainModel::levelResult.isEatMagnet);
    EXPECT_TRUE(MainModel::levelResult.isEatZoom);
    EXPECT_FLOAT_EQ(m_player->speedUpMultiplier, 1.0f);

    // Created after the pickups, so it hears only what is raised from here on, including the
    // deferred Zoom.
    CameraRecorder camera;
    // With the frame stepped above this makes 301 frames, just past the 300 of protection. The
    // boosters have barely started, so the time left is still within 0.1 s of 15.
    StepSeconds(5.0f);
    EXPECT_FALSE(MainModel::isShield);
    EXPECT_TRUE(bar->IsRunning(BoosterType::SpeedUp));
    EXPECT_TRUE(bar->IsRunning(BoosterType::Magnet));
    EXPECT_TRUE(bar->IsRunning(BoosterType::Zoom));
    EXPECT_NEAR(bar->TimeLeft(BoosterType::SpeedUp), 15.0f, 0.1f) << "10 s x (1 + 5 / 10)";
    EXPECT_NEAR(bar->TimeLeft(BoosterType::Magnet), 15.0f, 0.1f);
    EXPECT_FLOAT_EQ(m_player->speedUpMultiplier, 1.5f * 1.5f) << "the snake takes the standard 1.5";
    EXPECT_FALSE(MainModel::levelResult.isEatSpeedUp);
    EXPECT_FALSE(MainModel::levelResult.isEatMagnet);
    EXPECT_FALSE(MainModel::levelResult.isEatZoom);
    // The deferred Zoom asks the camera for ratioZoom + 1 (not the pickup's 3).
    ASSERT_FALSE(camera.requests.empty());
    // Only the last request is compared, so an earlier one, such as the opening move, does not
    // disturb the check.
    EXPECT_EQ(camera.requests.back(), (CameraRequest{2.0f, 2.0f, true}));
}

TEST_F(GamePlayTest, WithoutACameraRigTheGameStartsNoTimers) {
    LogLines log;
    SmartRecorder smart;
    BuildGame({.cameraRig = false});
    EXPECT_GE(log.Count("virtual-camera"), 1);
    EXPECT_FALSE(MainModel::isShield);
    // Five times the protected period, so a timer that had started would have had time to show
    // itself.
    StepSeconds(25.0f);
    // Even the starting 2 that ready normally raises is absent when there is no rig.
    EXPECT_TRUE(smart.values.empty());
    EXPECT_EQ(MainModel::smartSnake, 2);
    GC::UpdateCamera(2.0f, 1.0f, true);  // no rig: the request goes nowhere
    EXPECT_FALSE(m_scene->viewTweener.isActive());
}

// ---------------------------------------------------------------- difficulty

TEST_F(GamePlayTest, TheDifficultyTimerStepsWithTheRemoteValues) {
    struct Case {
        int32_t difficultyRank, period;
        std::vector<int32_t> steps;
    };
    // The expected values start from 2 and follow one rule: add 2, cap at 10, then raise to
    // difficultyRank if below it. Rank 5 gives 4 raised to 5, then 7, 9 and 11 capped to 10. Rank
    // 3 never lifts a value, as the first step already gives 4. Rank 12 wins over the cap on each
    // step.
    const std::vector<Case> cases{
        {5, 10, {5, 7, 9, 10, 10}},
        {3, 4, {4, 6, 8, 10, 10}},
        {12, 2, {12, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficultyRank " + std::to_string(c.difficultyRank));
        Clean();
        MainModel::SetStore(&m_store->store());
        MainModel::LoadConfig("{}");
        SnakeTemplates::RegisterDefaults();
        RemoteConfig::difficultyRank = c.difficultyRank;
        RemoteConfig::timeDifficultyRank = c.period;
        // Has to listen before BuildGame, or the value raised by the ready event would be missed.
        SmartRecorder smart;
        BuildGame();
        ASSERT_EQ(smart.values, std::vector<int32_t>{2}) << "the ready event raises the starting 2";
        smart.values.clear();
        StepSeconds(c.period - 0.1f);
        EXPECT_TRUE(smart.values.empty());
        // Ends 0.1 s after the last expected step: with a period of 10 and five steps, 9.9 + 40.2
        // = 50.1 s. A missing or extra step changes the list.
        StepSeconds(c.period * (c.steps.size() - 1) + 0.2f);
        EXPECT_EQ(smart.values, c.steps);
        EXPECT_EQ(MainModel::smartSnake, c.steps.back());
        engine::World::Get().Reset();
    }
}

TEST_F(GamePlayTest, TheSmartShareReachesThePopulation) {
    BuildGame({.aiSnakes = 10});
    // Gives the population frames to spawn its snakes before they are counted.
    Step(2);
    auto smartCount = [this] {
        int n = 0;
        // Skips empty entries, the player and snakes without an AI module, testing each pointer
        // before it is used.
        for (const LeaderboardEntry& entry : m_population->snakeList)
            if (Snake* s = entry.get(); s && !s->isPlayer && s->AIModule() && s->AIModule()->smart) ++n;
        return n;
    };
    GC::SmartSnake(5);
    // No frame is stepped in between: the event changes the snakes at once. With ten of them, 5
    // makes half smart and 10 makes all of them smart.
    EXPECT_EQ(smartCount(), 5);
    GC::SmartSnake(10);
    EXPECT_EQ(smartCount(), 10);
}

// ---------------------------------------------------------------- camera

TEST_F(GamePlayTest, TheFirstCameraMoveNarrowsFromEightyToThePlaySize) {
    BuildGame();
    // The samples at 1.9, 2.1, 3.1 and 4.2 s frame a move that starts 2 s after ready and lasts 2
    // s: still waiting, running, part of the way, done.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 80.0f);
    EXPECT_FALSE(m_scene->viewTweener.isActive());
    StepSeconds(0.2f);
    EXPECT_TRUE(m_scene->viewTweener.isActive());
    StepSeconds(1.0f);
    EXPECT_LT(m_rig->orthographicSize(), 80.0f);
    EXPECT_GT(m_rig->orthographicSize(), 30.0f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 30.0f) << "ratioZoom 1 x 30";
    EXPECT_FALSE(m_scene->viewTweener.isActive()) << "cleared when the tween completes";
}

TEST_F(GamePlayTest, ForcedRequestsReplaceARunningTweenAndGrowthRequestsWait) {
    BuildGame();
    StepSeconds(2.5f);  // the first move is running
    ASSERT_TRUE(m_scene->viewTweener.isActive());
    GC::UpdateCamera(1.5f, 1.0f, false);  // the snake grew: ignored while a tween runs
    StepSeconds(2.0f);
    // Had the growth request been taken or queued, the size would be 1.5 x 30 = 45.
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 30.0f);

    GC::UpdateCamera(1.5f, 1.0f, false);  // now nothing runs: taken
    EXPECT_TRUE(m_scene->viewTweener.isActive());
    StepSeconds(0.5f);
    GC::UpdateCamera(2.0f, 1.0f, true);  // the Zoom booster: kills the growth tween
    // Long enough for the forced 1 s move to end at 2 x 30 = 60. A growth tween left alive would
    // still be pulling towards 45.
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 60.0f);

    GC::UpdateCamera(2.0f, 1.0f, true);  // the size it already has
    // A request for the present size starts no tween.
    EXPECT_FALSE(m_scene->viewTweener.isActive());
}

// ---------------------------------------------------------------- finish

TEST_F(GamePlayTest, FinishPaysTheGamesCoinsFeedsThePiggyBankAndCountsALossOnce) {
    // The totals start above zero so that the test can tell adding to them from overwriting them.
    // They are set before the build, as they would be when a player enters a game.
    MainModel::totalCoin = 100;
    MainModel::piggyBank = 40;
    MainModel::loseCount = 2;
    MainModel::increaseSnake = 200;
    std::vector<PopupType> popups;
    engine::Subscription listening =
        GC::openPopupEvent.Add([&](PopupType type, std::any) { popups.push_back(type); });
    BuildGame();
    GC::UpdateCoin(13);
    EXPECT_EQ(m_hud.textCoin->text, "0") << "the counter counts up to it";

    // Called before a single frame has run, so the payment cannot depend on the counter, which
    // still shows 0.
    GC::Finish();
    EXPECT_EQ(MainModel::totalCoin, 113);
    EXPECT_EQ(MainModel::piggyBank, 46) << "13 x 0.5 = 6.5 rounds to even";
    EXPECT_EQ(MainModel::loseCount, 3);
    EXPECT_EQ(MainModel::increaseSnake, 0);
    EXPECT_EQ(popups, std::vector<PopupType>{PopupType::LoseUI});
    EXPECT_TRUE(m_scene->finished());
    const auto* area = m_scene->objectJoystick->GetComponent<engine::Graphic>();
    EXPECT_FALSE(area->raycastTarget) << "the stick takes no more touches";

    // Finish may arrive from more than one source, so only the first call may pay, count the loss
    // and open a popup.
    GC::Finish();  // a late popup or clock
    GC::Finish();
    EXPECT_EQ(MainModel::totalCoin, 113);
    EXPECT_EQ(MainModel::piggyBank, 46);
    EXPECT_EQ(MainModel::loseCount, 3);
    EXPECT_EQ(popups.size(), 1u);

    // The loss count saved the profile at once.
    MainModel::loseCount = 0;
    // Loading over the zeroed value shows that the 3 comes from the store and not from memory.
    MainModel::LoadUserInfo();
    EXPECT_EQ(MainModel::loseCount, 3);
    EXPECT_EQ(MainModel::totalCoin, 113);
}

TEST_F(GamePlayTest, AGameWithoutCoinsStillFeedsThePiggyBankFive) {
    BuildGame();
    GC::Finish();
    // Half of no coins is 0, so the minimum share of 5 applies, while the player's own total gets
    // nothing.
    EXPECT_EQ(MainModel::piggyBank, 5);
    EXPECT_EQ(MainModel::totalCoin, 0);
    EXPECT_EQ(MainModel::loseCount, 1);
}

TEST_F(GamePlayTest, ThePiggyBankShareIsHalfTheCoinsRoundedToEvenAndAtLeastFive) {
    // Halves go to the even neighbour: 11 gives 5.5 and so 6, 13 gives 6.5 and also 6, 17 gives
    // 8.5 and so 8. Rounding halves up would give 7 and 9 for the last two. Zero and negative
    // coins both end at the minimum.
    const std::vector<std::pair<int32_t, int32_t>> cases{{0, 5},  {10, 5}, {11, 6},   {13, 6},
                                                         {15, 8}, {17, 8}, {100, 50}, {-40, 5}};
    for (const auto& [coin, share] : cases) EXPECT_EQ(GamePlayScene::PiggyBankShare(coin), share) << coin;
}

// ---------------------------------------------------------------- revival

TEST_F(GamePlayTest, RevivalShieldsAgainAndEndsBoostersButKeepsTheDifficultyClock) {
    RemoteConfig::difficultyRank = 5;
    RemoteConfig::timeDifficultyRank = 10;
    SmartRecorder smart;
    BuildGame();
    // Past the 5 s of protection, because a booster raised under the shield would be deferred and
    // not run.
    StepSeconds(6.0f);
    ASSERT_FALSE(MainModel::isShield);
    GC::ActiveMagnet(m_player, 15.0f);
    GC::MultiplierPoint(m_player, 5.0f, 10.0f);
    ASSERT_TRUE(m_hud.booster->IsRunning(BoosterType::Magnet));
    ASSERT_FLOAT_EQ(MainModel::ratioPoint, 5.0f);

    // The death routine hides the snake until the revival places it again.
    m_player->dieing = true;
    m_player->gameObject()->SetActive(false);
    // Brings the time since ready to 7 s, so the difficulty clock and the new protected period end
    // at clearly different moments.
    StepSeconds(1.0f);
    GC::Revival();
    EXPECT_TRUE(m_player->gameObject()->activeInHierarchy());
    EXPECT_FALSE(m_player->dieing);
    EXPECT_TRUE(MainModel::isShield);
    EXPECT_TRUE(m_player->isImmport);
    EXPECT_NEAR(m_scene->timerToImmport(), 5.0f, 0.02f) << "5 again, less the revival frame";
    EXPECT_FALSE(m_hud.booster->IsRunning(BoosterType::Magnet));
    EXPECT_FALSE(m_hud.booster->IsRunning(BoosterType::Multipliper));
    EXPECT_FLOAT_EQ(MainModel::ratioPoint, 1.0f);
    const glm::vec3 at = m_player->transform()->position();
    // The revival point must lie within half of spawnCircleLenght of the centre on both axes.
    EXPECT_LE(std::abs(at.x), 0.5f * m_population->spawnCircleLenght);
    EXPECT_LE(std::abs(at.y), 0.5f * m_population->spawnCircleLenght);

    // The difficulty clock started at ready: its first step comes 10 s after it, not after the revival.
    smart.values.clear();
    StepSeconds(2.9f);  // 9.9 s since ready
    EXPECT_TRUE(smart.values.empty());
    StepSeconds(0.2f);
    ASSERT_EQ(smart.values.size(), 1u);
    StepSeconds(1.8f);  // 4.9 s since the revival
    EXPECT_TRUE(MainModel::isShield) << "5 s of protection from the revival";
    StepSeconds(0.2f);
    EXPECT_FALSE(MainModel::isShield);
}

// ---------------------------------------------------------------- stop

TEST_F(GamePlayTest, TheGameClocksStandStillWhileTheGameIsStopped) {
    SmartRecorder smart;
    BuildGame();
    StepSeconds(1.0f);
    MainModel::isStop = true;  // the pause panel
    // Much longer than the 4 s of protection left and the 1 s until the first camera move, so a
    // clock that ignored isStop would have run out.
    StepSeconds(30.0f);
    EXPECT_TRUE(MainModel::isShield) << "the protected period waits";
    EXPECT_NEAR(m_scene->timerToImmport(), 4.0f, 0.05f);
    EXPECT_EQ(smart.values, std::vector<int32_t>{2}) << "no difficulty step while stopped";
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 80.0f) << "the first camera move waits too";

    MainModel::isStop = false;
    // 1 s before the stop and 4.1 s after it pass the 5 s of protection, with none of the stopped
    // time counted.
    StepSeconds(4.1f);
    EXPECT_FALSE(MainModel::isShield);

    GC::ActiveMagnet(m_player, 15.0f);
    StepSeconds(5.0f);
    const float left = m_hud.booster->TimeLeft(BoosterType::Magnet);
    MainModel::isStop = true;
    // About 10 s of Magnet remain, so 20 s of running time would have ended it.
    StepSeconds(20.0f);
    EXPECT_FLOAT_EQ(m_hud.booster->TimeLeft(BoosterType::Magnet), left);
    EXPECT_TRUE(m_hud.booster->IsRunning(BoosterType::Magnet));
    MainModel::isStop = false;
    StepSeconds(left + 0.1f);
    EXPECT_FALSE(m_hud.booster->IsRunning(BoosterType::Magnet));
}

// Counts whole frames instead of comparing times within a tolerance, so even one frame gained or
// lost by a pause shows.
TEST_F(GamePlayTest, APauseMidCountdownFreezesTheProtectedPeriodAndABoosterWhichResumeWhereTheyWere) {
    // Each pause shifts both ends by exactly the paused frames; the reference row has no pause.
    const int kPausedFrames[] = {0, 1, 150};
    int shieldFrames[3] = {};
    int boosterFrames[3] = {};
    for (int row = 0; row < 3; ++row) {
        const int paused = kPausedFrames[row];
        if (row > 0) {
            // Rows after the first need a fresh fixture within the same test. The first one uses
            // the SetUp that the framework has already run.
            TearDown();
            SetUp();
        }
        BuildGame();
        int frames = 0;
        // Takes a getter so that the same pause can watch different clocks. It compares exactly
        // after each paused frame and adds those frames to the running count, which is how a pause
        // shows up in the row's total.
        auto stepPaused = [&](auto frozenValue) {
            const float before = frozenValue();
            MainModel::isStop = true;
            for (int i = 0; i < paused; ++i, ++frames) {
                Step();
                ASSERT_EQ(frozenValue(), before) << "paused frame " << i;
            }
            MainModel::isStop = false;
        };

        Step(60);
        frames = 60;
        stepPaused([this] { return m_scene->timerToImmport(); });
        ASSERT_TRUE(MainModel::isShield);
        // The frame limit only keeps a shield that never ends from hanging the test; the
        // comparison with the reference row would then fail.
        while (MainModel::isShield && frames < 2000) {
            Step();
            ++frames;
        }
        shieldFrames[row] = frames;

        GC::ActiveMagnet(m_player, 15.0f);
        Step(120);
        // The count starts again from the moment the Magnet began, so the booster's result does
        // not include the shield's frames.
        frames = 120;
        stepPaused([this] {
            // The HUD and the snake keep separate timers; adding them lets one value reveal that
            // either has moved.
            return m_hud.booster->TimeLeft(BoosterType::Magnet) +
                   m_player->BoosterTimeLeft(BoosterType::Magnet);
        });
        // 120 played frames are 2 s, so 13 s should remain whatever the length of the pause.
        EXPECT_NEAR(m_hud.booster->TimeLeft(BoosterType::Magnet), 15.0f - 2.0f, 2 * engine::Time::kFixedStep)
            << "the paused frames took nothing off";
        EXPECT_EQ(m_hud.booster->TimeLeft(BoosterType::Magnet),
                  m_player->BoosterTimeLeft(BoosterType::Magnet))
            << "the HUD and the snake count the same clock";
        while (m_hud.booster->IsRunning(BoosterType::Magnet) && frames < 3000) {
            Step();
            ++frames;
        }
        EXPECT_FALSE(m_player->IsBoosterRunning(BoosterType::Magnet)) << "ended on the same frame as the HUD";
        boosterFrames[row] = frames;
    }
    for (int row = 1; row < 3; ++row) {
        // Row 0 is the unpaused reference. A one-frame pause must move the end by 1 and a
        // 150-frame pause by 150, with no rounding.
        EXPECT_EQ(shieldFrames[row], shieldFrames[0] + kPausedFrames[row]) << kPausedFrames[row] << " paused";
        EXPECT_EQ(boosterFrames[row], boosterFrames[0] + kPausedFrames[row])
            << kPausedFrames[row] << " paused";
    }
}

// ---------------------------------------------------------------- coin counter, teardown

TEST_F(GamePlayTest, TheCoinCounterCountsToANewValueAndShakesTheIcon) {
    BuildGame();
    engine::Transform* icon = m_hud.coinIcon->transform();
    // Kept before the first shake, so that the end of the test can check that the icon returns to
    // exactly this scale.
    const glm::vec3 base = icon->localScale();
    EXPECT_EQ(m_scene->baseCoinIconScale(), base);

    m_scene->OnUpdateCoin(0);  // the value already shown: text only
    EXPECT_EQ(m_hud.textCoin->text, "0");
    EXPECT_FALSE(m_scene->coinTween.isActive());

    // Large enough to pass through values in between and to need the thousands separator in the
    // text.
    GC::UpdateCoin(1250);
    EXPECT_TRUE(m_scene->coinTween.isActive());
    StepSeconds(0.25f);
    EXPECT_NE(icon->localScale(), base) << "the icon shakes";
    EXPECT_GT(m_scene->currentCoins, 0);
    EXPECT_LT(m_scene->currentCoins, 1250);
    // 1.15 s in all, by which time both the count and the shake have ended.
    StepSeconds(0.9f);
    EXPECT_EQ(m_scene->currentCoins, 1250);
    EXPECT_EQ(m_hud.textCoin->text, "1,250");
    EXPECT_EQ(icon->localScale(), base);

    GC::UpdateCoin(0);  // redraw only
    EXPECT_FALSE(m_scene->coinTween.isActive());
    EXPECT_EQ(m_hud.textCoin->text, "1,250");
}

TEST_F(GamePlayTest, DestroyingTheModeTreeRemovesEveryHandlerAndSavesTheProfile) {
    BuildGame();
    GC::UpdateCoin(5);
    // Changed in memory only, without saving, so finding it in the store below means that
    // destroying the tree wrote the profile.
    MainModel::totalCoin = 321;
    engine::Destroy(m_tree);
    // Lets the destruction go through before the handlers are counted.
    Step();
    EXPECT_EQ(GameController::HandlerCount(), 0u);
    EXPECT_EQ(MainController::HandlerCount(), 0u);
    EXPECT_FALSE(MainModel::timeStartOffline.empty());
    MainModel::totalCoin = 0;
    MainModel::LoadUserInfo();
    // Still 321 and not 326: leaving without a finish does not pay out the game's 5 coins.
    EXPECT_EQ(MainModel::totalCoin, 321);
}

}  // namespace
