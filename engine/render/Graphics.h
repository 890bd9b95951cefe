#pragma once
// The drawing surface of the frame: the window's accelerated renderer, or the offscreen software
// renderer of headless runs. Coordinates are screen pixels, origin top-left, y down.
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

enum class Flip { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

class Graphics {
public:
    virtual ~Graphics() = default;

    // The backend in use, or nullptr before one is created.
    static Graphics* Get();
    static void Set(Graphics* graphics);

    virtual SDL_Renderer* renderer() const = 0;
    virtual int width() const = 0;  // drawable size in pixels
    virtual int height() const = 0;

    virtual void Clear(const Color& color) = 0;
    // Draws a sprite's region into `dst`, rotated by `angleDegrees` (clockwise on screen) about the
    // destination's pivot point (pivotX/pivotY in 0..1 of dst, from its top-left), tinted.
    virtual void DrawSprite(const Sprite& sprite, const RectF& dst, float angleDegrees, float pivotX,
                            float pivotY, const Color& tint, Flip flip = Flip::None) = 0;
    // Draws part of a sprite: `src` in texture pixels measured from the sprite region's top-left
    // (so {0, 0, sprite.width, sprite.height} is the whole sprite), for fills and 9-slices.
    virtual void DrawSpriteRegion(const Sprite& sprite, const RectF& src, const RectF& dst,
                                  const Color& tint) = 0;
    // Draws a 9-slice sprite stretched to `dst` using its border; borders are scaled by `borderScale`
    // and shrunk to fit a `dst` smaller than them.
    virtual void DrawSliced(const Sprite& sprite, const RectF& dst, const Color& tint,
                            float borderScale = 1.0f) = 0;
    // Triangles (count a multiple of 3) in screen pixels with per-vertex colour and texture
    // coordinates u, v in 0..1 of the whole texture (radial fills). A null texture draws flat colour.
    struct Vertex {
        float x, y;
        Color color;
        float u, v;
    };
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int count) = 0;
    virtual void FillRect(const RectF& rect, const Color& color) = 0;
    // Clip drawing to a rectangle; nullptr clears the clip.
    virtual void SetClip(const RectF* rect) = 0;
    virtual void Present() = 0;

    // Reads the current frame into a PNG file. Returns false (and logs) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Sprites drawn since the last Clear (diagnostics and benchmarks): every DrawSprite,
    // DrawSpriteRegion and DrawSliced call that reached the renderer.
    int spritesDrawn = 0;
};

}  // namespace engine
