#pragma once
// One day's tile of the daily-reward calendar: the day, the reward's art and amount, the marker of the
// day that can be claimed now and the overlay of a day already claimed. A tap on the claimable tile
// claims it, as the claim button does.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemDailyReward : public engine::Component {
public:
    engine::Ref<engine::Text> m_dayText;
    engine::Ref<engine::Image> m_rewardIcon;
    engine::Ref<engine::Text> m_rewardContent;
    engine::Ref<engine::GameObject> imageCurrentGet;
    engine::Ref<engine::GameObject> panelClaimed;
    engine::Ref<engine::Button> m_button;
    // Handlers on the tile's own button; they go with the tile.
    engine::Subscriptions subscriptions;

    // Builds a tile of `size` reference units under `parent` (inactive until initialised).
    static ItemDailyReward* Create(engine::Transform* parent, glm::vec2 size);

    // Day number (1-based), icon and amount; no marker, no overlay, tile not tappable.
    void Init(int32_t day, const engine::Sprite& icon, const std::string& amount);
    void SetClaimed(bool claimed);
    void SetCurrent(bool current);
    bool isClaimed() const;
    bool isCurrent() const;
};
