#pragma once
// The settings' THEMES tab: one card per field theme of the catalog. Each show rebuilds the cards and
// writes the chosen theme back to the profile; the next game's field is drawn with it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "menu/ItemThemes.h"

class TabThemes : public engine::Component {
public:
    engine::Ref<engine::RectTransform> m_contentThemes;

    static TabThemes* Build(engine::RectTransform& page);

    // Cards for ids 1..SizeThemes; the one equal to currentThemes chosen.
    void OnUpdate();
    // Remembers the item, shows its mark and stores its id.
    void UpdateSelect(ItemThemes* item);
    void SelectItemOnclick(ItemThemes* item);

    ItemThemes* selected() const { return m_selectThemes.get(); }
    std::vector<ItemThemes*> items() const;

    void OnEnable() override;

private:
    engine::Ref<ItemThemes> m_selectThemes;
    std::vector<engine::Ref<ItemThemes>> m_items;
    engine::Subscriptions m_itemSubscriptions;
};
