#pragma once
// Draws UI quads through Graphics: takes rectangles in an element's local units (y up) and its map to
// the screen. Axis-aligned maps use the plain sprite calls (DrawSprite, DrawSpriteRegion, DrawSliced,
// FillRect); rotated or mirrored ones fall back to textured triangles (DrawGeometry).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Graphics.h"
#include "engine/ui/UIAffine.h"

namespace engine {

class UIPainter {
public:
    explicit UIPainter(Graphics& graphics) : m_graphics(graphics) {}
    ~UIPainter();  // leaves no clip behind
    UIPainter(const UIPainter&) = delete;
    UIPainter& operator=(const UIPainter&) = delete;

    Graphics& graphics() { return m_graphics; }

    // Clip in screen pixels, or nullptr for none; repeated equal clips cost nothing.
    void SetClip(const RectF* clip);

    // `src` is in sprite-region pixels from the region's top-left ({0,0,w,h} = whole sprite); a null or
    // invalid sprite fills `dst` with the tint.
    void DrawQuad(const UIAffine& toScreen, const Sprite* sprite, const RectF& src, const RectF& dst,
                  const Color& tint);
    // 9-slice: the border stays `borderUnitsPerPixel` local units per sprite pixel.
    void DrawSliced(const UIAffine& toScreen, const Sprite& sprite, const RectF& dst, const Color& tint,
                    float borderUnitsPerPixel);
    // A convex fan around `center` through `ring` (local units); texture coordinates map `uvRect`
    // (local units) onto the sprite region.
    void DrawFan(const UIAffine& toScreen, const Sprite* sprite, glm::vec2 center,
                 const std::vector<glm::vec2>& ring, const RectF& uvRect, const Color& tint);

private:
    void Triangles(const UIAffine& toScreen, const Sprite* sprite, const glm::vec2* local,
                   const glm::vec2* srcPx, int count, const Color& tint);

    Graphics& m_graphics;
    bool m_clipSet = false;
    RectF m_clip;
    std::vector<Graphics::Vertex> m_vertices;
};

}  // namespace engine
