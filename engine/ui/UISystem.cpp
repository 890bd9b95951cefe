/*
 * Hooks the UI into the frame twice: an input-phase callback forwards to EventSystem, and an
 * overlay callback walks the graphics and paints them through a UIPainter.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIWalker.h"

namespace engine {
namespace {
bool g_installed = false;
const char g_owner = 0;  // identity of our World systems
}  // namespace

void UISystem::Install() {
    if (g_installed) return;
    g_installed = true;
    World::Get().AddSystem(FramePhase::Input, &g_owner, [] { ProcessInput(); });
    RenderSystem::SetOverlay([](Graphics& g) { Draw(g); });
}

void UISystem::Uninstall() {
    if (!g_installed) return;
    g_installed = false;
    // The address of g_owner must match the one Install passed, since it is the key the input
    // callback is removed by.
    World::Get().RemoveSystems(&g_owner);
    RenderSystem::SetOverlay({});
    EventSystem::Get().Reset();
}

bool UISystem::installed() {
    return g_installed;
}

void UISystem::ProcessInput() {
    EventSystem::Get().Process();
}

void UISystem::Draw(Graphics& graphics) {
    UIPainter painter(graphics);
    UIWalker::Walk([&](const UIVisit& v) {
        // The walk also reports fully transparent graphics, so they are dropped here.
        if (v.alpha <= 0.0f) return;
        painter.SetClip(v.clip);
        v.graphic->Draw(painter, v.layout, v.alpha);
    });
}

}  // namespace engine
