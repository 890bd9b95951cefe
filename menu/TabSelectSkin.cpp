/*
 * Steps through the store's skins and offers to buy or wear the one shown. m_indexSkin is the
 * shown skin, and UpdateConfig turns it into a store entry, a price and the choice of button.
 * Buying uses that stored entry, so UpdateConfig must run whenever the index changes. Buying and
 * wearing save the profile first and then refresh the row from it.
 */
#include "menu/TabSelectSkin.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/StoreLook.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/TrackingManager.h"

namespace {

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

TabSelectSkin* TabSelectSkin::Build(engine::RectTransform& page) {
    auto* tab = page.gameObject()->AddComponent<TabSelectSkin>();
    engine::Transform* row = page.transform();

    engine::Text* price = nullptr;
    // MakeBuyButton also sets `price`, so the label can be stored only after this call.
    engine::Button* buy = StoreLook::MakeBuyButton(row, price);

    engine::Button* wear = PopupLook::MakeButton(row, "WEAR", "button_blue", "icon_check", {380.0f, 130.0f});

    engine::RectTransform* stateRect =
        Widgets::Rect(row, "State", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 110.0f});
    Widgets::SpriteImage(stateRect, "panel_inset");
    engine::Text* state = Widgets::Label(stateRect, "IN USE", 50.0f, engine::Text::Alignment::MiddleCenter,
                                         Palette::kTextGold, true);

    tab->m_buttonBuy = buy;
    tab->m_buttonSelect = wear;
    tab->m_textPrice = price;
    tab->m_textState = state;
    tab->m_subscriptions += buy->onClick.Add(tab, &TabSelectSkin::BuySkinOnclick);
    tab->m_subscriptions += wear->onClick.Add(tab, &TabSelectSkin::SelectSkinOnclick);
    return tab;
}

// A skin outside the unlocked list counts as owned only if it has a store entry priced 0 or less.
// Without an entry it is not owned.
bool TabSelectSkin::IsOwned(int32_t skin) {
    if (std::find(MainModel::unlockSkin.begin(), MainModel::unlockSkin.end(), skin) !=
        MainModel::unlockSkin.end())
        return true;
    const std::optional<SkinConfig> entry = MainModel::GetSkinStore(skin);
    return entry && entry->price <= 0;
}

// Opens on the worn skin. Skin 0 is allowed only with an owned mix; without one the range starts
// at 1. The clamp brings a worn skin beyond the store's last one back to that last one.
void TabSelectSkin::OnEnable() {
    const bool owned = MainModel::IsUsedCustomizeSkin();
    m_minValue = owned ? HAS_CUSTOMIZE : DONT_CUSTOMIZE;
    m_indexSkin = (owned || MainModel::currentSkin > 1) ? MainModel::currentSkin : 1;
    m_indexSkin = std::clamp(m_indexSkin, m_minValue, GameConstant::MAX_SKIN_STORE);
    MainController::ClearColorCustomize(false);
    MainController::UpdateSkin(m_indexSkin);
    UpdateConfig(m_indexSkin);
}

// Wear needs an owned skin and buy an unowned one, so they never show together, and the state
// label appears only when both are hidden. Skin 0 has no store entry and can only be worn. A skin
// neither owned nor listed reads NOT FOR SALE, with any older price text hidden along with the buy
// button.
void TabSelectSkin::UpdateConfig(int32_t skin) {
    engine::Button* buy = m_buttonBuy.get();
    engine::Button* wear = m_buttonSelect.get();
    engine::Text* state = m_textState.get();
    bool canWear = false;
    bool canBuy = false;
    if (skin == 0) {
        m_config.reset();
        canWear = MainModel::currentSkin != 0;
    } else {
        m_config = MainModel::GetSkinStore(skin);
        const bool unlocked = IsOwned(skin);
        canWear = unlocked && skin != MainModel::currentSkin;
        canBuy = !unlocked && m_config.has_value();
        if (engine::Text* price = m_textPrice.get(); price && m_config)
            price->SetText(std::to_string(m_config->price));
    }
    Show(wear, canWear);
    Show(buy, canBuy);
    if (state) {
        const bool worn = skin == MainModel::currentSkin;
        state->SetText(worn ? "IN USE" : "NOT FOR SALE");
        Show(state, !canWear && !canBuy);
    }
}

void TabSelectSkin::ShowSkin() {
    UpdateConfig(m_indexSkin);
    MainController::UpdateSkin(m_indexSkin);
    TrackingManager::SwapCoinSkin();
}

// Wraps past the end: if the last skin were 10, the next would be m_minValue, so 0 with an owned
// mix and 1 without.
void TabSelectSkin::NextOnclick() {
    PopupBase::PlayClickSound();
    m_indexSkin = m_indexSkin + 1 > GameConstant::MAX_SKIN_STORE ? m_minValue : m_indexSkin + 1;
    ShowSkin();
}

// Wraps the other way: from 1 without an owned mix, 0 is below the minimum and the last skin comes
// next.
void TabSelectSkin::PreviewOnclick() {
    PopupBase::PlayClickSound();
    m_indexSkin = m_indexSkin - 1 < m_minValue ? GameConstant::MAX_SKIN_STORE : m_indexSkin - 1;
    ShowSkin();
}

// UpdateConfig comes after ChangedSkin because it compares the shown skin with the worn one to
// choose the button.
void TabSelectSkin::SelectSkinOnclick() {
    PopupBase::PlayClickSound();
    MainController::ChangedSkin(m_indexSkin);
    MainModel::SaveConfig();
    MainController::UpdateSkin(m_indexSkin);
    UpdateConfig(m_indexSkin);
}

void TabSelectSkin::BuySkinOnclick() {
    PopupBase::PlayClickSound();
    // Covers skin 0 and skins without a store entry, for which there is no price to read.
    if (!m_config || m_indexSkin == 0) {
        engine::Log::Warning("TabSelectSkin: skin " + std::to_string(m_indexSkin) + " is not for sale");
        return;
    }
    const int32_t price = m_config->price;
    // Too few coins raise the notice and end here, before anything is bought, saved or tracked.
    if (MainModel::totalCoin < price) {
        MainController::NoticeFreeCoin(true);
        return;
    }
    MainController::BuyCoinSkin(m_indexSkin, price);
    MainModel::SaveConfig();
    TrackingManager::BuyCoinSkin(m_indexSkin);
    MainController::UpdateSkin(m_indexSkin);
    UpdateConfig(m_indexSkin);
}
