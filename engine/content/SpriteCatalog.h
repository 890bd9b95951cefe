#pragma once
// Sprites by name, from the art manifest (<assets>/sprites/manifest.json, written by the content
// build). Textures are read from their PNG files the first time a sprite is asked for; with texture
// loading off (headless tests) or a file that cannot be read, the sprite keeps its name, size and
// pivot but has no texture, and look-ups still work.
//
// The process has one catalog (Get); content records resolve the sprite names they are authored with
// through it. It reads the default manifest on first use unless one was loaded before.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

// True when a sprite field holds a sprite (content leaves absent sprites empty).
inline bool HasSprite(const Sprite& sprite) {
    return !sprite.name.empty();
}

class SpriteCatalog {
public:
    static SpriteCatalog& Get();

    // Reads <spritesFolder>/manifest.json, replacing what the catalog held. False (logged) when the
    // file is missing or malformed; the catalog is then empty.
    bool LoadFolder(const std::string& spritesFolder);
    // The same from manifest text; PNG files are looked for in `spritesFolder`.
    bool LoadManifestText(std::string_view text, const std::string& spritesFolder);
    // Empties the catalog; the next look-up reads the default manifest again.
    void Clear();
    // Whether textures are read from the PNG files (on by default).
    void SetLoadTextures(bool load) { m_loadTextures = load; }

    // A manifest has been read.
    bool loaded() const { return m_loaded; }
    size_t size() const { return m_entries.size(); }
    bool Has(std::string_view name);
    // The sprite of that name, its texture read on the first request; nullptr when unknown.
    const Sprite* Find(std::string_view name);
    // For content records: the named sprite; an unknown name logs a warning (once per name) and
    // gives the empty sprite. Without any manifest, a sprite carrying only the name.
    Sprite Resolve(std::string_view name);
    // Names that Resolve could not find so far.
    const std::set<std::string, std::less<>>& missingNames() const { return m_missing; }

    // The assets folder (engine::AssetsDirectory: $SNAKE_ASSETS_DIR, else beside the executable...).
    static std::string AssetsFolder();
    static std::string DefaultSpritesFolder() { return AssetsFolder() + "/sprites"; }

private:
    struct Entry {
        Sprite sprite;
        std::string file;
        bool textureTried = false;
    };
    void EnsureLoaded();

    std::map<std::string, Entry, std::less<>> m_entries;
    std::set<std::string, std::less<>> m_missing;
    std::string m_folder;
    bool m_loaded = false;
    bool m_tried = false;  // the default manifest was looked for
    bool m_loadTextures = true;
};

}  // namespace engine
