#pragma once
// An on/off Selectable: a tap flips isOn (inside a ToggleGroup without allowSwitchOff, a tap on the
// toggle that is on does nothing) and raises onValueChanged(isOn). `graphic` (the check mark) shows
// when on and hides (alpha 0, object left active) when off.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes (and updates the group).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return m_group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
};

}  // namespace engine
