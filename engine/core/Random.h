#pragma once
// The engine's one seedable generator (xorshift128). Same seed, same sequence, on every platform.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec2 onUnitCircle();

    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);

private:
    static uint32_t Next();
};

}  // namespace engine
