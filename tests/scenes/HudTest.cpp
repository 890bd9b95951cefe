// The HUD: the stocked booster buttons with and without stock (the video path), the sprint button and
// key, the joystick layouts it builds, and where its widgets sit on a 1280x720 screen for each hand
// and with a notch.
#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

#include "arena/JoystickInput.h"
#include "engine/UITestKit.h"
#include "engine/ui/Joystick.h"
#include "play/UIControl.h"
#include "play/UISprint.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/IAdNetwork.h"
#include "services/IAnalyticsService.h"
#include "services/TrackingManager.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

using GC = GameController;

// Plays the HUD from the outside: it presses buttons, feeds keys and pointer events, and reads
// back stocks, labels, boosters, notices and widget rectangles. The first fixture runs a whole
// game with a fake ad network and a recording analytics service. There a press either spends stock
// and starts a booster, or asks the network for a rewarded video, whose outcome the test plays by
// hand with Rewarded and CloseRewarded. Analytics events wait in a queue and need frames before
// they can be counted. The second fixture builds the HUD without a game and measures it on a
// recording 1280x720 screen.
class HudTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        // Both services are handed over as pointers to members of this fixture, so they must be in
        // place before StartGame and taken back before the fixture dies.
        IAdNetwork::SetCurrent(&network);
        IAnalyticsService::SetCurrent(&analytics);
        SystemVariable::analyticsReady = true;
        m_noticeListening =
            MainController::noticeEvent.Add([this](const std::string& text) { notices.push_back(text); });
    }
    // The order matters. The notice handler captures this and goes first, the world's objects are
    // destroyed while the fake services are still installed, and only then are the service
    // pointers cleared.
    void TearDown() override {
        m_noticeListening.Reset();
        engine::World::Get().Reset();
        SystemController::ClearAllSubscribers();
        SystemVariable::ResetToProcessStart();
        IAdNetwork::SetCurrent(nullptr);
        IAnalyticsService::SetCurrent(nullptr);
        GamePlayTest::TearDown();
    }
    // A game past its protected period, with the ad facade ready.
    void StartGame() {
        // The facade has to exist before InitAds. AddComponent alone is enough to make it
        // AdsManager::api, with no frame stepped, and CompleteInit then plays the network's answer
        // to the initialization.
        auto* ads = engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        ASSERT_EQ(AdsManager::api.get(), ads);
        SystemController::InitAds();
        network.CompleteInit();
        BuildGame();
        // The shield from the start of a game lasts just under this long. The check below stops
        // the helper if that period ever grows, as the tests count on an unprotected snake.
        StepSeconds(5.1f);
        ASSERT_FALSE(MainModel::isShield);
    }
    // Events leave the queue only as frames run, so this steps until it is empty. The limit of 200
    // frames turns a queue that never empties into a failed count instead of an endless loop.
    void DrainAnalytics() {
        for (int i = 0; i < 200 && TrackingManager::Instance()->analyticsQueueCount() > 0; ++i) Step();
    }
    // Looks at the object's own switch and not at its parents, so a label under a hidden panel
    // still counts as shown. A null object counts as hidden.
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

    adstest::FakeAdNetwork network;
    adstest::RecordingAnalytics analytics;
    std::vector<std::string> notices;
    // Keeps the notice handler subscribed for as long as the test runs; TearDown releases it
    // explicitly.
    engine::Subscription m_noticeListening;
};

// ---------------------------------------------------------------- stock buttons

