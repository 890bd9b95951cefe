#pragma once
// A floating score text ("+" and the points) that rises from a snake's head for 0.5 s and then goes
// back to the food field's pool.
//
// It lives in the world, not on the HUD canvas: the label is a sprite renderer showing the text
// rendered once (SDL_ttf) into a texture, so it zooms and scrolls with the field like the head it
// rose from, and a pooled text re-renders only when its number changes.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class Texture;
}  // namespace engine

class TextPoint : public engine::Component {
public:
    static constexpr float SPEED = 25.0f;            // units per second along its own up direction
    static constexpr int FONT_PIXELS = 64;           // size the text is rendered at
    static constexpr float PIXELS_PER_UNIT = 40.0f;  // so a line is 1.6 units tall at scale 1

    engine::Ref<engine::SpriteRenderer> label;
    float timerActive = 0.0f;  // seconds left

    // "+" followed by `point`; the label keeps its turn about y opposite to the text's own.
    void SetPoint(int32_t point);
    const std::string& text() const { return m_text; }

    // Activation gives it TIME_ACTIVE_TEXT_POINT (0.5 s).
    void OnEnable() override;
    // Rises and counts down; at 0 it returns to the pool (or hides without a food field).
    void Update() override;

private:
    void Render();

    std::string m_text;
    std::string m_renderedText;
    std::shared_ptr<engine::Texture> m_texture;
};
