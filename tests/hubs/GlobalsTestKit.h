#pragma once
// The hubs' process globals on top of the profile's (see profile/GlobalsTestKit.h).
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "profile/GlobalsTestKit.h"

// Every global below the hubs, then no handler on the game or the menu hub.
inline void ResetHubGlobalsForTests() {
    ResetProfileGlobalsForTests();
    GameController::ClearAllForTests();
    MainController::ClearAllForTests();
}
