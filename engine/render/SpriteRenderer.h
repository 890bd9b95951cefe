#pragma once
// Draws a sprite at its transform: placed by the sprite's pivot, rotated by eulerZ, sized by
// the sprite's world size times lossyScale (a negative scale mirrors), tinted by `color`.
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::White();  // multiplies the sprite's pixels, alpha included
    bool flipX = false;            // mirrors about the pivot
    bool flipY = false;

    // Size in world units after scale (zero without a sprite).
    glm::vec2 worldSize() const;

    bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;
    void Draw(Graphics& graphics, const Camera& camera) override;
};

}  // namespace engine
