// What booting from the scrambled bundles costs beside booting from plain files:
//   BM_ContentLoad/bundles|files   the catalog's data and the store configuration loaded through the
//                                  content system, in process, frames stepped until every load is done
//   BM_HeadlessBoot/bundles|files  a whole `snake --headless --frames 400` run (loading screen, the
//                                  first seconds of the endless game, exit), as a player's start-up
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AssetPath.h"
#include "engine/content/BundleBuilder.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/EncryptedBundleProvider.h"
#include "engine/content/EncryptedBundleUtils.h"
#include "engine/content/FileBundleProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

// Times the same content twice, once from packed bundles and once from plain files, so each pair
// of results differs only in its source. The load pair swaps the content provider inside this
// process and steps the world until each key is done. The boot pair starts the game as a child
// process and chooses its source through environment variables. Both pairs share the two folder
// helpers, and the bundle folder is looked up or packed at most once per process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The length of this list is also the number of successful loads an iteration must reach, so a new
// key needs no other change here.
const char* kKeys[] = {"data/AssetDataObject", "data/DailyQuestData", "data/DailyRewardData",
                       "data/LuckySpinData",   "data/CollectionData", "data/IdleChestData",
                       "data/ModeConfig",      "store_config"};

std::string ContentFolder() {
    return std::string(SNAKE_SOURCE_DIR) + "/content";
}

// The build's bundles, or a fresh pack of the source content when the build has none.
std::string BundleFolder() {
    // Kept for the whole process, so later calls return at once. The name stays set after a failed
    // pack too, which means the pack is not tried again.
    static std::string folder;
    if (!folder.empty()) return folder;
    folder = engine::EncryptedBundleProvider::DefaultBundleFolder();
    // The catalog file alone decides whether a folder counts as holding bundles.
    if (fs::is_regular_file(fs::path(folder) / engine::EncryptedBundleProvider::CATALOG_FILE)) return folder;
    // The process id in the name keeps two runs at the same time from packing into one folder.
    folder = (fs::temp_directory_path() / ("snake-bench-bundles-" + std::to_string(::getpid()))).string();
    std::string error;
    if (!engine::BundleBuilder::Build(ContentFolder(), folder, engine::EncryptedBundleUtils::AppPad(), error))
        std::fprintf(stderr, "bench: cannot pack bundles: %s\n", error.c_str());
    return folder;
}

void BM_ContentLoad(benchmark::State& state, bool bundles) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::WebRequests::InstallFrameHook();
    for (auto _ : state) {
        // The reset and the new provider are inside the timed loop, so every iteration pays for
        // setting up the provider, not just the first.
        engine::ContentSystem::Reset();
        if (bundles) {
            engine::ContentSystem::SetProvider(std::make_shared<engine::EncryptedBundleProvider>(
                engine::EncryptedBundleProvider::FileAddress(BundleFolder())));
        } else {
            engine::ContentSystem::SetProvider(std::make_shared<engine::FileBundleProvider>(ContentFolder()));
        }
        int loaded = 0;
        // One after another, as the catalog loads them, each given back once read.
        for (const char* key : kKeys) {
            auto load = engine::ContentSystem::LoadAssetAsync(key);
            while (!load->isDone) engine::World::Get().Step(engine::Time::kFixedStep);
            loaded += load->succeeded ? 1 : 0;
            engine::ContentSystem::Release(load);
        }
        // One more frame inside the iteration, after the last release.
        engine::World::Get().Step(engine::Time::kFixedStep);
        if (loaded != static_cast<int>(std::size(kKeys))) state.SkipWithError("a content key did not load");
    }
    // Leaves no provider of this benchmark set for whatever runs next in the process.
    engine::ContentSystem::Reset();
}
BENCHMARK_CAPTURE(BM_ContentLoad, bundles, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContentLoad, files, false)->Unit(benchmark::kMillisecond);

void BM_HeadlessBoot(benchmark::State& state, bool bundles) {
    const std::string data =
        (fs::temp_directory_path() / ("snake-bench-boot-" + std::to_string(::getpid()))).string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string item = *e;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: SNAKE_DATA_DIR=x is dropped, MY_SNAKE=x is kept. Settings from the caller's shell
        // therefore cannot reach the child or clash with those added below.
        if (item.rfind("SNAKE_", 0) != 0) env.push_back(item);
    }
    env.push_back("SNAKE_DATA_DIR=" + data);
    env.push_back("SNAKE_ADS_FILL=0");
    // SDL's dummy driver lets the child run on machines without a sound device.
    env.push_back("SDL_AUDIODRIVER=dummy");
    if (bundles) {
        env.push_back("SNAKE_BUNDLES_DIR=" + BundleFolder());
    } else {
        env.push_back("SNAKE_CONTENT_DIR=" + ContentFolder());
    }
    std::vector<char*> envp;
    // These pointers lead into the strings held by env, so env must be complete before this loop
    // and outlive the last spawn. A later push_back could move the strings and leave the pointers
    // dangling.
    for (auto& item : env) envp.push_back(item.data());
    envp.push_back(nullptr);
    std::string exe = SNAKE_EXE, headless = "--headless", frames = "--frames", count = "400";
    char* argv[] = {exe.data(), headless.data(), frames.data(), count.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output is discarded so that it does not mix with the benchmark report.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        std::error_code ec;
        // Every run starts without the data folder of the one before. The error_code form does not
        // throw.
        fs::remove_all(data, ec);
        pid_t pid = 0;
        // posix_spawn returns the error number itself. On failure there is no child, so nothing is
        // waited for.
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        // The child's work shows in the real time; the CPU time covers this process only.
        waitpid(pid, &status, 0);
        // The exit code means something only after a normal exit, so a child ended by a signal is
        // caught by the first test.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless run failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK_CAPTURE(BM_HeadlessBoot, bundles, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_HeadlessBoot, files, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
