#pragma once
// Turns SDL events into Input state: keys, the mouse (button 0 doubling as touch -1), the wheel,
// and real fingers (SDL's 0..1 coordinates scaled to pixels, ids mapped to small numbers from 0).
// Mouse events SDL makes up from touches are dropped so a finger is never counted twice.
// Window and app events come back as signals for the runner to act on. The app is away (in the
// background) while any reason holds: the window lost the keyboard focus, it is minimised, or the
// platform sent the app to the background; overlapping reasons (focus lost, then minimised) give one
// Background when the first starts and one Foreground when the last ends.
// Gamepads (SDL's game-controller interface) are opened as they are plugged in and closed as they go;
// their buttons and axes feed Gamepad by instance id, so a pad the pump never opened (a test's made-up
// id) is read the same way. The mouse moving or clicking, or a finger, ends gamepad mode.
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

enum class AppSignal { None, Quit, Background, Foreground, Resized, ToggleFullscreen };

class SdlEventPump {
public:
    SdlEventPump() = default;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;
    ~SdlEventPump();

    // Sizes for coordinate conversion: the window's (mouse events) and the drawable's in pixels.
    void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
    // Feeds one event to Input and says what else it means.
    AppSignal Handle(const SDL_Event& event);
    // Whether the app is away now (see above).
    bool away() const { return m_focusLost || m_minimised || m_appBackground; }
    // Closes the pads it opened (before SDL's game-controller subsystem is shut down).
    void ClosePads();

private:
    // Sets one reason for being away; says Background or Foreground when away() changed.
    AppSignal SetAway(bool& reason, bool value);
    AppSignal Changed(bool wasAway) const;
    AppSignal OnWindowEvent(const SDL_Event& event);
    int FingerIndex(int64_t touchId, int64_t fingerId, bool create);
    void ForgetFinger(int index);
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);

    struct Finger {
        int64_t touchId;
        int64_t fingerId;
        int index;
    };
    std::vector<Finger> m_fingers;
    struct Pad {
        int instanceId;
        _SDL_GameController* controller;
    };
    std::vector<Pad> m_pads;
    float m_pixelW = 1280.0f, m_pixelH = 720.0f;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;  // window points to pixels
    bool m_focusLost = false;
    bool m_minimised = false;
    bool m_appBackground = false;
};

}  // namespace engine
