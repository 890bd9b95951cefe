#pragma once
// One joystick scheme card of the settings' CONTROLS tab: a drawing of how the stick behaves, its
// name and a line about it, and a gold frame with a tick while it is the chosen scheme.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class ItemControl : public engine::Component {
public:
    static constexpr glm::vec2 kSize{340.0f, 310.0f};

    int32_t skin = 0;  // scheme id
    engine::Ref<engine::GameObject> m_checkMask;
    engine::Ref<engine::GameObject> m_light;  // shown with the mark
    engine::Ref<engine::Button> button;

    // An active card under `parent` named `title`, with `line` under it; `knobOffset` moves the knob
    // off the ring's centre and `rings` draws that many fading rings behind it (the drag trail).
    static ItemControl* Build(engine::Transform& parent, const std::string& title, const std::string& line,
                              glm::vec2 knobOffset, int rings);
    void Initialized(int32_t id);
    // Shows or hides the chosen mark.
    void SelectItem(bool select);
    bool selected() const;
};
