/*
 * Reads the load factor from the environment once and multiplies the crowd and food counts by it.
 * Apply changes the settings in place, so call it once per copy: at factor 3, a count of 10
 * becomes 30, and a second call would make it 90.
 */
#include "arena/CrowdScale.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "profile/AssetRecords.h"

int32_t CrowdScale::Factor() {
    // A static local runs the lambda only on the first call, so a warning appears once.
    static const int32_t factor = [] {
        const char* text = std::getenv("SNAKE_CROWD");
        if (!text || !*text) return 1;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        // The whole text must be a number: "3x" stops at the x and gives 1, while "12" passes and
        // is cut to 10 below.
        if (end == text || *end != '\0') {
            engine::Log::Warning(std::string("SNAKE_CROWD '") + text + "' is not a whole number; using 1");
            return 1;
        }
        if (value < 1 || value > MAX_FACTOR) {
            const int32_t bound = value < 1 ? 1 : MAX_FACTOR;
            engine::Log::Warning(std::string("SNAKE_CROWD ") + text + " is outside 1.." +
                                 std::to_string(MAX_FACTOR) + "; using " + std::to_string(bound));
            return bound;
        }
        if (value > 1) engine::Log::Info("SNAKE_CROWD: " + std::to_string(value) + " times the crowd");
        return static_cast<int32_t>(value);
    }();
    return factor;
}

void CrowdScale::Apply(PopulationConfig& config) {
    const int32_t k = Factor();
    config.small *= k;
    config.medium *= k;
    config.big *= k;
    config.fake *= k;
}

void CrowdScale::Apply(FoodConfig& config) {
    const int32_t k = Factor();
    config.foodQuantity *= k;
    config.groupQuantity *= k;
}
