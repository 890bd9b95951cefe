#pragma once
// Command line of the `snake` runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RunnerOptions {
    // The longest --seconds a run takes (about 115 days of simulated time).
    static constexpr double kMaxSeconds = 1e7;

    bool headless = false;
    std::optional<double> seconds;  // stop after this much simulated time
    std::optional<int64_t> frames;  // stop after this many frames
    std::optional<uint32_t> seed;
    std::string screenshotPath;  // PNG of the last frame
    bool autoplay = false;
    bool fullscreen = false;
    bool help = false;

    // Parses argv; on a bad flag returns nullopt and sets `error` to a message for the user.
    static std::optional<RunnerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace engine
