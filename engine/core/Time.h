#pragma once
// Frame clocks. Scaled time follows timeScale; unscaled time is real frame time.
// Game code reads these; only the frame loop advances them.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime;          // scaled seconds of this frame
    static float unscaledDeltaTime;  // real seconds of this frame
    static double time;              // scaled seconds since start
    static double unscaledTime;      // real seconds since start
    static float timeScale;          // 0 pauses scaled time
    static int64_t frameCount;       // frames completed so far
    static float maximumDeltaTime;   // a long stall counts as at most this much

    static constexpr float kFixedStep = 1.0f / 60.0f;  // headless runs step exactly this

    // Advances the clocks by one frame of `realSeconds`.
    static void Advance(float realSeconds);
    // Back to zero (tests, fresh runs).
    static void Reset();
};

}  // namespace engine
