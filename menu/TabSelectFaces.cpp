/*
 * Runs the choice of an eye and a mouth, held as a pair of catalog ids that starts from the worn
 * face on each show. A press on a part writes its id into the pair, sends the pair to
 * MainController, relights that row and reprices. The price comes from comparing the pair with
 * MainModel::currentFace, so UpdateUIFaces has to run after either of them changes. Eyes and
 * mouths follow parallel paths, and a change to one usually needs its twin.
 */
#include "menu/TabSelectFaces.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/StoreLook.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

namespace {

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// `topY` is the grid's top edge, as the grid hangs from its top centre. The eyes' grid starts at
// -60 and is 252 high, so it ends at -312, above the mouths' grid at -356.
engine::RectTransform* MakeGrid(engine::Transform* root, const std::string& name, float topY) {
    engine::RectTransform* grid =
        Widgets::Rect(root, name, {0.5f, 1.0f}, {0.0f, topY}, {7 * 130.0f, 2 * 126.0f}, {0.5f, 1.0f});
    auto* layout = grid->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->cellSize = {ItemFaceUi::kSize, ItemFaceUi::kSize};
    layout->spacing = {14.0f, 10.0f};
    layout->columns = 7;
    layout->childAlignment = {0.5f, 1.0f};
    return grid;
}

// Items are switched off first so that they vanish at once even if the destruction comes later.
// The caller clears the matching subscriptions itself.
template <class T>
void ClearItems(std::vector<engine::Ref<T>>& items) {
    for (const auto& old : items)
        if (T* item = old.get()) {
            item->gameObject()->SetActive(false);
            engine::Destroy(item->gameObject());
        }
    items.clear();
}

// Refs that no longer give an object are left out, so callers may use the pointers without a null
// check.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& items) {
    std::vector<T*> list;
    for (const auto& item : items)
        if (T* live = item.get()) list.push_back(live);
    return list;
}

void Arrange(engine::RectTransform* content) {
    if (content)
        if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

}  // namespace

TabSelectFaces* TabSelectFaces::Build(engine::RectTransform& page) {
    auto* tab = page.gameObject()->AddComponent<TabSelectFaces>();
    engine::Transform* root = page.transform();

    StoreLook::Caption(root, "EyesTitle", "EYES", {0.0f, -34.0f}, {600.0f, 50.0f}, 38.0f);
    tab->m_contentEyes = MakeGrid(root, "Eyes", -60.0f);
    StoreLook::Caption(root, "MouthsTitle", "MOUTHS", {0.0f, -330.0f}, {600.0f, 50.0f}, 38.0f);
    tab->m_contentMouths = MakeGrid(root, "Mouths", -356.0f);

    const StoreLook::BuyRow row = StoreLook::MakeBuyRow(root);
    tab->m_textFree = row.free;
    tab->m_buttonBuy = row.buy;
    tab->m_buttonRemove = row.remove;
    tab->m_textPrice = row.price;
    tab->m_subscriptions += row.buy->onClick.Add(tab, &TabSelectFaces::BuyCoinFaceOnclick);
    tab->m_subscriptions += row.remove->onClick.Add(tab, &TabSelectFaces::RemoveSelectFaceOnclick);
    return tab;
}

// The coin icon is looked up once, but the pair is taken from the worn face on each show, so a
// face tried and not bought is dropped when the tab opens again.
void TabSelectFaces::OnEnable() {
    if (!m_opened) {
        m_opened = true;
        if (engine::Button* buy = m_buttonBuy.get())
            if (engine::Transform* icon = buy->transform()->Find("icon")) m_iconCoin = icon->gameObject();
    }
    m_price = 0;
    m_currentFaces = MainModel::currentFace;
    Initialized(m_currentFaces.first, m_currentFaces.second);
}

