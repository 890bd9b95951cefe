#pragma once
// The store's WARDROBE tab: a carousel over the store's skins (the next and previous buttons sit on the
// store's board), buying a skin once with coins and wearing an owned one.
//
// Carousel: skins 1 to MAX_SKIN_STORE, and skin 0 (the player's own colour mix) first when one is
// owned. A skin without a store entry is not for sale: no price, no buy button. A skin priced 0 is
// everyone's from the start. Every purchase and every change of the worn skin is saved at once.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/SkinConfig.h"

class TabSelectSkin : public engine::Component {
public:
    static constexpr int32_t HAS_CUSTOMIZE = 0;
    static constexpr int32_t DONT_CUSTOMIZE = 1;

    engine::Ref<engine::Button> m_buttonBuy;
    engine::Ref<engine::Button> m_buttonSelect;  // wear
    engine::Ref<engine::Text> m_textPrice;
    engine::Ref<engine::Text> m_textState;  // "IN USE" or "NOT FOR SALE" when neither button shows

    // The tab's buy row inside `page` (the row under the store's board).
    static TabSelectSkin* Build(engine::RectTransform& page);

    // Shows the buttons and price for `skin`.
    void UpdateConfig(int32_t skin);
    void NextOnclick();
    void PreviewOnclick();
    void SelectSkinOnclick();
    void BuySkinOnclick();

    int32_t indexSkin() const { return m_indexSkin; }
    int32_t minValue() const { return m_minValue; }
    const std::optional<SkinConfig>& config() const { return m_config; }
    // The skin is the player's: bought, or free in the store.
    static bool IsOwned(int32_t skin);

    void OnEnable() override;

private:
    void ShowSkin();

    std::optional<SkinConfig> m_config;
    int32_t m_minValue = DONT_CUSTOMIZE;
    int32_t m_indexSkin = 1;
    engine::Subscriptions m_subscriptions;
};
