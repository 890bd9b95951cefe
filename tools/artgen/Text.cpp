/*
 * Turns strings into cropped white images through SDL_ttf. Each pixel size is opened on first use,
 * kept in a map and closed by the destructor, so a Text must be destroyed before TTF_Quit.
 */
#include "Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

namespace art {

Text::Text(std::string fontPath) : m_path(std::move(fontPath)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: TTF_Init failed: %s\n", TTF_GetError());
        return;
    }
    // Opening one size up front tests the path, and the font stays cached.
    m_ok = font(32) != nullptr;
}

Text::~Text() {
    for (auto& [size, f] : m_fonts) TTF_CloseFont(f);
}

TTF_Font* Text::font(int sizePx) {
    auto it = m_fonts.find(sizePx);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(m_path.c_str(), sizePx);
    if (!f) {
        std::fprintf(stderr, "artgen: cannot open font %s: %s\n", m_path.c_str(), TTF_GetError());
        return nullptr;
    }
    m_fonts[sizePx] = f;
    return f;
}

Image Text::render(const std::string& utf8, int sizePx, int outlinePx) {
    TTF_Font* f = font(sizePx);
    if (!f) return {};
    TTF_SetFontOutline(f, outlinePx);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // The outline is a setting of the cached font, so it is reset for the next caller.
    TTF_SetFontOutline(f, 0);
    if (!s) {
        std::fprintf(stderr, "artgen: cannot render \"%s\": %s\n", utf8.c_str(), TTF_GetError());
        return {};
    }
    Image img = Image::fromSurface(s);
    SDL_FreeSurface(s);
    int x0, y0, x1, y1;
    if (!img.alphaBounds(x0, y0, x1, y1)) return img;
    // The bounds are inclusive: 3 to 9 is 7 pixels wide.
    return img.cropped(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

}  // namespace art
