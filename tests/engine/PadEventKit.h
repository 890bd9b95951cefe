#pragma once
// Gamepad events pushed into SDL's own queue, as a controller would send them, for a pad that is
// never opened.
#include <SDL.h>

namespace padkit {

constexpr int kPad = 7;  // a made-up instance id: no device is opened

inline void PushAxis(SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kPad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    SDL_PushEvent(&e);
}

inline void PushButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kPad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// Down and up before the next frame reads the queue.
inline void PushTap(SDL_GameControllerButton button) {
    PushButton(button, true);
    PushButton(button, false);
}

}  // namespace padkit