TEST_F(HudTest, AButtonWithStockSpendsOneAndRaisesItsBooster) {
    // Stocks are set before the game is built, so the labels come up already showing them.
    MainModel::magnetQuantity = 2;
    MainModel::speedUpQuantity = 1;
    MainModel::zoomQuantity = 3;
    StartGame();
    UIChooseItem* items = m_hud.chooseItem;
    EXPECT_EQ(items->m_textMagnetQuantity->text, "2");
    EXPECT_EQ(items->m_textZoomQuantity->text, "3");
    EXPECT_TRUE(Shown(items->m_textMagnetQuantity->gameObject()));
    EXPECT_FALSE(Shown(items->m_magnetAds.get()));

    // One press does three things at once: the stock goes from 2 to 1, the label is redrawn, and
    // the booster starts both on the HUD's bar and on the player.
    m_hud.magnetButton->Press();
    EXPECT_EQ(MainModel::magnetQuantity, 1);
    EXPECT_EQ(items->m_textMagnetQuantity->text, "1");
    EXPECT_TRUE(m_hud.booster->IsRunning(BoosterType::Magnet));
    // No frame is stepped after the press, so nearly the full 15 seconds must still be left.
    EXPECT_NEAR(m_hud.booster->TimeLeft(BoosterType::Magnet), 15.0f, 0.02f);
    EXPECT_TRUE(m_player->IsBoosterRunning(BoosterType::Magnet));

    m_hud.speedUpButton->Press();  // the last one: the badge takes the label's place
    EXPECT_EQ(MainModel::speedUpQuantity, 0);
    EXPECT_FLOAT_EQ(m_player->speedUpMultiplier, 1.5f);
    EXPECT_FALSE(Shown(items->m_textSpeedUpQuantity->gameObject()));
    EXPECT_TRUE(Shown(items->m_speedUpAds.get()));
    EXPECT_FALSE(items->isSpeedUpTextActive());

    m_hud.zoomButton->Press();
    EXPECT_EQ(MainModel::zoomQuantity, 2);
    EXPECT_TRUE(m_hud.booster->IsRunning(BoosterType::Zoom));
    // Each of the three presses had stock to spend, so none of them may have reached the ad
    // network.
    EXPECT_EQ(network.showRewardedCalls, 0);
}

TEST_F(HudTest, AnEmptyStockShowsTheVideoBadgeAndTheVideoGrantsTheBooster) {
    MainModel::zoomQuantity = 0;
    StartGame();
    UIChooseItem* items = m_hud.chooseItem;
    EXPECT_TRUE(Shown(items->m_zoomAds.get()));
    EXPECT_FALSE(Shown(items->m_textZoomQuantity->gameObject()));

    // Availability is looked up when the button is pressed, so it can be switched on after the
    // game has started.
    network.rewardedAvailable = true;
    m_hud.zoomButton->Press();
    EXPECT_EQ(network.showRewardedCalls, 1);
    EXPECT_FALSE(m_hud.booster->IsRunning(BoosterType::Zoom)) << "only from the reward";
    // Paying and closing are separate reports from the network. The booster is checked before both
    // and after both, so a grant at the moment the video opens would fail.
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_TRUE(m_hud.booster->IsRunning(BoosterType::Zoom));
    EXPECT_EQ(MainModel::zoomQuantity, 0) << "the stock stays empty";
    EXPECT_TRUE(Shown(items->m_zoomAds.get()));
    // The reward's event is still queued at this point; without these frames the count below could
    // read 0.
    DrainAnalytics();
    EXPECT_EQ(analytics.Count("WATCH_AD_GET_BOOSTER_INGAME"), 1);
}

TEST_F(HudTest, AVideoClosedEarlyOrMissingGrantsNothing) {
    StartGame();
    // The magnet stock is left at zero here, which is what sends both presses down the video path.
    network.rewardedAvailable = true;
    m_hud.magnetButton->Press();
    // Closing without a Rewarded call before it is how the fake plays a video that was skipped.
    network.CloseRewarded();  // skipped
    EXPECT_FALSE(m_hud.booster->IsRunning(BoosterType::Magnet));

    network.rewardedAvailable = false;
    m_hud.magnetButton->Press();
    EXPECT_FALSE(m_hud.booster->IsRunning(BoosterType::Magnet));
    // A single notice after two presses shows that the skipped video stays silent and only the
    // missing one raises the toast.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "No Video ads are available at the moment");
}

TEST_F(HudTest, ButtonsDoNothingWhileThePlayerIsDying) {
    MainModel::magnetQuantity = 2;
    StartGame();
    m_player->dieing = true;
    // The dying check has to come before the stock is spent: a press that merely failed to start
    // the booster would still have lowered the 2.
    m_hud.magnetButton->Press();
    EXPECT_EQ(MainModel::magnetQuantity, 2);
    EXPECT_FALSE(m_hud.booster->IsRunning(BoosterType::Magnet));
    m_player->dieing = false;
}

