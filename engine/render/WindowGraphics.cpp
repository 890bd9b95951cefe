/*
 * Opens a window with a renderer, keeps the drawable size current and presents frames. Create
 * builds the object only once both exist, and from then on the destructor frees them. Fullscreen
 * has two forms, SDL's own and a borderless window over the display; ToggleFullscreen turns to the
 * second when the real window size does not come to match what SDL reports. A capture is requested
 * before Present, taken inside it and written later by SaveScreenshot.
 */
#include "engine/render/WindowGraphics.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr Uint32 kFullscreenSettleMs = 500;

// The size the window system really gave the window. SDL takes a fullscreen request as done at once;
// an X server with no window manager never carries it out, and the window keeps its old size.
bool RealWindowSize(SDL_Window* window, int& w, int& h) {
#if defined(SNAKE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL needs the version filled in before the call, which fails otherwise.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
        w = attributes.width;
        h = attributes.height;
        return true;
    }
#endif
    (void)window;
    (void)w;
    (void)h;
    return false;
}

// Whether the window system settles on SDL's idea of the window's size within a short while.
bool WindowSettlesAtItsSize(SDL_Window* window) {
    int sdlW = 0, sdlH = 0, realW = 0, realH = 0;
    SDL_GetWindowSize(window, &sdlW, &sdlH);
    const Uint32 start = SDL_GetTicks();
    do {
        if (!RealWindowSize(window, realW, realH)) return true;  // nothing to ask: take SDL's word
        if (realW == sdlW && realH == sdlH) return true;
        // Blocks the caller in steps of 10 ms, for about half a second at worst. The unsigned tick
        // difference stays right when the counter wraps.
        SDL_Delay(10);
    } while (SDL_GetTicks() - start < kFullscreenSettleMs);
    return false;
}
}  // namespace

std::unique_ptr<WindowGraphics> WindowGraphics::Create(const std::string& title, int widthPx, int heightPx,
                                                       bool fullscreen) {
    // SDL reads the batching hint when a renderer is created, so it is set before that.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Opened in a window and then switched, so a fullscreen start is checked like F11 and has a
    // windowed size to return to.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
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
    // The constructor is private, so make_unique cannot reach it. From here on the destructor
    // cleans up window and renderer.
    std::unique_ptr<WindowGraphics> g(new WindowGraphics());
    g->m_window = window;
    g->m_renderer = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // Records what the renderer got, not what was asked for; the software fallback does not
        // request vsync.
        g->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("renderer: ") + (info.name ? info.name : "?") + (g->m_vsync ? ", vsync" : ""));
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    g->RefreshSize();
    if (fullscreen) g->ToggleFullscreen();
    return g;
}

bool WindowGraphics::SetVSync(bool on) {
    if (on == m_vsync) return true;
    // m_vsync changes only after SDL accepts, so a refused change can be tried again.
    if (SDL_RenderSetVSync(m_renderer, on ? 1 : 0) != 0) {
        Log::Warning(std::string("vsync could not be turned ") + (on ? "on" : "off") + ": " + SDL_GetError());
        return false;
    }
    m_vsync = on;
    return true;
}

WindowGraphics::~WindowGraphics() {
    // Textures go first, while their renderer exists, then the renderer, then the window it draws
    // to.
    ReleaseRenderer();
    if (m_captured) SDL_FreeSurface(m_captured);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

bool WindowGraphics::fullscreen() const {
    // The desktop flag is made of two bits, one shared with plain fullscreen, so the whole mask is
    // compared.
    return m_window && (m_screenFilling || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                               SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowGraphics::ToggleFullscreen() {
    if (!m_window) return;
    if (m_screenFilling) {
        // SDL already regards this window as windowed, so only border, size and position are put
        // back.
        m_screenFilling = false;
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
        SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
        RefreshSize();
        return;
    }
    const bool entering = !fullscreen();
    SDL_Rect windowed{};
    // Read before the switch, because afterwards SDL reports the fullscreen geometry.
    SDL_GetWindowPosition(m_window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(m_window, &windowed.w, &windowed.h);
    if (SDL_SetWindowFullscreen(m_window, entering ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("fullscreen toggle failed: ") + SDL_GetError());
    // fullscreen() is asked again because the request may have failed; the wait is then skipped,
    // as it is when leaving.
    if (entering && fullscreen() && !WindowSettlesAtItsSize(m_window)) {
        // Nobody carried the request out (no window manager): cover the display with a borderless
        // window instead, which the window system sizes itself.
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_Rect display{};
        const int index = SDL_GetWindowDisplayIndex(m_window);
        if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) == 0 && display.w > 0 && display.h > 0) {
            Log::Info("the window system did not make the window fullscreen; covering the display with it");
            m_windowed = {windowed.x, windowed.y, windowed.w, windowed.h};
            m_screenFilling = true;
            SDL_SetWindowBordered(m_window, SDL_FALSE);
            SDL_SetWindowPosition(m_window, display.x, display.y);
            SDL_SetWindowSize(m_window, display.w, display.h);
        } else {
            Log::Warning("the window system did not make the window fullscreen; staying in a window");
        }
    }
    RefreshSize();
}

void WindowGraphics::RefreshSize() {
    int w = 0, h = 0;
    // A failed or zero reading keeps the last size, so width() and height() do not drop to 0.
    if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) {
        m_width = w;
        m_height = h;
    }
}

void WindowGraphics::Present() {
    if (!m_renderer) return;
    if (m_captureNext) {
        // Cleared first, so a request lasts for one Present even if the read fails. In that case
        // m_captured is null and SaveScreenshot reads the current frame instead.
        m_captureNext = false;
        if (m_captured) SDL_FreeSurface(m_captured);
        m_captured = ReadFrame();
    }
    SDL_RenderPresent(m_renderer);
}

bool WindowGraphics::SaveScreenshot(const std::string& path) {
    // The captured frame is kept after writing, so further calls save the same one until a new
    // capture replaces it.
    if (m_captured) return WritePng(m_captured, path);
    return SdlGraphics::SaveScreenshot(path);
}

}  // namespace engine
