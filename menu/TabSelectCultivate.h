#pragma once
// The store's SKILL tab: one ItemBoosterUi row per booster, in BoosterType order, laid out as a grid
// of cards that fills the page it is built into. The rows are made on the tab's first frame and live
// as long as the store does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "menu/ItemBoosterUi.h"

class TabSelectCultivate : public engine::Component {
public:
    static constexpr int COLUMNS = 4;
    static constexpr float SPACING = 24.0f;  // units between cards
    static constexpr float MAX_CARD_HEIGHT = 330.0f;

    // Builds the tab into `page` (a rect of the store); the rows follow on its first frame.
    static TabSelectCultivate* Build(engine::RectTransform& page);

    // Destroys what is under the content and clones the row template once per booster.
    void GenerateUpgradeBoosterUI();
    // The rows, in BoosterType order (empty before the first frame).
    std::vector<ItemBoosterUi*> rows() const;
    ItemBoosterUi* row(BoosterType type) const;

    void Start() override;
    void Update() override;

private:
    // Cards share the page's width in COLUMNS and its height in two rows.
    void FitCards();

    engine::TemplateBuilder m_itemBooster;
    engine::Ref<engine::RectTransform> m_contentBooster;
    engine::Ref<engine::LayoutGroup> m_layout;
    std::vector<engine::Ref<ItemBoosterUi>> m_rows;
};