TEST_F(HudTest, StockChangesRedrawAndSwitchOnlyWhenTheStateFlips) {
    StartGame();
    UIChooseItem* items = m_hud.chooseItem;
    ASSERT_FALSE(items->isMagnetTextActive());
    // The second argument is added to the stock, not stored as the new total: 0 + 3 gives 3 here.
    // Leaving zero flips the state, so the label comes on and the badge goes off.
    items->UpdateBooster(BoosterType::Magnet, 3);
    EXPECT_EQ(MainModel::magnetQuantity, 3);
    EXPECT_EQ(items->m_textMagnetQuantity->text, "3");
    EXPECT_TRUE(items->isMagnetTextActive());
    EXPECT_TRUE(Shown(items->m_textMagnetQuantity->gameObject()));
    EXPECT_FALSE(Shown(items->m_magnetAds.get()));

    // An object switched by someone else stays as it is while the state does not flip.
    items->m_magnetAds->SetActive(true);
    // Stock goes from 3 to 4. It was above zero and stays there, so neither object is switched and
    // the badge forced on above remains visible.
    items->UpdateBooster(BoosterType::Magnet, 1);
    EXPECT_TRUE(Shown(items->m_magnetAds.get()));

    // The cheat adds 2 to each stock. The magnets end at 4 + 2 = 6, while speed-up and zoom go
    // from 0 to 2.
    items->CheatBooster();
    EXPECT_EQ(MainModel::magnetQuantity, 6);
    EXPECT_EQ(MainModel::speedUpQuantity, 2);
    EXPECT_EQ(MainModel::zoomQuantity, 2);
    EXPECT_EQ(items->m_textZoomQuantity->text, "2");
}

TEST_F(HudTest, ThePauseButtonAsksForThePausePopup) {
    std::vector<PopupType> popups;
    // The handler writes to popups by reference. The handle is declared after the vector and so is
    // destroyed before it.
    engine::Subscription listening =
        GC::openPopupEvent.Add([&](PopupType type, std::any) { popups.push_back(type); });
    StartGame();
    m_hud.pauseButton->Press();
    EXPECT_EQ(popups, std::vector<PopupType>{PopupType::Pause});
}

TEST_F(HudTest, TheIdleChestWidgetSitsInItsSlotHiddenUntilTheFirstFrame) {
    engine::GameObject* widget = nullptr;
    GamePlayScene* scene = nullptr;
    // Scene, HUD and widget are built together under one root, so Bind has all three at hand
    // before the first frame runs.
    engine::Instantiate(
        [&](engine::GameObject& root) {
            scene = root.AddComponent<GamePlayScene>();
            Hud hud = HudBuilder::Build(root.transform());
            widget = engine::RectTransform::Create("IdleChest", root.transform())->gameObject();
            // The widget starts as a child of the root. Bind moves it into the HUD's slot,
            // registers it with the scene and switches it off; the first Step switches it on.
            HudBuilder::Bind(scene, hud, widget);
            m_hud = hud;
        },
        "SceneInfinity");
    EXPECT_EQ(widget->transform()->parent(), m_hud.idleChestSlot->transform());
    EXPECT_EQ(scene->idleChest(), widget);
    EXPECT_FALSE(widget->activeSelf());
    Step();
    EXPECT_TRUE(widget->activeSelf());
}

// ---------------------------------------------------------------- sprint

TEST_F(HudTest, TheSprintButtonAndTheSpaceBarRaiseSprint) {
    std::vector<bool> sprints;
    engine::Subscription listening = GC::onSprintEvent.Add([&](bool sprint) { sprints.push_back(sprint); });
    StartGame();
    engine::PointerEventData press;
    m_hud.sprint->OnPointerDown(press);
    m_hud.sprint->OnPointerUp(press);
    EXPECT_EQ(sprints, (std::vector<bool>{true, false}));

    // Drops the button's two raises, so that the list below holds only what the key caused.
    sprints.clear();
    engine::Input::SetKey(SDLK_SPACE, true);
    Step();
    engine::Input::BeginFrame();
    // Three more frames with the key still down. Sprint follows the change of the key and not its
    // state, so they must add nothing.
    Step(3);
    engine::Input::SetKey(SDLK_SPACE, false);
    Step();
    engine::Input::BeginFrame();
    Step();
    EXPECT_EQ(sprints, (std::vector<bool>{true, false})) << "one raise per press and one per release";
}

