#pragma once
// The frame's render phase: clear with the main camera's background, draw every enabled camera in
// depth order (each sees the renderers on its layers whose bounds meet its view), then the UI overlay,
// then present. Runs only on frames with World::renderThisFrame set.
#include <cstdint>
#include <functional>

namespace engine {

class Camera;
class Graphics;

class RenderSystem {
public:
    // Registers the render phase with the world once; later calls do nothing.
    static void Install();
    // The UI canvas hook, drawn over the world cameras each rendered frame; empty removes it.
    static void SetOverlay(std::function<void(Graphics&)> overlay);

    // One whole frame onto `graphics` (what the phase runs on the active backend).
    static void RenderFrame(Graphics& graphics);
    // The renderers `camera` sees, in drawing order, without clearing.
    static void DrawCamera(Graphics& graphics, const Camera& camera);

    // Frames drawn by RenderFrame since start (diagnostics, tests).
    static int64_t framesRendered();
};

}  // namespace engine
