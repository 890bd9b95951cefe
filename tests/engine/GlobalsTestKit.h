#pragma once
// One reset of the engine's process globals for every test kit; each game floor's kit adds its own
// on top (tests/<floor>/GlobalsTestKit.h). Kits call it first in SetUp and last in TearDown, then set
// up what they need, so a test starts from what a fresh process has.
#include "engine/content/ContentSystem.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {

// The world and its objects, trigger physics, tweens, templates, the scene list, the content system,
// input, UI pointer events, the sprite catalog (empty, textures read from files), the safe-area
// override and the time scale. The graphics backend stays with the kit that made it.
inline void ResetGlobalsForTests() {
    World::Get().Reset();
    Physics2D::Reset();
    Tweens::Clear();
    Templates::Clear();
    SceneManager::Clear();
    ContentSystem::Reset();
    Input::Reset();
    EventSystem::Get().Reset();
    SpriteCatalog::Get().Clear();
    SpriteCatalog::Get().SetLoadTextures(true);
    Screen::ClearSafeAreaOverride();
    Time::timeScale = 1.0f;
}

}  // namespace engine
