#pragma once
// The builders every screen lays its UI out with: canvases, rects, images, labels. Sizes are canvas
// reference units (a 1920x1080 design, y up). Sprites are names of the generated art, looked up in the
// SpriteCatalog; an unknown name logs once and draws as a flat rectangle of the image's colour, so a
// missing picture never hides a control. Decorations let taps through unless asked otherwise.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "look/Palette.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

class Widgets {
public:
    // A screen-space canvas on a new object under `parent` (nullptr: scene root).
    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder,
                                      engine::Transform* parent = nullptr);
    // A rect anchored at one point of its parent (both anchors at `anchor`), centred on `pivot`.
    static engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
    // A rect filling its parent, its bottom-left corner moved by `offsetMin` and its top-right by
    // `offsetMax` (units; an inset is a positive min and a negative max).
    static engine::RectTransform* Stretch(engine::Transform* parent, const std::string& name,
                                          glm::vec2 offsetMin = {0.0f, 0.0f},
                                          glm::vec2 offsetMax = {0.0f, 0.0f});
    // A rect filling `parent`, blending from `bottom` to `top` in flat horizontal bands.
    static engine::RectTransform* Gradient(engine::Transform* parent, const std::string& name,
                                           engine::Color bottom, engine::Color top, int bands = 24);

    // The named sprite on the rect; a sprite with a border draws sliced.
    static engine::Image* SpriteImage(engine::RectTransform* rect, const std::string& spriteName,
                                      engine::Color color = engine::Color::White(),
                                      bool raycastTarget = false);
    // A flat colour rectangle.
    static engine::Image* Flat(engine::RectTransform* rect, engine::Color color, bool raycastTarget = false);
    // A centred image of `size` under `parent`; aspect kept unless the sprite is 9-sliced.
    static engine::Image* MakeImage(engine::Transform* parent, const std::string& name,
                                    const std::string& spriteName, glm::vec2 size);
    // The catalog's sprite of that name (the empty sprite, logged once, when unknown).
    static engine::Sprite SpriteNamed(std::string_view name);

    static engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize,
                               engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter,
                               engine::Color color = engine::Color::White(), bool bold = false);
    // A label filling `parent` (resize or re-anchor its RectTransform afterwards).
    static engine::Text* MakeText(engine::Transform* parent, const std::string& name, const std::string& text,
                                  float fontSize,
                                  engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter,
                                  engine::Color color = Palette::kTextLight);
    // The soft shadow under the HUD's and the scenes' labels: 3 units down, Palette::kDropShadow.
    static engine::Text* DropShadow(engine::Text* label);
};
