// Input state across frames, and the SDL events that feed it.
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/SdlEventPump.h"

using namespace engine;

namespace {

// Input is held in process-wide static state, so each test clears it on both sides. Without the
// reset in SetUp a key left down by an earlier test would turn a first press into a repeat, and
// without the one in TearDown this test could do the same to another suite.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// The rows form one continuous run over a single key, not separate cases. Each row starts from the
// held state the row before it left, so moving or removing a row changes what the later ones
// should expect.
TEST_F(InputTest, KeyEdgesLastOneFrame) {
    struct Frame {
        std::vector<bool> feed;  // SetKey values fed this frame
        bool held, down, up;
    };
    const std::vector<Frame> frames = {
        {{true}, true, true, false},         // pressed
        {{}, true, false, false},            // held
        {{true}, true, false, false},        // repeat is not a new press
        {{false}, false, false, true},       // released
        {{}, false, false, false},           // idle
        {{true, false}, false, true, true},  // tapped within one frame: both edges
        {{false}, false, false, false},      // an up without a down
    };
    // BeginFrame must come before the feed, because it wipes the edges of the frame before. The
    // row {true, false} ends with the key up, as it began, yet expects both edges; comparing the
    // held state at the two ends of a frame would miss that tap, so edges have to be recorded as
    // the values arrive.
    for (size_t i = 0; i < frames.size(); ++i) {
        Input::BeginFrame();
        for (bool v : frames[i].feed) Input::SetKey(SDLK_SPACE, v);
        EXPECT_EQ(Input::GetKey(SDLK_SPACE), frames[i].held) << "frame " << i;
        EXPECT_EQ(Input::GetKeyDown(SDLK_SPACE), frames[i].down) << "frame " << i;
        EXPECT_EQ(Input::GetKeyUp(SDLK_SPACE), frames[i].up) << "frame " << i;
        EXPECT_FALSE(Input::GetKey(SDLK_a));
    }
}

// The answer follows the press edge, not the held state. Escape is never released here, yet the
// second frame reads false until mouse button 1 goes down.
TEST_F(InputTest, AnyKeyDownCountsKeysAndButtons) {
    Input::BeginFrame();
    EXPECT_FALSE(Input::anyKeyDown());
    Input::SetKey(SDLK_ESCAPE, true);
    EXPECT_TRUE(Input::anyKeyDown());
    Input::BeginFrame();
    EXPECT_FALSE(Input::anyKeyDown());
    Input::SetMouseButton(1, true);
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

// Follows one finger through four frames. The finger number 3 is the caller's own, while GetTouch
// takes an index into the current list, which is why finger 3 is read at index 0.
TEST_F(InputTest, TouchLifecycleBeginMoveStayEnd) {
    Input::BeginFrame();
    Input::TouchDown(3, {10, 20});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Input::BeginFrame();
    // A finger that has sent nothing since BeginFrame reads Stationary, so Began is seen for one
    // frame only.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Movement adds up from where the frame started. The finger goes from (10, 20) through (15,
    // 18) to (20, 20), so the delta is (10, 0) and not the last step of (5, 2).
    Input::TouchMove(3, {15, 18});
    Input::TouchMove(3, {20, 20});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 0));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 20));

    Input::BeginFrame();
    // BeginFrame clears the delta but keeps the touch and its position, so a resting finger does
    // not go on reporting its last movement.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    // The release carries a position of its own, which replaces the last one. The touch stays in
    // the list for the rest of this frame so that a game polling once per frame can read Ended;
    // the next BeginFrame drops it.
    Input::TouchUp(3, {22, 20});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(22, 20));

    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a blank touch, no crash
}

