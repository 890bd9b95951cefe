#pragma once
// The store's COLOR tab: the player's own colour mix (skin 0), up to 20 colours from the catalog's
// list, repeated head to tail. A colour may be chosen more than once and counts each time; the mix
// costs the sum of its colours' prices, less 50 for each free colour owned (never below 0). Buying
// uses up the free colours that lowered the price, and saves at once.
//
// The choice that was not bought stays while the scene lives: the slots are filled once, the first
// time the tab opens, from the owned mix.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/ItemColorUi.h"

class TabSelectCustomize : public engine::Component {
public:
    static constexpr int kSlots = 20;
    static constexpr int32_t kFreeColorValue = 50;  // coins one free colour takes off

    engine::Ref<engine::RectTransform> m_contentColor;
    engine::Ref<engine::Button> m_buttonBuy;
    engine::Ref<engine::Button> m_buttonRemove;
    engine::Ref<engine::Text> m_textPrice;
    engine::Ref<engine::Text> m_textCount;                 // "3 / 20"
    engine::Ref<engine::Text> m_textFree;                  // "2 FREE" while free colours are owned
    std::vector<engine::Ref<engine::Image>> m_slotImages;  // the mix, one dot per slot

    // The tab's content inside `page`.
    static TabSelectCustomize* Build(engine::RectTransform& page);

    // Rebuilds one colour button per catalog colour, then prices the choice (an unchanged one costs
    // nothing).
    void InitColor();
    // The non-empty slots in order.
    static std::vector<int32_t> ConvertArrayToList(const std::array<int32_t, kSlots>& array);
    void UpdatePriceCustomize(const std::vector<int32_t>& colors, bool duplicate);
    // The choice equals the owned mix, slot by slot.
    bool IsDuplicate() const;
    void UpdateSelectItems();
    void RefreshUICustomize();

    void SelectColorItemOnclick(ItemColorUi* item);
    void RemoveColorOnclick();
    void BuyCustomizeColorOnclick();

    std::vector<int32_t> chosen() const { return ConvertArrayToList(m_colors); }
    int32_t price() const { return m_price; }
    // The colour buttons, in id order.
    std::vector<ItemColorUi*> items() const;

    void Awake() override;
    void OnEnable() override;

private:
    void RefreshSlots();

    std::array<int32_t, kSlots> m_colors{};
    engine::Ref<ItemColorUi> m_itemSelect;
    engine::Ref<engine::GameObject> m_iconCoin;
    bool m_opened = false;
    int32_t m_price = 0;
    std::vector<engine::Ref<ItemColorUi>> m_items;
    engine::Subscriptions m_subscriptions;
    engine::Subscriptions m_itemSubscriptions;
};
