// The snake runner: parses the command line, opens the log file, then runs the game in a window or headless.
// The bootstrap (Scenes::Bootstrap) starts the platform services, registers the templates and scenes and
// opens the loading screen.
#include <SDL_hints.h>
#include <SDL_messagebox.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/AppInfo.h"
#include "engine/app/InstanceLock.h"
#include "engine/app/LogFile.h"
#include "engine/app/Runner.h"
#include "engine/app/RunnerOptions.h"
#include "engine/core/Log.h"
#include "scenes/AutoplayBot.h"
#include "scenes/Scenes.h"

namespace {
// The game's own flag, beside the runner's.
const char* kModeUsage = "  --mode MODE         with --autoplay: infinity, treasure or collection\n";
// Exit codes: 0 a normal run with the profile saved, 1 a failed run, 2 a bad command line.
constexpr int kAlreadyRunning = 3;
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
    // One game per profile: a second launch says so and leaves the running one alone.
    const std::string& dataFolder = engine::AppInfo::DataFolder();
    if (engine::InstanceLock::Acquire(dataFolder) == engine::InstanceLock::Result::HeldElsewhere) {
        std::fprintf(stderr, "snake: another SNAKE is already running on the data folder '%s'\n",
                     dataFolder.c_str());
        if (!options->headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "SNAKE", "SNAKE is already running.",
                                     nullptr);
        engine::LogFile::Stop();
        return kAlreadyRunning;
    }
    if (!modeWarning.empty()) engine::Log::Warning(modeWarning);
    if (mode && !options->autoplay)
        engine::Log::Warning("--mode is for --autoplay; without it the player chooses");
    AutoplayBot::SetMode(mode);
    // Android's back button comes to the game as a key (it is "back" there) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const int code = engine::Runner::Run(*options, &Scenes::Bootstrap);
    Scenes::Shutdown();
    engine::InstanceLock::Release();
    engine::LogFile::Stop();
    if (engine::Runner::teardownFailed()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
