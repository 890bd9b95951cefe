/*
 * Reports the screen size and the area left inside the safe-area insets. The size comes from
 * Graphics, or from fixed fallback values while there is none or its size is not positive. The
 * insets come from an override set in code if one is active, otherwise from the SNAKE_SAFE_AREA
 * environment variable.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFallbackWidth = 1920;
constexpr int kFallbackHeight = 1080;

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

bool g_override = false;
Insets g_overrideInsets;

// Parsed once per distinct value so a bad value logs one line, not one per frame.
Insets EnvironmentInsets() {
    static std::string lastValue;
    static Insets lastInsets;
    static bool parsed = false;
    const char* env = std::getenv("SNAKE_SAFE_AREA");
    std::string value = env ? env : "";
    if (parsed && value == lastValue) return lastInsets;
    parsed = true;
    lastValue = value;
    // Cleared before parsing, so a bad value leaves zero insets rather than the previous ones.
    lastInsets = {};
    if (value.empty()) return lastInsets;
    Insets in;
    char tail = 0;
    // The extra %c catches trailing characters: "0,44,0,34" converts 4 items, but "0,44,0,34px"
    // converts 5 and is refused.
    int n = std::sscanf(value.c_str(), "%f,%f,%f,%f%c", &in.left, &in.top, &in.right, &in.bottom, &tail);
    if (n != 4 || in.left < 0 || in.top < 0 || in.right < 0 || in.bottom < 0) {
        Log::Warning("SNAKE_SAFE_AREA='" + value +
                     "' is not four non-negative pixel insets \"l,t,r,b\"; using the whole screen");
        return lastInsets;
    }
    lastInsets = in;
    return lastInsets;
}
}  // namespace

int Screen::width() {
    Graphics* g = Graphics::Get();
    return (g && g->width() > 0) ? g->width() : kFallbackWidth;
}

int Screen::height() {
    Graphics* g = Graphics::Get();
    return (g && g->height() > 0) ? g->height() : kFallbackHeight;
}

RectF Screen::safeArea() {
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    Insets in = g_override ? g_overrideInsets : EnvironmentInsets();
    RectF r;
    r.x = std::min(in.left, w);
    r.y = std::min(in.top, h);
    // Insets larger than the screen give an empty area, never a negative one. Height 1080 with top
    // 44 and bottom 34 leaves 1002.
    r.w = std::max(0.0f, w - in.left - in.right);
    r.h = std::max(0.0f, h - in.top - in.bottom);
    return r;
}

// Replaces all four insets at once; even zeros hide the environment value until
// ClearSafeAreaOverride. Negative insets become 0.
void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    g_override = true;
    g_overrideInsets = {std::max(0.0f, left), std::max(0.0f, top), std::max(0.0f, right),
                        std::max(0.0f, bottom)};
}

void Screen::ClearSafeAreaOverride() {
    g_override = false;
}

}  // namespace engine
