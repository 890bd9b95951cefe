#pragma once
// The screen the UI lays out on: size in pixels from the active Graphics backend, and the safe area
// (the part not covered by notches or rounded corners).
#include "engine/render/Graphics.h"

namespace engine {

class Screen {
public:
    // Drawable size in pixels; 1920x1080 while no backend exists, so layout still works in tools.
    static int width();
    static int height();

    // Safe area in screen pixels, origin top-left, y down. A desktop has no cut-outs, so this is the
    // whole screen unless $SNAKE_SAFE_AREA="left,top,right,bottom" gives pixel insets (for trying
    // notched layouts). A malformed value is logged once and ignored.
    static RectF safeArea();

    // Overrides the insets from code (tests); ClearSafeAreaOverride returns to the environment's value.
    static void SetSafeAreaInsets(float left, float top, float right, float bottom);
    static void ClearSafeAreaOverride();
};

}  // namespace engine
