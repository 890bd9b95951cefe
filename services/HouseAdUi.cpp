#include "services/HouseAdUi.h"

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"

namespace houseads {

engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform* Stretch(engine::Transform* parent, const std::string& name) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->StretchToParent();
    return rect;
}

engine::Image* SpriteImage(engine::RectTransform* rect, const std::string& spriteName, engine::Color color,
                           bool preserveAspect) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    image->preserveAspect = preserveAspect;
    if (const engine::Sprite* sprite = engine::SpriteCatalog::Get().Find(spriteName)) {
        image->sprite = *sprite;
        const glm::vec4& b = sprite->border;
        if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) image->type = engine::Image::Type::Sliced;
    }
    return image;
}

engine::Image* Flat(engine::RectTransform* rect, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize,
                    engine::Text::Alignment alignment, engine::Color color, bool bold) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    label->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    return label;
}

}  // namespace houseads
