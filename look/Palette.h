#pragma once
// The colours the game's screens share: popup text, outlines, the dim behind a popup and the gold of
// the "AD" badges. A colour one screen alone uses stays with that screen.
#include "engine/render/Color.h"

struct Palette {
    static constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};  // behind a popup
    static constexpr engine::Color kTextLight = engine::Color::Hex(0xF4F2FF);
    static constexpr engine::Color kTextSoft = engine::Color::Hex(0xB9B6E8);
    static constexpr engine::Color kTextGold = engine::Color::Hex(0xFFD447);
    static constexpr engine::Color kOutlineDark = engine::Color::Hex(0x1B1036);
    static constexpr engine::Color kInk = engine::Color::Hex(0x140A33);        // outlines on the house ads
    static constexpr engine::Color kBadgeGold = engine::Color::Hex(0xFFC83D);  // "AD" badges and rims
    static constexpr engine::Color kDropShadow{0.0f, 0.0f, 0.0f, 0.45f};
};
