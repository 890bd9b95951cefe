/*
 * Keeps a list of handles to member toggles and, when one reports itself on, switches the others
 * off through their public setter, so their change events are raised.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() = default;

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& r : m_toggles)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // SetIsOn can run handlers that register or unregister toggles, which would invalidate
    // iteration over m_toggles itself.
    std::vector<Ref<Toggle>> list = m_toggles;
    for (auto& r : list)
        if (Toggle* t = r.get()) t->SetIsOn(false);
}

void ToggleGroup::Register(Toggle* toggle) {
    std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r; });
    for (const auto& r : m_toggles)
        if (r.get() == toggle) return;
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& r) { return !r || r.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // Handlers of the toggles switched off may change the group: work on a snapshot.
    std::vector<Ref<Toggle>> list = m_toggles;
    // Switching off does not itself lead back into NotifyToggleOn, since Set tells the group only
    // about turning on.
    for (auto& r : list)
        if (Toggle* t = r.get(); t && t != toggle && t->isOn()) t->SetIsOn(false);
}

}  // namespace engine
