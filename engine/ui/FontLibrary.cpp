/*
 * Opens SDL_ttf fonts on demand and keeps them in one process-wide table, so equal requests share
 * a handle. Get starts the library, looks in the table, and only then opens a file. Trim and Clear
 * close the handles, which ends every pointer Get has handed out.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/Log.h"

namespace engine {
namespace {
using Key = std::tuple<std::string, int, int, int>;

struct Library {
    bool initTried = false;
    bool initOk = false;
    std::map<Key, TTF_Font*> fonts;
    std::set<std::string> failed;  // files already reported
};

// Leaked on purpose: labels held by statics may still ask for fonts during shutdown.
Library& L() {
    static auto* lib = new Library();
    return *lib;
}

bool EnsureInit() {
    Library& l = L();
    if (!l.initTried) {
        // Set before the attempt, so a failed start is neither retried nor logged again.
        l.initTried = true;
        l.initOk = TTF_WasInit() || TTF_Init() == 0;
        if (!l.initOk)
            Log::Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError() +
                       "; labels are not drawn");
    }
    return l.initOk;
}

// Sizes follow the screen scale, so a resize can open many; keep the table bounded.
constexpr size_t kMaxOpenFonts = 96;
}  // namespace

TTF_Font* FontLibrary::Get(const std::string& path, int pixelSize, int style, int outlinePx) {
    if (!EnsureInit()) return nullptr;
    Library& l = L();
    if (l.failed.count(path)) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    outlinePx = std::clamp(outlinePx, 0, 64);
    const Key key{path, pixelSize, style, outlinePx};
    if (auto it = l.fonts.find(key); it != l.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Recorded by path alone, so every size and style of this file is refused from now on;
        // Clear does not forget it.
        l.failed.insert(path);
        Log::Error("text: font '" + path + "' could not be opened (" + TTF_GetError() +
                   "); labels using it are not drawn");
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    TTF_SetFontOutline(font, outlinePx);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    l.fonts.emplace(key, font);
    return font;
}

void FontLibrary::Trim() {
    // With 96 fonts open nothing happens; the 97th makes this close them all.
    if (L().fonts.size() > kMaxOpenFonts) Clear();
}

void FontLibrary::Clear() {
    Library& l = L();
    for (auto& [key, font] : l.fonts) TTF_CloseFont(font);
    l.fonts.clear();
}

}  // namespace engine
