#pragma once
// One body piece of the store's preview snake: a UI image wearing a skin colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

class PieceSkinUi : public engine::Component {
public:
    engine::Ref<engine::Image> m_piece;

    // Sprite and tint of the piece; an empty sprite keeps the one it has.
    void SetSprite(const engine::Sprite& sprite, engine::Color color);
};
