/*
 * Shows one card per food in the catalog and keeps two choices: the selected food and the list of
 * ticked ones. OnEnable runs OnUpdate, which throws the old cards away, builds new ones and writes
 * the tick list back. A press then selects the card, takes its new tick state and stores both
 * choices. Food ids start at 1, while m_listFoodcheckBox starts at 0, so id n lives at index n -
 * 1.
 */
#include "menu/TabFoods.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/SettingsLook.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

TabFoods* TabFoods::Build(engine::RectTransform& page) {
    auto* tab = page.gameObject()->AddComponent<TabFoods>();
    engine::Transform* root = page.transform();
    SettingsLook::Caption(root, "Title", "FOOD", -34.0f);
    SettingsLook::Line(root, "Hint", "Tap to pick a look and tick it: each game mixes in one ticked look",
                       -104.0f);
    // Room for three columns and two rows with gaps of 40: 980 by 540.
    engine::RectTransform* grid = Widgets::Rect(root, "Foods", {0.5f, 1.0f}, {0.0f, -176.0f},
                                                {3 * 300.0f + 2 * 40.0f, 2 * 250.0f + 40.0f}, {0.5f, 1.0f});
    auto* layout = grid->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->cellSize = {ItemFood::kSize.x, ItemFood::kSize.y};
    layout->spacing = {40.0f, 40.0f};
    layout->columns = 3;
    layout->childAlignment = {0.5f, 1.0f};
    tab->m_contentFoods = grid;
    return tab;
}

void TabFoods::OnEnable() {
    OnUpdate();
}

// Destroyed cards are left out, so a position in the result need not match a food id.
std::vector<ItemFood*> TabFoods::items() const {
    std::vector<ItemFood*> live;
    for (const auto& item : m_items)
        if (ItemFood* it = item.get()) live.push_back(it);
    return live;
}

void TabFoods::OnUpdate() {
    m_listFoodcheckBox.clear();
    for (const auto& old : m_items)
        if (ItemFood* item = old.get()) {
            // Hidden first, so the old card is out of sight at once, whenever the destruction
            // takes effect.
            item->gameObject()->SetActive(false);
            engine::Destroy(item->gameObject());
        }
    m_items.clear();
    // The old cards' handlers go too, before the new cards add theirs.
    m_itemSubscriptions.Clear();
    m_selectFood = nullptr;
    engine::RectTransform* content = m_contentFoods.get();
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const int32_t count = catalog ? catalog->SizeFoods() : 0;
    const std::vector<int32_t>& stored = MainModel::listFoodCheckBox;
    for (int32_t id = 1; content && id <= count; ++id) {
        ItemFood* item = ItemFood::Build(*content->transform());
        item->gameObject()->SetActive(true);
        item->Initialized(id);
        const engine::Ref<ItemFood> ref(item);
        m_itemSubscriptions += item->button.get()->onClick.Add([this, ref] { SelectItemOnclick(ref.get()); });
        m_items.emplace_back(item);
        // A food starts as ticked, and a stored entry replaces that. With {1, 0} stored and three
        // foods, the list becomes {1, 0, 1}.
        m_listFoodcheckBox.push_back(1);
        if (static_cast<int32_t>(stored.size()) >= id) {
            const int32_t entry = stored[static_cast<size_t>(id - 1)];
            m_listFoodcheckBox.back() = entry;
            item->SetCheckbox(entry == 1);
        }
        if (id == MainModel::currentFood) UpdateSelect(item);
    }
    // Written after the loop, because the loop is still reading the stored list through a
    // reference.
    MainController::UpdateListFoodCheckBox(m_listFoodcheckBox);
    if (content)
        if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

void TabFoods::UpdateSelect(ItemFood* item) {
    m_selectFood = item;
    item->SelectItem(true);
    MainController::UpdateFood(item->skin);
}

void TabFoods::SelectItemOnclick(ItemFood* item) {
    PopupBase::PlayClickSound();
    if (!item) return;
    // Pressing the selected card again is not skipped, since the press can still change its tick.
    if (ItemFood* previous = m_selectFood.get()) previous->SelectItem(false);
    item->SelectItem(true);
    const bool ticked = item->SelectCheckbox();
    // A skin of 0 would wrap to a huge index here, and the bounds test below then leaves the list
    // alone.
    const auto index = static_cast<size_t>(item->skin - 1);
    if (index < m_listFoodcheckBox.size()) m_listFoodcheckBox[index] = ticked ? 1 : 0;
    UpdateSelect(item);
    MainController::UpdateListFoodCheckBox(m_listFoodcheckBox);
}
