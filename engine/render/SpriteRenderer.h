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
    // Tiled: the sprite repeats at tileWorldSize across the renderer's area instead of stretching
    // (field backgrounds). Only the tiles inside the camera's view are drawn; rotation is ignored.
    bool tiled = false;
    glm::vec2 tileWorldSize{10.0f, 10.0f};

    // Size in world units after scale (zero without a sprite).
    glm::vec2 worldSize() const;

    bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;
    void Draw(Graphics& graphics, const Camera& camera) override;

private:
    void DrawTiled(Graphics& graphics, const Camera& camera);
};

}  // namespace engine
