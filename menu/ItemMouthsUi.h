#pragma once
// One mouth button of the store's FACE tab.
#include <cstdint>

#include "menu/ItemFaceUi.h"

class ItemMouthsUi : public ItemFaceUi {
public:
    // A mouth button under `parent` (the tab's template), inactive until Initialized.
    static ItemMouthsUi* Build(engine::Transform& parent);
    // Stores the id and puts the catalog's mouth sprite on the card.
    void Initialized(int32_t id);
};