// ---------------------------------------------------------------- layout

TEST_F(HudTest, OneJoystickLayoutPerControlIdWithBothHandsHiddenAndUnconnected) {
    // Passing false leaves out the ready step, so the sticks can be inspected before GC::Ready
    // connects them.
    BuildGame({}, false);
    ASSERT_EQ(m_hud.controlLayouts.size(), static_cast<size_t>(HudBuilder::CONTROL_LAYOUTS));
    // Indexed by control id: 0 is Fixed, 1 Floating, 2 Dynamic. A new layout needs an entry here
    // too, or the loop below reads past the end.
    const engine::Joystick::Style styles[] = {
        engine::Joystick::Style::Fixed, engine::Joystick::Style::Floating, engine::Joystick::Style::Dynamic};
    for (int32_t id = 0; id < HudBuilder::CONTROL_LAYOUTS; ++id) {
        UIControl* control = m_hud.controlLayouts[id];
        EXPECT_EQ(control->skin, id);
        // Both hands of every layout are checked, including those that are not on show, because
        // the player may switch to any of them.
        for (engine::GameObject* hand : {control->handerLeft.get(), control->handerRight.get()}) {
            ASSERT_NE(hand, nullptr);
            auto* stick = hand->GetComponent<engine::Joystick>();
            ASSERT_NE(stick, nullptr);
            EXPECT_EQ(stick->style, styles[id]);
            auto* input = hand->GetComponent<JoystickInput>();
            ASSERT_NE(input, nullptr);
            EXPECT_FALSE(input->feedSprint) << "the sprint button raises sprint";
        }
        EXPECT_EQ(control->handerLeft->GetComponent<engine::Joystick>()->hand(),
                  engine::Joystick::Hand::Left);
        EXPECT_EQ(control->handerRight->GetComponent<engine::Joystick>()->hand(),
                  engine::Joystick::Hand::Right);
    }
    // The stored layout (0, left) is the one shown, and it steers only once the game is ready.
    EXPECT_EQ(CountActiveLayouts(m_hud), 1);
    EXPECT_FALSE(m_hud.controlLayouts[0]->handerLeft->GetComponent<JoystickInput>()->enabled());
    EXPECT_FALSE(PlayerInput::connected);
    GC::Ready();
    EXPECT_TRUE(m_hud.controlLayouts[0]->handerLeft->GetComponent<JoystickInput>()->enabled());
    EXPECT_TRUE(PlayerInput::connected);
}

