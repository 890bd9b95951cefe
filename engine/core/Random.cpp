/*
 * Every draw steps one global state through Next, and the public calls shape its 32 bits into
 * integers, floats and points. Because the state is shared, an added or dropped draw shifts all
 * later results; GetState and SetState save and resume the sequence at an exact point.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
Random::State g_state{{123456789u, 362436069u, 521288629u, 88675123u}};
}

void Random::InitState(uint32_t seed) {
    // Spread the seed with a linear congruential step so nearby seeds differ at once.
    g_state.s[0] = seed;
    g_state.s[1] = g_state.s[0] * 1812433253u + 1u;
    g_state.s[2] = g_state.s[1] * 1812433253u + 1u;
    g_state.s[3] = g_state.s[2] * 1812433253u + 1u;
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[3] = 1;
}

uint32_t Random::Next() {
    uint32_t t = g_state.s[0] ^ (g_state.s[0] << 11);
    g_state.s[0] = g_state.s[1];
    g_state.s[1] = g_state.s[2];
    g_state.s[2] = g_state.s[3];
    g_state.s[3] = g_state.s[3] ^ (g_state.s[3] >> 19) ^ t ^ (t >> 8);
    return g_state.s[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The 64-bit difference cannot overflow, even from INT_MIN to INT_MAX. For Range(-2, 3) the
    // span is 5, so a draw of 13 gives -2 + 3 = 1.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::value() {
    return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec2 Random::insideUnitCircle() {
    float angle = value() * 6.2831853f;
    // The square root spreads points evenly by area: a quarter of the draws land within half the
    // radius, which covers a quarter of the disc.
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

glm::vec2 Random::onUnitCircle() {
    float angle = value() * 6.2831853f;
    return {std::cos(angle), std::sin(angle)};
}

glm::vec3 Random::insideUnitSphere() {
    // Points outside the ball are thrown away, so the number of draws used varies. After 32 misses
    // the centre is returned.
    for (int i = 0; i < 32; ++i) {
        glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
    return {0.0f, 0.0f, 0.0f};
}

Random::State Random::GetState() {
    return g_state;
}
void Random::SetState(const State& state) {
    g_state = state;
}

}  // namespace engine
