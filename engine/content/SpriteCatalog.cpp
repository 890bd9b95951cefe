/*
 * Turns an art manifest into a map of sprites by name and answers look-ups from it, reading image
 * files on demand. The JSON is parsed into plain manifest records first, and these are then
 * checked and converted into entries. The first look-up loads the default manifest unless a load
 * was already tried; a failed try counts too, so it is not repeated until Clear.
 */
#include "engine/content/SpriteCatalog.h"

#include <vector>

#include "engine/app/AssetPath.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ManifestPivot {
    float x = 0.5f;
    float y = 0.5f;
};
void FromJson(const nlohmann::json& j, ManifestPivot& p) {
    JsonRead(j, "x", p.x);
    JsonRead(j, "y", p.y);
}

struct ManifestBorder {
    float left = 0, right = 0, top = 0, bottom = 0;
};
void FromJson(const nlohmann::json& j, ManifestBorder& b) {
    JsonRead(j, "left", b.left);
    JsonRead(j, "right", b.right);
    JsonRead(j, "top", b.top);
    JsonRead(j, "bottom", b.bottom);
}

struct ManifestSprite {
    std::string name;
    std::string file;
    int width = 0;
    int height = 0;
    ManifestPivot pivot;
    float pixelsPerUnit = 100.0f;
    ManifestBorder border;
};
void FromJson(const nlohmann::json& j, ManifestSprite& s) {
    JsonRead(j, "name", s.name);
    JsonRead(j, "file", s.file);
    JsonRead(j, "width", s.width);
    JsonRead(j, "height", s.height);
    JsonRead(j, "pivot", s.pivot);
    JsonRead(j, "pixelsPerUnit", s.pixelsPerUnit);
    JsonRead(j, "border", s.border);
}

struct Manifest {
    std::vector<ManifestSprite> sprites;
};
void FromJson(const nlohmann::json& j, Manifest& m) {
    JsonRead(j, "sprites", m.sprites);
}

}  // namespace

SpriteCatalog& SpriteCatalog::Get() {
    static SpriteCatalog catalog;
    return catalog;
}

std::string SpriteCatalog::AssetsFolder() {
    return AssetsDirectory();
}

bool SpriteCatalog::LoadFolder(const std::string& spritesFolder) {
    const std::string path = spritesFolder + "/manifest.json";
    std::string text;
    if (!ReadTextFile(path, text)) {
        Clear();
        // Clear has just reset this flag; without setting it again, the next look-up would go on
        // to read the default manifest.
        m_tried = true;
        Log::Warning("No art manifest at '" + path + "'; sprites are names only");
        return false;
    }
    return LoadManifestText(text, spritesFolder);
}

bool SpriteCatalog::LoadManifestText(std::string_view text, const std::string& spritesFolder) {
    Clear();
    // Set before parsing, so that malformed text also counts as a try.
    m_tried = true;
    Manifest manifest;
    if (!ReadJsonRecord(text, manifest, "art manifest")) {
        Log::Warning("Art manifest in '" + spritesFolder + "' is unreadable; sprites are names only");
        return false;
    }
    m_folder = spritesFolder;
    for (const ManifestSprite& m : manifest.sprites) {
        if (m.name.empty()) {
            Log::Warning("Art manifest entry without a name skipped");
            continue;
        }
        Entry e;
        e.sprite.name = m.name;
        e.sprite.width = m.width;
        e.sprite.height = m.height;
        e.sprite.pivot = {m.pivot.x, m.pivot.y};
        e.sprite.pixelsPerUnit = m.pixelsPerUnit > 0 ? m.pixelsPerUnit : 100.0f;
        // Stored as left, bottom, right, top, which is not the field order of ManifestBorder: left
        // 1, right 2, top 3, bottom 4 becomes {1, 4, 2, 3}.
        e.sprite.border = {m.border.left, m.border.bottom, m.border.right, m.border.top};
        e.file = m.file.empty() ? m.name + ".png" : m.file;
        // A repeated name overwrites the earlier entry, so the last one in the manifest wins.
        m_entries[m.name] = std::move(e);
    }
    m_loaded = true;
    return true;
}

// Pointers handed out by Find become invalid here. The names already warned about are forgotten as
// well, so they can be logged again, while the texture loading setting is kept.
void SpriteCatalog::Clear() {
    m_entries.clear();
    m_missing.clear();
    m_folder.clear();
    m_loaded = false;
    m_tried = false;
}

void SpriteCatalog::EnsureLoaded() {
    if (m_tried) return;
    LoadFolder(DefaultSpritesFolder());
}

bool SpriteCatalog::Has(std::string_view name) {
    EnsureLoaded();
    return m_entries.find(name) != m_entries.end();
}

const Sprite* SpriteCatalog::Find(std::string_view name) {
    EnsureLoaded();
    auto it = m_entries.find(name);
    if (it == m_entries.end()) return nullptr;
    Entry& e = it->second;
    // Marked before the read, so a file that fails is not read again on every look-up. With
    // texture loading off the mark stays unset, and a look-up made after it is turned on still
    // reads the file.
    if (!e.textureTried && m_loadTextures) {
        e.textureTried = true;
        e.sprite.texture = Texture::Load(m_folder + "/" + e.file);
    }
    return &e.sprite;
}

Sprite SpriteCatalog::Resolve(std::string_view name) {
    // Leaves before Find, so an absent sprite neither triggers a manifest load nor logs a warning.
    if (name.empty()) return {};
    if (const Sprite* found = Find(name)) return *found;
    // With no manifest there is nothing to check names against, so none is recorded as missing,
    // and the name alone still satisfies HasSprite.
    if (!m_loaded) {
        Sprite bare;
        bare.name = std::string(name);
        return bare;
    }
    // The insert reports true only for a name not yet in the set, which limits the warning to one
    // per name.
    if (m_missing.insert(std::string(name)).second)
        Log::Warning("Sprite '" + std::string(name) + "' is not in the art manifest");
    return {};
}

}  // namespace engine
