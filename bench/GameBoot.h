#pragma once
// The game booted headless inside a benchmark, the way the headless runner starts it: a fresh data
// folder in /tmp (so the profile store is a temporary one), no house ad fill, the 1280x720 offscreen
// renderer installed, the input phase, optionally the autoplay bot, then the real bootstrap (audio,
// web requests, UI, templates, scenes, "LoadScene") and fixed 1/60 s frames until the endless game
// runs. Nothing is drawn unless a benchmark asks for it (World::renderThisFrame stays false).
//
// Google Benchmark calls a benchmark function several times while it settles the iteration count,
// so Boot runs once per process and later calls return at once. The program's main calls TearDown
// after the runs (an exit handler would run after function-local statics of the engine are gone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "arena/Food.h"
#include "arena/FoodManager.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "engine/app/AppInfo.h"
#include "engine/app/AssetPath.h"
#include "engine/app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "profile/MainModel.h"
#include "scenes/AutoplayBot.h"
#include "scenes/Scenes.h"
#include "services/AnalyticsSender.h"

// What is on the field right now: live real snakes (player included), their parts (heads and
// pieces) and the food items shown.
struct FieldCount {
    int snakes = 0;
    int64_t parts = 0;
    int64_t targetParts = 0;  // the parts their points ask for (they grow one part per scale frame)
    int food = 0;
};

class GameBoot {
public:
    static constexpr int kWidthPx = 1280;
    static constexpr int kHeightPx = 720;
    static constexpr uint32_t kSeed = 1;

    // Boots once; true when the endless game is running (its player's snake on its first frames).
    static bool Boot(bool withBot) {
        State& s = S();
        if (s.booted) return s.playing;
        s.booted = true;
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        char folder[] = "/tmp/snake-bench-XXXXXX";
        if (!::mkdtemp(folder)) {
            std::fprintf(stderr, "bench: no temporary data folder\n");
            return false;
        }
        s.folder = folder;
        engine::AppInfo::SetDataFolder(s.folder);
        // An app-open ad would hold the loading screen until someone closes it.
        ::setenv("SNAKE_ADS_FILL", "0", 1);
        if (!std::filesystem::is_directory(engine::AssetsDirectory()))
            std::fprintf(stderr,
                         "bench: no generated assets at %s (build content_assets); sprites stay blank\n",
                         engine::AssetsDirectory().c_str());

        engine::Random::InitState(kSeed);
        s.graphics = new engine::OffscreenGraphics(kWidthPx, kHeightPx);
        engine::Graphics::Set(s.graphics);
        engine::RenderSystem::Install();
        engine::World& world = engine::World::Get();
        world.renderThisFrame = false;
        world.AddSystem(engine::FramePhase::Input, &s, [] {
            engine::Input::BeginFrame();
            S().botStart = std::chrono::steady_clock::now();
        });
        if (withBot) {
            // The bot's own share of the frame: its system sits between these two.
            AutoplayBot::Install(kSeed);
            world.AddSystem(engine::FramePhase::Input, &s, [] {
                S().botSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - S().botStart).count();
            });
        }

        Scenes::Bootstrap();
        for (int frame = 0; frame < 12 * 60 && !PlayerOnField(); ++frame) Step();
        s.playing = PlayerOnField();
        if (!s.playing) std::fprintf(stderr, "bench: the endless game did not start within 12 s\n");
        return s.playing;
    }

    static engine::OffscreenGraphics& graphics() { return *S().graphics; }
    // Seconds the autoplay bot's input step has taken so far (0 without the bot).
    static double botSeconds() { return S().botSeconds; }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    }

    // The play scene is up and the player's snake has had its first frame.
    static bool PlayerOnField() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        const Snake* player = MainModel::snakePlayer.get();
        return scene && scene->name() == Scenes::GAME_SCENE && player && player->started();
    }
    // The player is in play: on the field, alive, not frozen by a popup.
    static bool PlayerPlaying() {
        const Snake* player = MainModel::snakePlayer.get();
        return PlayerOnField() && !player->dieing && player->gameObject()->activeInHierarchy() &&
               !MainModel::isStop;
    }

    static FieldCount Count() {
        FieldCount count;
        if (Population* population = Population::Instance()) {
            for (const LeaderboardEntry& entry : population->snakeList) {
                const Snake* snake = entry.get();
                if (!snake || !snake->gameObject()->activeInHierarchy()) continue;
                ++count.snakes;
                count.parts += static_cast<int64_t>(snake->snakePieces.size());
                count.targetParts += snake->snakeParts().first;
            }
        }
        if (FoodManager* manager = FoodManager::Instance())
            count.food = static_cast<int>(manager->gameObject()->GetComponentsInChildren<Food>(false).size());
        return count;
    }

    static std::string Label(const FieldCount& c) {
        return std::to_string(c.snakes) + " snakes, " + std::to_string(c.parts) + " parts, " +
               std::to_string(c.food) + " food";
    }

    // As the runner and the app end a run: quit handlers (the profile save), world, systems, store;
    // then the data folder is removed. Nothing when Boot never ran.
    static void TearDown() {
        State& s = S();
        if (!s.booted) return;
        s.booted = false;
        engine::Runner::onQuitRequested.Raise();
        engine::World& world = engine::World::Get();
        world.Reset();
        world.renderThisFrame = true;
        AutoplayBot::Uninstall();
        world.RemoveSystems(&s);
        engine::Input::Reset();
        Scenes::Shutdown();
        AnalyticsSender::CloseAll();
        engine::Graphics::Set(nullptr);
        delete s.graphics;
        s.graphics = nullptr;
        std::error_code ec;
        if (!s.folder.empty()) std::filesystem::remove_all(s.folder, ec);
    }

    // The benchmark program's main: the runs, then the teardown.
    static int Main(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        TearDown();
        benchmark::Shutdown();
        return 0;
    }

private:
    struct State {
        bool booted = false;
        bool playing = false;
        std::string folder;
        engine::OffscreenGraphics* graphics = nullptr;
        std::chrono::steady_clock::time_point botStart;
        double botSeconds = 0.0;
    };
    static State& S() {
        static State s;
        return s;
    }
};
