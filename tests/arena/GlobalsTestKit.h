#pragma once
// The arena's process globals on top of the services' (see services/GlobalsTestKit.h).
#include "arena/PlayerInput.h"
#include "arena/Snake.h"
#include "services/GlobalsTestKit.h"

// Every global below the arena, then no player input state and no floating-text hook.
inline void ResetArenaGlobalsForTests() {
    ResetServiceGlobalsForTests();
    PlayerInput::Reset();
    Snake::spawnTextPoint = nullptr;
}
