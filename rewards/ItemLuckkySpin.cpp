/*
 * Stores a segment's amount before drawing it, so GetRewardQuantity answers even when icon or text
 * is missing.
 */
#include "rewards/ItemLuckkySpin.h"

#include <string>

void ItemLuckkySpin::Init(const engine::Sprite& sprite, int32_t quantity) {
    m_quantity = quantity;
    if (engine::Image* icon = m_icon.get()) {
        icon->sprite = sprite;
        icon->preserveAspect = true;
    }
    if (engine::Text* text = m_quantityText.get()) text->text = std::to_string(quantity);
}