// Only HudBuilder::Build runs in these tests. The graphics must be set before it, since the
// rectangles are measured in pixels of that 1280x720 screen, with y growing downwards.
class HudLayoutTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        graphics = std::make_unique<uitest::RecordingGraphics>(1280, 720);
        engine::Graphics::Set(graphics.get());
    }
    // Objects go while their graphics still exist. The safe-area override is global and would
    // shift the layout in later tests if it stayed.
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Graphics::Set(nullptr);
        engine::Screen::ClearSafeAreaOverride();
        GamePlayTest::TearDown();
    }
    // The component's object must carry a RectTransform, as the result of the lookup is used
    // unchecked.
    static engine::RectF ScreenRect(const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    }
    // Allows half a pixel of rounding on each side: a left edge at -0.4 still passes for 0, one at
    // -0.6 does not.
    static bool Inside(const engine::RectF& r, float left, float top, float right, float bottom) {
        return r.x >= left - 0.5f && r.y >= top - 0.5f && r.x + r.w <= right + 0.5f &&
               r.y + r.h <= bottom + 0.5f;
    }
    // Round buttons: their circles, not their boxes.
    static bool RoundOverlap(const engine::RectF& a, const engine::RectF& b) {
        // Compares the distance between centres with the sum of the radii, taking half the width
        // as the radius, so the boxes should be square. Two 100-pixel buttons offset by 80 both
        // ways are about 113 apart and pass, although their boxes overlap.
        const float dx = (a.x + a.w * 0.5f) - (b.x + b.w * 0.5f);
        const float dy = (a.y + a.h * 0.5f) - (b.y + b.h * 0.5f);
        return std::sqrt(dx * dx + dy * dy) < (a.w + b.w) * 0.5f;
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
    // at x = 100 is clear of one starting at 100.
    static bool Overlap(const engine::RectF& a, const engine::RectF& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    std::unique_ptr<uitest::RecordingGraphics> graphics;
};

TEST_F(HudLayoutTest, TheWidgetsSitInTheirCornersForEachHand) {
    for (int32_t hand : {0, 1}) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        // Removes the previous hand's HUD, so that each pass measures only its own.
        engine::World::Get().Reset();
        Hud hud = HudBuilder::Build(nullptr, {.hand = hand});
        const engine::RectF pause = ScreenRect(hud.pauseButton);
        const engine::RectF coins = ScreenRect(hud.textCoin);
        const engine::RectF sprint = ScreenRect(hud.sprintButton);
        const engine::RectF map = hud.miniMapSlot->screenRect();
        EXPECT_LT(pause.x, 40.0f);
        EXPECT_LT(pause.y, 40.0f);
        EXPECT_GT(coins.x, pause.x + pause.w) << "the counter beside the pause button";
        EXPECT_LT(coins.y + coins.h, 120.0f);
        const bool right = hand == 1;
        // Compares two truth values, so one line covers both hands: for hand 0 the button must be
        // right of the middle, for hand 1 it must not be.
        EXPECT_EQ(sprint.x > 640.0f, !right) << "the sprint button away from the stick";
        EXPECT_GE(sprint.y, 480.0f);
        EXPECT_EQ(map.x > 640.0f, right) << "the mini-map in the stick's corner";
        EXPECT_GT(map.y, 450.0f);
        for (const engine::Button* button :
             {hud.magnetButton, hud.speedUpButton, hud.zoomButton, hud.sprintButton}) {
            const engine::RectF r = ScreenRect(button);
            EXPECT_TRUE(Inside(r, 0, 0, 1280, 720));
            // The map is compared box against box, which is stricter than the circle test used
            // between the buttons, whose corners may cross.
            EXPECT_FALSE(Overlap(r, map));
            for (const engine::Button* other :
                 {hud.magnetButton, hud.speedUpButton, hud.zoomButton, hud.sprintButton}) {
                if (other == button) continue;
                EXPECT_FALSE(RoundOverlap(r, ScreenRect(other)))
                    << button->name() << " and " << other->name();
            }
        }
        // The booster bar's seven icons fit between the left edge and the leaderboard's corner.
        const engine::RectF bar = ScreenRect(hud.booster);
        // The 300 pixels on the right are kept for the leaderboard, so the bar has to end before x
        // = 980.
        EXPECT_LT(bar.x + bar.w, 1280.0f - 300.0f);
        EXPECT_GT(bar.y, pause.y + pause.h);
        // The joystick's ring rests beside the mini-map, not on it.
        UIControl* fixed = hud.controlLayouts[0];
        engine::GameObject* stick = right ? fixed->handerRight.get() : fixed->handerLeft.get();
        // Switched on by hand, because no game is running here to choose a layout and show its
        // stick.
        stick->SetActive(true);
        const engine::RectF ring = stick->GetComponent<engine::Joystick>()->background->screenRect();
        EXPECT_FALSE(Overlap(ring, map));
        EXPECT_TRUE(Inside(ring, 0, 0, 1280, 720));
    }
}