// A touch has one phase at a time, so a down and an up in the same frame cannot both show at once.
// The end is held back until the next BeginFrame, and the tap lasts two frames; otherwise a reader
// waiting for Began would miss it.
TEST_F(InputTest, QuickTapReadsBeganThenEnded) {
    Input::BeginFrame();
    Input::TouchDown(0, {5, 5});
    Input::TouchUp(0, {6, 5});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The place of release, (6, 5), is still there when the delayed Ended is read.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(6, 5));
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// One finger's move or release must leave the other's phase alone. When finger 0 is dropped,
// finger 1 slides from index 0's neighbour into index 0, so code that follows a finger across
// frames must compare fingerId and not the index.
TEST_F(InputTest, SeveralFingersAreTrackedApart) {
    Input::BeginFrame();
    Input::TouchDown(0, {1, 1});
    Input::TouchDown(1, {100, 100});
    Input::BeginFrame();
    Input::TouchMove(1, {110, 100});
    Input::TouchUp(0, {1, 1});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Input::TouchMove(7, {0, 0});  // unknown finger: ignored
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// The left button is also reported as a touch, so code that reads touches works with a mouse. It
// takes the number -1, which stays clear of the pump's finger numbers, counted from 0. The touch
// starts at the last mouse position, so that has to be set before the button goes down.
TEST_F(InputTest, LeftMouseButtonIsTouchMinusOne) {
    Input::BeginFrame();
    Input::SetMousePosition({50, 60});
    EXPECT_EQ(Input::touchCount(), 0);  // hovering is not a touch
    Input::SetMouseButton(0, true);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::BeginFrame();
    // With the button held, mouse movement drives the touch: 70 - 50 gives a delta of (20, 0).
    Input::SetMousePosition({70, 60});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::BeginFrame();
    Input::SetMouseButton(0, false);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // The ended touch is dropped here first, so a count of 0 after button 1 goes down shows that
    // this button added none. The mouse position is not per-frame state and survives each
    // BeginFrame.
    Input::BeginFrame();
    Input::SetMouseButton(1, true);  // other buttons make no touch
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(70, 60));
}

// The wheel value is the amount turned in this frame, 1 + 0.5 = 1.5, and BeginFrame sets it back
// to zero.
TEST_F(InputTest, WheelAddsUpWithinAFrame) {
    Input::BeginFrame();
    Input::AddWheel(1);
    Input::AddWheel(0.5f);
    EXPECT_FLOAT_EQ(Input::mouseWheel(), 1.5f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::mouseWheel(), 0.0f);
}

// The presses happen one frame earlier, so the key's up edge can only come from ReleaseAll.
// Touches end as Canceled and not Ended, which lets a game tell an interruption from a real tap.
TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    Input::BeginFrame();
    Input::SetKey(SDLK_w, true);
    Input::SetMouseButton(0, true);
    Input::TouchDown(2, {3, 3});
    Input::BeginFrame();
    Input::ReleaseAll();
    EXPECT_FALSE(Input::GetKey(SDLK_w));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_w));
    EXPECT_FALSE(Input::GetMouseButton(0));
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    // Canceled touches leave the list at the next frame, just as ended ones do.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// --- SDL events ---

SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    // SDL_Event is a union, and the type tells the reader which member is filled in. The other
    // fields stay zero.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// The coordinates are in window points, not pixels. The last argument is the mouse id; SDL puts
// SDL_TOUCH_MOUSEID there for mouse events it makes out of touches.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, so they have to be multiplied by
// a size before they are pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// All window events share one type and differ only in this inner code.
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// Mouse positions are scaled from window points to drawn pixels. Here the factor is 1280 / 640 =
// 2, so a click at (100, 50) lands at (200, 100).
TEST_F(InputTest, PumpFeedsKeysAndMouse) {
    SdlEventPump pump;
    pump.SetSizes(640, 360, 1280, 720);  // a window drawn at twice its point size
    Input::BeginFrame();
    EXPECT_EQ(pump.Handle(Key(SDL_KEYDOWN, SDLK_LEFT)), AppSignal::None);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_LEFT));
    pump.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 100));
    Input::BeginFrame();
    pump.Handle(Key(SDL_KEYDOWN, SDLK_LEFT, true));  // auto-repeat
    EXPECT_FALSE(Input::GetKeyDown(SDLK_LEFT));
    pump.Handle(Key(SDL_KEYUP, SDLK_LEFT));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_LEFT));
    pump.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 50));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Only preciseY is set and the whole-number y stays 0, so the expected 2.0 has to come from
    // the precise field.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    pump.Handle(wheel);
    EXPECT_FLOAT_EQ(Input::mouseWheel(), 2.0f);
}

