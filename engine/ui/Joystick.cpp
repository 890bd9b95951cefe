/*
 * Turns one finger, the keys or the gamepad's left stick into a steering direction. A press claims
 * its pointer id and, unless the style is Fixed, moves the ring under the finger; drags go through
 * Steer, which stores the raw vector and places the knob, and Release resets both. Direction asks
 * keys first, then the pad, then the touch. The rest position must be captured before the ring
 * first moves, because Release sends it back there.
 */
#include "engine/ui/Joystick.h"

#include <SDL_keycode.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/SprintButton.h"

namespace engine {

void Joystick::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    // A graphic already on the object is kept, with its own colour and raycastTarget.
    if (!GetComponent<Graphic>()) gameObject()->AddComponent<Image>()->color = Color::Clear();
}

void Joystick::SetHand(Hand hand) {
    m_hand = hand;
    RectTransform* area = GetComponent<RectTransform>();
    if (!area) return;
    area->anchorMin = hand == Hand::Left ? glm::vec2(0.0f, 0.0f) : glm::vec2(0.5f, 0.0f);
    area->anchorMax = hand == Hand::Left ? glm::vec2(0.5f, 1.0f) : glm::vec2(1.0f, 1.0f);
    area->sizeDelta = {0.0f, 0.0f};
    area->SetAnchoredPosition({0.0f, 0.0f});
}

void Joystick::CaptureRestPosition() {
    // Takes the ring's current place as the one Release returns to, so call it while no finger has
    // moved the ring.
    m_restCaptured = true;
    if (RectTransform* bg = background.get()) m_restPosition = bg->anchoredPosition();
    if (style == Style::Floating && !m_touching) ShowBackground(false);
}

float Joystick::RadiusUnits() const {
    if (radius > 0.0f) return radius;
    if (RectTransform* bg = background.get()) {
        const float w = bg->size().x;
        if (w > 0.0f) return w * 0.5f;
    }
    return 100.0f;
}

float Joystick::RadiusPixels() const {
    const RectTransform* bg = background.get();
    const UILayout layout = bg ? bg->ComputeLayout() : RectTransform::LayoutOf(gameObject());
    return RadiusUnits() * layout.pixelsPerUnit();
}

