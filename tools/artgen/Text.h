#pragma once

#include <map>
#include <string>

#include "Image.h"

typedef struct _TTF_Font TTF_Font;

namespace art {

// The bold DejaVu face, opened once per pixel size. Text comes back as a white mask image.
class Text {
public:
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit Text(std::string fontPath = kBoldFont);
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    bool ok() const { return m_ok; }

    // White text at the given point size, tightly cropped to its ink; outlinePx > 0 renders the
    // glyph outline (the text grown by that many pixels) instead. Empty image on failure.
    Image render(const std::string& utf8, int sizePx, int outlinePx = 0);

private:
    TTF_Font* font(int sizePx);

    std::string m_path;
    std::map<int, TTF_Font*> m_fonts;
    bool m_ok = false;
};

}  // namespace art
