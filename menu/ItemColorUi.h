#pragma once
// One colour button of the store's COLOR tab: a swatch tinted by the catalog and a tick while the
// colour is in the mix.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class ItemColorUi : public engine::Component {
public:
    static constexpr float kSize = 112.0f;

    int32_t skin = 0;  // colour id
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::GameObject> m_checkSelect;
    engine::Ref<engine::Button> button;

    // A colour button under `parent` (the tab's template of one colour), inactive until Initialized.
    static ItemColorUi* Build(engine::Transform& parent);

    // Stores the id and has the catalog tint the swatch with that colour.
    void Initialized(int32_t id);
    void Select(bool active);
    bool selected() const;
};
