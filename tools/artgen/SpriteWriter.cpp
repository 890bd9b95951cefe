/*
 * Saves named sprites as PNG files and keeps a record of each, from which it later writes a JSON
 * manifest and a labelled contact sheet. addCropped trims an image and passes it to add, which
 * writes the file and appends the record under the current group; preview appends a record without
 * a file. The manifest and the sheet walk that shared list in the order of adding, so they belong
 * after the adds. Pixels stay in memory only if the writer was built to keep them, which find and
 * the sheet's pictures depend on.
 */
#include "SpriteWriter.h"

#include <cstdio>
#include <fstream>

#include "Draw.h"
#include "Text.h"

namespace art {

namespace {

// Shrinks to fit but does not enlarge. For maxPx 128, a 512 x 256 image gets k = 0.25 and becomes
// 128 x 64; the floor of 1 keeps a very thin image from losing a side.
Image thumbnail(const Image& img, int maxPx) {
    int w = img.width(), h = img.height();
    if (w <= maxPx && h <= maxPx) return img;
    float k = static_cast<float>(maxPx) / std::max(w, h);
    return img.resized(std::max(1, static_cast<int>(w * k)), std::max(1, static_cast<int>(h * k)));
}

}  // namespace

SpriteWriter::SpriteWriter(std::string folder, bool keepForSheet)
    : m_folder(std::move(folder)), m_keep(keepForSheet) {}

// The returned pointer leads into m_entries, so use it before the next add or preview, which may
// move the entries.
SpriteWriter::Found SpriteWriter::find(const std::string& name) const {
    for (const Entry& e : m_entries)
        if (!e.previewOnly && e.name == name && !e.image.empty())
            return {&e.image, e.opts.pivotX, e.opts.pivotY};
    return {};
}

size_t SpriteWriter::count() const {
    size_t n = 0;
    for (const Entry& e : m_entries) n += e.previewOnly ? 0 : 1;
    return n;
}

void SpriteWriter::preview(const std::string& name, const Image& img) {
    if (!m_keep) return;
    Entry e{name, m_group, img.width(), img.height(), {}, img, true};
    m_entries.push_back(std::move(e));
}

bool SpriteWriter::add(const std::string& name, const Image& img, const SpriteOptions& opts) {
    for (const Entry& e : m_entries) {
        // Preview entries count here too, so a preview's name can't be used for a later sprite.
        // The test comes before saving, which leaves the first sprite's file untouched.
        if (e.name == name) {
            std::fprintf(stderr, "artgen: sprite name used twice: %s\n", name.c_str());
            ++m_failures;
            return false;
        }
    }
    if (!img.savePng(m_folder + "/" + name + ".png")) {
        ++m_failures;
        return false;
    }
    // Recorded only once the file is saved, so the manifest doesn't list a sprite that failed to
    // write.
    m_entries.push_back({name, m_group, img.width(), img.height(), opts, m_keep ? img : Image(), false});
    return true;
}

bool SpriteWriter::addCropped(const std::string& name, const Image& img, Vec2 anchor,
                              const SpriteOptions& opts, int padPx) {
    int x0, y0, x1, y1;
    // An image with nothing visible falls back to the single pixel at 0, 0, which a padding of 2
    // grows to 5 x 5.
    if (!img.alphaBounds(x0, y0, x1, y1)) {
        x0 = y0 = 0;
        x1 = y1 = 0;
    }
    x0 -= padPx;
    y0 -= padPx;
    x1 += padPx;
    y1 += padPx;
    // Bounds include their last pixel, hence the + 1.
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    SpriteOptions o = opts;
    // Replaces any pivot in opts. With anchor.y 100 and visible rows 20 to 115, padding 2 gives y0
    // = 18 and h = 100, so pivotY = 1 - 82 / 100 = 0.18. An anchor outside the crop gives a pivot
    // outside 0 to 1.
    o.pivotX = (anchor.x - x0) / w;
    o.pivotY = 1.0f - (anchor.y - y0) / h;
    return add(name, img.cropped(x0, y0, w, h), o);
}

// World size of each family on the field, where the play camera shows 60 units of height: snake
// parts 2 units across, food half a unit before its 4-6x scale, pickups about 2 units. UI images
// size themselves from pixels and ignore this.
static int WorldPixelsPerUnit(const std::string& group, const std::string& name, int fallback) {
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    // Groups are tested before name prefixes, so a group match wins. At 50 a 100 px sprite is 2
    // units wide.
    if (group == "body" || group == "eyes" || group == "mouths" || group == "own heads") return 50;
    if (group == "food") return 190;
    if (starts("item_")) return 45;
    if (starts("coin_field")) return 48;
    if (starts("chest_")) return 40;
    return fallback;
}

bool SpriteWriter::writeManifest() const {
    nlohmann::json sprites = nlohmann::json::array();
    for (const Entry& e : m_entries) {
        if (e.previewOnly) continue;
        nlohmann::json j;
        j["name"] = e.name;
        j["file"] = e.name + ".png";
        j["group"] = e.group;
        j["width"] = e.width;
        j["height"] = e.height;
        j["pivot"] = {{"x", std::round(e.opts.pivotX * 10000.0f) / 10000.0f},
                      {"y", std::round(e.opts.pivotY * 10000.0f) / 10000.0f}};
        j["pixelsPerUnit"] = WorldPixelsPerUnit(e.group, e.name, e.opts.pixelsPerUnit);
        // Optional members are written only when set, so a reader must take a missing one as false
        // or no border.
        if (e.opts.tintable) j["tintable"] = true;
        if (e.opts.tiled) j["tiled"] = true;
        if (e.opts.hasBorder) {
            j["border"] = {{"left", e.opts.border.left},
                           {"right", e.opts.border.right},
                           {"top", e.opts.border.top},
                           {"bottom", e.opts.border.bottom}};
        }
        sprites.push_back(j);
    }
    nlohmann::json root;
    root["version"] = 1;
    root["pivotOrigin"] = "bottom-left";
    root["sprites"] = sprites;
    // Merged last, so an extra member named like one of those above replaces it.
    for (auto it = m_extra.begin(); it != m_extra.end(); ++it) root[it.key()] = it.value();
    std::ofstream out(m_folder + "/manifest.json");
    if (!out) {
        std::fprintf(stderr, "artgen: cannot write %s/manifest.json\n", m_folder.c_str());
        return false;
    }
    out << root.dump(1) << "\n";
    return static_cast<bool>(out);
}

bool SpriteWriter::writeSheet(const std::string& path, int cellPx, int columns,
                              const std::string& match) const {
    constexpr int kLabel = 18, kHeading = 34, kMargin = 16;
    const int kCols = std::max(1, columns);
    const int kCell = cellPx + 22;
    // Tintable sprites are shown tinted, cycling through sample colours, as the game would.
    const Color samples[] = {rgb(0x4fd8ff), rgb(0xff5fa2), rgb(0x9dff5a), rgb(0xffb13b), rgb(0xa77bff)};

    // Lay out: each group starts a new row under its heading.
    struct Placed {
        const Entry* e;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headings;
    int y = kMargin, col = 0;
    std::string group;
    for (const Entry& e : m_entries) {
        if (!match.empty() && e.name.find(match) == std::string::npos) continue;
        // A full row or a new group starts a row, and y moves down only if the current row holds
        // something. With cellPx 128 a row takes 150 + 18 = 168 px. A group whose sprites were
        // added in separate runs gets a heading for each run.
        if (e.group != group || col == kCols) {
            if (col != 0) y += kCell + kLabel;
            col = 0;
            if (e.group != group) {
                headings.push_back({e.group, y});
                y += kHeading;
                group = e.group;
            }
        }
        placed.push_back({&e, kMargin + col * kCell, y});
        ++col;
    }
    y += kCell + kLabel + kMargin;
    Image sheet(kMargin * 2 + kCols * kCell, y);
    // A constant -1 counts as inside everywhere, so the gradient covers the whole sheet.
    fill(
        sheet, [](Vec2) { return -1.0f; },
        Linear{{0, 0}, {0, static_cast<float>(y)}, {rgb(0x161b3a), rgb(0x0b0e20)}});

    Text text;
    int tint = 0;
    for (const Placed& p : placed) {
        // A slightly lighter tile, checked, so transparent edges are visible.
        for (int j = 0; j < kCell - 6; ++j)
            for (int i = 0; i < kCell - 6; ++i) {
                bool check = ((i / 12) + (j / 12)) % 2 == 0;
                sheet.blend(p.x + 3 + i, p.y + 3 + j, check ? rgb(0x262c52) : rgb(0x1e2344), 1.0f,
                            Blend::Over);
            }
        Image t = thumbnail(p.e->image, cellPx);
        if (p.e->opts.tintable) t.multiply(samples[tint++ % 5]);
        sheet.composite(t, p.x + (kCell - t.width()) / 2, p.y + (kCell - t.height()) / 2);
        if (text.ok()) {
            std::string label = p.e->name;
            // A 30-character name becomes 21 characters plus the mark, 22 in all; the brackets for
            // previews come on top of that.
            if (label.size() > 22) label = label.substr(0, 21) + "~";
            if (p.e->previewOnly) label = "(" + label + ")";
            Image l = text.render(label, 10);
            l.multiply(rgb(0xc8d0ff));
            sheet.composite(l, p.x + (kCell - l.width()) / 2, p.y + kCell + 2);
        }
    }
    if (text.ok()) {
        for (const auto& [name, hy] : headings) {
            Image h = text.render(name, 20);
            h.multiply(rgb(0xffd34f));
            sheet.composite(h, kMargin, hy + 6);
        }
    }
    return sheet.savePng(path);
}

}  // namespace art
