/*
 * Builds the colour page and runs the player's choice, an array of catalog ids in which 0 is an
 * empty slot. A press on a colour or on remove edits that array, sends the packed list to
 * MainController and reprices it, which also refreshes the buttons, the lit colours and the dots.
 * Buying relies on the price left by the last repricing, so a change to the array must be followed
 * by UpdatePriceCustomize.
 */
#include "menu/TabSelectCustomize.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/StoreLook.h"
#include "profile/AssetGameManager.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

namespace {

constexpr engine::Color kEmptySlot{1.0f, 1.0f, 1.0f, 0.16f};

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

TabSelectCustomize* TabSelectCustomize::Build(engine::RectTransform& page) {
    auto* tab = page.gameObject()->AddComponent<TabSelectCustomize>();
    engine::Transform* root = page.transform();

    StoreLook::Caption(root, "Hint", "Tap colours to paint your snake, head to tail", {0.0f, -56.0f},
                       {1000.0f, 60.0f}, 36.0f);

    // The mix so far: one dot per slot.
    engine::RectTransform* slots =
        Widgets::Rect(root, "Slots", {0.5f, 1.0f}, {-60.0f, -126.0f}, {20 * 42.0f, 44.0f});
    // Dot centres are 42 apart from 21 on, so slot 0 sits at 21 and slot 19 at 819 in the 840 wide
    // strip. Dots 36 wide leave gaps of 6.
    for (int i = 0; i < kSlots; ++i) {
        engine::RectTransform* dot = Widgets::Rect(slots->transform(), "Slot" + std::to_string(i),
                                                   {0.0f, 0.5f}, {21.0f + i * 42.0f, 0.0f}, {36.0f, 36.0f});
        tab->m_slotImages.push_back(Widgets::SpriteImage(dot, "body_plain", kEmptySlot));
    }
    engine::RectTransform* countRect =
        Widgets::Rect(root, "Count", {0.5f, 1.0f}, {440.0f, -126.0f}, {160.0f, 50.0f});
    tab->m_textCount = Widgets::Label(countRect, "0 / 20", 34.0f, engine::Text::Alignment::MiddleLeft,
                                      Palette::kTextLight, true);

    engine::RectTransform* grid =
        Widgets::Rect(root, "Colors", {0.5f, 0.5f}, {0.0f, 10.0f}, {8 * 126.0f, 3 * 126.0f});
    auto* layout = grid->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->cellSize = {ItemColorUi::kSize, ItemColorUi::kSize};
    layout->spacing = {14.0f, 14.0f};
    layout->columns = 8;
    layout->childAlignment = {0.5f, 1.0f};
    tab->m_contentColor = grid;

    const StoreLook::BuyRow row = StoreLook::MakeBuyRow(root);
    tab->m_textFree = row.free;
    tab->m_buttonBuy = row.buy;
    tab->m_buttonRemove = row.remove;
    tab->m_textPrice = row.price;
    tab->m_subscriptions += row.buy->onClick.Add(tab, &TabSelectCustomize::BuyCustomizeColorOnclick);
    tab->m_subscriptions += row.remove->onClick.Add(tab, &TabSelectCustomize::RemoveColorOnclick);
    return tab;
}

// Resets the choice's state but not the widget refs that Build stores. Clearing m_opened makes the
// next OnEnable load the owned mix again.
void TabSelectCustomize::Awake() {
    m_itemSelect = engine::Ref<ItemColorUi>();
    m_opened = false;
    m_price = 0;
}

// The block runs on the first show alone, because filling the slots again would throw away an
// unbought choice. The two calls after it run on each show, so the price takes in free colours
// gained since the last one.
void TabSelectCustomize::OnEnable() {
    if (!m_opened) {
        m_opened = true;
        if (engine::Button* buy = m_buttonBuy.get())
            if (engine::Transform* icon = buy->transform()->Find("icon")) m_iconCoin = icon->gameObject();
        m_colors.fill(0);
        if (MainModel::IsUsedCustomizeSkin())
            for (int32_t id : MainModel::customizeSkin) GameExtension::AddLast(m_colors, id);
    }
    MainController::UpdateColorCustomize(chosen());
    InitColor();
}

// Empty slots are dropped and the order is kept: 4, 0, 7 followed by zeros gives {4, 7}. All zeros
// give an empty list, for which nothing is offered.
std::vector<int32_t> TabSelectCustomize::ConvertArrayToList(const std::array<int32_t, kSlots>& array) {
    std::vector<int32_t> list;
    for (int32_t id : array)
        if (id != 0) list.push_back(id);
    return list;
}

std::vector<ItemColorUi*> TabSelectCustomize::items() const {
    std::vector<ItemColorUi*> list;
    for (const auto& item : m_items)
        if (ItemColorUi* live = item.get()) list.push_back(live);
    return list;
}

// Old buttons are switched off before they are destroyed, so they are out of sight even if the
// destruction comes later. Their subscriptions are cleared too, since the handlers hold raw item
// pointers. Without a catalog no button is built, but the choice is still repriced.
void TabSelectCustomize::InitColor() {
    for (const auto& old : m_items)
        if (ItemColorUi* item = old.get()) {
            item->gameObject()->SetActive(false);
            engine::Destroy(item->gameObject());
        }
    m_items.clear();
    m_itemSubscriptions.Clear();
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    engine::RectTransform* content = m_contentColor.get();
    const int32_t count = catalog ? catalog->SizeCustomizeColor() : 0;
    // Ids start at 1 because 0 stands for an empty slot.
    for (int32_t id = 1; content && id <= count; ++id) {
        ItemColorUi* item = ItemColorUi::Build(*content->transform());
        item->gameObject()->SetActive(true);
        item->Initialized(id);
        m_itemSubscriptions +=
            item->button.get()->onClick.Add([this, item] { SelectColorItemOnclick(item); });
        m_items.emplace_back(item);
    }
    if (content)
        if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Arrange();
    UpdatePriceCustomize(chosen(), true);
}

// The sizes are compared first because std::equal reads as many owned entries as the list has.
// Order counts: {3, 5} does not match {5, 3}.
bool TabSelectCustomize::IsDuplicate() const {
    const std::vector<int32_t> list = chosen();
    return MainModel::customizeSkin.size() == list.size() &&
           std::equal(list.begin(), list.end(), MainModel::customizeSkin.begin());
}

// There is no offer for an empty list, for one holding -1 or, when `duplicate` is true, for one
// equal to the owned mix. InitColor passes true; the press handlers pass false and skip that
// comparison. Without an offer m_price is 0 and the buttons are hidden.
void TabSelectCustomize::UpdatePriceCustomize(const std::vector<int32_t>& colors, bool duplicate) {
    m_price = 0;
    bool offer = false;
    const bool none = std::find(colors.begin(), colors.end(), -1) != colors.end() || colors.empty();
    if (!none && (!duplicate || !IsDuplicate())) {
        AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
        int64_t sum = 0;
        for (int32_t id : colors) sum += catalog ? catalog->GetCustomizeColor(id).price : 0;
        // The product is 64-bit so that a large count of free colours can't overflow. Prices 30,
        // 30 and 40 with one free colour give 100 - 50 = 50; with three, 100 - 150 is clamped to
        // 0.
        const int64_t off = static_cast<int64_t>(kFreeColorValue) * MainModel::freeColor;
        m_price = static_cast<int32_t>(std::clamp<int64_t>(sum - off, 0, sum));
        if (engine::Text* price = m_textPrice.get()) price->SetText(std::to_string(m_price));
        offer = true;
    }
    UpdateSelectItems();
    Show(m_buttonRemove.get(), offer);
    Show(m_buttonBuy.get(), offer);
    if (engine::GameObject* icon = m_iconCoin.get()) icon->SetActive(offer);
    if (engine::Text* free = m_textFree.get()) Show(free->rectTransform(), offer && MainModel::freeColor > 0);
    RefreshSlots();
}

// A colour is lit when it fills at least one slot, however often it was chosen.
void TabSelectCustomize::UpdateSelectItems() {
    const std::vector<int32_t> list = chosen();
    for (ItemColorUi* item : items())
        item->Select(std::find(list.begin(), list.end(), item->skin) != list.end());
}

// A filled slot is drawn like an empty one when there is no catalog to give its colour.
void TabSelectCustomize::RefreshSlots() {
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    for (size_t i = 0; i < m_slotImages.size() && i < m_colors.size(); ++i) {
        engine::Image* dot = m_slotImages[i].get();
        if (!dot) continue;
        dot->color = m_colors[i] != 0 && catalog ? catalog->GetCustomizeColor(m_colors[i]).color : kEmptySlot;
    }
    if (engine::Text* count = m_textCount.get())
        count->SetText(std::to_string(GameExtension::Length(m_colors)) + " / " + std::to_string(kSlots));
}

// Withdraws the offer after a purchase but leaves m_colors alone, so the dots go on showing the
// bought mix.
void TabSelectCustomize::RefreshUICustomize() {
    Show(m_buttonRemove.get(), false);
    Show(m_buttonBuy.get(), false);
    if (engine::GameObject* icon = m_iconCoin.get()) icon->SetActive(false);
    RefreshSlots();
}

// With every slot taken, the press still makes its sound but changes nothing.
void TabSelectCustomize::SelectColorItemOnclick(ItemColorUi* item) {
    PopupBase::PlayClickSound();
    if (!item || GameExtension::Length(m_colors) >= kSlots) return;
    m_itemSelect = item;
    GameExtension::AddLast(m_colors, item->skin);
    MainController::UpdateColorCustomize(chosen());
    UpdatePriceCustomize(chosen(), false);
}

void TabSelectCustomize::RemoveColorOnclick() {
    PopupBase::PlayClickSound();
    if (GameExtension::Length(m_colors) == 0) return;
    GameExtension::RemoveLast(m_colors);
    // The length is read after the removal, so this passes true just when the last colour has
    // gone.
    MainController::ClearColorCustomize(GameExtension::Length(m_colors) == 0);
    MainController::UpdateColorCustomize(chosen());
    UpdatePriceCustomize(chosen(), false);
}

void TabSelectCustomize::BuyCustomizeColorOnclick() {
    PopupBase::PlayClickSound();
    const std::vector<int32_t> colors = chosen();
    if (colors.empty()) return;
    if (MainModel::totalCoin < m_price) {
        engine::Log::Debug("[DEBUG] - Can't enought coins buy skin!!!");
        MainController::NoticeFreeCoin(true);
        return;
    }
    // The free colours that brought the price down are spent: one for every 50 coins taken off.
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    // The full sum is built again because m_price holds only what is left to pay. The division
    // rounds up, so a free colour used in part is spent whole: a sum of 120 with three free
    // colours costs 0, 120 came off, and (120 + 49) / 50 = 3 are used.
    int64_t sum = 0;
    for (int32_t id : colors) sum += catalog ? catalog->GetCustomizeColor(id).price : 0;
    const int64_t off = sum - m_price;
    const int32_t used = static_cast<int32_t>(
        std::min<int64_t>(MainModel::freeColor, (off + kFreeColorValue - 1) / kFreeColorValue));
    MainController::BuyCustomizeSkin(colors, m_price);
    // Done before SaveConfig, so that the same save holds the purchase and the new count of free
    // colours.
    if (used > 0) MainModel::UpdateFreeColor(-used);
    MainModel::SaveConfig();
    RefreshUICustomize();
    if (engine::Text* free = m_textFree.get()) Show(free->rectTransform(), false);
}
