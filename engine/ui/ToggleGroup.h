#pragma once
// Radio behaviour for toggles that name this group: turning one on turns the others off. Without
// allowSwitchOff a tap on the toggle that is on leaves it on (tab bars).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The first toggle of the group that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

    // Called by Toggle.
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle);

    ~ToggleGroup() override;

private:
    std::vector<Ref<Toggle>> m_toggles;  // handles: a toggle may go without unregistering
};

}  // namespace engine
