// The gamepad: SDL controller events through SDL's own queue into the pump, the left stick's dead
// zone and steering, sprint, gamepad mode against the mouse, unplugging, and the D-pad focus over
// buttons with its frame.
#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "UITestKit.h"
#include "engine/PadEventKit.h"
#include "engine/input/Gamepad.h"
#include "engine/input/SdlEventPump.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Joystick.h"

using namespace engine;
using uitest::UIFixture;
using B = Gamepad::Button;

namespace {

using padkit::kPad;
using padkit::PushAxis;
using padkit::PushButton;
using padkit::PushTap;

// Drives the pad code through SDL's queue: a test pushes events, PadFrame hands them to the pump
// within one frame, and the test then reads the Gamepad or Joystick state. Events stay queued
// until PadFrame, so several pushes before it count as the same frame.
class GamepadTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // SDL picks the video driver during init, so the hint has to come first; the dummy driver
        // needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting the subsystems may queue events of its own, which would otherwise reach the
        // first PadFrame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        UIFixture::TearDown();
    }

    // One frame whose input is what SDL's queue holds, read as the runner reads it.
    void PadFrame() {
        Frame([this] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) m_pump.Handle(e);
        });
    }

    SdlEventPump m_pump;
};

TEST_F(GamepadTest, TheLeftStickSteersPastItsDeadZone) {
    Canvas* canvas = MakeCanvas();
    auto* stick = RectTransform::Create("stick", canvas->transform())->gameObject()->AddComponent<Joystick>();
    stick->SetHand(Joystick::Hand::Left);
    struct Case {
        int x, y;            // SDL axis values, y down
        float length;        // expected length of the direction
        float angleDegrees;  // expected direction, y up (ignored at length 0)
        const char* what;
    };
    // The table is built from the constant, so it follows when the dead zone changes. Past the
    // zone the length is expected to restart at 0 and reach 1 at full travel: at dz + (1 - dz) *
    // 0.5 it is 0.5, not the raw value. 23170 is about 32767 / sqrt(2), so the diagonal also has
    // length 1.
    const float dz = Gamepad::STICK_DEAD_ZONE;
    const std::vector<Case> cases = {
        {0, 0, 0.0f, 0.0f, "at rest"},
        {3000, -2000, 0.0f, 0.0f, "a resting stick's drift is ignored"},
        {static_cast<int>(32767 * (dz - 0.02f)), 0, 0.0f, 0.0f, "just inside the dead zone"},
        {32767, 0, 1.0f, 0.0f, "full right"},
        {0, -32768, 1.0f, 90.0f, "full up (SDL's y runs down)"},
        {-23170, 23170, 1.0f, -135.0f, "full down-left"},
        {0, static_cast<int>(32767 * (dz + (1.0f - dz) * 0.5f)), 0.5f, -90.0f, "half way past the dead zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PushAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        PushAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        PadFrame();
        for (const glm::vec2 d : {Gamepad::LeftStick(), stick->Direction(), Joystick::HeldDirection()}) {
            EXPECT_NEAR(glm::length(d), c.length, 2e-3f);
            if (c.length > 0.0f) {
                EXPECT_NEAR(std::atan2(d.y, d.x) * 180.0f / 3.14159265f, c.angleDegrees, 0.1f);
            }
        }
    }
    // Keys still win while held, as over a touch.
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    PadFrame();
    Frame([] { Input::SetKey(SDLK_UP, true); });
    // The pad is pushed right and still partly down from the last case, so 1 here means the key
    // replaces the stick and is not added to it.
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-5f);
    Frame([] { Input::SetKey(SDLK_UP, false); });
    // With snapToUnit the stick steers at full length, as a touch does.
    stick->snapToUnit = true;
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 16000);
    PadFrame();
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-5f);
}