// SDL's finger ids are arbitrary, so the pump hands out small numbers instead: 9001 becomes 0 and
// 42 becomes 1. Positions are fractions times the drawn size, so (0.5, 0.25) of 1280 by 720 gives
// (640, 180).
TEST_F(InputTest, PumpTurnsFingersIntoPixelTouches) {
    SdlEventPump pump;
    pump.SetSizes(1280, 720, 1280, 720);
    Input::BeginFrame();
    pump.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    pump.Handle(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    // SDL's mouse copy of the touch is ignored.
    pump.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 180, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 180));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    pump.Handle(Finger(SDL_FINGERMOTION, 9001, 0.75f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(960, 180));
    pump.Handle(Finger(SDL_FINGERUP, 9001, 0.75f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // This frame drops the ended touch, so finger 42 moves to index 0 and still has number 1. The
    // new finger joins at index 1 and takes number 0, so index and number now run opposite ways.
    Input::BeginFrame();
    pump.Handle(Finger(SDL_FINGERDOWN, 77, 0.2f, 0.2f));  // reuses the freed number
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

// Both the press and the release must be translated. If only the press were, Escape would stay
// held after the back button is let go.
TEST_F(InputTest, AndroidsBackButtonReadsAsEscape) {
    SdlEventPump pump;
    Input::BeginFrame();
    EXPECT_EQ(pump.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK)), AppSignal::None);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
    Input::BeginFrame();
    pump.Handle(Key(SDL_KEYUP, SDLK_AC_BACK));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_ESCAPE));
    EXPECT_FALSE(Input::GetKey(SDLK_ESCAPE));
}

// One pump handles the whole run, so the order matters. The foreground event has to end the stay
// that the background event began, or the focus loss at the end would report None instead of
// Background.
TEST_F(InputTest, PumpReportsAppSignals) {
    SdlEventPump pump;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(pump.Handle(quit), AppSignal::Quit);
    SDL_Event term{};
    term.type = SDL_APP_TERMINATING;
    EXPECT_EQ(pump.Handle(term), AppSignal::Quit);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(pump.Handle(bg), AppSignal::Background);
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(pump.Handle(fg), AppSignal::Foreground);
    EXPECT_EQ(pump.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), AppSignal::Resized);
    EXPECT_EQ(pump.Handle(Key(SDL_KEYDOWN, SDLK_F11)), AppSignal::ToggleFullscreen);
    EXPECT_EQ(pump.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE)), AppSignal::None);  // Escape is the game's "back"
    Input::BeginFrame();
    // The key goes straight into Input without passing the pump. Its release therefore shows that
    // losing focus clears Input's own state, not just keys the pump has seen.
    Input::SetKey(SDLK_d, true);
    EXPECT_EQ(pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST)), AppSignal::Background);
    EXPECT_FALSE(Input::GetKey(SDLK_d));  // no key stays stuck while away
}

