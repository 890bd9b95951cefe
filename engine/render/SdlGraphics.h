#pragma once
// Drawing shared by the window and offscreen backends: everything goes through one SDL_Renderer.
// Subclasses own the renderer and its target and set m_renderer, m_width and m_height.
#include <vector>

#include "engine/render/Graphics.h"

struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class SdlGraphics : public Graphics {
public:
    ~SdlGraphics() override;

    SDL_Renderer* renderer() const override { return m_renderer; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

    void Clear(const Color& color) override;
    void DrawSprite(const Sprite& sprite, const RectF& dst, float angleDegrees, float pivotX, float pivotY,
                    const Color& tint, Flip flip = Flip::None) override;
    void DrawSpriteRegion(const Sprite& sprite, const RectF& src, const RectF& dst,
                          const Color& tint) override;
    void DrawSliced(const Sprite& sprite, const RectF& dst, const Color& tint,
                    float borderScale = 1.0f) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int count) override;
    void FillRect(const RectF& rect, const Color& color) override;
    void SetClip(const RectF* rect) override;
    bool SaveScreenshot(const std::string& path) override;

protected:
    SdlGraphics() = default;
    // Reads the frame drawn so far into a new RGB surface (caller frees), nullptr on failure.
    SDL_Surface* ReadFrame();
    static bool WritePng(SDL_Surface* surface, const std::string& path);
    // Frees the renderer's textures and clears the active backend if it is this one; subclasses call
    // it before destroying their renderer.
    void ReleaseRenderer();

    SDL_Renderer* m_renderer = nullptr;
    int m_width = 0;
    int m_height = 0;

private:
    SDL_Texture* PrepareTexture(const Sprite& sprite, const Color& tint);

    bool m_clipEmpty = false;  // SDL reads an empty clip rect as "no clip"; we draw nothing instead
    std::vector<SDL_Vertex> m_vertices;
};

}  // namespace engine