glm::vec2 Joystick::CenterOnScreen() const {
    const RectTransform* bg = background.get();
    const UILayout layout = bg ? bg->ComputeLayout() : RectTransform::LayoutOf(gameObject());
    const RectF& r = layout.rect;
    return layout.toScreen.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

void Joystick::MoveBackgroundBy(glm::vec2 screenDelta) {
    RectTransform* bg = background.get();
    if (!bg) return;
    const GameObject* parent = bg->gameObject()->parentObject();
    const UILayout pl = parent ? RectTransform::LayoutOf(parent) : RectTransform::LayoutOf(bg->gameObject());
    // The anchored position is in the parent's units, so the screen offset goes through the
    // inverse of the parent's transform, as a vector rather than a point.
    bg->SetAnchoredPosition(bg->anchoredPosition() + pl.toScreen.Inverse().ApplyVector(screenDelta));
}

void Joystick::MoveBackgroundTo(glm::vec2 screen) {
    MoveBackgroundBy(screen - CenterOnScreen());
}

void Joystick::ShowBackground(bool show) {
    if (RectTransform* bg = background.get()) bg->gameObject()->SetActive(show);
}

void Joystick::PlaceHandle(glm::vec2 direction) {
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(direction * RadiusUnits());
}

void Joystick::Steer(glm::vec2 screen) {
    const float r = RadiusPixels();
    if (r <= 0.0f) return;
    glm::vec2 d = screen - CenterOnScreen();
    const float len = glm::length(d);
    // With a radius of 100 and the finger 150 to the right, the ring moves 50 and the offset is
    // cut to 100, so the vector is (1, 0). The other styles leave the ring and only shorten the
    // vector.
    if (style == Style::Dynamic && len > r) {
        // Drag the ring along so the finger stays on its rim.
        MoveBackgroundBy(d - d / len * r);
        d = d / len * r;
    }
    glm::vec2 v{d.x / r, -d.y / r};  // screen y runs down, the direction's y up
    const float vl = glm::length(v);
    if (vl > 1.0f) v /= vl;
    m_touch = v;
    PlaceHandle(v);
}

void Joystick::Release() {
    m_touching = false;
    m_touch = {0.0f, 0.0f};
    PlaceHandle(m_touch);
    // A Fixed ring is never moved by a touch, so it needs no return.
    if (style != Style::Fixed)
        if (RectTransform* bg = background.get()) bg->SetAnchoredPosition(m_restPosition);
    if (style == Style::Floating) ShowBackground(false);
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (m_touching) return;  // another finger already steers
    // The area's graphic is the switch, even when the press landed on the ring or the knob.
    if (const Graphic* area = GetComponent<Graphic>(); area && !area->raycastTarget) return;
    // A press can come before the first LateUpdate, and the authored place must be stored before
    // the ring jumps.
    if (!m_restCaptured) CaptureRestPosition();
    m_touching = true;
    m_pointerId = data.pointerId;
    if (style != Style::Fixed) {
        ShowBackground(true);
        MoveBackgroundTo(data.position);
    }
    // For a moved ring the finger is now at its centre and the vector starts near zero; a Fixed
    // ring steers at once from the finger's offset.
    Steer(data.position);
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (!m_touching || data.pointerId != m_pointerId) return;
    Steer(data.position);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (!m_touching || data.pointerId != m_pointerId) return;
    Release();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& data) {
    // Lets even small finger movements steer, without waiting for the drag threshold.
    data.useDragThreshold = false;
}

void Joystick::OnDisable() {
    // Otherwise m_touching could stay set and OnPointerDown would turn away later presses.
    if (m_touching) Release();
}

void Joystick::LateUpdate() {
    if (!m_restCaptured) CaptureRestPosition();
    if (m_touching) return;
    // Also runs with a zero direction, which brings the knob back to the centre once keys and
    // stick are let go.
    PlaceHandle(keyboard ? HeldDirection() : glm::vec2(0.0f));
}

glm::vec2 Joystick::KeyboardDirection() {
    glm::vec2 d{0.0f};
    if (Input::GetKey(SDLK_LEFT) || Input::GetKey(SDLK_a)) d.x -= 1.0f;
    if (Input::GetKey(SDLK_RIGHT) || Input::GetKey(SDLK_d)) d.x += 1.0f;
    if (Input::GetKey(SDLK_UP) || Input::GetKey(SDLK_w)) d.y += 1.0f;
    if (Input::GetKey(SDLK_DOWN) || Input::GetKey(SDLK_s)) d.y -= 1.0f;
    // Opposite keys cancel out to zero, which must not be divided; two adjacent ones give (1, 1),
    // scaled to about (0.707, 0.707).
    const float len = glm::length(d);
    return len > 0.0f ? d / len : d;
}

glm::vec2 Joystick::HeldDirection() {
    const glm::vec2 k = KeyboardDirection();
    if (k.x != 0.0f || k.y != 0.0f) return k;
    return Gamepad::LeftStick();
}

glm::vec2 Joystick::TouchDirection() const {
    if (!m_touching) return {0.0f, 0.0f};
    const float len = glm::length(m_touch);
    // The zero check protects the division when deadZone is 0. Lengths past the dead zone are not
    // rescaled: 0.5 stays 0.5, or becomes 1 with snapToUnit.
    if (len <= 0.0f || len < deadZone) return {0.0f, 0.0f};
    return snapToUnit ? m_touch / len : m_touch;
}

glm::vec2 Joystick::Direction() const {
    // The keyboard flag switches the gamepad stick as well as the keys.
    if (keyboard && isActiveAndEnabled()) {
        const glm::vec2 k = KeyboardDirection();
        if (k.x != 0.0f || k.y != 0.0f) return k;
        const glm::vec2 pad = Gamepad::LeftStick();
        if (const float len = glm::length(pad); len > 0.0f) return snapToUnit ? pad / len : pad;
    }
    return TouchDirection();
}

bool Joystick::IsSprintHeld() {
    return Input::GetKey(SDLK_SPACE) || Gamepad::SprintHeld() || SprintButton::AnyHeld();
}

}  // namespace engine
