#pragma once
// Plugs the UI into the frame: pointer events in the input phase (after the backend has fed Input),
// and the canvases drawn in the render phase over the world cameras (RenderSystem's overlay).
// Draw order: canvases by sortingOrder, then each canvas depth-first, parent before children.
#include "engine/render/Graphics.h"

namespace engine {

class UISystem {
public:
    // Registers with World's input phase and sets RenderSystem's overlay; idempotent. Systems of a
    // phase run in the order they were added, so install after the input backend (in the runner's
    // bootstrap), or pointer events lag a frame behind the touches.
    static void Install();
    static void Uninstall();
    static bool installed();

    // What the phases run (tests call them directly too).
    static void ProcessInput();
    static void Draw(Graphics& graphics);
};

}  // namespace engine
