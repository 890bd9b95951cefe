/*
 * Plays a shake as a walk through a list of offsets prepared in advance. Begin stores the base
 * value and draws the offsets once. Render only interpolates between them, so the same playhead
 * position gives the same offset whether it is reached forwards, backwards or in a later loop.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"

namespace engine {

void ShakeTween::Begin() {
    m_offsets.clear();
    if (!transform) return;
    m_base = property == ShakeProperty::Scale ? transform->localScale() : transform->localPosition();
    // Vibrato 10 over 0.5 s gives 5 points.
    const int points = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    // Seeded from the frame and the shake's own settings: the same run shakes the same way.
    std::seed_seq seed{static_cast<uint32_t>(Time::frameCount), static_cast<uint32_t>(vibrato),
                       static_cast<uint32_t>(std::lround(duration * 1000.0f)),
                       static_cast<uint32_t>(std::lround(m_base.x * 1000.0f)),
                       static_cast<uint32_t>(std::lround(m_base.y * 1000.0f))};
    std::mt19937 rng(seed);
    // randomness must not be negative, as the distribution needs its lower bound no higher than
    // its upper one.
    std::uniform_real_distribution<float> spread(-randomness, randomness);
    std::uniform_real_distribution<float> firstAngle(0.0f, 360.0f);
    float angle = firstAngle(rng);
    // Draws one point fewer than `points`; the zero offset added after the loop is the last. With
    // 5 points the fade factors are 1, 0.8, 0.6 and 0.4.
    for (int i = 0; i < points - 1; ++i) {
        if (i > 0) angle += 180.0f + spread(rng);
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(points) : 1.0f;
        const float a = glm::radians(angle);
        m_offsets.emplace_back(std::cos(a) * strength.x * fade, std::sin(a) * strength.y * fade, 0.0f);
    }
    m_offsets.emplace_back(0.0f);
}

void ShakeTween::Render(int64_t /*cycle*/, double /*from*/, double to, bool /*includeStart*/,
                        bool /*silent*/) {
    if (!transform || m_offsets.empty()) return;
    const double d = duration;
    const float u = d > 0.0 ? EaseValue(ease, static_cast<float>(to / d)) : 1.0f;
    const float slices = static_cast<float>(m_offsets.size());
    const float x = std::clamp(u, 0.0f, 1.0f) * slices;
    // With 5 offsets and u = 0.3, x is 1.5: slice 1, halfway from offset 0 to offset 1. The min
    // keeps u = 1 inside the list.
    const size_t slice = std::min(m_offsets.size() - 1, static_cast<size_t>(x));
    const float f = x - static_cast<float>(slice);
    const glm::vec3 from = slice == 0 ? glm::vec3(0.0f) : m_offsets[slice - 1];
    // At or past the end the offset is exactly zero, so the base value returns without rounding
    // error.
    const glm::vec3 offset = u >= 1.0f ? glm::vec3(0.0f) : from + (m_offsets[slice] - from) * f;
    if (property == ShakeProperty::Scale) {
        transform->SetLocalScale(m_base + offset);
    } else {
        transform->SetLocalPosition(m_base + offset);
    }
}

}  // namespace engine
