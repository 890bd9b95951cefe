/*
 * Runs the frame from camera placement to present. Install hooks RenderFrame into the world's
 * render phase, and RenderFrame calls DrawCamera for each camera, which culls, sorts and draws the
 * enabled renderers. The working lists live in one shared State and are refilled on each use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
struct State {
    bool installed = false;
    std::function<void(Graphics&)> overlay;
    int64_t frames = 0;
    std::vector<Renderer*> visible;  // reused each camera, no per-frame allocation once warm
    std::vector<Camera*> cameras;
};
State& S() {
    static State s;
    return s;
}
// Only its address matters, as the owner key for AddSystem.
int g_owner;
}  // namespace

void RenderSystem::Install() {
    if (S().installed) return;
    S().installed = true;
    World::Get().AddSystem(FramePhase::Render, &g_owner, [] {
        if (Graphics* g = Graphics::Get()) RenderFrame(*g);
    });
}

void RenderSystem::SetOverlay(std::function<void(Graphics&)> overlay) {
    S().overlay = std::move(overlay);
}

int64_t RenderSystem::framesRendered() {
    return S().frames;
}

void RenderSystem::RenderFrame(Graphics& graphics) {
    State& s = S();
    // Rigs move cameras, so this comes before any view bounds are taken for culling.
    FollowCamera::PlaceSnappingRigs();
    const Camera* main = Camera::main();
    graphics.SetClip(nullptr);
    graphics.Clear(main ? main->backgroundColor : Color::Black());

    s.cameras = Camera::allCameras();
    // A stable sort keeps cameras of equal depth in their list order.
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : s.cameras) DrawCamera(graphics, *c);

    if (s.overlay) {
        auto overlay = s.overlay;  // the hook may replace itself
        overlay(graphics);
        // Drops any clip the overlay left set.
        graphics.SetClip(nullptr);
    }
    graphics.Present();
    ++s.frames;
}

void RenderSystem::DrawCamera(Graphics& graphics, const Camera& camera) {
    State& s = S();
    glm::vec2 viewMin, viewMax;
    camera.ViewBounds(viewMin, viewMax);
    auto& visible = s.visible;
    visible.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        if (!camera.DrawsLayer(r->gameObject()->layer)) continue;
        glm::vec2 lo, hi;
        if (!r->WorldBounds(lo, hi)) continue;
        // The comparisons are strict, so a box that just touches the view's edge is still drawn.
        if (hi.x < viewMin.x || lo.x > viewMax.x || hi.y < viewMin.y || lo.y > viewMax.y) continue;
        visible.push_back(r);
    }
    std::sort(visible.begin(), visible.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Creation indices are unique, so ties resolve the same way each frame even though
        // removals reshuffle the renderer list.
        return a->creationIndex() < b->creationIndex();
    });
    // The list is shared: a Draw that called DrawCamera would refill it under this loop.
    for (Renderer* r : visible) r->Draw(graphics, camera);
}

}  // namespace engine
