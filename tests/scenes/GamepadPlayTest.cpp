// A gamepad as a player uses it, in the real scenes after a real start-up: SDL controller events
// pushed into SDL's own queue and read by the engine's event pump, as the window runner reads them.
// The stick steers the player, south or the right trigger sprints, Start pauses, east is back, and
// the D-pad and south move through and press a popup's buttons.
#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "BootKit.h"
#include "arena/PlayerInput.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/PadEventKit.h"
#include "engine/app/AssetPath.h"
#include "engine/app/Runner.h"
#include "engine/app/RunnerOptions.h"
#include "engine/core/Template.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupMessageBox.h"
#include "play/ControlHint.h"
#include "play/GameSceneManager.h"
#include "play/PopupPause.h"
#include "scenes/Scenes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using padkit::PushAxis;
using padkit::PushButton;
using padkit::PushTap;

// The per-frame feed below captures nothing and reaches the pump through this pointer, so it has
// to stay set for as long as the feed is registered.
SdlEventPump* g_pump = nullptr;
// Only the address matters: it is the key under which systems are added and removed. The
// screenshot tests add their end-of-frame scripts under the same key, so a single RemoveSystems
// call takes out the feed and the script together.
int g_feedOwner;

// Reads SDL's queue into the pump each frame, right after the frame's BeginFrame.
void InstallPadFeed(SdlEventPump& pump) {
    g_pump = &pump;
    World::Get().AddSystem(FramePhase::Input, &g_feedOwner, [] {
        Input::BeginFrame();
        // The queue is drained completely, so events pushed back to back between two steps all
        // arrive in the same frame.
        SDL_Event e;
        while (SDL_PollEvent(&e)) g_pump->Handle(e);
    });
}

// Walks up the parent chain and counts the object itself as being under the root. A null object
// gives false, so the result of focused() can be passed in unchecked.
bool Under(const GameObject* g, const GameObject* root) {
    for (; g; g = g->parentObject())
        if (g == root) return true;
    return false;
}

// The head's forward is its local +X axis. It is turned by the current rotation, flattened to the
// play plane and scaled back to length one.
glm::vec2 HeadingOf(const Snake* snake) {
    const glm::vec3 x = snake->snakeHead->currentRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::normalize(glm::vec2(x.x, x.y));
}

// Unsigned angle in radians, from 0 to pi. The remainder folds the difference across the seam at
// pi: angles 3.1 and -3.1 differ by 6.2, which becomes about 0.08. A zero vector reads as angle 0,
// the same as pointing right.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
    return std::fabs(std::remainder(std::atan2(a.y, a.x) - std::atan2(b.y, b.x), 2.0f * 3.14159265f));
}

// Three buttons in a row and no close button; the presses are written into `pressed`.
std::string g_pressed;
// Registers a builder under the manager's template name for this type. The type is captured by
// value because the builder runs after this function has returned.
void RegisterRowPopup(PopupType type) {
    Templates::Register(PopupManager::TemplateName(type), [type](GameObject& root) {
        PopupFrameOptions options;
        options.closeButton = false;
        PopupFrame frame = PopupLook::MakePopupFrame(root, "CHOOSE", {1200.0f, 600.0f}, options);
        auto* popup = root.AddComponent<PopupBase>();
        popup->popupType = type;
        PopupLook::BindPopup(popup, frame);
        for (int i = 0; i < 3; ++i) {
            const std::string label(1, static_cast<char>('A' + i));
            Button* b =
                PopupLook::MakeButton(frame.panel->transform(), label, "button_green", "", {260.0f, 120.0f});
            // The x positions come out as -340, 0 and 340, so B sits in the middle of the row,
            // where the walk test expects the focus to appear first.
            b->GetComponent<RectTransform>()->SetAnchoredPosition({-340.0f + 340.0f * i, -80.0f});
            // The label is copied into the handler because the loop's string is gone by the time
            // of a click. Presses are appended, so the text also records their order. The popup
            // holds the subscription.
            popup->subscriptions += b->onClick.Add([label] { g_pressed += label; });
        }
    });
}

// Boots the real game for each test and feeds it from SDL's queue. Tests push events, step frames
// and then look at the game's state; nothing is steered by calling the input code directly.
class GamepadPlayTest : public BootFixture {
protected:
    static constexpr int kSettle = 40;  // frames for a popup's open or close animation

    GamepadPlayTest() : BootFixture("snake-gamepad-test") {}

