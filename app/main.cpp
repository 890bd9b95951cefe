// The snake runner: parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/RunnerOptions.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::RunnerOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "snake: %s\n%s", error.c_str(), engine::RunnerOptions::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", engine::RunnerOptions::Usage().c_str());
        return 0;
    }
    if (options->seed) engine::Random::InitState(*options->seed);
    int64_t frames = options->frames.value_or(options->seconds ? static_cast<int64_t>(*options->seconds * 60.0) : 600);
    for (int64_t i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    return 0;
}
