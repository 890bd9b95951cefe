#pragma once
// A crowd multiplier for trying the field under load: SNAKE_CROWD=k (1 to 10, default 1) gives the
// mode's settings k times the AI snakes of each class, the leaderboard-only names, the food and its
// groups, on the same field. The population and the food field apply it when they copy the
// catalog's mode settings; settings handed in by a builder are left as given.
#include <cstdint>

struct FoodConfig;
struct PopulationConfig;

class CrowdScale {
public:
    static constexpr int32_t MAX_FACTOR = 10;
    // SNAKE_CROWD as read at the first call; unset gives 1, a bad or out-of-range value a warning and
    // 1 or the nearest bound.
    static int32_t Factor();
    static void Apply(PopulationConfig& config);
    static void Apply(FoodConfig& config);
};
