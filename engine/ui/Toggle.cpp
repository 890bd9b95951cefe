/*
 * Keeps an on/off value in step with its mark and its group: taps and both setters end in one
 * routine that stores the value, updates the mark, lets the group switch the others off and then
 * raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) {
        ShowGraphic();
        return;
    }
    m_isOn = on;
    ShowGraphic();
    // The new value is already stored, so handlers run by the group see this toggle as on.
    if (on)
        if (ToggleGroup* g = m_group.get()) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Raise(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetToggleAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get()) old->Unregister(this);
    m_group = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: members already on are switched off.
        if (m_isOn) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ToggleGroup* g = m_group.get();
    if (m_isOn && g && !g->allowSwitchOff) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();  // the mark is often assigned after the toggle was added
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.get()) g->Unregister(this);
}

}  // namespace engine
