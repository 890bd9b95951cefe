/*
 * Polls the keyboard and gamepad each frame and passes a press to one receiver at most: the top
 * popup or one of the two static events. The popup list is read from the PopupManager on the same
 * object; without one, presses go straight to the events.
 */
#include "menu/BackKeyRouter.h"

#include <SDL_keycode.h>

#include "engine/core/GameObject.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "menu/PopupBase.h"
#include "menu/PopupManager.h"
#include "services/HouseAdNetwork.h"

engine::Event<> BackKeyRouter::onBackEvent;
engine::Event<> BackKeyRouter::onPauseEvent;

int BackKeyRouter::BackKey() {
    return SDLK_ESCAPE;
}

int BackKeyRouter::PauseKey() {
    return SDLK_p;
}

void BackKeyRouter::Update() {
    using Pad = engine::Gamepad::Button;
    const bool back = engine::Input::GetKeyDown(BackKey()) || engine::Gamepad::GetButtonDown(Pad::East);
    const bool pause = engine::Input::GetKeyDown(PauseKey()) || engine::Gamepad::GetButtonDown(Pad::Start);
    if (!back && !pause) return;
    if (HouseAdNetwork::IsShowing()) return;
    PopupManager* manager = GetComponent<PopupManager>();
    const bool popupOpen = manager && !manager->openPopups().empty();
    if (popupOpen) {
        // The last entry is the top-most popup. If it is gone or has no PopupBase, the press is
        // still used up and does not reach the scene.
        engine::GameObject* top = manager->openPopups().back().get();
        PopupBase* popup = top ? top->GetComponent<PopupBase>() : nullptr;
        if (back && popup) popup->OnBackKey();
        return;
    }
    // When both are pressed in the same frame, back wins and pause is not raised.
    if (back) {
        onBackEvent.Raise();
    } else {
        onPauseEvent.Raise();
    }
}
