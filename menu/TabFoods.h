#pragma once
// The settings' FOODS tab: one card per food look of the catalog, each with a tick for the random mix.
// Each show rebuilds the cards from the profile and writes the chosen look and the ticks back at
// once. Looks past the stored list count as ticked. A press chooses the look and flips its tick.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "menu/ItemFood.h"

class TabFoods : public engine::Component {
public:
    engine::Ref<engine::RectTransform> m_contentFoods;

    static TabFoods* Build(engine::RectTransform& page);

    void OnUpdate();
    // Remembers the item, shows its chosen mark and stores it as currentFood.
    void UpdateSelect(ItemFood* item);
    void SelectItemOnclick(ItemFood* item);

    ItemFood* selected() const { return m_selectFood.get(); }
    std::vector<ItemFood*> items() const;
    // One entry per look in id order: 1 ticked, 0 not.
    const std::vector<int32_t>& checkBoxes() const { return m_listFoodcheckBox; }

    void OnEnable() override;

private:
    engine::Ref<ItemFood> m_selectFood;
    std::vector<int32_t> m_listFoodcheckBox;
    std::vector<engine::Ref<ItemFood>> m_items;
    engine::Subscriptions m_itemSubscriptions;
};
