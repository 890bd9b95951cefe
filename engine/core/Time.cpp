/*
 * Advance limits the real frame time, derives the scaled time from it and adds both to the running
 * clocks; it does not touch frameCount.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
float Time::timeScale = 1.0f;
int64_t Time::frameCount = 0;
float Time::maximumDeltaTime = 1.0f / 3.0f;

void Time::Advance(float realSeconds) {
    unscaledDeltaTime = std::clamp(realSeconds, 0.0f, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * std::max(0.0f, timeScale);
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
}

// maximumDeltaTime is left as it was set.
void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
}

}  // namespace engine
