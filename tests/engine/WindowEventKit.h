#pragma once
// Window and app events pushed into SDL's own queue on chosen frames of a window run (SDL's dummy
// video driver), so the runner's event pump reads them the way it reads what a desktop or a phone
// sends.
#include <SDL.h>

#include <vector>

#include "engine/core/Component.h"

namespace windowevents {

struct Push {
    int frame;  // pushed during this frame's Update (1 = the first); read by the next frame's input
    Uint32 type;
    Uint8 windowEvent = 0;  // for SDL_WINDOWEVENT
};

inline Push Window(int frame, Uint8 windowEvent) {
    return Push{frame, SDL_WINDOWEVENT, windowEvent};
}
inline Push App(int frame, Uint32 type) {
    return Push{frame, type, 0};
}

// Alt-tab away and back, a minimise and restore, and a phone sent to the background, each as the
// platform reports it (overlapping reasons included).
inline std::vector<Push> FocusAwayAndBack(int awayFrame, int backFrame) {
    return {Window(awayFrame, SDL_WINDOWEVENT_FOCUS_LOST), Window(backFrame, SDL_WINDOWEVENT_FOCUS_GAINED)};
}
inline std::vector<Push> MinimiseAndRestore(int awayFrame, int backFrame) {
    return {Window(awayFrame, SDL_WINDOWEVENT_FOCUS_LOST), Window(awayFrame, SDL_WINDOWEVENT_MINIMIZED),
            Window(backFrame, SDL_WINDOWEVENT_RESTORED), Window(backFrame, SDL_WINDOWEVENT_FOCUS_GAINED)};
}
inline std::vector<Push> PhoneBackgroundAndBack(int awayFrame, int backFrame) {
    return {App(awayFrame, SDL_APP_WILLENTERBACKGROUND),  Window(awayFrame, SDL_WINDOWEVENT_FOCUS_LOST),
            Window(awayFrame, SDL_WINDOWEVENT_MINIMIZED), App(backFrame, SDL_APP_DIDENTERFOREGROUND),
            Window(backFrame, SDL_WINDOWEVENT_RESTORED),  Window(backFrame, SDL_WINDOWEVENT_FOCUS_GAINED)};
}

// Add it to an object in the run's bootstrap.
class ScriptedEvents : public engine::Component {
public:
    std::vector<Push> script;

    void Update() override {
        ++m_frame;
        for (const Push& push : script) {
            if (push.frame != m_frame) continue;
            SDL_Event e{};
            e.type = push.type;
            if (push.type == SDL_WINDOWEVENT) e.window.event = push.windowEvent;
            SDL_PushEvent(&e);
        }
    }

private:
    int m_frame = 0;
};

}  // namespace windowevents
