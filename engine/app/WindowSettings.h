#pragma once
// The window's size and fullscreen state, remembered from one start to the next in window.json in
// the data folder. The size is the windowed one in window points (what the window returns to when it
// leaves fullscreen). A missing or broken file gives the defaults with a log line.
#include <string>

namespace engine {

struct WindowSettings {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;
    // The smallest window the game lays out in (the window cannot be dragged smaller either).
    static constexpr int MIN_WIDTH = 320;
    static constexpr int MIN_HEIGHT = 180;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool fullscreen = false;

    // <data folder>/window.json.
    static std::string Path();
    // Reads the file: a missing, malformed or wrongly typed one gives the defaults (logged), a size
    // that is not positive its default, a size below the minimum the minimum.
    static WindowSettings Load(const std::string& path);
    // Writes the file atomically; false (logged) when it cannot be written.
    bool Save(const std::string& path) const;
    // The size held to the display's usable area (and at least the minimum); logged when it changes.
    WindowSettings ClampedTo(int displayWidth, int displayHeight) const;

    bool operator==(const WindowSettings&) const = default;
};

}  // namespace engine
