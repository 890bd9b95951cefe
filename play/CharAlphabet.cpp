/*
 * Sets up one letter cell and switches its tint; Initialized goes through SetActiveAlphabet, so
 * flag and colour start in step.
 */
#include "play/CharAlphabet.h"

void CharAlphabet::Initialized(int32_t index, const engine::Sprite& sprite) {
    indexAlphabet = index;
    engine::Image* icon = m_iconAlphabet.get();
    if (icon) {
        icon->SetSprite(sprite);
        icon->preserveAspect = true;
    }
    SetActiveAlphabet(false);
    if (engine::RectTransform* rect = m_rectAlphabet.get()) {
        // A picture without a size counts as 128 px, giving a cell of 128 * 0.62 = 79.36 a side.
        const glm::vec2 native = sprite.width > 0 && sprite.height > 0
                                     ? glm::vec2(sprite.width, sprite.height)
                                     : glm::vec2(128.0f);
        rect->SetSize(native * CELL_SCALE);
    }
}

void CharAlphabet::SetActiveAlphabet(bool active) {
    m_activeAlphabet = active;
    if (engine::Image* icon = m_iconAlphabet.get()) icon->color = active ? m_enableColor : m_disableColor;
}
