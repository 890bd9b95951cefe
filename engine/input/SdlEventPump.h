#pragma once
// Turns SDL events into Input state: keys, the mouse (button 0 doubling as touch -1), the wheel,
// and real fingers (SDL's 0..1 coordinates scaled to pixels, ids mapped to small numbers from 0).
// Mouse events SDL makes up from touches are dropped so a finger is never counted twice.
// Window and app events come back as signals for the runner to act on.
#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

enum class AppSignal { None, Quit, Background, Resized, ToggleFullscreen };

class SdlEventPump {
public:
    // Sizes for coordinate conversion: the window's (mouse events) and the drawable's in pixels.
    void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
    // Feeds one event to Input and says what else it means.
    AppSignal Handle(const SDL_Event& event);

private:
    int FingerIndex(int64_t touchId, int64_t fingerId, bool create);
    void ForgetFinger(int index);

    struct Finger {
        int64_t touchId;
        int64_t fingerId;
        int index;
    };
    std::vector<Finger> m_fingers;
    float m_pixelW = 1280.0f, m_pixelH = 720.0f;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;  // window points to pixels
};

}  // namespace engine
