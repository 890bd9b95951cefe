// One frame of the main screen with its live background field, booted as the app boots it and then
// sent home as a finished game does (no bot: the screen stays up).
//
// BM_MainSceneFrame: World::Step with render off: the menu's buttons, coin counter and timers, the
// field's AI snakes and the home snake through the population's pass, the food, routines, tweens.
#include <benchmark/benchmark.h>

#include <chrono>

#include "GameBoot.h"
#include "profile/AssetGameManager.h"

namespace {

constexpr double kWarmUpSeconds = 3.0;
constexpr int kMaxFramesToMenu = 600;

bool OnMainScreen() {
    engine::Scene* scene = engine::World::Get().activeScene();
    return scene && scene->name() == Scenes::MAIN_SCENE;
}

bool Ready() {
    static bool ok = [] {
        if (!GameBoot::Boot(false)) return false;
        AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
        if (!catalog) return false;
        catalog->OpenSceneMain();
        for (int i = 0; i < kMaxFramesToMenu && !OnMainScreen(); ++i) GameBoot::Step();
        if (!OnMainScreen()) return false;
        GameBoot::Step(static_cast<int>(kWarmUpSeconds / engine::Time::kFixedStep));
        return true;
    }();
    return ok;
}

void BM_MainSceneFrame(benchmark::State& state) {
    if (!Ready()) {
        state.SkipWithError("the main screen did not open");
        return;
    }
    engine::World& world = engine::World::Get();
    world.renderThisFrame = false;
    double frameSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(engine::Time::kFixedStep);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_ms"] = 1000.0 * frameSeconds / static_cast<double>(state.iterations());
    const FieldCount count = GameBoot::Count();
    state.counters["snakes"] = count.snakes;
    state.counters["parts"] = static_cast<double>(count.parts);
    state.counters["food"] = count.food;
    state.SetLabel(GameBoot::Label(count));
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// The game is torn down after the runs, before the engine's statics go.
int main(int argc, char** argv) {
    return GameBoot::Main(argc, argv);
}