TEST_F(HudLayoutTest, TheSafeAreaKeepsWidgetsClearOfANotch) {
    // The insets are left, top, right and bottom. They leave 1280 - 90 - 60 = 1130 pixels of width
    // and 720 - 30 = 690 of height, which the checks on the safe area expect.
    engine::Screen::SetSafeAreaInsets(90.0f, 0.0f, 60.0f, 30.0f);
    Hud hud = HudBuilder::Build(nullptr, {.hand = 0});
    EXPECT_GE(ScreenRect(hud.pauseButton).x, 90.0f);
    EXPECT_GE(hud.miniMapSlot->screenRect().x, 90.0f - 0.5f);
    const engine::RectF sprint = ScreenRect(hud.sprintButton);
    EXPECT_LE(sprint.x + sprint.w, 1280.0f - 60.0f);
    EXPECT_LE(sprint.y + sprint.h, 720.0f - 30.0f);
    const engine::RectF area = hud.safeArea->screenRect();
    EXPECT_NEAR(area.x, 90.0f, 0.5f);
    EXPECT_NEAR(area.w, 1280.0f - 150.0f, 0.5f);
    EXPECT_NEAR(area.h, 720.0f - 30.0f, 0.5f);
}

// The in-game callers that ask for a rewarded video (an empty booster button, the super star) go
// through the one entry point: with no ad service or no video to show, the player sees the "no video"
// toast once and gets nothing; with a video, the reward runs once, when it closes after paying.
enum class Ads { NoService, NoVideo, Video };

// The HUD is passed to ask rather than captured, because every round builds a new one.
struct Caller {
    const char* name;
    std::function<void(const Hud&)> ask;
    const char* rewardEvent;  // sent once by the reward itself
};

TEST_F(HudTest, EveryCallerShowsTheToastWithoutAVideoAndRewardsOnceWithOne) {
    const Caller callers[] = {
        {"empty Magnet button", [](const Hud& hud) { hud.magnetButton->Press(); },
         "WATCH_AD_GET_BOOSTER_INGAME"},
        {"super star", [](const Hud&) { GameController::ClickSuperStart(); }, "WATCH_AD_COLLECT_STAR"},
    };
    for (const Caller& caller : callers) {
        for (Ads ads : {Ads::NoService, Ads::NoVideo, Ads::Video}) {
            SCOPED_TRACE(std::string(caller.name) + " / ads " + std::to_string(static_cast<int>(ads)));
            // Each of the six rounds starts from nothing. The old ad facade goes with the world
            // before the network it talked to is replaced. The notice listener hangs on
            // MainController and survives the clearing below.
            engine::World::Get().Reset();
            SystemController::ClearAllSubscribers();
            // Assigning over the member keeps its address, so the pointer installed in SetUp
            // remains valid and SetCurrent is not needed again.
            network = adstest::FakeAdNetwork();
            analytics.names.clear();
            notices.clear();
            // An empty stock is what makes the magnet button ask for a video; a leftover magnet
            // would be spent instead.
            MainModel::magnetQuantity = 0;
            if (ads != Ads::NoService) {
                engine::GameObject::Create("ads")->AddComponent<AdsManager>();
                SystemController::InitAds();
                network.CompleteInit();
                network.rewardedAvailable = ads == Ads::Video;  // fill 0: nothing to show
            }
            BuildGame();
            StepSeconds(5.1f);

            caller.ask(m_hud);
            // The network reports a paid video even in the NoVideo round, where none was shown.
            // Nothing may come of it, as the zero event count below confirms.
            if (ads != Ads::NoService) {
                network.Rewarded();
                network.CloseRewarded();
            }
            Step();
            DrainAnalytics();

            if (ads == Ads::Video) {
                EXPECT_TRUE(notices.empty());
                EXPECT_EQ(network.showRewardedCalls, 1);
                EXPECT_EQ(analytics.Count(caller.rewardEvent), 1);
            } else {
                // Comparing the whole list checks both the text and that the toast came exactly
                // once.
                EXPECT_EQ(notices, std::vector<std::string>{GameConstant::MESSAGE_NO_ADS});
                EXPECT_EQ(network.showRewardedCalls, 0);
                EXPECT_EQ(analytics.Count(caller.rewardEvent), 0);
            }
        }
    }
}

TEST_F(HudTest, TheSuperStarVideoStartsTheBurstWhenItPays) {
    StartGame();
    network.rewardedAvailable = true;
    GameController::ClickSuperStart();
    EXPECT_FALSE(m_player->isSuperStartMode) << "not before the video pays";
    network.Rewarded();
    network.CloseRewarded();
    // Checked without stepping a frame: the burst begins within the closing call itself.
    EXPECT_TRUE(m_player->isSuperStartMode);
}

}  // namespace
