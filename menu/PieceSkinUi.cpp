/*
 * Recolours one preview piece; its sprite changes only when the given one is real.
 */
#include "menu/PieceSkinUi.h"

#include "engine/content/SpriteCatalog.h"

void PieceSkinUi::SetSprite(const engine::Sprite& sprite, engine::Color color) {
    engine::Image* image = m_piece.get();
    if (!image) return;
    if (engine::HasSprite(sprite)) image->sprite = sprite;
    image->color = color;
}
