/*
 * Puts UI parts together in two steps: Rect and Stretch create an object with a rect under a
 * parent, then SpriteImage, Flat and Label add one graphic to the object of a rect that already
 * exists. A caller therefore makes the rect first, and may go on adjusting the component it gets
 * back.
 */
#include "services/HouseAdUi.h"

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"

namespace houseads {

engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    return engine::RectTransform::CreateAt(name, parent, anchor, position, size, pivot);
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
    // Images made here take no taps, so one laid over a button does not block it. A caller that
    // wants an image to react to taps has to switch raycastTarget back on.
    image->raycastTarget = false;
    image->preserveAspect = preserveAspect;
    if (const engine::Sprite* sprite = engine::SpriteCatalog::Get().Find(spriteName))
        image->SetSprite(*sprite);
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
