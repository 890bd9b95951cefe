#pragma once
// One row of the store's SKILL tab: a booster's picture, name and level ("3/10" and a bar), the coin
// button with the price of the next level, the video button that may pay for it instead, and the
// information button. Rows follow the profile through the menu hub: every upgrade and every new coin
// total redraws all of them.
//
// At the booster's top level (MAX_LEVEL_UPGRADE_BOOSTER, or a level the price table has no entry for)
// the row shows "MAX" and neither button: there is nothing left to buy.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "profile/AssetRecords.h"
#include "profile/GameEnums.h"

class ItemBoosterUi : public engine::Component {
public:
    // The coin button's face when it can be used, and its greyed face when it cannot.
    static constexpr std::string_view COIN_BUTTON_SPRITE = "button_green";
    static constexpr std::string_view GRAY_BUTTON_SPRITE = "button_grey";

    // Builds a row into a template root (the tab clones it once per booster).
    static ItemBoosterUi* Build(engine::GameObject& root);
    // The name a player reads on the row ("Speed Up", "Radar"...).
    static std::string DisplayName(BoosterType type);

    // Shows `type` at its stored level; run again on every upgrade and coin change.
    void OnInit(BoosterType type);
    // Which of the two buttons shows, and how the coin button looks (see the class note).
    void SetupUpgradeButton();
    // ratio 0: the coin button (too few coins opens the free-coins offer); otherwise the video button
    // (one level for a rewarded video). Nothing at the top level.
    void UpdateBoosterOnclick(int32_t ratio);
    // Hands the booster's picture and text to the info popup and opens it.
    void ShowInfoOnClick();
    void OnUpdateBooster();
    void OnUpdateCoin(int32_t coin);

    BoosterType boosterType() const { return m_boosterConfig; }
    // The level shown, 0 to MAX_LEVEL_UPGRADE_BOOSTER.
    int32_t level() const { return m_level; }
    // No level left to buy: no price, no buttons.
    bool isTopLevel() const { return m_topLevel; }
    // The coin button wears its greyed face (top level, or fewer coins than the price).
    bool coinButtonGray() const { return m_coinGray; }
    // True when `level` has nothing left to buy: at MAX_LEVEL_UPGRADE_BOOSTER, or without a price
    // entry (or without a catalog).
    static bool IsTopLevel(int32_t level);
    // The entry for the shown level (zero price and no video at the top level).
    const StoreBoosterUpgradeCondition& upgradeCondition() const { return m_upgradeCondition; }

    engine::Image* icon() const { return m_icon.get(); }
    engine::Slider* slider() const { return m_slider.get(); }
    engine::Button* buttonUpgrade() const { return m_buttonUpgrade.get(); }
    engine::Button* buttonAdsUpgrade() const { return m_buttonAdsUpgrade.get(); }
    engine::Button* buttonInfo() const { return m_buttonInfo.get(); }
    engine::Text* textPrice() const { return m_textPrice.get(); }
    engine::Text* textProcess() const { return m_textProcess.get(); }
    engine::Text* textName() const { return m_textName.get(); }
    engine::Text* textMax() const { return m_textMax.get(); }

    void Awake() override;

private:
    static void SendBought(BoosterType type, bool isWatchAds);

    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Slider> m_slider;
    engine::Ref<engine::Button> m_buttonUpgrade;
    engine::Ref<engine::Button> m_buttonAdsUpgrade;
    engine::Ref<engine::Button> m_buttonInfo;
    engine::Ref<engine::Text> m_textPrice;
    engine::Ref<engine::Text> m_textProcess;
    engine::Ref<engine::Text> m_textName;
    engine::Ref<engine::Text> m_textMax;
    engine::Sprite m_materialGray;  // the greyed coin button
    engine::Sprite m_materialNormal;
    BoosterType m_boosterConfig = BoosterType::SpeedUp;
    std::optional<BoosterInfoObject> m_boosterInfoObject;  // a copy: the catalog may be reloaded
    StoreBoosterUpgradeCondition m_upgradeCondition;
    int32_t m_level = 0;
    bool m_topLevel = false;
    bool m_coinGray = false;
    bool m_initialized = false;
    engine::Subscriptions m_subscriptions;
};
