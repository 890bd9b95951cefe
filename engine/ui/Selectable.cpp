/*
 * Keeps a press flag and a hover flag from pointer events and turns them, with the interactable
 * state, into a tint and a scale. The handlers refresh the look at once, and LateUpdate repeats it
 * to catch changes that bring no event, such as a CanvasGroup switched off above the widget. The
 * look is derived afresh from the flags each time.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    // Drops the press, so the widget does not come back pressed when it is switched on again.
    if (!interactable) m_pressed = false;
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    m_pressed = false;
    m_inside = false;
    RefreshLook();
}

void Selectable::OnDisable() {
    m_pressed = false;
    m_inside = false;
    // Leave the graphic in its plain look so a re-enabled widget never shows a stale press.
    if (Graphic* g = targetGraphic.get()) g->SetTransitionTint(Color::White());
    if (auto* rt = GetComponent<RectTransform>()) rt->feedbackScale = 1.0f;
}

void Selectable::LateUpdate() {
    RefreshLook();
}

void Selectable::RefreshLook() {
    // Components are often added before their graphic: pick it up once it is there.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    const bool usable = IsInteractable();
    Color tint = colors.normal;
    // Disabled wins over pressed, and pressed over highlighted. A press whose pointer has left the
    // widget shows the normal colour.
    if (!usable) {
        tint = colors.disabled;
    } else if (isPressed()) {
        tint = colors.pressed;
    } else if (m_inside && !m_pressed) {
        tint = colors.highlighted;
    }
    const bool tints = transition == Transition::ColorTint || transition == Transition::TintAndScale;
    const bool scales = transition == Transition::Scale || transition == Transition::TintAndScale;
    // White is also written when the transition does not tint, which clears a tint left from
    // another transition setting.
    if (Graphic* g = targetGraphic.get()) g->SetTransitionTint(tints ? tint : Color::White());
    if (auto* rt = GetComponent<RectTransform>())
        rt->feedbackScale = (scales && usable && isPressed()) ? pressedScale : 1.0f;
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (!IsInteractable() || m_pressed) return;
    m_pressed = true;
    // A press implies the pointer is over the widget, even if no enter event came first.
    m_inside = true;
    m_pressPointer = data.pointerId;
    RefreshLook();
}

void Selectable::OnPointerUp(const PointerEventData& data) {
    // Only the pointer that started the press can end it.
    if (!m_pressed || data.pointerId != m_pressPointer) return;
    m_pressed = false;
    RefreshLook();
}

void Selectable::OnPointerEnter(const PointerEventData& /*data*/) {
    m_inside = true;
    RefreshLook();
}

void Selectable::OnPointerExit(const PointerEventData& /*data*/) {
    m_inside = false;
    RefreshLook();
}

}  // namespace engine
