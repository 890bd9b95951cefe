#include "menu/TabSelectCultivate.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "look/Widgets.h"
#include "profile/GameConstant.h"

TabSelectCultivate* TabSelectCultivate::Build(engine::RectTransform& page) {
    engine::RectTransform* root = Widgets::Stretch(page.transform(), "TabSelectCultivate");
    engine::RectTransform* content = Widgets::Stretch(root->transform(), "content");
    auto* layout = content->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->columns = COLUMNS;
    layout->spacing = {SPACING, SPACING};
    layout->childAlignment = {0.5f, 0.5f};
    auto* tab = root->gameObject()->AddComponent<TabSelectCultivate>();
    tab->m_itemBooster = [](engine::GameObject& row) { ItemBoosterUi::Build(row); };
    tab->m_contentBooster = content;
    tab->m_layout = layout;
    return tab;
}

void TabSelectCultivate::Start() {
    GenerateUpgradeBoosterUI();
}

void TabSelectCultivate::GenerateUpgradeBoosterUI() {
    engine::RectTransform* content = m_contentBooster.get();
    if (!content || !m_itemBooster) return;
    engine::Transform* parent = content->transform();
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        child->SetActive(false);  // out of the layout now, gone at the end of the frame
        engine::Destroy(child);
    }
    m_rows.clear();
    for (int i = 0; i < GameConstant::TOTAL_ITEM_BOOSTER; ++i) {
        const auto type = static_cast<BoosterType>(i);
        engine::GameObject* item =
            engine::Instantiate(m_itemBooster, "item_" + std::string(ToString(type)), glm::vec3(0.0f),
                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), content->transform());
        if (!item) continue;
        item->SetActive(true);
        engine::Transform* t = item->transform();
        t->SetLocalPosition(glm::vec3(0.0f));
        t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t->SetLocalScale(glm::vec3(1.0f));
        ItemBoosterUi* row = item->GetComponent<ItemBoosterUi>();
        if (!row) continue;
        row->OnInit(type);
        m_rows.emplace_back(row);
    }
    FitCards();
}

void TabSelectCultivate::Update() {
    FitCards();
}

void TabSelectCultivate::FitCards() {
    engine::LayoutGroup* layout = m_layout.get();
    engine::RectTransform* content = m_contentBooster.get();
    if (!layout || !content) return;
    const glm::vec2 size = content->size();
    const float width = (size.x - SPACING * (COLUMNS - 1)) / COLUMNS;
    const float height = std::min((size.y - SPACING) * 0.5f, MAX_CARD_HEIGHT);
    layout->cellSize = {std::max(width, 1.0f), std::max(height, 1.0f)};
    layout->Arrange();
}

std::vector<ItemBoosterUi*> TabSelectCultivate::rows() const {
    std::vector<ItemBoosterUi*> out;
    for (const auto& row : m_rows)
        if (ItemBoosterUi* r = row.get()) out.push_back(r);
    return out;
}

ItemBoosterUi* TabSelectCultivate::row(BoosterType type) const {
    for (const auto& row : m_rows)
        if (ItemBoosterUi* r = row.get(); r && r->boosterType() == type) return r;
    return nullptr;
}
