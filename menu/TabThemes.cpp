/*
 * Fills a grid with one card per theme id and keeps one of them chosen. Build lays out the empty
 * grid; each enable runs OnUpdate, which drops the old cards and makes new ones. A tap goes
 * through SelectItemOnclick to UpdateSelect, which hands the card's skin to MainController.
 */
#include "menu/TabThemes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/SettingsLook.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

TabThemes* TabThemes::Build(engine::RectTransform& page) {
    auto* tab = page.gameObject()->AddComponent<TabThemes>();
    engine::Transform* root = page.transform();
    SettingsLook::Caption(root, "Title", "FIELD THEME", -34.0f);
    SettingsLook::Line(root, "Hint", "The ground your next game is played on", -104.0f);
    // Room for three columns and two rows with gaps of 40: 3 * 300 + 2 * 40 = 980 wide, 2 * 250 +
    // 40 = 540 high.
    engine::RectTransform* grid = Widgets::Rect(root, "Themes", {0.5f, 1.0f}, {0.0f, -176.0f},
                                                {3 * 300.0f + 2 * 40.0f, 2 * 250.0f + 40.0f}, {0.5f, 1.0f});
    auto* layout = grid->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->cellSize = {ItemThemes::kSize.x, ItemThemes::kSize.y};
    layout->spacing = {40.0f, 40.0f};
    layout->columns = 3;
    layout->childAlignment = {0.5f, 1.0f};
    tab->m_contentThemes = grid;
    return tab;
}

void TabThemes::OnEnable() {
    OnUpdate();
}

std::vector<ItemThemes*> TabThemes::items() const {
    std::vector<ItemThemes*> live;
    for (const auto& item : m_items)
        if (ItemThemes* it = item.get()) live.push_back(it);
    return live;
}

void TabThemes::OnUpdate() {
    for (const auto& old : m_items)
        if (ItemThemes* item = old.get()) {
            item->gameObject()->SetActive(false);
            engine::Destroy(item->gameObject());
        }
    m_items.clear();
    // The click handlers go with their cards, or each show would add another set to the list.
    m_itemSubscriptions.Clear();
    m_selectThemes = nullptr;
    engine::RectTransform* content = m_contentThemes.get();
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    // Without a catalog the count is 0 and the grid stays empty.
    const int32_t count = catalog ? catalog->SizeThemes() : 0;
    for (int32_t id = 1; content && id <= count; ++id) {
        ItemThemes* item = ItemThemes::Build(*content->transform());
        item->gameObject()->SetActive(true);
        item->Initialized(id);
        const engine::Ref<ItemThemes> ref(item);
        // The handler keeps a Ref, so a click whose card is gone passes null, which
        // SelectItemOnclick turns away.
        m_itemSubscriptions += item->button.get()->onClick.Add([this, ref] { SelectItemOnclick(ref.get()); });
        m_items.emplace_back(item);
        if (id == MainModel::currentThemes) UpdateSelect(item);
    }
    if (content)
        if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

void TabThemes::UpdateSelect(ItemThemes* item) {
    m_selectThemes = item;
    item->SelectItem(true);
    MainController::UpdateThemes(item->skin);
}

void TabThemes::SelectItemOnclick(ItemThemes* item) {
    PopupBase::PlayClickSound();
    if (!item) return;
    // Unmarking comes first, so tapping the card already chosen leaves it marked.
    if (ItemThemes* previous = m_selectThemes.get()) previous->SelectItem(false);
    item->SelectItem(true);
    UpdateSelect(item);
}