    void SetUp() override {
        BootFixture::SetUp();
        // SDL picks its video driver during initialisation, so the hint has to be set first. The
        // dummy driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Drops whatever is already queued, so that a test reads only the events that come after
        // this point.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        g_pressed.clear();
    }
    void TearDown() override {
        // The systems go first: the feed uses g_pump without a null check, and it points into this
        // fixture, which is about to be destroyed.
        World::Get().RemoveSystems(&g_feedOwner);
        g_pump = nullptr;
        BootFixture::TearDown();
        // Balances the init in SetUp; SDL counts references per subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Returns void because gtest's ASSERT macros can only be used in functions that do.
    void BootIntoPlay() {
        Scenes::Bootstrap();
        InstallPadFeed(m_pump);
        StepUntilPlaying(Frames(12.0));
        ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
        Step(5);
    }
    // Start-up lands in the play scene, so the main screen is reached by leaving play, as in the
    // game itself.
    void BootIntoMain() {
        BootIntoPlay();
        AssetGameManager::Instance()->OpenSceneMain();
        // Waits for the scene change for at most 30 frames and stops as soon as it has happened;
        // the assertion after it catches a change that never came.
        for (int i = 0; i < 30 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
        ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
        Step(5);
        // What the visit opened by itself (a fresh profile's daily reward) goes first, with back.
        for (int i = 0; i < 5 && !Manager()->openPopups().empty(); ++i) Tap(SDL_CONTROLLER_BUTTON_B);
        // The popup test counts on an empty stack here, since it later checks that closing its own
        // popup leaves nothing open.
        ASSERT_TRUE(Manager()->openPopups().empty());
    }
    // One press and release, then the frames its animation takes.
    void Tap(SDL_GameControllerButton button) {
        PushTap(button);
        Step(kSettle);
    }
    // Looked up on each call rather than kept, because the tests move between scenes.
    static PopupManager* Manager() { return FindInScene<PopupManager>(); }

    // g_pump points here while the feed is installed.
    SdlEventPump m_pump;
};

TEST_F(GamepadPlayTest, ThePlayerHeadsWhereTheStickPoints) {
    BootIntoPlay();
    Snake* player = PlayerSnake();
    ASSERT_NE(player, nullptr);
    struct Case {
        int x, y;  // SDL axis values, y down
        glm::vec2 heading;
        const char* what;
    };
    // SDL's y axis points down and the game's points up, so y changes sign: (-23170, 23170)
    // divided by 32768 gives (-0.7071, -0.7071). The order matters too, as each case turns the
    // head away from the one before and the last heading is used again after the loop.
    const std::vector<Case> cases = {
        {0, -32768, {0.0f, 1.0f}, "up"},
        {32767, 0, {1.0f, 0.0f}, "right"},
        {-23170, 23170, {-0.7071f, -0.7071f}, "down-left"},
        {0, 32767, {0.0f, -1.0f}, "down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both axes are sent for each case because an axis keeps its last value until a new event
        // changes it.
        PushAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        PushAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        Step(Frames(2.5));
        // The steering input must match closely, within 0.01 radians; the head, which has been
        // turning toward it, is allowed 0.1, or about 6 degrees.
        EXPECT_LT(AngleBetween(PlayerInput::direction, c.heading), 0.01f);
        EXPECT_LT(AngleBetween(HeadingOf(player), c.heading), 0.1f);
    }
    // Let go to a resting stick's drift: nothing steers, the head keeps its way.
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 2500);
    // About 0.08 and 0.09 of full travel, which must count as no input at all. The drift points up
    // and right while the head is going down, so a leak into the steering would show as a turn.
    PushAxis(SDL_CONTROLLER_AXIS_LEFTY, -3000);
    Step(Frames(1.5));
    EXPECT_EQ(PlayerInput::direction, glm::vec2(0.0f));
    EXPECT_LT(AngleBetween(HeadingOf(player), cases.back().heading), 0.1f);
}

TEST_F(GamepadPlayTest, SouthOrTheRightTriggerSprints) {
    BootIntoPlay();
    std::vector<bool> sprints;
    // Declared after the vector it writes to, so it is destroyed first and its handler cannot
    // outlive the vector.
    Subscription listening = GameController::onSprintEvent.Add([&](bool on) { sprints.push_back(on); });
    PushButton(SDL_CONTROLLER_BUTTON_A, true);
    Step(10);
    PushButton(SDL_CONTROLLER_BUTTON_A, false);
    Step(10);
    PushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Step(10);
    PushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Step(10);
    // Each input is held for ten frames yet adds one entry, so the event marks changes and does
    // not repeat while held.
    EXPECT_EQ(sprints, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(FindInScene<FocusNavigator>()->focused());  // no focus in play: south sprints
}

// The first game's hint tells the controls of the device in hand, until the player steers.
TEST_F(GamepadPlayTest, TheControlHintTellsThePadsControlsWhileThePadIsInUse) {
    BootIntoPlay();
    ControlHint* hint = FindInScene<ControlHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_FALSE(hint->dismissed()) << "a new profile sees the hint";
    // Reads the labels anew on each call, so the same lambda serves before and after each change
    // of device.
    auto texts = [&] { return std::vector<std::string>{hint->steerText->text, hint->sprintText->text}; };
    EXPECT_EQ(texts(), (std::vector<std::string>{ControlHint::STEER_TEXT, ControlHint::SPRINT_TEXT}));
    PushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);  // a sprint, not a steer: the hint stays
    PushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Step(3);
    EXPECT_EQ(texts(), (std::vector<std::string>{ControlHint::PAD_STEER_TEXT, ControlHint::PAD_SPRINT_TEXT}));
    // A mouse movement, put straight into SDL's queue, makes the mouse the device in hand again,
    // and the texts must switch back.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 100;
    SDL_PushEvent(&motion);
    Step(3);
    EXPECT_EQ(texts(), (std::vector<std::string>{ControlHint::STEER_TEXT, ControlHint::SPRINT_TEXT}));
    // Neither the sprint nor the mouse movement counts as steering, so the hint is still up at the
    // end.
    EXPECT_FALSE(hint->dismissed());
}

TEST_F(GamepadPlayTest, StartPausesAndEastIsBack) {
    BootIntoPlay();
    struct Case {
        SDL_GameControllerButton button;
        bool pausedAfter;
        const char* what;
    };
    // One continuous sequence: each row starts from the state the row before it left, so rows
    // cannot be reordered or dropped on their own.
    const std::vector<Case> cases = {
        {SDL_CONTROLLER_BUTTON_START, true, "Start pauses"},
        {SDL_CONTROLLER_BUTTON_START, true, "Start on the pause popup does nothing"},
        {SDL_CONTROLLER_BUTTON_B, false, "east on the pause popup resumes"},
        {SDL_CONTROLLER_BUTTON_B, true, "east pauses, as Escape does"},
        {SDL_CONTROLLER_BUTTON_X, true, "another button leaves the popup alone"},
        {SDL_CONTROLLER_BUTTON_B, false, "east resumes again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(c.button);
        EXPECT_EQ(Shown(FindInScene<PopupPause>()), c.pausedAfter);
        EXPECT_EQ(MainModel::isStop, c.pausedAfter);
        // Exactly one popup while paused also shows that the second Start did not stack another on
        // top.
        EXPECT_EQ(Manager()->openPopups().size(), c.pausedAfter ? 1u : 0u);
    }
}

TEST_F(GamepadPlayTest, SouthOnTheFocusedResumeGoesOnWithoutASprint) {
    BootIntoPlay();
    std::vector<bool> sprints;
    Subscription listening = GameController::onSprintEvent.Add([&](bool on) { sprints.push_back(on); });
    Tap(SDL_CONTROLLER_BUTTON_START);
    PopupPause* pause = FindInScene<PopupPause>();
    ASSERT_TRUE(Shown(pause));
    FocusNavigator* focus = FindInScene<FocusNavigator>();
    // Walk the focus onto Resume, wherever it starts: the first press shows it, then toward Resume.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    // Takes one step at a time toward Resume, at most six, and gives up early if the focus is
    // lost. The assertion after the loop tells arrival from giving up.
    for (int i = 0; i < 6 && focus->focused() && focus->focused() != pause->buttonResume->gameObject(); ++i) {
        const RectF from = focus->focused()->GetComponent<RectTransform>()->screenRect();
        const RectF to = pause->buttonResume->GetComponent<RectTransform>()->screenRect();
        const float dx = (to.x + to.w * 0.5f) - (from.x + from.w * 0.5f);
        const float dy = (to.y + to.h * 0.5f) - (from.y + from.h * 0.5f);
        // Moves along the axis with the larger distance between centres. With dx = -260 and dy =
        // -200 it presses left; a tie goes to the vertical. A positive dy means down.
        if (std::fabs(dx) > std::fabs(dy)) {
            Tap(dx > 0.0f ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        } else {
            Tap(dy > 0.0f ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
        }
    }
    ASSERT_EQ(focus->focused(), pause->buttonResume->gameObject());
    PushButton(SDL_CONTROLLER_BUTTON_A, true);  // pressed and held on
    Step(kSettle);
    EXPECT_FALSE(Shown(pause));
    EXPECT_FALSE(MainModel::isStop);
    EXPECT_TRUE(sprints.empty());  // the press that resumed is not a sprint
    // The release and the new press arrive together. The expected list holds a single true, so
    // letting go of the press that resumed must not report a sprint ending either.
    PushButton(SDL_CONTROLLER_BUTTON_A, false);
    PushButton(SDL_CONTROLLER_BUTTON_A, true);  // a fresh press in play is
    Step(3);
    EXPECT_EQ(sprints, std::vector<bool>{true});
    EXPECT_FALSE(focus->focused());
}

TEST_F(GamepadPlayTest, TheDpadWalksAPopupsButtonsAndSouthPressesTheFocusedOne) {
    BootIntoMain();
    RegisterRowPopup(PopupType::Gifts);
    MainController::OpenPopup(PopupType::Gifts, {});
    Step(kSettle);
    GameObject* popup = Manager()->PopupObject(PopupType::Gifts);
    ASSERT_TRUE(popup && popup->activeInHierarchy());
    FocusNavigator* focus = FindInScene<FocusNavigator>();
    ASSERT_NE(focus, nullptr);
    // Names the focused object, marks one outside the popup and says "none" for no focus, so a
    // failed step shows where the focus went.
    auto focusedLabel = [&]() -> std::string {
        GameObject* g = focus->focused();
        return g && Under(g, popup) ? g->name : (g ? "outside: " + g->name : "none");
    };

    struct Move {
        SDL_GameControllerButton button;
        const char* focusAfter;
        const char* pressedAfter;
    };
    // The first press shows the focus on the button nearest the centre: the middle one.
    const std::vector<Move> steps = {
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "button_B", ""},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "button_C", ""},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "button_C", ""},
        {SDL_CONTROLLER_BUTTON_A, "button_C", "C"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "button_C", "C"},  // the screen behind is out of reach
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "button_B", "C"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "button_A", "C"},
        {SDL_CONTROLLER_BUTTON_A, "button_A", "CA"},
    };
    // Focus and presses carry over from step to step, so pressedAfter is the whole history so far:
    // C, then CA. The third move right stays on C because the row does not wrap round.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Tap(steps[i].button);
        EXPECT_EQ(focusedLabel(), steps[i].focusAfter);
        EXPECT_EQ(g_pressed, steps[i].pressedAfter);
        EXPECT_TRUE(focus->frame->gameObject()->activeInHierarchy());
    }
    // The row popup is closed and given its frames to finish before the next opens, so that the
    // back press further down meets only the notice.
    MainController::ClosePopup(PopupType::Gifts);
    Step(kSettle);

