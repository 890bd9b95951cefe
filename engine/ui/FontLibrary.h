#pragma once
// Opened TrueType fonts shared by every Text, by (file, pixel size, style, outline). SDL_ttf is
// started on first use; it needs no video, so labels lay out and render in headless runs too.
// A font that cannot be opened (or SDL_ttf failing to start) logs one line per file and reads as
// nullptr from then on: the labels using it are simply not drawn.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The font at `pixelSize` (clamped to 1..1024) with TTF_STYLE_* `style` and an outline of
    // `outlinePx`; nullptr when unavailable. The pointer stays valid until Clear.
    static TTF_Font* Get(const std::string& path, int pixelSize, int style = 0, int outlinePx = 0);
    // Closes every font once too many are open; call only while no font pointer is held.
    static void Trim();
    // Closes every font (fonts reopen on the next Get); same rule as Trim.
    static void Clear();
};

}  // namespace engine