// Both rows are built before the pricing, because building them may write to the pair through
// UpdateSelectEye and UpdateSelectMouth.
void TabSelectFaces::Initialized(int32_t currentEye, int32_t currentMouth) {
    InitEyes(currentEye);
    InitMouths(currentMouth);
    UpdateUIFaces();
}

std::vector<ItemEyesUi*> TabSelectFaces::eyes() const {
    return Live(m_eyes);
}

std::vector<ItemMouthsUi*> TabSelectFaces::mouths() const {
    return Live(m_mouths);
}

// Rebuilds the row from the catalog, with ids from 1 up to the catalog's count. If `currentEye` is
// not among them, no item is remembered and the pair stays as it was. Without a catalog or content
// the row stays empty.
void TabSelectFaces::InitEyes(int32_t currentEye) {
    ClearItems(m_eyes);
    m_eyeSubscriptions.Clear();
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    engine::RectTransform* content = m_contentEyes.get();
    const int32_t count = catalog ? catalog->SizeAvatarEye() : 0;
    for (int32_t id = 1; content && id <= count; ++id) {
        ItemEyesUi* item = ItemEyesUi::Build(*content->transform());
        item->gameObject()->SetActive(true);
        item->Initialized(id);
        engine::GameObject* go = item->gameObject();
        // The handler keeps the game object, and SelectEyeOnclick looks the component up on it.
        // Clearing m_eyeSubscriptions on a rebuild drops the handlers of the old items.
        m_eyeSubscriptions += item->button.get()->onClick.Add([this, go] { SelectEyeOnclick(go); });
        m_eyes.emplace_back(item);
        if (id == currentEye) UpdateSelectEye(item);
    }
    // The layout runs once, after the last item is in place.
    Arrange(content);
}

// The same steps as InitEyes, with the mouths' own list and subscriptions, so that rebuilding one
// row leaves the other's handlers alone.
void TabSelectFaces::InitMouths(int32_t currentMouth) {
    ClearItems(m_mouths);
    m_mouthSubscriptions.Clear();
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    engine::RectTransform* content = m_contentMouths.get();
    const int32_t count = catalog ? catalog->SizeAvatarMouth() : 0;
    for (int32_t id = 1; content && id <= count; ++id) {
        ItemMouthsUi* item = ItemMouthsUi::Build(*content->transform());
        item->gameObject()->SetActive(true);
        item->Initialized(id);
        engine::GameObject* go = item->gameObject();
        m_mouthSubscriptions += item->button.get()->onClick.Add([this, go] { SelectMouthOnclick(go); });
        m_mouths.emplace_back(item);
        if (id == currentMouth) UpdateSelectMouth(item);
    }
    Arrange(content);
}

// Used while the row is built. It reads item->skin, so the item must be non-null and already
// initialized.
void TabSelectFaces::UpdateSelectEye(ItemEyesUi* item) {
    m_selectItemEye = item;
    m_currentFaces.first = item->skin;
    MainController::UpdateFaces(m_currentFaces);
}

void TabSelectFaces::UpdateSelectMouth(ItemMouthsUi* item) {
    m_selectItemMouth = item;
    m_currentFaces.second = item->skin;
    MainController::UpdateFaces(m_currentFaces);
}

// Gives 0, 50 or 100, before free faces are taken off.
int32_t TabSelectFaces::BasePrice() const {
    return (m_currentFaces.first != MainModel::currentFace.first ? kPartPrice : 0) +
           (m_currentFaces.second != MainModel::currentFace.second ? kPartPrice : 0);
}

// With both parts changed the base is 100: one free face leaves 50 to pay, and three give 100 -
// 150, clamped to 0. The buttons depend on the base and not on the price, so a change fully
// covered by free faces can still be bought for 0. The free label shows only when something came
// off.
void TabSelectFaces::UpdateUIFaces() {
    const int32_t base = BasePrice();
    const int64_t off = static_cast<int64_t>(kPartPrice) * MainModel::freeFace;
    m_price = static_cast<int32_t>(std::clamp<int64_t>(base - off, 0, base));
    const bool offer = base > 0;
    Show(m_buttonBuy.get(), offer);
    Show(m_buttonRemove.get(), offer);
    if (engine::GameObject* icon = m_iconCoin.get()) icon->SetActive(offer);
    if (engine::Text* price = m_textPrice.get()) price->SetText(std::to_string(m_price));
    if (engine::Text* free = m_textFree.get()) Show(free->rectTransform(), offer && m_price < base);
}

