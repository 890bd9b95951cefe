#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Image.h"
#include "Sdf.h"

namespace art {

struct Border {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct SpriteOptions {
    float pivotX = 0.5f;  // 0 = left edge
    float pivotY = 0.5f;  // 0 = bottom edge
    int pixelsPerUnit = 100;
    bool tintable = false;  // drawn in white/grey so a colour tint gives it its hue
    bool hasBorder = false;
    Border border;       // 9-slice border in pixels
    bool tiled = false;  // seamless when repeated
};

// Writes sprites as PNG files into one folder and remembers them for manifest.json and the
// contact sheet. Names are unique; the file is <name>.png.
class SpriteWriter {
public:
    // keepForSheet: hold every image in memory for writeSheet (only the contact-sheet run needs it).
    SpriteWriter(std::string folder, bool keepForSheet);

    // The group recorded for the sprites added next (a heading on the contact sheet).
    void setGroup(const std::string& group) { m_group = group; }

    // Saves img as <name>.png; false when the file cannot be written.
    bool add(const std::string& name, const Image& img, const SpriteOptions& opts = {});

    // Crops img to its visible pixels (plus padPx) and saves it with the pivot at the canvas point
    // anchor, so layers drawn on one shared canvas stack again when placed at the same spot.
    bool addCropped(const std::string& name, const Image& img, Vec2 anchor, const SpriteOptions& opts = {},
                    int padPx = 2);

    // Shows img on the contact sheet only (no file, not in the manifest): layers seen together.
    void preview(const std::string& name, const Image& img);

    struct Found {
        const Image* image = nullptr;
        float pivotX = 0.5f, pivotY = 0.5f;
    };
    // A sprite written earlier, when images are kept for the sheet; image is nullptr otherwise.
    Found find(const std::string& name) const;

    // Extra top-level manifest members (for example which layers make up each own head).
    nlohmann::json& extra() { return m_extra; }

    bool writeManifest() const;

    // One PNG of every sprite (whose name contains match) on a dark field with labels, each scaled to
    // fit cellPx; false on failure.
    bool writeSheet(const std::string& path, int cellPx = 128, int columns = 12,
                    const std::string& match = "") const;

    int failures() const { return m_failures; }
    size_t count() const;

private:
    struct Entry {
        std::string name, group;
        int width = 0, height = 0;
        SpriteOptions opts;
        Image image;
        bool previewOnly = false;
    };

    std::string m_folder;
    std::string m_group = "misc";
    std::vector<Entry> m_entries;
    int m_failures = 0;
    bool m_keep = false;
    nlohmann::json m_extra = nlohmann::json::object();
};

}  // namespace art
