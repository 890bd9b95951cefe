/*
 * Builds a booster row, fills it from the catalog and the profile, and sells the next level for
 * coins or a rewarded video. OnInit does the whole redraw: it stores the level, its price entry
 * and the top-level flag, then SetupUpgradeButton picks the button from them. Coin and upgrade
 * events run OnInit again for the same booster, so the taps handled by UpdateBoosterOnclick work
 * from what the last redraw stored.
 */
#include "menu/ItemBoosterUi.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

using engine::RectTransform;

namespace {

constexpr engine::Color kCardTint = engine::Color::Hex(0x3B2A86);
constexpr engine::Color kIconWell = engine::Color::Hex(0x22175A);
constexpr float kButtonHeight = 96.0f;

// A rect spanning the parent between two anchor corners, inset by `offsetMin` / `offsetMax`.
RectTransform* Span(engine::Transform* parent, const std::string& name, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    RectTransform* rt = Widgets::Stretch(parent, name);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetOffsets(offsetMin, offsetMax);
    return rt;
}

// A button of PopupLook's kind stretched across the bottom of the card.
engine::Button* BottomButton(engine::Transform* card, const std::string& label, const std::string& sprite,
                             const std::string& icon) {
    engine::Button* button = PopupLook::MakeButton(card, label, sprite, icon, {300.0f, kButtonHeight});
    auto* rt = button->GetComponent<RectTransform>();
    // Centred on the card's bottom edge and raised 18 units, so the button covers heights 18 to
    // 114. The coin and video buttons take this same spot, which is why SetupUpgradeButton never
    // shows both.
    rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->pivot = {0.5f, 0.0f};
    rt->SetAnchoredPosition({0.0f, 18.0f});
    return button;
}

}  // namespace

std::string ItemBoosterUi::DisplayName(BoosterType type) {
    // The player's wording is kept apart from the enum's: Rada reads "Radar" here, while logs and
    // tracking use ToString. A value without a case falls back to ToString.
    switch (type) {
        case BoosterType::SpeedUp:
            return "Speed Up";
        case BoosterType::Magnet:
            return "Magnet";
        case BoosterType::Multipliper:
            return "Multiplier";
        case BoosterType::Zoom:
            return "Zoom";
        case BoosterType::Maneuverability:
            return "Agility";
        case BoosterType::Rada:
            return "Radar";
        case BoosterType::Accelerate:
            return "Rush";
    }
    return std::string(ToString(type));
}

