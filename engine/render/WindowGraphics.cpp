#include "engine/render/WindowGraphics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<WindowGraphics> WindowGraphics::Create(const std::string& title, int widthPx, int heightPx,
                                                       bool fullscreen) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          widthPx, heightPx, flags);
    if (!window) {
        Log::Error(std::string("window could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("renderer could not be made: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    std::unique_ptr<WindowGraphics> g(new WindowGraphics());
    g->m_window = window;
    g->m_renderer = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        g->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("renderer: ") + (info.name ? info.name : "?") + (g->m_vsync ? ", vsync" : ""));
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    g->RefreshSize();
    return g;
}

bool WindowGraphics::SetVSync(bool on) {
    if (on == m_vsync) return true;
    if (SDL_RenderSetVSync(m_renderer, on ? 1 : 0) != 0) {
        Log::Warning(std::string("vsync could not be turned ") + (on ? "on" : "off") + ": " + SDL_GetError());
        return false;
    }
    m_vsync = on;
    return true;
}

WindowGraphics::~WindowGraphics() {
    ReleaseRenderer();
    if (m_captured) SDL_FreeSurface(m_captured);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

bool WindowGraphics::fullscreen() const {
    return m_window &&
           (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowGraphics::ToggleFullscreen() {
    if (!m_window) return;
    if (SDL_SetWindowFullscreen(m_window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("fullscreen toggle failed: ") + SDL_GetError());
    RefreshSize();
}

void WindowGraphics::RefreshSize() {
    int w = 0, h = 0;
    if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) {
        m_width = w;
        m_height = h;
    }
}

void WindowGraphics::Present() {
    if (!m_renderer) return;
    if (m_captureNext) {
        m_captureNext = false;
        if (m_captured) SDL_FreeSurface(m_captured);
        m_captured = ReadFrame();
    }
    SDL_RenderPresent(m_renderer);
}

bool WindowGraphics::SaveScreenshot(const std::string& path) {
    if (m_captured) return WritePng(m_captured, path);
    return SdlGraphics::SaveScreenshot(path);
}

}  // namespace engine
