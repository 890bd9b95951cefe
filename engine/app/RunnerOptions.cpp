/*
 * Turns the runner's argument list into a RunnerOptions value and holds the help text. Parse walks
 * the arguments once, left to right, filling a local struct; a flag that takes a value consumes
 * the argument after it too. Numbers go through ParseNumber, then through the range checks of
 * their flag. The first bad argument ends the walk with nullopt and a message in the caller's
 * string, so half-filled options never get out.
 */
#include "engine/app/RunnerOptions.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {
// Accepts a text only when all of it is one number. from_chars stops at the first character that
// does not fit, so "10x" parses as 10 but leaves ptr short of end and is refused. Leading spaces,
// a leading "+" and values too large for T are refused as well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::string RunnerOptions::Usage() {
    return "usage: snake [options]\n"
           "  --headless          run without a window, stepping fixed 1/60 s frames\n"
           "  --seconds S         stop after S simulated seconds\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random generator\n"
           "  --screenshot PATH   write the last frame as a PNG\n"
           "  --autoplay          a bot plays through the player's inputs\n"
           "  --fullscreen        start in fullscreen (F11 toggles)\n"
           "  --help              this text\n";
}

std::optional<RunnerOptions> RunnerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then moves past it. The next argument is
        // taken whatever it looks like: "--seconds --headless" tries to read "--headless" as the
        // number and fails.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            const std::string* v = value("--seconds");
            double s = 0;
            if (!v) return std::nullopt;
            // nan, inf and huge values would turn into a frame count that never comes.
            if (!ParseNumber(*v, s) || !std::isfinite(s) || s < 0 || s > kMaxSeconds) {
                // The cast prints the limit as 10000000, without the decimals to_string gives a
                // double.
                error = "--seconds expects a number from 0 to " +
                        std::to_string(static_cast<int64_t>(kMaxSeconds)) + ", got '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            int64_t n = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames expects a non-negative integer, got '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            uint32_t n = 0;
            if (!v) return std::nullopt;
            // No sign check is needed here: for an unsigned type from_chars does not accept a
            // minus, so "-1" fails, as does 4294967296.
            if (!ParseNumber(*v, n)) {
                error = "--seed expects an integer from 0 to 4294967295, got '" + *v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot expects a file path";
                return std::nullopt;
            }
            o.screenshotPath = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
