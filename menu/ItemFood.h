#pragma once
// One food look card of the settings' FOODS tab: the look's icon, a gold frame with a tick while it is
// the chosen look, and a tick box in its top-left corner for the random mix. A new card is ticked.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ItemFood : public engine::Component {
public:
    static constexpr glm::vec2 kSize{300.0f, 250.0f};

    int32_t skin = 0;  // food id
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::GameObject> m_checkMask;     // chosen
    engine::Ref<engine::GameObject> m_light;         // shown with the chosen mark
    engine::Ref<engine::GameObject> m_checkBoxMask;  // ticked for the mix
    engine::Ref<engine::Button> button;

    // A card under `parent` (the tab's template), inactive, not chosen, ticked.
    static ItemFood* Build(engine::Transform& parent);
    // Stores the id and puts the catalog's food icon on the card.
    void Initialized(int32_t id);
    // Shows or hides the chosen mark.
    void SelectItem(bool select);
    bool selected() const;
    // Flips the tick and returns the new state.
    bool SelectCheckbox();
    void SetCheckbox(bool isCheck);
    bool IsCheckBoxMask() const { return m_isCheckboxMask; }

private:
    bool m_isCheckboxMask = true;
};