TEST_F(GamepadTest, SouthOrTheRightTriggerSprints) {
    // down and up are expected for a single frame, held for as long as either source is on. Each
    // step starts from the state the one before left.
    struct Step {
        std::vector<std::pair<int, int>> feed;  // (button, down) or (-1, trigger value)
        bool held, down, up;
        const char* what;
    };
    const std::vector<Step> steps = {
        {{{SDL_CONTROLLER_BUTTON_A, 1}}, true, true, false, "south goes down"},
        {{}, true, false, false, "south held"},
        {{{SDL_CONTROLLER_BUTTON_A, 0}}, false, false, true, "south let go"},
        {{{-1, 8000}}, false, false, false, "a light touch on the trigger"},
        {{{-1, 30000}}, true, true, false, "the trigger pulled"},
        {{{SDL_CONTROLLER_BUTTON_A, 1}}, true, false, false, "south as well: still one sprint"},
        {{{-1, 0}}, true, false, false, "the trigger let go, south still held"},
        {{{SDL_CONTROLLER_BUTTON_A, 0}}, false, false, true, "both let go"},
        {{{SDL_CONTROLLER_BUTTON_B, 1}, {SDL_CONTROLLER_BUTTON_B, 0}},
         false,
         false,
         false,
         "east is not sprint"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (auto [button, value] : s.feed) {
            // Real SDL buttons start at 0, so a negative number is free to mark the trigger.
            if (button < 0) {
                PushAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, value);
            } else {
                PushButton(static_cast<SDL_GameControllerButton>(button), value != 0);
            }
        }
        PadFrame();
        EXPECT_EQ(Gamepad::SprintHeld(), s.held);
        EXPECT_EQ(Joystick::IsSprintHeld(), s.held);
        EXPECT_EQ(Gamepad::SprintDown(), s.down);
        EXPECT_EQ(Gamepad::SprintUp(), s.up);
    }
}

TEST_F(GamepadTest, ThePadTakesOverUntilTheMouseMoves) {
    auto mouseMotion = [] {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 100;
        e.motion.y = 100;
        SDL_PushEvent(&e);
    };
    struct Step {
        std::function<void()> push;
        bool active;
        const char* what;
    };
    // The stick is pushed up in the fifth step and never let back, yet the last step expects the
    // mouse to win: a stick that is merely held must not take the mode back in the frame where the
    // mouse moves.
    const std::vector<Step> steps = {
        {[] {}, false, "nothing used yet"},
        {[] { PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 2000); }, false, "stick drift does not take over"},
        {[] { PushTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); }, true, "a button takes over"},
        {mouseMotion, false, "the mouse moves: back to the mouse"},
        {[] { PushAxis(SDL_CONTROLLER_AXIS_LEFTY, -30000); }, true, "the stick pushed takes over"},
        {[] {}, true, "and stays"},
        {mouseMotion, false, "the mouse again"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.push();
        PadFrame();
        EXPECT_EQ(Gamepad::active(), s.active);
    }
}

// No release of south and no centred stick is pushed here. The removal itself has to clear them
// and give the up edge, or a sprint would go on with no pad to end it.
TEST_F(GamepadTest, UnpluggingThePadLetsGoOfWhatItHeld) {
    PushButton(SDL_CONTROLLER_BUTTON_A, true);
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    PadFrame();
    EXPECT_EQ(Gamepad::connectedCount(), 1);
    ASSERT_TRUE(Gamepad::SprintHeld());
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, while for an added device it is the device
    // index.
    e.cdevice.which = kPad;
    SDL_PushEvent(&e);
    PadFrame();
    EXPECT_EQ(Gamepad::connectedCount(), 0);
    EXPECT_FALSE(Gamepad::SprintHeld());
    EXPECT_TRUE(Gamepad::GetButtonUp(B::South));
    EXPECT_EQ(Gamepad::LeftStick(), glm::vec2(0.0f));
}