ItemBoosterUi* ItemBoosterUi::Build(engine::GameObject& root) {
    auto* rootRect = root.AddComponent<RectTransform>();
    rootRect->sizeDelta = {400.0f, 300.0f};
    engine::Transform* card = root.transform();
    Widgets::SpriteImage(Widgets::Stretch(card, "body"), "panel_card", kCardTint);

    auto* row = root.AddComponent<ItemBoosterUi>();

    // The picture in a dark well at the top left.
    RectTransform* well =
        Widgets::Rect(card, "well", {0.0f, 1.0f}, {22.0f, -22.0f}, {128.0f, 128.0f}, {0.0f, 1.0f});
    Widgets::SpriteImage(well, "panel_inset", kIconWell);
    engine::Image* icon = Widgets::MakeImage(well->transform(), "icon", "booster_SpeedUp", {108.0f, 108.0f});
    row->m_icon = icon;

    // The name starts 16 units right of the well (22 + 128 = 150, against 166) and ends 86 from
    // the right edge, just clear of the info button, which takes up 18 + 64 = 82. On a card 400
    // wide that leaves 148 units, so a long name may shrink from size 34 down to 24.
    engine::Text* name =
        Widgets::Label(Span(card, "name", {0.0f, 1.0f}, {1.0f, 1.0f}, {166.0f, -78.0f}, {-86.0f, -22.0f}), "",
                       34.0f, engine::Text::Alignment::MiddleLeft, Palette::kTextLight, true);
    name->bestFit = true;
    name->minFontSize = 24.0f;
    name->outlineWidth = 2.0f;
    name->outlineColor = Palette::kOutlineDark;
    row->m_textName = name;

    engine::Text* process =
        Widgets::Label(Span(card, "process", {0.0f, 1.0f}, {1.0f, 1.0f}, {166.0f, -122.0f}, {-22.0f, -80.0f}),
                       "0/10", 32.0f, engine::Text::Alignment::MiddleLeft, Palette::kTextGold, true);
    row->m_textProcess = process;

    // The level bar: a track with a gold fill driven by the slider; not draggable.
    RectTransform* bar =
        Span(card, "slider", {0.0f, 1.0f}, {1.0f, 1.0f}, {166.0f, -156.0f}, {-22.0f, -132.0f});
    Widgets::SpriteImage(bar, "progress_bg");
    RectTransform* fill = Widgets::Stretch(bar->transform(), "fill");
    Widgets::SpriteImage(fill, "progress_fill_gold");
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->SetInteractable(false);
    // With no transition, turning interaction off does not change how the bar looks.
    slider->transition = engine::Selectable::Transition::None;
    row->m_slider = slider;

    // Information: a small round button at the top right.
    RectTransform* infoRect =
        Widgets::Rect(card, "button_info", {1.0f, 1.0f}, {-18.0f, -18.0f}, {64.0f, 64.0f}, {1.0f, 1.0f});
    engine::Image* infoFace =
        Widgets::SpriteImage(infoRect, "button_round_blue", engine::Color::White(), true);
    Widgets::MakeImage(infoRect->transform(), "icon", "icon_info", {40.0f, 40.0f});
    auto* info = infoRect->gameObject()->AddComponent<engine::Button>();
    info->transition = engine::Selectable::Transition::TintAndScale;
    info->pressedScale = 0.92f;
    info->targetGraphic = infoFace;
    row->m_buttonInfo = info;

    // OnInit writes the real price over this label.
    engine::Button* upgrade = BottomButton(card, "000000", std::string(COIN_BUTTON_SPRITE), "icon_coin");
    upgrade->gameObject()->name = "button_upgrade";
    row->m_buttonUpgrade = upgrade;
    // Takes the first text found under the button, so the price label must stay the first one
    // there.
    row->m_textPrice = upgrade->GetComponentInChildren<engine::Text>();
    // Both faces are looked up once here, and SetupUpgradeButton swaps between them on each
    // redraw.
    row->m_materialNormal = Widgets::SpriteNamed(COIN_BUTTON_SPRITE);
    row->m_materialGray = Widgets::SpriteNamed(GRAY_BUTTON_SPRITE);

    engine::Button* ads = BottomButton(card, "FREE", "button_orange", "icon_video");
    ads->gameObject()->name = "button_ads_upgrade";
    row->m_buttonAdsUpgrade = ads;

    // Covers the same heights as the buttons, 18 to 114, and takes their place at the top level.
    engine::Text* max = Widgets::Label(
        Span(card, "max", {0.0f, 0.0f}, {1.0f, 0.0f}, {22.0f, 18.0f}, {-22.0f, 18.0f + kButtonHeight}), "MAX",
        56.0f, engine::Text::Alignment::MiddleCenter, Palette::kTextGold, true);
    max->outlineWidth = 3.0f;
    max->outlineColor = Palette::kOutlineDark;
    max->gameObject()->SetActive(false);
    row->m_textMax = max;

    row->m_subscriptions += upgrade->onClick.Add([row] { row->UpdateBoosterOnclick(0); });
    row->m_subscriptions += ads->onClick.Add([row] { row->UpdateBoosterOnclick(1); });
    row->m_subscriptions += info->onClick.Add([row] { row->ShowInfoOnClick(); });
    return row;
}

void ItemBoosterUi::Awake() {
    // Both events lead back to OnInit, since either a new level or a new coin total can change
    // which button shows and how it looks.
    m_subscriptions += MainController::onUpdateUpgradeBoosterEvent.Add(this, &ItemBoosterUi::OnUpdateBooster);
    m_subscriptions += MainController::updateCoinEvent.Add(this, &ItemBoosterUi::OnUpdateCoin);
}

void ItemBoosterUi::OnUpdateBooster() {
    // Before the first OnInit, m_boosterConfig still holds its default, SpeedUp, so redrawing then
    // would show the wrong booster.
    if (m_initialized) OnInit(m_boosterConfig);
}

void ItemBoosterUi::OnUpdateCoin(int32_t /*coin*/) {
    if (m_initialized) OnInit(m_boosterConfig);
}

bool ItemBoosterUi::IsTopLevel(int32_t level) {
    // The cap is tested first, so at or above it the price table does not matter. Below it, a
    // missing catalog or entry also counts as the top, so a false result means that a price
    // exists.
    if (level >= GameConstant::MAX_LEVEL_UPGRADE_BOOSTER) return true;
    const AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    return !catalog || !catalog->GetBoosterConditionUpgrade(level);
}

