// A whole frame of the running endless game, booted as the app boots it (profile on a temporary
// store, the authored content, the loading screen, then the play scene) at the authored population,
// with the autoplay bot playing the player's snake through the joystick, the sprint key and taps.
//
// BM_GameFrame/<mode>: World::Step with render off: input and the bot, physics and contacts, every
// update (HUD, mini-map, leaderboard upkeep, boosters, the mode's clock), routines and tweens, the
// population's pass; one run per mode (infinity, treasure, collection), each on its mode's authored
// field, opened as the main screen opens a mode and reopened whenever the bot leaves it.
// BM_GameRender: the render phase of such a frame alone, on the 1280x720 offscreen software renderer
// the headless runner uses (world camera, then the UI canvas); the game frame before each render is
// stepped untimed. Counter sprites_drawn: sprites that reached the renderer, per frame.
//
// Only frames in which the player is in play are timed: while the player is dying, a revival or
// result popup is up, or the main screen is passing by, frames are stepped untimed until the game
// is back (skipped_frames). Each game (the first, and every replay the bot starts) is warmed up
// untimed for kWarmUpSeconds first, past the opening zoom and the protected start, so the rivals
// have grown; games counts them. Both benchmarks continue the same run. bot_ms is the bot's own
// share of a timed frame (it reads the scene to decide), player_points shows it eating.
#include <benchmark/benchmark.h>

#include <chrono>

#include "GameBoot.h"
#include "hubs/MainController.h"

namespace {

constexpr double kWarmUpSeconds = 8.0;
constexpr int64_t kMaxSkippedFrames = 120 * 60;  // a death, the popups, a replay and its warm-up

struct Run {
    engine::Ref<Population> population;  // the field of the game being timed
    int64_t games = 0;
    SceneType mode = SceneType::Infinity;  // the mode being timed
};
Run& R() {
    static Run run;
    return run;
}

bool InGame() {
    return GameBoot::PlayerPlaying() && Population::Instance() == R().population.get();
}

// Steps untimed until the player is in play in a warmed-up game: the frames stepped, or -1 when
// that does not happen within kMaxSkippedFrames.
int64_t SkipToPlay() {
    Run& run = R();
    int64_t frames = 0;
    while (frames < kMaxSkippedFrames) {
        // The bot's trips home come back through Play, which starts an endless game.
        if (GameBoot::PlayerOnField() && MainModel::sceneType != run.mode) {
            MainController::OpenScene(run.mode);
            GameBoot::Step();
            ++frames;
            continue;
        }
        if (!GameBoot::PlayerPlaying()) {
            GameBoot::Step();
            ++frames;
            continue;
        }
        Population* population = Population::Instance();
        if (population == run.population.get()) return frames;
        run.population = population;
        ++run.games;
        const int warmUp = static_cast<int>(kWarmUpSeconds / engine::Time::kFixedStep);
        GameBoot::Step(warmUp);
        frames += warmUp;
    }
    return -1;
}

bool Ready() {
    static bool ok = GameBoot::Boot(true) && SkipToPlay() >= 0;
    return ok;
}

void ReportField(benchmark::State& state, int64_t skipped) {
    const FieldCount count = GameBoot::Count();
    state.counters["snakes"] = count.snakes;
    state.counters["parts"] = static_cast<double>(count.parts);
    state.counters["food"] = count.food;
    state.counters["skipped_frames"] = static_cast<double>(skipped);
    state.counters["games"] = static_cast<double>(R().games);
    if (const Snake* player = MainModel::snakePlayer.get())
        state.counters["player_points"] = player->points();
    state.SetLabel(GameBoot::Label(count));
}

// The game booted, then a warmed-up game of `mode` in play.
bool ReadyFor(SceneType mode) {
    if (!Ready()) return false;
    if (R().mode == mode && InGame()) return true;
    R().mode = mode;
    return SkipToPlay() >= 0;
}

void BM_GameFrame(benchmark::State& state, SceneType mode) {
    if (!ReadyFor(mode)) {
        state.SkipWithError("the mode's game did not start");
        return;
    }
    engine::World& world = engine::World::Get();
    world.renderThisFrame = false;
    int64_t skipped = 0;
    double frameSeconds = 0.0, botSeconds = 0.0;
    for (auto _ : state) {
        if (!InGame()) {
            state.PauseTiming();
            const int64_t frames = SkipToPlay();
            state.ResumeTiming();
            if (frames < 0) {
                state.SkipWithError("the player did not come back into play");
                break;
            }
            skipped += frames;
        }
        const double botBefore = GameBoot::botSeconds();
        const auto start = std::chrono::steady_clock::now();
        world.Step(engine::Time::kFixedStep);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        botSeconds += GameBoot::botSeconds() - botBefore;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = 1000.0 * frameSeconds / frames;
    state.counters["bot_ms"] = 1000.0 * botSeconds / frames;
    ReportField(state, skipped);
}
BENCHMARK_CAPTURE(BM_GameFrame, infinity, SceneType::Infinity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, treasure, SceneType::Treasure)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, collection, SceneType::Collection)->Unit(benchmark::kMillisecond);

void BM_GameRender(benchmark::State& state) {
    if (!ReadyFor(SceneType::Infinity)) {
        state.SkipWithError("the endless game did not start");
        return;
    }
    engine::World& world = engine::World::Get();
    world.renderThisFrame = false;
    engine::OffscreenGraphics& graphics = GameBoot::graphics();
    int64_t skipped = 0;
    int64_t sprites = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t frames = InGame() ? 0 : SkipToPlay();
        if (frames < 0) {
            state.ResumeTiming();
            state.SkipWithError("the player did not come back into play");
            break;
        }
        skipped += frames;
        world.Step(engine::Time::kFixedStep);
        state.ResumeTiming();
        engine::RenderSystem::RenderFrame(graphics);
        sprites += graphics.spritesDrawn;
    }
    state.counters["sprites_drawn"] =
        benchmark::Counter(static_cast<double>(sprites), benchmark::Counter::kAvgIterations);
    ReportField(state, skipped);
}
BENCHMARK(BM_GameRender)->Unit(benchmark::kMillisecond);

}  // namespace

// The game is torn down after the runs, before the engine's statics go.
int main(int argc, char** argv) {
    return GameBoot::Main(argc, argv);
}
