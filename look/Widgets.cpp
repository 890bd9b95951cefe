/*
 * Builds the UI objects that screens are laid out from. Builders that take a parent create a new
 * child object, while those that take a rect add a component to the object it already has. The
 * larger ones are combinations: MakeImage goes through Rect, SpriteImage and Flat, MakeText
 * through Stretch and Label, and Gradient through Stretch and Flat. Each builder hands back what
 * it made, so the caller can adjust it further.
 */
#include "look/Widgets.h"

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

engine::Canvas* Widgets::MakeCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform* Widgets::Rect(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                     glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    return engine::RectTransform::CreateAt(name, parent, anchor, position, size, pivot);
}

// The offsets are set last because they count from the stretched corners. In a 400x200 parent,
// offsets {20, 20} and {-20, -20} leave a 360x160 rect.
engine::RectTransform* Widgets::Stretch(engine::Transform* parent, const std::string& name,
                                        glm::vec2 offsetMin, glm::vec2 offsetMax) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->StretchToParent();
    rect->SetOffsets(offsetMin, offsetMax);
    return rect;
}

engine::RectTransform* Widgets::Gradient(engine::Transform* parent, const std::string& name,
                                         engine::Color bottom, engine::Color top, int bands) {
    engine::RectTransform* backdrop = Stretch(parent, name);
    // At least two bands are needed: with one, the divisor bands - 1 below would be zero.
    bands = bands < 2 ? 2 : bands;
    for (int i = 0; i < bands; ++i) {
        // Runs from 0 to 1 inclusive, so the first band has exactly the bottom colour and the last
        // the top one. Three bands give 0, 0.5 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
        engine::RectTransform* band = engine::RectTransform::Create("Band", backdrop->transform());
        // Anchors are fractions of the backdrop, so the bands keep covering it when it is resized.
        // With four bands, the second spans 0.25 to 0.5 of the height.
        band->SetAnchors({0.0f, static_cast<float>(i) / bands}, {1.0f, static_cast<float>(i + 1) / bands});
        band->SetOffsets({0.0f, 0.0f}, {0.0f, 1.0f});  // a unit of overlap hides the seams
        Flat(band, engine::Color(bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                                 bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t));
    }
    return backdrop;
}

engine::Image* Widgets::SpriteImage(engine::RectTransform* rect, const std::string& spriteName,
                                    engine::Color color, bool raycastTarget) {
    engine::Image* image = Flat(rect, color, raycastTarget);
    image->SetSprite(SpriteNamed(spriteName));
    return image;
}

// Adds a new Image on every call without looking for an existing one, so use it once per rect.
engine::Image* Widgets::Flat(engine::RectTransform* rect, engine::Color color, bool raycastTarget) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Image* Widgets::MakeImage(engine::Transform* parent, const std::string& name,
                                  const std::string& spriteName, glm::vec2 size) {
    engine::Image* image = SpriteImage(Rect(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size), spriteName);
    // Read only after SpriteImage has set the sprite, because the sprite's border decides whether
    // the type is Sliced. A sliced image has to fill the given size, so its aspect is left free.
    image->preserveAspect = image->type != engine::Image::Type::Sliced;
    return image;
}

engine::Sprite Widgets::SpriteNamed(std::string_view name) {
    return engine::SpriteCatalog::Get().Resolve(name);
}

engine::Text* Widgets::Label(engine::RectTransform* rect, const std::string& text, float fontSize,
                             engine::Text::Alignment alignment, engine::Color color, bool bold) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    label->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    return label;
}

// Passes no weight on, so the text is Normal; its default colour is Palette::kTextLight, where
// Label's is white.
engine::Text* Widgets::MakeText(engine::Transform* parent, const std::string& name, const std::string& text,
                                float fontSize, engine::Text::Alignment alignment, engine::Color color) {
    return Label(Stretch(parent, name), text, fontSize, alignment, color);
}

// Changes only the shadow fields and returns the same label, so it can be wrapped around a Label
// or MakeText call.
engine::Text* Widgets::DropShadow(engine::Text* label) {
    label->shadowOffset = {0.0f, -3.0f};
    label->shadowColor = Palette::kDropShadow;
    return label;
}
