#pragma once
// Where the back key (Escape; Android's back button arrives as Escape too) and the pause key (P) go;
// a gamepad's east button is back and its Start is pause.
// One sits beside each scene's PopupManager (PopupLook::MakePopupLayer adds it) and reads the keys
// every frame:
// - an open popup takes both keys: back goes to the top-most one (PopupBase::OnBackKey: what its
//   close button does, or nothing without one), pause does nothing;
// - with no popup open, the scene's own handlers get them: onBackEvent and onPauseEvent (play pauses,
//   the main screen asks before quitting). A scene adds its handler as a subscription it keeps;
// - while a full-screen ad is up neither key does anything (the ad has the screen).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class BackKeyRouter : public engine::Component {
public:
    // The scene's fallbacks, raised when no popup took the key.
    static engine::Event<> onBackEvent;
    static engine::Event<> onPauseEvent;

    // SDL keycodes of the two keys.
    static int BackKey();
    static int PauseKey();

    void Update() override;
};