TEST_F(GamepadTest, APadThatCannotBeOpenedIsLoggedAndNothingBreaks) {
    // The fixture starts only video and events, and opening a pad needs this subsystem.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    uitest::LogCapture log;
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEADDED;
    e.cdevice.which = 42;  // no such device
    SDL_PushEvent(&e);
    PadFrame();
    EXPECT_EQ(log.Count("could not be opened"), 1);
    EXPECT_EQ(Gamepad::connectedCount(), 0);
    // Pads are closed while their subsystem is still running.
    m_pump.ClosePads();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Once another window has the focus, the release of south may never arrive, so the loss itself
// must count as one. No button-up event is pushed here.
TEST_F(GamepadTest, LosingTheWindowFocusLetsGoOfThePadToo) {
    PushButton(SDL_CONTROLLER_BUTTON_A, true);
    PadFrame();
    ASSERT_TRUE(Gamepad::SprintHeld());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    PadFrame();
    EXPECT_FALSE(Gamepad::SprintHeld());
    EXPECT_TRUE(Gamepad::GetButtonUp(B::South));
}

// A 3 x 2 grid of buttons (and one covered by a panel), a focus frame, and the clicks counted.
class GamepadFocusTest : public GamepadTest {
protected:
    // Builds the top row a b c at y 150 and the bottom row d e f at y -150, with 400 between
    // columns; row 1, column 2 gives 'a' + 5, which is f.
    void SetUp() override {
        GamepadTest::SetUp();
        Canvas* canvas = MakeCanvas();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const std::string name = std::string(1, static_cast<char>('a' + row * 3 + col));
                Image* image =
                    MakeImage(canvas, name, {-400.0f + 400.0f * col, 150.0f - 300.0f * row}, {200, 100});
                auto* button = image->gameObject()->AddComponent<Button>();
                // name is captured by value because it ends with the loop pass, and clicks
                // collects the names in press order.
                m_subs += button->onClick.Add([this, name] { clicks += name; });
                buttons.push_back(button);
            }
        // "f" (bottom right) lies under a panel that takes taps.
        MakeImage(canvas, "cover", {400.0f, -150.0f}, {300, 200});
        auto* nav =
            RectTransform::Create("nav", canvas->transform())->gameObject()->AddComponent<FocusNavigator>();
        frame = MakeRect(canvas, "frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        frame->gameObject()->SetActive(false);
        nav->frame = frame;
        navigator = nav;
        Frame();
    }
    std::string Focused() const {
        GameObject* g = navigator->focused();
        return g ? g->name : "";
    }

    FocusNavigator* navigator = nullptr;
    RectTransform* frame = nullptr;
    std::vector<Button*> buttons;
    std::string clicks;
    // Declared after clicks, so the handlers are dropped before the string they write to is
    // destroyed.
    Subscriptions m_subs;
};

// Each press starts from the focus the last one left. b and e mirror each other about the middle,
// so the first step also fixes which of the two wins.
TEST_F(GamepadFocusTest, TheDpadMovesToTheNearestButtonThatWay) {
    struct Step {
        SDL_GameControllerButton button;
        const char* focusAfter;
    };
    // The first press only shows the focus, on the button nearest the centre ("b").
    const std::vector<Step> steps = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "b"},  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "e"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "c"},  // "f" is covered: the next one that way is up
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "c"},  // no wrap-around
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "c"},    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "b"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "a"},  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "d"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "e"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "b"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        PushTap(steps[i].button);
        PadFrame();
        EXPECT_EQ(Focused(), steps[i].focusAfter) << "step " << i;
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GamepadFocusTest, AHeldDirectionRepeatsAfterADelay) {
    PushTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // shows the focus on "b"
    PadFrame();
    PushTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    PadFrame();
    ASSERT_EQ(Focused(), "a");
    PushButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    PadFrame();
    EXPECT_EQ(Focused(), "b");
    // Counted from the frame of the press: if the division gave 24, the next 23 frames must not
    // move the focus and the 24th must.
    const int delayFrames = static_cast<int>(FocusNavigator::REPEAT_DELAY / engine::Time::kFixedStep);
    for (int i = 1; i < delayFrames; ++i) PadFrame();
    EXPECT_EQ(Focused(), "b") << "no repeat before the delay";
    PadFrame();
    EXPECT_EQ(Focused(), "c");
    // Released and pressed again: a single step, the delay starts over.
    PushButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    PadFrame();
    PushButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    PadFrame();
    EXPECT_EQ(Focused(), "b");
    for (int i = 1; i < delayFrames; ++i) PadFrame();
    EXPECT_EQ(Focused(), "b");
    // Cut to a whole number and then raised by one, so a full interval fits. The first frame of
    // the loop below ends the delay and moves b to a; the rest leave time for another repeat,
    // which has nowhere further to go.
    const int intervalFrames =
        static_cast<int>(FocusNavigator::REPEAT_INTERVAL / engine::Time::kFixedStep) + 1;
    for (int i = 0; i < intervalFrames + 1; ++i) PadFrame();
    EXPECT_EQ(Focused(), "a");  // repeated, and stopped at the edge
    PushButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    PadFrame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GamepadFocusTest, SouthPressesTheFocusedButtonOnly) {
    PushTap(SDL_CONTROLLER_BUTTON_A);  // shows the focus, presses nothing
    PadFrame();
    EXPECT_EQ(Focused(), "b");
    EXPECT_EQ(clicks, "");
    PushTap(SDL_CONTROLLER_BUTTON_A);
    PadFrame();
    EXPECT_EQ(clicks, "b");
    PushTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // Both taps fall into one frame, and the expected click on a means the move is taken before
    // the press.
    PushTap(SDL_CONTROLLER_BUTTON_A);
    PadFrame();
    EXPECT_EQ(clicks, "ba");
    // The press is used up: holding it does not read as a sprint.
    PushButton(SDL_CONTROLLER_BUTTON_A, true);
    PadFrame();
    // The third letter is there while south is still down: a button is clicked on the press, not
    // on the release.
    EXPECT_EQ(clicks, "baa");
    EXPECT_FALSE(Gamepad::SprintHeld());
    PushButton(SDL_CONTROLLER_BUTTON_A, false);
    PadFrame();
    // A button turned off loses the focus, and is never pressed.
    buttons[0]->SetInteractable(false);
    PadFrame();
    // The focus falls back to b, where it first appeared, although d is nearer to a: 300 down
    // against 400 across.
    EXPECT_EQ(Focused(), "b");
    PushTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    PadFrame();
    EXPECT_EQ(Focused(), "d");  // "a" is passed over: the next one that way
    EXPECT_EQ(clicks, "baa");
}

