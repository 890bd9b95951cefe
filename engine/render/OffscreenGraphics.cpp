/*
 * Draws into an in-memory surface through SDL's software renderer, leaving the drawing calls to
 * SdlGraphics. The constructor stores the size only once surface and renderer both exist, and
 * stops early otherwise. Pixel reads flush first, because SDL may still hold queued draw commands.
 */
#include "engine/render/OffscreenGraphics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

OffscreenGraphics::OffscreenGraphics(int widthPx, int heightPx) {
    int w = std::clamp(widthPx, 1, 8192), h = std::clamp(heightPx, 1, 8192);
    if (w != widthPx || h != heightPx)
        Log::Warning("offscreen size clamped to " + std::to_string(w) + "x" + std::to_string(h));
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!m_surface) {
        Log::Error(std::string("offscreen surface could not be made: ") + SDL_GetError());
        return;
    }
    m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::Error(std::string("software renderer could not be made: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_width = w;
    m_height = h;
}

OffscreenGraphics::~OffscreenGraphics() {
    // Textures belong to the renderer and the renderer draws into the surface, so they go in that
    // order: textures, renderer, surface.
    ReleaseRenderer();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void OffscreenGraphics::Flush() {
    if (m_renderer) SDL_RenderFlush(m_renderer);
}

uint32_t OffscreenGraphics::ReadPixel(int x, int y) {
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return 0;
    Flush();
    // The pitch counts bytes, so the row is found with byte arithmetic before the cast to 32-bit
    // pixels.
    const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
    Uint32 raw = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b;
    SDL_GetRGB(raw, m_surface->format, &r, &g, &b);
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

void OffscreenGraphics::Present() {
    Flush();
}

}  // namespace engine
