/*
 * Keeps one process-wide table of 32 layer names and builds bit masks from it. Non-empty names
 * stay unique because SetLayerName looks each one up first, which lets NameToLayer return the
 * first match.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on first use, so a call made during another file's static initialisation still finds
    // "Default" in place.
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

}  // namespace

void LayerMask::SetLayerName(int index, std::string name) {
    if (index < 0 || index >= kLayerCount) {
        Log::Warning("LayerMask: layer index " + std::to_string(index) + " out of 0..31, name '" + name +
                     "' ignored");
        return;
    }
    // An empty name clears the layer and skips the uniqueness test, as many layers may be unnamed.
    // Giving a layer its own name again is accepted.
    if (!name.empty()) {
        int existing = NameToLayer(name);
        if (existing >= 0 && existing != index) {
            Log::Warning("LayerMask: name '" + name + "' already names layer " + std::to_string(existing) +
                         ", layer " + std::to_string(index) + " left as it was");
            return;
        }
    }
    Names()[static_cast<size_t>(index)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int index) {
    if (index < 0 || index >= kLayerCount) return {};
    return Names()[static_cast<size_t>(index)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer named '" + std::string(name) + "', left out of the mask");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. If no name is known, the mask stays 0.
        mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::ResetNames() {
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[0] = "Default";
}

}  // namespace engine
