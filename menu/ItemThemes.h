#pragma once
// One field theme card of the settings' THEMES tab: the theme's tile as its picture and a gold frame
// with a tick while it is the chosen one.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ItemThemes : public engine::Component {
public:
    static constexpr glm::vec2 kSize{300.0f, 250.0f};

    int32_t skin = 0;  // theme id
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::GameObject> m_checkMask;
    engine::Ref<engine::GameObject> m_light;  // shown with the mark
    engine::Ref<engine::Button> button;

    // A card under `parent` (the tab's template), inactive, its mark hidden.
    static ItemThemes* Build(engine::Transform& parent);
    // Stores the id and puts the catalog's theme sprite on the card.
    void Initialized(int32_t id);
    // Shows or hides the chosen mark (and the light behind the card).
    void SelectItem(bool select);
    bool selected() const;
};