    // East closes a popup as Escape does; the focus goes back to the screen's buttons.
    PopupMessageBox::RegisterTemplate(PopupType::Setting, "NOTICE", "A popup with a close button");
    MainController::OpenPopup(PopupType::Setting, {});
    Step(kSettle);
    GameObject* notice = Manager()->PopupObject(PopupType::Setting);
    ASSERT_TRUE(notice && notice->activeInHierarchy());
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(Under(focus->focused(), notice));
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(notice->activeInHierarchy());
    EXPECT_TRUE(Manager()->openPopups().empty());
    Step(2);
    // Needed before the next check: Under gives false for a null object, so a lost focus would
    // otherwise pass as a focus outside the notice.
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_FALSE(Under(focus->focused(), notice));
}

// The pause popup with the gamepad's focus, as a player sees it: <temp>/snake-gamepad-focus.png.
// Skipped when the art has not been built.
TEST_F(GamepadPlayTest, ThePausePopupWithGamepadFocusShot) {
    if (!fs::exists(AssetPath("sprites"))) GTEST_SKIP() << "no generated art under " << AssetPath("sprites");
    // The catalogue is shared by the whole process, so the switch is turned off again after the
    // run.
    SpriteCatalog::Get().SetLoadTextures(true);
    RunnerOptions options;
    options.headless = true;
    // An upper limit in case the script never gets to its end; normally RequestQuit stops the run
    // sooner.
    options.frames = Frames(40.0);
    options.screenshotPath = (fs::temp_directory_path() / "snake-gamepad-focus.png").string();
    // Removes the picture of an earlier run, so finding the file afterwards proves that this run
    // wrote it.
    fs::remove(options.screenshotPath);
    static int playFrames = 0;
    // A static is initialised once per process, so it is set back here for repeated runs of the
    // test.
    playFrames = 0;
    const int code = Runner::Run(options, [this] {
        Scenes::Bootstrap();
        InstallPadFeed(m_pump);
        World::Get().AddSystem(FramePhase::EndOfFrame, &g_feedOwner, [] {
            // Frames are counted only once the snake has started, so the script's timing does not
            // depend on how long loading takes.
            if (ActiveName() != Scenes::GAME_SCENE || !PlayerSnake() || !PlayerSnake()->started()) return;
            ++playFrames;
            // Pause at 60, focus down at 100, right at 130, quit at 170. The 40 frames after Start
            // match kSettle, so the popup has finished opening before the focus moves.
            if (playFrames == 60) PushTap(SDL_CONTROLLER_BUTTON_START);
            if (playFrames == 100) PushTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            if (playFrames == 130) PushTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            if (playFrames == 170) Runner::RequestQuit();
        });
    });
    SpriteCatalog::Get().SetLoadTextures(false);
    EXPECT_EQ(code, 0);
    // Shows that the script ran to its quit and was not cut off by the frame limit.
    EXPECT_GE(playFrames, 170);
    ASSERT_TRUE(fs::exists(options.screenshotPath));
    EXPECT_GT(fs::file_size(options.screenshotPath), 1000u);
}

