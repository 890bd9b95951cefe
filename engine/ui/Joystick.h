#pragma once
// On-screen stick for steering, on the object that is its touch area (left or right half of the
// screen, chosen by the hand). The area needs a raycast graphic (an invisible Image is added when it
// has none): switching that graphic's raycastTarget off stops the stick taking new touches (even on
// the ring), and anything drawn above the area (buttons) takes its touches first.
//
//   background  the ring; handle  the knob, a child of the ring anchored at its centre
//   Fixed       the ring stays at its authored place; a touch anywhere in the area steers from it
//   Floating    the ring appears under the finger and stays there until release, then hides
//   Dynamic     the ring jumps under the finger and is dragged along when the finger goes past
//               the radius; on release it goes back to its authored place
//
// Direction(): y up, length 0..1 (1 at the radius and beyond); zero inside the dead zone (a share of
// the radius) and at rest. With snapToUnit the length is 1 whenever it is outside the dead zone.
// Keyboard: arrow keys and WASD give a unit direction and override the touch while held; the
// gamepad's left stick (past its dead zone, see Gamepad) does the same when no key is held, shaped
// like a touch (snapToUnit makes it unit length too), and moves the knob as a finger would.
// The stick follows one finger (its pointer id) at a time; other fingers can press buttons.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
public:
    enum class Style { Fixed, Floating, Dynamic };
    enum class Hand { Left, Right };

    Style style = Style::Fixed;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float radius = 0.0f;    // units; 0: half the background's width
    float deadZone = 0.1f;  // share of the radius
    bool snapToUnit = false;
    bool keyboard = true;

    Hand hand() const { return m_hand; }
    // Moves the touch area to that half of its parent (the screen, under a full-screen canvas).
    void SetHand(Hand hand);

    glm::vec2 Direction() const;
    // The touch direction alone (keys ignored).
    glm::vec2 TouchDirection() const;
    // Direction from the arrow keys / WASD now (zero when none is held).
    static glm::vec2 KeyboardDirection();
    // The keys' direction, else the gamepad's left stick (zero when neither is pushed).
    static glm::vec2 HeldDirection();
    bool isTouching() const { return m_touching; }
    int pointerId() const { return m_pointerId; }
    // Space held (desktop), the gamepad's sprint (Gamepad::SprintHeld), or any SprintButton held.
    static bool IsSprintHeld();

    // Puts the ring back at its authored place (after the layout changed, for instance).
    void CaptureRestPosition();

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    float RadiusUnits() const;
    float RadiusPixels() const;
    glm::vec2 CenterOnScreen() const;
    void MoveBackgroundBy(glm::vec2 screenDelta);
    void MoveBackgroundTo(glm::vec2 screen);
    void Steer(glm::vec2 screen);
    void Release();
    void ShowBackground(bool show);
    void PlaceHandle(glm::vec2 direction);

    Hand m_hand = Hand::Left;
    bool m_touching = false;
    int m_pointerId = 0;
    glm::vec2 m_touch{0.0f};  // raw, before the dead zone
    glm::vec2 m_restPosition{0.0f};
    bool m_restCaptured = false;
};

}  // namespace engine
