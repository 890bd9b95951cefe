#pragma once
// One row of the quest popup: the reward (booster icon and amount), the description, the progress bar
// with "progress/target", and either the claim button (finished or claimed; a check when claimed) or
// the go-now button (unfinished; the online quest has none, there is nowhere to go).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "profile/AssetRecords.h"
#include "profile/GameEnums.h"

class ItemQuest : public engine::Component {
public:
    engine::Ref<engine::Image> m_iconItem;
    engine::Ref<engine::Slider> m_slider;
    engine::Ref<engine::Text> m_textQuantityItem;
    engine::Ref<engine::Text> m_textProcess;
    engine::Ref<engine::Text> m_textDescription;
    engine::Ref<engine::Button> m_buttonClaim;
    engine::Ref<engine::Image> m_buttonClaimImage;
    engine::Ref<engine::GameObject> m_checkMask;
    engine::Ref<engine::Button> m_buttonGoNow;
    std::vector<engine::Sprite> m_sprites;  // one per RewardType value

    QuestType questType = QuestType::Top;
    std::pair<RewardType, int32_t> questReward{RewardType::Magnet, 0};

    // Keeps the type and its catalog quest, then refreshes; false when the catalog lacks the quest.
    bool Initialized(QuestType type);
    // Reads the progress and the state again and redraws the row.
    void OnUpdate();

    bool IsLockQuest() const { return m_statQuest.first; }
    bool IsCollection() const { return m_statQuest.second; }
    bool isSpecial() const { return m_isSpecial; }
    int32_t progress() const { return m_config; }
    // The text and fill shown for a progress against a target: the progress clamped to 0..process.
    static std::pair<std::string, float> ProcessText(int32_t progress, int32_t process);

private:
    Quest m_quest;
    int32_t m_config = 0;
    bool m_isSpecial = false;
    std::pair<bool, bool> m_statQuest{false, false};
};
