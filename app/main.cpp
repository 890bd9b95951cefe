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
#include "scenes/Scenes.h"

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
    engine::LogFile::Start();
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
