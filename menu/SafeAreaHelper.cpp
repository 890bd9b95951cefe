/*
 * Turns the left safe-area inset from pixels into canvas units and narrows the panel by it.
 */
#include "menu/SafeAreaHelper.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void SafeAreaHelper::Start() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Log::Warning("SafeAreaHelper on \"" + gameObject()->name + "\" has no RectTransform");
        return;
    }
    const float leftPixels = engine::Screen::safeArea().x;
    // The inset is in screen pixels; the rect is laid out in canvas units.
    const engine::Canvas* canvas = rect->canvas();
    const float scale = canvas ? canvas->scaleFactor() : engine::Canvas::DefaultRootLayout().pixelsPerUnit();
    const float left = scale > 0.0f ? leftPixels / scale : leftPixels;
    const glm::vec2 position = rect->anchoredPosition();
    // With a centred pivot, moving by half the inset while shrinking by all of it holds the right
    // edge still: 100 pixels at scale 2 give 50 units, position 25 and width -50.
    rect->SetAnchoredPosition({left * 0.5f, position.y});
    rect->sizeDelta.x = -left;
}
