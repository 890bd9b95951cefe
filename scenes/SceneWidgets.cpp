/*
 * Creates canvases, rects, images and labels as components on game objects and sets their starting
 * look. Rects come first: the image and label functions attach to the object of a rect the caller
 * already has. Sprite images and gradient bands both go through Flat, so a change there reaches
 * them too. No state is kept between calls.
 */
#include "scenes/SceneWidgets.h"

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

engine::Canvas* SceneWidgets::MakeCanvas(const std::string& name, int sortingOrder,
                                         engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform* SceneWidgets::Rect(engine::Transform* parent, const std::string& name,
                                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                          glm::vec2 pivot) {
    return engine::RectTransform::CreateAt(name, parent, anchor, position, size, pivot);
}

engine::RectTransform* SceneWidgets::Stretch(engine::Transform* parent, const std::string& name,
                                             float inset) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->StretchToParent();
    // Offsets count from the parent's corners, so the far one is negated: an inset of 10 leaves
    // the rect 20 units narrower and shorter than its parent.
    rect->SetOffsets({inset, inset}, {-inset, -inset});
    return rect;
}

engine::Image* SceneWidgets::SpriteImage(engine::RectTransform* rect, const std::string& spriteName,
                                         engine::Color color, bool raycastTarget) {
    // The coloured image is made before the lookup, so an unknown name still returns a usable
    // image, never null.
    engine::Image* image = Flat(rect, color, raycastTarget);
    if (const engine::Sprite* sprite = engine::SpriteCatalog::Get().Find(spriteName))
        image->SetSprite(*sprite);
    else {
        engine::Log::Warning("scene art: no sprite '" + spriteName + "'; a flat rectangle stands in");
    }
    return image;
}

engine::RectTransform* SceneWidgets::Gradient(engine::Transform* parent, const std::string& name,
                                              engine::Color bottom, engine::Color top, int bands) {
    engine::RectTransform* backdrop = Stretch(parent, name);
    // With a single band the division by bands - 1 below would be 0/0.
    bands = bands < 2 ? 2 : bands;
    for (int i = 0; i < bands; ++i) {
        // Runs from 0 to 1 inclusive, so the end bands get the exact colours: of 24 bands, i = 0
        // is bottom and i = 23 is top.
        const float t = static_cast<float>(i) / static_cast<float>(bands - 1);
        engine::RectTransform* band = engine::RectTransform::Create("Band", backdrop->transform());
        // Each band takes an equal share of the height: band 6 of 24 spans 0.25 to about 0.29.
        band->SetAnchors({0.0f, static_cast<float>(i) / bands}, {1.0f, static_cast<float>(i + 1) / bands});
        band->SetOffsets({0.0f, 0.0f}, {0.0f, 1.0f});  // a unit of overlap hides the seams
        Flat(band, engine::Color(bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                                 bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t));
    }
    return backdrop;
}

engine::Image* SceneWidgets::Flat(engine::RectTransform* rect, engine::Color color, bool raycastTarget) {
    // The rect must not be null, as its object is used at once.
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

engine::Text* SceneWidgets::Label(engine::RectTransform* rect, const std::string& text, float fontSize,
                                  engine::Text::Alignment alignment, engine::Color color, bool bold) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    label->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    // With y up, the shadow falls 3 units below the text.
    label->shadowOffset = {0.0f, -3.0f};
    label->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.45f);
    return label;
}
