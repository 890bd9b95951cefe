#pragma once
// The daily quests (PopupType DailyQuest): one row per quest, finished ones first (highest type
// first), then the unfinished in type order, then the claimed. A finished row is claimed by its button
// (the row then moves to the bottom) or with every other finished one by "claim all"; an unfinished
// row's "go" closes the popup and sends the player to where the quest advances, with the hand
// pointing there. Every refresh lights or clears the main screen's quest badge.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menu/PopupBase.h"
#include "rewards/ItemQuest.h"

class PopupDailyQuest : public PopupBase {
public:
    engine::Ref<engine::RectTransform> m_content;  // the rows' parent
    engine::Ref<engine::ScrollView> m_scrollRect;
    engine::Ref<engine::Button> m_buttonClaimAll;
    engine::Ref<engine::Image> m_buttonClaimAllImage;

    // Builds the popup into a template's root.
    static PopupDailyQuest* Build(engine::GameObject& root);
    // The template "PopupDailyQuest".
    static void RegisterTemplate();

    // The display order of the ten quest types for a state reader (claimed, collectable).
    static std::vector<QuestType> SortQuests(const std::function<std::pair<bool, bool>(QuestType)>& stat);

    // Buttons.
    void ClaimOnclick(QuestType type);
    void ClaimAllOnclick();
    void GoNowOnclick(QuestType type);

    // Hub handler: the claim-all button and the badge from the rows.
    void OnUpdateCompletedQuest();

    // The rows, top to bottom.
    const std::vector<engine::Ref<ItemQuest>>& quests() const { return m_quests; }
    ItemQuest* Row(QuestType type) const;

    void Awake() override;
    void OnEnable() override;

private:
    void BuildRows();
    void Claim(ItemQuest& row);
    void MoveToBottom(ItemQuest& row);
    engine::Routine ResetScroll();

    std::vector<engine::Ref<ItemQuest>> m_quests;
    std::vector<QuestType> m_sortQuest;
};