// The main screen's own buttons with the gamepad's focus: <temp>/snake-gamepad-main-focus.png.
TEST_F(GamepadPlayTest, TheMainScreenWithGamepadFocusShot) {
    if (!fs::exists(AssetPath("sprites"))) GTEST_SKIP() << "no generated art under " << AssetPath("sprites");
    SpriteCatalog::Get().SetLoadTextures(true);
    RunnerOptions options;
    options.headless = true;
    options.frames = Frames(40.0);
    options.screenshotPath = (fs::temp_directory_path() / "snake-gamepad-main-focus.png").string();
    fs::remove(options.screenshotPath);
    static int mainFrames = 0;
    static bool focusedOnScreen = false;
    mainFrames = 0;
    focusedOnScreen = false;
    const int code = Runner::Run(options, [this] {
        Scenes::Bootstrap();
        InstallPadFeed(m_pump);
        World::Get().AddSystem(FramePhase::EndOfFrame, &g_feedOwner, [] {
            const std::string scene = ActiveName();
            // A zero count means play has not been left yet. Setting it to 1 keeps the scene
            // change from being requested again while the play scene is still active.
            if (scene == Scenes::GAME_SCENE && PlayerSnake() && PlayerSnake()->started() && mainFrames == 0) {
                mainFrames = 1;
                AssetGameManager::Instance()->OpenSceneMain();
                return;
            }
            if (scene != Scenes::MAIN_SCENE) return;
            ++mainFrames;
            PopupManager* m = FindInScene<PopupManager>();
            // Queued popups count as well, since one that is waiting could still cover the screen
            // after the open one closes.
            const bool popupUp = m && (!m->openPopups().empty() || !m->queue().empty());
            // Back is tapped at frames 30, 60 and so on up to 180, and only while a popup is up or
            // waiting, so it never reaches the bare main screen. The D-pad presses come after
            // that, at 220 and 240.
            if (mainFrames % 30 == 0 && popupUp && mainFrames < 200) PushTap(SDL_CONTROLLER_BUTTON_B);
            if (mainFrames == 220) PushTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            if (mainFrames == 240) PushTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            if (mainFrames == 270) {
                FocusNavigator* focus = FindInScene<FocusNavigator>();
                // A focus counts only with no popup open or queued, so it must belong to the main
                // screen. The flag starts false, so a run that ends before frame 270 fails the
                // test.
                focusedOnScreen = focus && focus->focused() && !popupUp;
                Runner::RequestQuit();
            }
        });
    });
    SpriteCatalog::Get().SetLoadTextures(false);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(focusedOnScreen);
    ASSERT_TRUE(fs::exists(options.screenshotPath));
}

}  // namespace
