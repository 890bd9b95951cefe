#pragma once
// One segment of the lucky-spin wheel: its reward art, its coin amount, and the small box near its rim
// that the wheel's pointer is tested against when the wheel stops.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/AssetRecords.h"

class ItemLuckkySpin : public engine::Component {
public:
    LuckySpinRewardType rewardType =
        LuckySpinRewardType::Coin;  // kept for the catalog; every segment pays coins
    engine::Ref<engine::Image> m_icon;
    engine::Ref<engine::Text> m_quantityText;
    // The segment's hit box (its "collider"): where the pointer must sit for this segment to pay.
    engine::Ref<engine::RectTransform> m_hitBox;

    // Shows the sprite and the amount (decimal text) and keeps the amount.
    void Init(const engine::Sprite& sprite, int32_t quantity);
    int32_t GetRewardQuantity() const { return m_quantity; }

private:
    int32_t m_quantity = 0;
};