// The row is cleared before one item is lit, so the eye chosen earlier doesn't stay lit beside the
// new one.
void TabSelectFaces::UpdateSelectEyes(bool select) {
    for (ItemEyesUi* item : eyes()) item->Select(false);
    if (!select) return;
    for (ItemEyesUi* item : eyes())
        if (item->skin == m_currentFaces.first) item->Select(true);
}

void TabSelectFaces::UpdateSelectMouths(bool select) {
    for (ItemMouthsUi* item : mouths()) item->Select(false);
    if (!select) return;
    for (ItemMouthsUi* item : mouths())
        if (item->skin == m_currentFaces.second) item->Select(true);
}

// A null object or one without the eye component changes nothing, though the click sound has
// already played.
void TabSelectFaces::SelectEyeOnclick(engine::GameObject* item) {
    PopupBase::PlayClickSound();
    ItemEyesUi* eye = item ? item->GetComponent<ItemEyesUi>() : nullptr;
    if (!eye) return;
    m_currentFaces.first = eye->skin;
    MainController::UpdateFaces(m_currentFaces);
    UpdateSelectEyes(true);
    UpdateUIFaces();
}

void TabSelectFaces::SelectMouthOnclick(engine::GameObject* item) {
    PopupBase::PlayClickSound();
    ItemMouthsUi* mouth = item ? item->GetComponent<ItemMouthsUi>() : nullptr;
    if (!mouth) return;
    m_currentFaces.second = mouth->skin;
    MainController::UpdateFaces(m_currentFaces);
    UpdateSelectMouths(true);
    UpdateUIFaces();
}

// With both parts changed, the first press brings back the eye and the base falls from 100 to 50;
// the second brings back the mouth and it falls to 0. With nothing changed it returns before
// repricing.
void TabSelectFaces::RemoveSelectFaceOnclick() {
    PopupBase::PlayClickSound();
    const std::pair<int32_t, int32_t> worn = MainModel::currentFace;
    if (m_currentFaces.first != worn.first) {
        m_currentFaces.first = worn.first;
        MainController::UpdateFaces(m_currentFaces);
        UpdateSelectEyes(false);
    } else if (m_currentFaces.second != worn.second) {
        m_currentFaces.second = worn.second;
        MainController::UpdateFaces(m_currentFaces);
        UpdateSelectMouths(false);
    } else {
        return;
    }
    UpdateUIFaces();
}

void TabSelectFaces::BuyCoinFaceOnclick() {
    PopupBase::PlayClickSound();
    // Taken before the purchase, since BasePrice compares with the worn face and would give 0 once
    // the pair is worn.
    const int32_t base = BasePrice();
    if (base <= 0) return;
    if (MainModel::totalCoin < m_price) {
        engine::Log::Debug("[DEBUG] - Can't enought coins buy face!!!");
        MainController::NoticeFreeCoin(true);
        return;
    }
    // Counts the free faces behind the discount. Base 100 and price 50 give 50 / 50 = 1, and base
    // 100 and price 0 give 2. The price must still be the one UpdateUIFaces set for this pair.
    const int32_t used = std::min(MainModel::freeFace, (base - m_price) / kPartPrice);
    MainController::BuyFaceSkin(m_currentFaces, m_price);
    if (used > 0) MainModel::UpdateFreeFace(-used);
    MainModel::SaveConfig();
    // Compares the pair with the worn face again, so the offer goes away once the two are equal.
    UpdateUIFaces();
}
