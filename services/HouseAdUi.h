#pragma once
// Small builders shared by the house ad card and banner: rects, images and labels in reference units.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace houseads {

// A rect under `parent` anchored at `anchor` (both corners), centred on `pivot`.
engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// A rect filling its parent.
engine::RectTransform* Stretch(engine::Transform* parent, const std::string& name);
// An image of the named sprite (flat `color` when the sprite is missing); sliced sprites draw sliced.
engine::Image* SpriteImage(engine::RectTransform* rect, const std::string& spriteName,
                           engine::Color color = engine::Color::White(), bool preserveAspect = false);
// A flat colour rectangle.
engine::Image* Flat(engine::RectTransform* rect, engine::Color color);
engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize,
                    engine::Text::Alignment alignment, engine::Color color = engine::Color::White(),
                    bool bold = false);

}  // namespace houseads
