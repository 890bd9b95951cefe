#pragma once
// Window backend: an SDL window with its accelerated renderer (software if none), vsync when the
// driver offers it. Screenshots of a presented frame need CaptureNextPresent before that frame:
// the back buffer is undefined once presented.
#include <memory>
#include <string>

#include "engine/render/SdlGraphics.h"

struct SDL_Window;

namespace engine {

class WindowGraphics : public SdlGraphics {
public:
    // Needs SDL video initialised. nullptr (and a log line) when the window or renderer fails.
    static std::unique_ptr<WindowGraphics> Create(const std::string& title, int widthPx, int heightPx,
                                                  bool fullscreen);
    ~WindowGraphics() override;

    SDL_Window* window() const { return m_window; }
    bool vsync() const { return m_vsync; }
    // Presents wait for the display's refresh, or not; false (and a log line) when the driver refuses.
    bool SetVSync(bool on);
    // True in fullscreen, including a borderless window covering the display where the window system
    // did not carry out a fullscreen request.
    bool fullscreen() const;
    void ToggleFullscreen();
    // Re-reads the drawable size (after a resize or fullscreen change).
    void RefreshSize();

    // The next Present keeps a copy of the frame for SaveScreenshot.
    void CaptureNextPresent() { m_captureNext = true; }
    void Present() override;
    // Saves the captured frame when there is one, else reads the frame being drawn.
    bool SaveScreenshot(const std::string& path) override;

private:
    WindowGraphics() = default;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_captured = nullptr;
    bool m_captureNext = false;
    bool m_vsync = false;
    bool m_screenFilling = false;  // standing in for fullscreen as a display-sized borderless window
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } m_windowed;  // where that window goes back to
};

}  // namespace engine