TEST_F(GamepadFocusTest, TheFrameSitsOverTheFocusInGamepadModeOnly) {
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    PushTap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    PadFrame();
    ASSERT_EQ(Focused(), "b");
    ASSERT_TRUE(frame->gameObject()->activeSelf());
    // The frame was made 10 x 10 at the middle, so it passes only if the navigator moves it and
    // sizes it around b with a margin on every side.
    const RectF f = frame->screenRect();
    const RectF b = buttons[1]->GetComponent<RectTransform>()->screenRect();
    EXPECT_LT(f.x, b.x);
    EXPECT_LT(f.y, b.y);
    EXPECT_GT(f.x + f.w, b.x + b.w);
    EXPECT_GT(f.y + f.h, b.y + b.h);
    EXPECT_NEAR(f.x + f.w * 0.5f, b.x + b.w * 0.5f, 0.5f);
    EXPECT_NEAR(f.y + f.h * 0.5f, b.y + b.h * 0.5f, 0.5f);

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 5;
    e.motion.y = 5;
    SDL_PushEvent(&e);
    PadFrame();
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    // Back to the pad: the same focus again; a scope that is off shows none.
    PushTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    PadFrame();
    // The press moves from b straight to e. The focus was kept while the mouse had control, so
    // this one does not merely show it as a first press does.
    EXPECT_EQ(Focused(), "e");
    // With the scope off, south must not click e, though e held the focus a moment ago.
    navigator->scope = [] { return FocusNavigator::Scope{false, nullptr}; };
    PushTap(SDL_CONTROLLER_BUTTON_A);
    PadFrame();
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    EXPECT_EQ(clicks, "");
}

}  // namespace
