// The snake runner: parses the command line, opens the log file, then runs the game in a window or headless.
// The bootstrap (Scenes::Bootstrap) starts the platform services, registers the templates and scenes and
// opens the loading screen.
#include <SDL_hints.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/LogFile.h"
#include "engine/app/Runner.h"
#include "engine/app/RunnerOptions.h"
#include "engine/core/Log.h"
#include "scenes/AutoplayBot.h"
#include "scenes/Scenes.h"

namespace {
// The game's own flag, beside the runner's.
const char* kModeUsage = "  --mode MODE         with --autoplay: infinity, treasure or collection\n";
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The runner knows no game modes: --mode is taken out before it reads the rest.
    std::string modeWarning;
    const auto mode = AutoplayBot::TakeModeOption(args, modeWarning);
    std::string error;
    auto options = engine::RunnerOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "snake: %s\n%s%s", error.c_str(), engine::RunnerOptions::Usage().c_str(),
                     kModeUsage);
        return 2;
    }
    if (options->help) {
        std::printf("%s%s", engine::RunnerOptions::Usage().c_str(), kModeUsage);
        return 0;
    }
    engine::LogFile::Start();
    if (!modeWarning.empty()) engine::Log::Warning(modeWarning);
    if (mode && !options->autoplay)
        engine::Log::Warning("--mode is for --autoplay; without it the player chooses");
    AutoplayBot::SetMode(mode);
    // Android's back button comes to the game as a key (it is "back" there) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const int code = engine::Runner::Run(*options, &Scenes::Bootstrap);
    Scenes::Shutdown();
    engine::LogFile::Stop();
    if (engine::Runner::teardownFailed()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
