/*
 * Translates each SDL event into calls on Input and Gamepad, and returns at most one signal for
 * the caller to act on. Handle is the single entry: it sends window events to OnWindowEvent,
 * scales coordinates with the factors from SetSizes, and maps fingers to small indices that live
 * from press to lift. Three flags record why the app is away; each change compares the combined
 * state before and after, so overlapping reasons do not repeat a signal. Pads opened here stay
 * owned by the pump until they are unplugged or ClosePads runs.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
// SDL numbers the middle button 2 and the right one 3, while Input wants right as 1 and middle as
// 2. Other buttons give -1, which Handle does not pass on.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
// Android's back button is the keyboard's Escape: one "back" key for the game to read.
SDL_Keycode GameKey(SDL_Keycode key) {
    return key == SDLK_AC_BACK ? SDLK_ESCAPE : key;
}
// Count is 15, so SDL's extra buttons (paddles, touchpad), numbered from 15 up, are refused before
// the cast to Button.
bool KnownButton(Uint8 button) {
    return button < static_cast<Uint8>(Gamepad::Button::Count);
}
// Count is 6; SDL's invalid axis, -1, arrives as 255 in a Uint8 and is refused too.
bool KnownAxis(Uint8 axis) {
    return axis < static_cast<Uint8>(Gamepad::Axis::Count);
}
}  // namespace

// Does nothing if ClosePads has already run, since the list is then empty. Otherwise SDL's
// game-controller subsystem must still be up here.
SdlEventPump::~SdlEventPump() {
    ClosePads();
}

void SdlEventPump::ClosePads() {
    for (const Pad& p : m_pads) {
        SDL_GameControllerClose(p.controller);
        Gamepad::Disconnect(p.instanceId);
    }
    m_pads.clear();
}

void SdlEventPump::OpenPad(int deviceIndex) {
    // Without the subsystem there is nothing to open, so an added event is ignored without a
    // warning.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning(std::string("a gamepad was plugged in but could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index shifts as pads come and go; the instance id stays with the pad while it is
    // plugged in, so that is what gets stored.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (std::any_of(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.instanceId == id; })) {
        SDL_GameControllerClose(pad);  // SDL opens it once and counts; the first handle stays
        return;
    }
    m_pads.push_back(Pad{id, pad});
    Gamepad::Connect(id);
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlEventPump::ClosePad(int instanceId) {
    for (auto it = m_pads.begin(); it != m_pads.end(); ++it)
        if (it->instanceId == instanceId) {
            SDL_GameControllerClose(it->controller);
            m_pads.erase(it);
            Log::Info("gamepad disconnected");
            // The erase has invalidated the iterator, so the loop must stop here.
            break;
        }
    // Runs even when no pad matched, because Handle also connects ids that were never opened here.
    Gamepad::Disconnect(instanceId);
}

// A window of 1280 points over 2560 pixels gives a scale of 2, so a mouse x of 100 becomes 200. An
// empty drawable size keeps the last good one, and an empty window size falls back to a scale of 1
// instead of dividing by zero.
void SdlEventPump::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
    if (pixelW > 0 && pixelH > 0) {
        m_pixelW = static_cast<float>(pixelW);
        m_pixelH = static_cast<float>(pixelH);
    }
    m_scaleX = windowW > 0 ? m_pixelW / static_cast<float>(windowW) : 1.0f;
    m_scaleY = windowH > 0 ? m_pixelH / static_cast<float>(windowH) : 1.0f;
}

// A finger is known by its device and finger id together. With 0, 1 and 2 down, lifting 1 makes
// the next new finger 1 again. An unknown finger gives -1 unless create is set.
int SdlEventPump::FingerIndex(int64_t touchId, int64_t fingerId, bool create) {
    for (const Finger& f : m_fingers)
        if (f.touchId == touchId && f.fingerId == fingerId) return f.index;
    if (!create) return -1;
    int index = 0;  // lowest number not in use
    while (std::any_of(m_fingers.begin(), m_fingers.end(),
                       [index](const Finger& f) { return f.index == index; }))
        ++index;
    m_fingers.push_back(Finger{touchId, fingerId, index});
    return index;
}

void SdlEventPump::ForgetFinger(int index) {
    std::erase_if(m_fingers, [index](const Finger& f) { return f.index == index; });
}

// Call it after the flags have changed, with away() as it was before. Focus lost gives Background,
// minimised on top gives None, restored gives None while focus is still lost, and focus gained
// gives Foreground.
AppSignal SdlEventPump::Changed(bool wasAway) const {
    if (away() == wasAway) return AppSignal::None;
    return wasAway ? AppSignal::Foreground : AppSignal::Background;
}

// The reason must be one of the three flags away() reads, or no change would be noticed.
AppSignal SdlEventPump::SetAway(bool& reason, bool value) {
    const bool wasAway = away();
    reason = value;
    return Changed(wasAway);
}

AppSignal SdlEventPump::OnWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // The scale is not updated here; coordinates keep the old one until SetSizes is
            // called.
            return AppSignal::Resized;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::ReleaseAll();  // no key or touch stays held while away
            // Later motion or lift events of these fingers find no entry and are dropped until
            // they press again.
            m_fingers.clear();
            return SetAway(m_focusLost, true);
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            // A window with the keyboard is on screen, whatever a missed restore said.
            const bool wasAway = away();
            m_focusLost = false;
            m_minimised = false;
            return Changed(wasAway);
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            Input::ReleaseAll();
            m_fingers.clear();
            return SetAway(m_minimised, true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:  // what a maximised window sends when it comes back
            return SetAway(m_minimised, false);
        default:
            return AppSignal::None;
    }
}

AppSignal SdlEventPump::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return AppSignal::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            Input::ReleaseAll();
            return SetAway(m_appBackground, true);
        case SDL_APP_DIDENTERFOREGROUND:
            return SetAway(m_appBackground, false);
        case SDL_WINDOWEVENT:
            return OnWindowEvent(e);
        case SDL_DISPLAYEVENT:  // a display turned, came or went: the window may sit on another size now
            return AppSignal::Resized;
        case SDL_KEYDOWN:
            // Input ignores repeats itself, but a held F11 would toggle fullscreen again and
            // again.
            if (e.key.repeat) return AppSignal::None;
            Input::SetKey(GameKey(e.key.keysym.sym), true);
            return e.key.keysym.sym == SDLK_F11 ? AppSignal::ToggleFullscreen : AppSignal::None;
        case SDL_KEYUP:
            Input::SetKey(GameKey(e.key.keysym.sym), false);
            return AppSignal::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return AppSignal::None;
            Gamepad::UseMouse();
            Input::SetMousePosition({e.motion.x * m_scaleX, e.motion.y * m_scaleY});
            return AppSignal::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return AppSignal::None;
            Gamepad::UseMouse();
            // Position first, so a click begins touch -1 where it happened and not at the last
            // motion.
            Input::SetMousePosition({e.button.x * m_scaleX, e.button.y * m_scaleY});
            int b = ButtonIndex(e.button.button);
            if (b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return AppSignal::None;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return AppSignal::None;
            float steps = e.wheel.preciseY;
            // With flipped scrolling SDL reports the opposite sign; negating it keeps + as up.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            Input::AddWheel(steps);
            return AppSignal::None;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window, so they scale by the pixel size directly:
            // 0.5 of 1280 is 640.
            const glm::vec2 at{e.tfinger.x * m_pixelW, e.tfinger.y * m_pixelH};
            // Only a press may create an entry; a motion or lift without one is dropped.
            const int index = FingerIndex(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (index < 0) return AppSignal::None;
            if (e.type == SDL_FINGERDOWN) {
                Gamepad::UseMouse();
                Input::TouchDown(index, at);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::TouchMove(index, at);
            } else {
                Input::TouchUp(index, at);
                // Only after TouchUp has used the index, since the next new finger may take it at
                // once.
                ForgetFinger(index);
            }
            return AppSignal::None;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);  // a device index here, an instance id everywhere else
            return AppSignal::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            return AppSignal::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!KnownButton(e.cbutton.button)) return AppSignal::None;
            Gamepad::Connect(e.cbutton.which);
            Gamepad::SetButton(static_cast<Gamepad::Button>(e.cbutton.button),
                               e.type == SDL_CONTROLLERBUTTONDOWN);
            return AppSignal::None;
        case SDL_CONTROLLERAXISMOTION:
            if (!KnownAxis(e.caxis.axis)) return AppSignal::None;
            // The lowest stick value, -32768, divides to slightly below -1; SetAxis clamps it.
            Gamepad::Connect(e.caxis.which);
            // SDL's range is -32768..32767 (triggers 0..32767).
            Gamepad::SetAxis(static_cast<Gamepad::Axis>(e.caxis.axis),
                             static_cast<float>(e.caxis.value) / 32767.0f);
            return AppSignal::None;
        default:
            return AppSignal::None;
    }
}

}  // namespace engine
