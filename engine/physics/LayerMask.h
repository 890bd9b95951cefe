#pragma once
// The 32 named layers of the game (GameObject::layer is the index) and masks made of them.
// Layer 0 is "Default"; the others are unnamed until SetLayerName.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = ~0;

    int value = 0;

    // Names layer `index` (0 to 31); a bad index or a name already used elsewhere is refused with a log line.
    static void SetLayerName(int index, std::string name);
    // Index of the named layer, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of the layer, "" when unnamed or out of range.
    static std::string LayerToName(int index);
    // Mask with the bit of every named layer set; unknown names are skipped with a log line.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Back to "Default" alone (tests, Physics2D::Reset).
    static void ResetNames();

    bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1); }
};

}  // namespace engine
