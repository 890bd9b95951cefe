#pragma once
// Headless backend: SDL's software renderer drawing into a surface in memory. Needs no display
// and no SDL video init, so tests, benchmarks and `--headless` runs draw real pixels.
#include <cstdint>

#include "engine/render/SdlGraphics.h"

namespace engine {

class OffscreenGraphics : public SdlGraphics {
public:
    OffscreenGraphics(int widthPx = 1280, int heightPx = 720);
    ~OffscreenGraphics() override;

    // False when the surface or renderer could not be made (logged); nothing draws then.
    bool ok() const { return m_renderer != nullptr; }
    // The pixels drawn so far; call Flush first when reading them directly.
    SDL_Surface* surface() const { return m_surface; }
    void Flush();
    // The pixel at (x, y) as 0xRRGGBB after flushing; 0 outside the surface.
    uint32_t ReadPixel(int x, int y);

    void Present() override;

private:
    SDL_Surface* m_surface = nullptr;
};

}  // namespace engine
