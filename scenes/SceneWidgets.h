#pragma once
// The small pieces the scene builders lay out UI with, in canvas reference units (1920x1080, y up).
// Sprites come from the art manifest by name; a name the catalog does not know draws as a flat
// rectangle of the given colour, so a missing picture never hides a control.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

class SceneWidgets {
public:
    // A screen-space canvas on a new object under `parent` (nullptr: scene root).
    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder,
                                      engine::Transform* parent = nullptr);
    // A rect anchored at one point of its parent (both anchors at `anchor`), centred on `pivot`.
    static engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
    // A rect filling its parent, inset by `inset` units on every side.
    static engine::RectTransform* Stretch(engine::Transform* parent, const std::string& name,
                                          float inset = 0.0f);
    // The named sprite on the rect; a sprite with a border draws sliced. Decorations let taps through.
    static engine::Image* SpriteImage(engine::RectTransform* rect, const std::string& spriteName,
                                      engine::Color color = engine::Color::White(),
                                      bool raycastTarget = false);
    // A rect filling `parent`, blending from `bottom` to `top` in flat horizontal bands.
    static engine::RectTransform* Gradient(engine::Transform* parent, const std::string& name,
                                           engine::Color bottom, engine::Color top, int bands = 24);
    static engine::Image* Flat(engine::RectTransform* rect, engine::Color color, bool raycastTarget = false);
    static engine::Text* Label(engine::RectTransform* rect, const std::string& text, float fontSize,
                               engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter,
                               engine::Color color = engine::Color::White(), bool bold = false);
};