void ItemBoosterUi::OnInit(BoosterType type) {
    m_boosterConfig = type;
    m_initialized = true;
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const BoosterInfoObject* info = catalog ? catalog->GetBoosters(type) : nullptr;
    // With no catalog or no entry the copy is cleared, so ShowInfoOnClick cannot show a former
    // booster's text.
    if (info)
        m_boosterInfoObject = *info;
    else
        m_boosterInfoObject.reset();
    engine::Image* icon = m_icon.get();
    if (!icon) return;
    if (m_boosterInfoObject) icon->SetSprite(m_boosterInfoObject->sprite);
    if (engine::Text* name = m_textName.get()) name->SetText(DisplayName(type));

    constexpr int32_t kMax = GameConstant::MAX_LEVEL_UPGRADE_BOOSTER;
    m_level = MainModel::GetLevelBoosters(type);
    const StoreBoosterUpgradeCondition* entry =
        catalog ? catalog->GetBoosterConditionUpgrade(m_level) : nullptr;
    static bool s_warnedNoPrice = false;  // once: every row refreshes on every coin change
    // Stays quiet at kMax, where the row is at its top anyway. The flag is shared by all rows, so
    // only the first gap met is logged, whichever booster or level it belongs to.
    if (!entry && m_level < kMax && !s_warnedNoPrice) {
        s_warnedNoPrice = true;
        engine::Log::Warning("ItemBoosterUi: no upgrade price for level " + std::to_string(m_level) + "; " +
                             std::string(ToString(type)) + " shows as fully upgraded");
    }
    m_topLevel = IsTopLevel(m_level);
    // IsTopLevel has just looked up the same level, so when it returns false the entry is not
    // null. At the top a default condition replaces the last price.
    m_upgradeCondition = m_topLevel ? StoreBoosterUpgradeCondition{} : *entry;

    if (engine::Text* process = m_textProcess.get())
        process->SetText(std::to_string(m_level) + "/" + std::to_string(kMax));
    // The casts matter: level 3 of 10 gives 0.3, while integer division would give 0 for every
    // level below the maximum. Setting the value without notifying keeps a redraw from looking
    // like a change made by the player.
    if (engine::Slider* slider = m_slider.get())
        slider->SetValueWithoutNotify(static_cast<float>(m_level) / static_cast<float>(kMax));
    if (engine::Text* price = m_textPrice.get())
        price->SetText(GameExtension::CoinToString(m_upgradeCondition.coin));
    SetupUpgradeButton();
}

// Reads m_topLevel and m_upgradeCondition, so OnInit must set both before calling it.
void ItemBoosterUi::SetupUpgradeButton() {
    engine::Button* coinButton = m_buttonUpgrade.get();
    engine::Button* videoButton = m_buttonAdsUpgrade.get();
    const int32_t coin = m_upgradeCondition.coin;
    const bool affordable = MainModel::totalCoin >= coin;
    bool showCoin = !m_topLevel;
    bool showVideo = false;
    // With a price of 500 and a video on offer, 400 coins shows the video button and 500 coins the
    // coin button. With no video on offer, 400 coins leaves the coin button up in its grey face.
    if (!m_topLevel && m_upgradeCondition.adsCount > 0) {
        showCoin = affordable;
        showVideo = !affordable;
    }
    if (coinButton) {
        coinButton->gameObject()->SetActive(showCoin);
        // Too few coins greys the face but leaves the button usable, because that tap opens the
        // free-coins offer.
        coinButton->SetInteractable(!m_topLevel);
        if (auto* face = coinButton->GetComponent<engine::Image>())
            face->SetSprite(m_topLevel || !affordable ? m_materialGray : m_materialNormal);
    }
    m_coinGray = m_topLevel || !affordable;
    if (videoButton) videoButton->gameObject()->SetActive(showVideo);
    if (engine::Text* max = m_textMax.get()) max->gameObject()->SetActive(m_topLevel);
}

void ItemBoosterUi::UpdateBoosterOnclick(int32_t ratio) {
    // The buttons are hidden at the top level, but this method is public, so it checks for itself.
    if (!m_initialized || m_topLevel) return;
    PopupBase::PlayClickSound();
    const BoosterType type = m_boosterConfig;
    if (ratio == 0) {
        // Type and price are local copies, so they stay the same even if the purchase redraws this
        // row and replaces m_upgradeCondition.
        const int32_t coin = m_upgradeCondition.coin;
        if (MainModel::totalCoin < coin) {
            MainController::NoticeFreeCoin(true);
            return;
        }
        MainController::BuyUpgradeBooster(type, coin);
        SendBought(type, false);
        return;
    }
    // The reward may come after the store has closed: it needs nothing of the row.
    AdsManager::RequestVideoReward([type] {
        // The level is read afresh when the reward arrives: another purchase may have reached the
        // top while the video played, and this keeps the reward from buying past it.
        if (IsTopLevel(MainModel::GetLevelBoosters(type))) {
            engine::Log::Info("ItemBoosterUi: " + std::string(ToString(type)) +
                              " reached its top level before the video paid; nothing bought");
            return;
        }
        // The video pays for the whole level, so the coin price is zero.
        MainController::BuyUpgradeBooster(type, 0);
        SendBought(type, true);
    });
}

// Reads the level from the profile itself, so it must be called after BuyUpgradeBooster to report
// the level that the purchase left.
void ItemBoosterUi::SendBought(BoosterType type, bool isWatchAds) {
    TrackingManager::BuyCoinBooster(std::string(ToString(type)),
                                    std::to_string(MainModel::GetLevelBoosters(type)), isWatchAds);
}

void ItemBoosterUi::ShowInfoOnClick() {
    if (!m_boosterInfoObject) {
        engine::Log::Warning("ItemBoosterUi: no description of " + std::string(ToString(m_boosterConfig)) +
                             " in the catalog; the info popup stays closed");
        return;
    }
    // The picture and text are handed over before the popup opens, so they are there when it
    // appears.
    MainController::UpdateBoosterInfo(m_boosterInfoObject->sprite, m_boosterInfoObject->content);
    MainController::OpenPopup(PopupType::BoosterInfo);
}
