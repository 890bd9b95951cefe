#pragma once
// One eye button of the store's FACE tab.
#include <cstdint>

#include "menu/ItemFaceUi.h"

class ItemEyesUi : public ItemFaceUi {
public:
    // A eye button under `parent` (the tab's template), inactive until Initialized.
    static ItemEyesUi* Build(engine::Transform& parent);
    // Stores the id and puts the catalog's eye sprite on the card.
    void Initialized(int32_t id);
};
