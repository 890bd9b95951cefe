// The virtual joystick: each style, each hand, dead zone, keys, sprint and several fingers.
#include <SDL_keycode.h>

#include "UITestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/SprintButton.h"

using namespace engine;
using uitest::UIFixture;

namespace {

constexpr float kRadius = 150.0f;  // half the 300-unit ring

class UIJoystickTest : public UIFixture {
protected:
    // Builds area, ring and knob as a chain of parents under a new canvas, so moving the ring
    // carries the knob along. Style and hand are set and both parts are wired before the single
    // Frame, because the tests read the resting position and visibility right after this returns.
    Joystick* MakeStick(Joystick::Style style, Joystick::Hand hand) {
        Canvas* canvas = MakeCanvas();
        auto* area = RectTransform::Create("joystick", canvas->transform());
        auto* stick = area->gameObject()->AddComponent<Joystick>();
        stick->style = style;
        stick->SetHand(hand);
        auto* ring = MakeRect(area, "ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
        ring->gameObject()->AddComponent<Image>();
        auto* knob = MakeRect(ring, "knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        knob->gameObject()->AddComponent<Image>();
        stick->background = ring;
        stick->handle = knob;
        Frame();
        return stick;
    }
    // Centre of the hand's half of the 1920x1080 screen, in pixels.
    static glm::vec2 HalfCentre(Joystick::Hand hand) {
        return {hand == Joystick::Hand::Left ? 480.0f : 1440.0f, 540.0f};
    }
    // Reads the rect at the moment of the call, so a result stored before a move still holds the
    // old centre. The tests rely on that to measure how far a ring was dragged.
    static glm::vec2 RingCentre(Joystick* s) {
        RectF r = s->background->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

// The tolerance is absolute, and the tests use this for pixel and canvas positions as well as for
// directions.
void ExpectDir(glm::vec2 d, float x, float y, const std::string& what) {
    EXPECT_NEAR(d.x, x, 1e-3f) << what;
    EXPECT_NEAR(d.y, y, 1e-3f) << what;
}

const char* Name(Joystick::Style s) {
    return s == Joystick::Style::Fixed ? "fixed" : (s == Joystick::Style::Floating ? "floating" : "dynamic");
}

TEST_F(UIJoystickTest, EachStyleAndHandSteersFromItsRing) {
    for (auto style : {Joystick::Style::Fixed, Joystick::Style::Floating, Joystick::Style::Dynamic}) {
        for (auto hand : {Joystick::Hand::Left, Joystick::Hand::Right}) {
            const std::string what =
                std::string(Name(style)) + (hand == Joystick::Hand::Left ? " left" : " right");
            // Both resets are needed: the first clears the previous stick and canvas, the second
            // the pointer state, so each style and hand starts untouched.
            World::Get().Reset();
            EventSystem::Get().Reset();
            Joystick* stick = MakeStick(style, hand);
            const glm::vec2 half = HalfCentre(hand);
            const glm::vec2 rest = RingCentre(stick);
            ExpectDir(rest, half.x, half.y, what + " rest");
            // Only the floating ring is hidden at rest. It appears on the press and hides again on
            // release.
            EXPECT_EQ(stick->background->gameObject()->activeSelf(), style != Joystick::Style::Floating)
                << what;

            // Press off-centre: fixed steers from its place, the others put the ring under the finger.
            const glm::vec2 press = half + glm::vec2(-200.0f, 100.0f);
            Down(press);
            EXPECT_TRUE(stick->isTouching()) << what;
            EXPECT_TRUE(stick->background->gameObject()->activeSelf()) << what;
            if (style == Joystick::Style::Fixed) {
                ExpectDir(RingCentre(stick), rest.x, rest.y, what);
                // Screen y runs down and stick y runs up, so the press 100 pixels below the centre
                // turns into -100. The offset is about 224 pixels long, more than the 150 radius,
                // so the result is cut to length 1: about (-0.894, -0.447).
                const glm::vec2 d = glm::normalize(glm::vec2(-200.0f, -100.0f));
                ExpectDir(stick->Direction(), d.x, d.y, what + " fixed press");
            } else {
                ExpectDir(RingCentre(stick), press.x, press.y, what + " ring under finger");
                ExpectDir(stick->Direction(), 0, 0, what + " at the ring centre");
            }

            // Half the radius up from the ring: (0, 0.5), y up.
            const glm::vec2 ring = RingCentre(stick);
            // Up the screen is negative y: 75 pixels up over a radius of 150 gives 0.5. The knob's
            // position is in canvas units with y up, hence +75 in the check below.
            Move(ring + glm::vec2(0.0f, -kRadius * 0.5f));
            ExpectDir(stick->Direction(), 0.0f, 0.5f, what + " half up");
            ExpectDir(stick->handle->anchoredPosition(), 0.0f, kRadius * 0.5f, what + " knob");

            // Far to the right: length 1; a dynamic ring follows so the finger stays on its rim.
            Move(ring + glm::vec2(450.0f, 0.0f));
            ExpectDir(stick->Direction(), 1.0f, 0.0f, what + " far right");
            if (style == Joystick::Style::Dynamic) {
                // The finger is 450 from the old centre and may be at most 150 from the ring's, so
                // the ring moves by 450 - 150 = 300. The variable ring was read before the move
                // and still holds the old centre.
                ExpectDir(RingCentre(stick), ring.x + 300.0f, ring.y, what + " ring dragged");
            } else {
                ExpectDir(RingCentre(stick), ring.x, ring.y, what + " ring stays");
            }

            Up(ring + glm::vec2(450.0f, 0.0f));
            EXPECT_FALSE(stick->isTouching()) << what;
            ExpectDir(stick->Direction(), 0, 0, what + " released");
            ExpectDir(stick->handle->anchoredPosition(), 0, 0, what + " knob back");
            // The ring goes back to its resting place even after it jumped to the finger or was
            // dragged, so the next touch does not start from a shifted position.
            ExpectDir(RingCentre(stick), rest.x, rest.y, what + " ring back");
            EXPECT_EQ(stick->background->gameObject()->activeSelf(), style != Joystick::Style::Floating)
                << what;
        }
    }
}

TEST_F(UIJoystickTest, TouchesOnTheOtherHalfAreIgnored) {
    for (auto hand : {Joystick::Hand::Left, Joystick::Hand::Right}) {
        World::Get().Reset();
        EventSystem::Get().Reset();
        Joystick* stick = MakeStick(Joystick::Style::Floating, hand);
        const auto other = hand == Joystick::Hand::Left ? Joystick::Hand::Right : Joystick::Hand::Left;
        // This point is in the middle of the opposite half, 960 pixels from the stick's own
        // centre.
        Down(HalfCentre(other));
        EXPECT_FALSE(stick->isTouching());
        Up(HalfCentre(other));
        Frame();
    }
}

TEST_F(UIJoystickTest, DeadZoneAndUnitSnap) {
    Joystick* stick = MakeStick(Joystick::Style::Fixed, Joystick::Hand::Left);
    stick->deadZone = 0.2f;
    const glm::vec2 c = RingCentre(stick);
    Down(c + glm::vec2(kRadius * 0.1f, 0));
    // The touch is 15 pixels out, 0.1 of the radius and below the 0.2 limit, so the direction is
    // exactly zero although the finger is down.
    ExpectDir(stick->Direction(), 0, 0, "inside the dead zone");
    Move(c + glm::vec2(kRadius * 0.3f, 0));
    // Past the limit the raw value comes through. It is not stretched to start from zero at the
    // edge of the zone, which would give (0.3 - 0.2) / 0.8 = 0.125.
    ExpectDir(stick->Direction(), 0.3f, 0, "outside");
    stick->snapToUnit = true;
    // No new move is sent: the snap is applied when the direction is read, turning 0.3 into full
    // length along the same line.
    ExpectDir(stick->Direction(), 1.0f, 0, "snapped");
    Up(c);
}

TEST_F(UIJoystickTest, ArrowKeysAndWasdOverrideTheTouch) {
    Joystick* stick = MakeStick(Joystick::Style::Fixed, Joystick::Hand::Left);
    struct Case {
        std::vector<int> keys;
        glm::vec2 dir;
    } cases[] = {
        {{SDLK_RIGHT}, {1, 0}},
        {{SDLK_a}, {-1, 0}},
        {{SDLK_UP}, {0, 1}},
        {{SDLK_s}, {0, -1}},
        {{SDLK_w, SDLK_d}, {0.70710678f, 0.70710678f}},
        {{SDLK_LEFT, SDLK_RIGHT}, {0, 0}},
    };
    // Opposite keys cancel to zero, and two keys at right angles are normalised, so (1, 1) becomes
    // 0.707 on each axis and diagonals are no faster.
    for (const Case& c : cases) {
        Frame([&] {
            for (int k : c.keys) Input::SetKey(k, true);
        });
        ExpectDir(stick->Direction(), c.dir.x, c.dir.y, std::to_string(c.keys[0]));
        // Keys stay down until released here. A right key left over from the first case would
        // cancel the left key of the second and give 0 instead of -1.
        Frame([&] {
            for (int k : c.keys) Input::SetKey(k, false);
        });
    }
    // Held keys win over a touch, and the touch steers again once they are released.
    Down(RingCentre(stick) + glm::vec2(0, kRadius));
    ExpectDir(stick->Direction(), 0, -1, "touch");
    Frame([] { Input::SetKey(SDLK_RIGHT, true); });
    ExpectDir(stick->Direction(), 1, 0, "keys over touch");
    Frame([] { Input::SetKey(SDLK_RIGHT, false); });
    // The finger was neither moved nor lifted while the key was held, so the stick has to keep its
    // touch throughout and not drop it when the keys take over.
    ExpectDir(stick->Direction(), 0, -1, "touch again");
    stick->keyboard = false;
    Frame([] { Input::SetKey(SDLK_RIGHT, true); });
    // The right arrow is held again, but with the keyboard off it no longer overrides the touch.
    ExpectDir(stick->Direction(), 0, -1, "keyboard off");
}

TEST_F(UIJoystickTest, SpaceAndTheSprintButtonHoldSprint) {
    Joystick* stick = MakeStick(Joystick::Style::Fixed, Joystick::Hand::Left);
    Image* sprintImg = MakeImage(stick->transform()->parent()->gameObject()->GetComponent<Canvas>(), "sprint",
                                 {700, -300}, {200, 200});
    auto* sprint = sprintImg->gameObject()->AddComponent<SprintButton>();
    // Declared before the subscription because the callback writes to it by reference; locals are
    // destroyed in reverse order, so the subscription goes first.
    std::vector<bool> changes;
    engine::Subscription listening = sprint->onChanged.Add([&](bool held) { changes.push_back(held); });
    EXPECT_FALSE(Joystick::IsSprintHeld());
    Frame([] { Input::SetKey(SDLK_SPACE, true); });
    EXPECT_TRUE(Joystick::IsSprintHeld());
    // The key shows on the button too, so isHeld does not mean that a finger is on it.
    EXPECT_TRUE(sprint->isHeld());
    Frame([] { Input::SetKey(SDLK_SPACE, false); });
    EXPECT_FALSE(Joystick::IsSprintHeld());
    const glm::vec2 at = uitest::At(700, -300);
    Down(at, 3);
    EXPECT_TRUE(sprint->isHeld());
    EXPECT_TRUE(Joystick::IsSprintHeld());
    Up(at, 3);
    EXPECT_FALSE(sprint->isHeld());
    // Two holds, first the key and then finger 3, each report one press and one release. Comparing
    // the whole list also rules out repeated reports while the state stays the same.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UIJoystickTest, OtherFingersPressButtonsWhileTheStickSteers) {
    Joystick* stick = MakeStick(Joystick::Style::Floating, Joystick::Hand::Left);
    // A button drawn over the stick's half takes its own touches.
    Canvas* canvas = stick->transform()->parent()->gameObject()->GetComponent<Canvas>();
    // This spot lies in the left half that the stick listens to. The button is added to the canvas
    // after the stick's area, so it draws later and gets the touch first.
    Image* boost = MakeImage(canvas, "boost", {-800, 400}, {150, 150});
    auto* button = boost->gameObject()->AddComponent<Button>();
    int clicks = 0;
    engine::Subscription listening = button->onClick.Add([&] { ++clicks; });

    const glm::vec2 press{400, 700};
    Down(press, 0);
    Move(press + glm::vec2(kRadius, 0), 0);
    ExpectDir(stick->Direction(), 1, 0, "steering");
    // The stick remembers which finger started it, and only that finger steers or releases it.
    EXPECT_EQ(stick->pointerId(), 0);
    // Finger 1 taps the button; finger 2 lands in the stick's area but the stick keeps finger 0.
    Tap(uitest::At(-800, 400), 1);
    EXPECT_EQ(clicks, 1);
    Down(press + glm::vec2(0, -200), 2);
    ExpectDir(stick->Direction(), 1, 0, "still finger 0");
    Up(press + glm::vec2(0, -200), 2);
    // Lifting finger 2 must not end the touch, even though it both landed and left inside the
    // stick's area.
    EXPECT_TRUE(stick->isTouching());
    Up(press + glm::vec2(kRadius, 0), 0);
    EXPECT_FALSE(stick->isTouching());
}

TEST_F(UIJoystickTest, TurningOffTheAreaImageStopsNewTouches) {
    Joystick* stick = MakeStick(Joystick::Style::Fixed, Joystick::Hand::Left);
    // MakeStick puts images on the ring and the knob but not on the area itself, so this is the
    // area's own graphic. The press below is 100 pixels from the centre, on the ring, and still
    // must not start a touch.
    stick->GetComponent<Graphic>()->raycastTarget = false;
    Down(HalfCentre(Joystick::Hand::Left) + glm::vec2(100, 0));
    EXPECT_FALSE(stick->isTouching());
    ExpectDir(stick->Direction(), 0, 0, "no steering");
}

}  // namespace
