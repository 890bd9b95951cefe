/*
 * Forwards presses and releases of the pointer, space bar and gamepad to GameController::Sprint
 * and keeps no held state, so the input that changed last decides the value.
 */
#include "play/UISprint.h"

#include <SDL_keycode.h>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "hubs/GameController.h"

void UISprint::OnPointerDown(const engine::PointerEventData&) {
    GameController::Sprint(true);
}

void UISprint::OnPointerUp(const engine::PointerEventData&) {
    GameController::Sprint(false);
}

void UISprint::Update() {
    if (engine::Input::GetKeyDown(SDLK_SPACE) || engine::Gamepad::SprintDown()) GameController::Sprint(true);
    if (engine::Input::GetKeyUp(SDLK_SPACE) || engine::Gamepad::SprintUp()) GameController::Sprint(false);
}
