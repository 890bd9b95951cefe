/*
 * Draws one quest row from its catalog entry and the player's progress. Initialized copies the
 * quest and its reward, while OnUpdate reads progress and state again on each call, so a claim
 * needs only OnUpdate to show.
 */
#include "rewards/ItemQuest.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "hubs/DailyQuestController.h"
#include "profile/MainModel.h"

namespace {

constexpr engine::Color kGreyed{0.55f, 0.55f, 0.6f, 1.0f};

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

}  // namespace

std::pair<std::string, float> ItemQuest::ProcessText(int32_t progress, int32_t process) {
    // A target below 1 counts as 1, which keeps the division defined: 7 of 5 gives "5/5" and fill
    // 1, 3 of 0 gives "1/1".
    const int32_t target = std::max(process, 1);
    const int32_t shown = std::clamp(progress, 0, target);
    return {std::to_string(shown) + "/" + std::to_string(target),
            static_cast<float>(shown) / static_cast<float>(target)};
}

bool ItemQuest::Initialized(QuestType type) {
    questType = type;
    m_isSpecial = type == QuestType::Online;
    const Quest* quest = DailyQuestController::GetQuest(type);
    if (!quest) return false;
    m_quest = *quest;
    questReward = {quest->questReward.rewardType, quest->questReward.quantity};
    OnUpdate();
    return true;
}

void ItemQuest::OnUpdate() {
    m_config = MainModel::GetQuantityQuest(questType);
    // The reward type is the index into m_sprites; a value past the end leaves the old icon.
    const size_t icon = static_cast<size_t>(questReward.first);
    if (engine::Image* image = m_iconItem.get(); image && icon < m_sprites.size())
        image->SetSprite(m_sprites[icon]);
    if (engine::Text* t = m_textQuantityItem.get()) {
        t->text = "x";
        t->text += std::to_string(questReward.second);
    }
    const auto [text, fill] = ProcessText(m_config, m_quest.process);
    if (engine::Text* t = m_textProcess.get()) t->text = text;
    if (engine::Slider* s = m_slider.get()) {
        s->SetValueWithoutNotify(fill);
        // An empty bar shows no fill at all rather than its rounded end.
        if (engine::RectTransform* f = s->fillRect.get()) f->gameObject()->SetActive(fill > 0.0f);
    }
    if (engine::Text* t = m_textDescription.get()) t->text = m_quest.description;

    m_statQuest = DailyQuestController::GetStatQuest(questType);
    // The pair is claimed, then collectable. {false, true} shows a live claim button, {true,
    // false} a grey one with the check, and {false, false} the go button, unless the quest is
    // Online.
    const bool shown = m_statQuest.first || m_statQuest.second;
    SetActive(m_buttonClaim.get(), shown);
    SetActive(m_buttonGoNow.get(), !shown && !m_isSpecial);
    if (engine::Button* claim = m_buttonClaim.get()) claim->SetInteractable(!m_statQuest.first);
    if (engine::Image* image = m_buttonClaimImage.get())
        image->color = m_statQuest.first ? kGreyed : engine::Color::White();
    if (engine::GameObject* check = m_checkMask.get()) check->SetActive(m_statQuest.first);
}
