#pragma once
// The play floor's process globals on top of the arena's (see arena/GlobalsTestKit.h).
#include "arena/GlobalsTestKit.h"
#include "play/EndGamePopups.h"

// Every global below play, then no game finished and no main-screen opener of the end-game popups.
inline void ResetPlayGlobalsForTests() {
    ResetArenaGlobalsForTests();
    MainModel::finishCount = 0;
    EndGamePopups::mainSceneOpener = nullptr;
}