// Focus, minimise and the platform's background overlap; the pump reports one pause when the first
// reason starts and one resume when the last ends.
TEST_F(InputTest, PumpReportsOnePauseAndOneResumePerStayAway) {
    constexpr Uint32 kAppBackground = SDL_APP_WILLENTERBACKGROUND;
    constexpr Uint32 kAppForeground = SDL_APP_DIDENTERFOREGROUND;
    struct Step {
        Uint32 type;  // SDL_WINDOWEVENT or an app event
        // Used only with SDL_WINDOWEVENT; app events carry 0 here.
        Uint8 windowEvent;
        AppSignal expected;
    };
    auto window = [](Uint8 event, AppSignal expected) { return Step{SDL_WINDOWEVENT, event, expected}; };
    auto app = [](Uint32 type, AppSignal expected) { return Step{type, 0, expected}; };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Gaining focus ends the stay even when the restore event comes later, as in the third case. A
    // restore alone does not while focus is still gone, as in the fourth. In the phone case the
    // app's foreground event stays silent because the window is still minimised and unfocused, and
    // the resume waits for the focus.
    const std::vector<Case> cases = {
        {"focus moves to another window and back",
         {window(SDL_WINDOWEVENT_FOCUS_LOST, AppSignal::Background),
          window(SDL_WINDOWEVENT_FOCUS_GAINED, AppSignal::Foreground)}},
        {"minimise and restore, focus going with the window",
         {window(SDL_WINDOWEVENT_FOCUS_LOST, AppSignal::Background),
          window(SDL_WINDOWEVENT_MINIMIZED, AppSignal::None),
          window(SDL_WINDOWEVENT_RESTORED, AppSignal::None),
          window(SDL_WINDOWEVENT_FOCUS_GAINED, AppSignal::Foreground)}},
        {"minimised first, then the focus goes too",
         {window(SDL_WINDOWEVENT_MINIMIZED, AppSignal::Background),
          window(SDL_WINDOWEVENT_FOCUS_LOST, AppSignal::None),
          window(SDL_WINDOWEVENT_FOCUS_GAINED, AppSignal::Foreground),
          window(SDL_WINDOWEVENT_RESTORED, AppSignal::None)}},
        {"restored without the focus stays away until the focus comes",
         {window(SDL_WINDOWEVENT_MINIMIZED, AppSignal::Background),
          window(SDL_WINDOWEVENT_FOCUS_LOST, AppSignal::None),
          window(SDL_WINDOWEVENT_RESTORED, AppSignal::None),
          window(SDL_WINDOWEVENT_FOCUS_GAINED, AppSignal::Foreground)}},
        {"a maximised window comes back maximised",
         {window(SDL_WINDOWEVENT_MINIMIZED, AppSignal::Background),
          window(SDL_WINDOWEVENT_MAXIMIZED, AppSignal::Foreground),
          window(SDL_WINDOWEVENT_MAXIMIZED, AppSignal::None)}},
        {"a phone: app and window events together",
         {app(kAppBackground, AppSignal::Background), window(SDL_WINDOWEVENT_FOCUS_LOST, AppSignal::None),
          window(SDL_WINDOWEVENT_MINIMIZED, AppSignal::None), app(kAppForeground, AppSignal::None),
          window(SDL_WINDOWEVENT_RESTORED, AppSignal::None),
          window(SDL_WINDOWEVENT_FOCUS_GAINED, AppSignal::Foreground)}},
        {"coming back while never away says nothing",
         {window(SDL_WINDOWEVENT_FOCUS_GAINED, AppSignal::None),
          window(SDL_WINDOWEVENT_RESTORED, AppSignal::None), app(kAppForeground, AppSignal::None)}},
        {"twice away, twice back",
         {window(SDL_WINDOWEVENT_FOCUS_LOST, AppSignal::Background),
          window(SDL_WINDOWEVENT_FOCUS_GAINED, AppSignal::Foreground),
          window(SDL_WINDOWEVENT_MINIMIZED, AppSignal::Background),
          window(SDL_WINDOWEVENT_RESTORED, AppSignal::Foreground)}},
    };
    // Each case gets a new pump, so a reason for being away cannot carry over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlEventPump pump;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SDL_Event e{};
            e.type = c.steps[i].type;
            // For app events this writes a 0 into a part of the union that does not overlap the
            // type, so the event still reads as intended.
            e.window.event = c.steps[i].windowEvent;
            EXPECT_EQ(pump.Handle(e), c.steps[i].expected) << "event " << i;
        }
        // Every script ends with the player back. A reason still counted here would swallow the
        // next pause.
        EXPECT_FALSE(pump.away());
    }
}

}  // namespace
