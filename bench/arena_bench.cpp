// One whole frame of the endless field without the HUD, the player or the mode's rules: the walls,
// the AI snakes of the population, the food field with its pickups, the leaderboard's ranking and the
// trigger physics between them, stepped as World::Step frames (input, physics and contacts, updates,
// routines and tweens, the population's pass, deaths and respawns). Render is off.
//
// The game is booted as the app boots it (profile on a temporary store, the authored content loaded
// by the catalog); then a scene holding only the field replaces the play scene, built by the mode
// builder with the endless mode's field alone and started by the hub's init and ready events. Its
// population and food field take the catalog's mode settings, scaled.
//
// BM_ArenaFrame/k scales the crowd k times on the same authored field (R unchanged): the builder is
// given the catalog's mode settings with k times the AI snakes of each class and the
// leaderboard-only names, and k times the food in k times the groups (10 items per group as
// authored). Pickups keep their authored counts. Big snakes past the third draw their points from the
// spawner's own range for further big snakes.
//
// Before timing, the field is warmed up for kWarmUpSeconds so snakes have grown toward their length,
// eaten, died and come back. Counters: frame_ms (wall time per frame), snakes, parts (heads and
// pieces of live snakes; target_parts what their points ask for), food (food items shown), deaths
// (AI deaths in the timed frames), behaviours (components the frame's update loops walk), contacts
// (trigger pairs touching after the last frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "GameBoot.h"
#include "engine/physics/Physics2D.h"
#include "hubs/GameController.h"
#include "profile/AssetGameManager.h"
#include "profile/AssetRecords.h"
#include "scenes/ModeBuilder.h"

namespace {

constexpr const char* kArenaScene = "ArenaBench";
constexpr double kWarmUpSeconds = 10.0;

// The endless mode's field alone (no player, rig, rules or HUD; the leaderboard's ranking without
// its rows), with the catalog's mode settings scaled k times: the crowd k times on the same field or
// (wide) on a field k times the area, so the crowd keeps its density.
ModeOptions ArenaOptions(const PopulationConfig& population, const FoodConfig& food, int k, bool wide) {
    ModeOptions options;
    options.player = false;
    options.cameraRig = false;
    options.modeScene = false;
    options.miniMap = false;
    PopulationConfig p = population;
    p.small *= k;
    p.medium *= k;
    p.big *= k;
    p.fake *= k;
    if (wide) p.spawnCircleLenght *= std::sqrt(static_cast<float>(k));
    options.population = p;
    FoodConfig f = food;
    f.foodQuantity *= k;
    f.groupQuantity *= k;
    options.food = f;
    return options;
}

ModeOptions s_arenaOptions;

// Under a main camera at the centre (spawns keep R/3 from it).
void BuildArenaScene(engine::Scene&) {
    ModeBuilder::MakeMainCamera();
    ModeBuilder::Build(*engine::GameObject::Create("SceneInfinity"), s_arenaOptions);
}

// AI deaths seen as the snakes' dying flags rise.
class DeathWatch {
public:
    int64_t deaths = 0;
    void Look() {
        const Population* population = Population::Instance();
        if (!population) return;
        const auto& list = population->snakeList;
        if (m_dying.size() < list.size()) m_dying.resize(list.size(), false);
        for (size_t i = 0; i < list.size(); ++i) {
            const Snake* snake = list[i].get();
            const bool dying = snake && snake->dieing;
            if (dying && !m_dying[i]) ++deaths;
            m_dying[i] = dying;
        }
    }

private:
    std::vector<bool> m_dying;
};

struct Arena {
    int scale = 0;
    bool wide = false;
    bool ok = false;
    int64_t warmUpDeaths = 0;
};

// Builds the field for crowd `k` (once per k and field: later calls keep stepping the same field).
Arena& ArenaFor(int k, bool wide) {
    static Arena arena;
    if (arena.scale == k && arena.wide == wide) return arena;
    arena = Arena{k, wide, false, 0};
    if (!GameBoot::Boot(false)) return arena;
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    if (!catalog || !catalog->modeConfig) {
        std::fprintf(stderr, "bench: the catalog has no mode settings\n");
        return arena;
    }
    const PopulationConfig* crowd = catalog->modeConfig->GetPopulationConfig(MainModel::sceneType);
    const FoodConfig* food = catalog->modeConfig->GetFoodConfig(MainModel::sceneType);
    if (!crowd || !food) {
        std::fprintf(stderr, "bench: the catalog has no settings for the mode played\n");
        return arena;
    }
    s_arenaOptions = ArenaOptions(*crowd, *food, k, wide);
    engine::SceneManager::RegisterScene(kArenaScene, &BuildArenaScene);
    engine::SceneManager::LoadSceneImmediate(kArenaScene);

    Population* population = Population::Instance();
    if (!population) return arena;
    // As the mode scene starts a game: fresh game state, the ready event, the first smart share.
    GameController::Init();
    GameController::Ready();
    population->InitializedSmartSnake(static_cast<float>(MainModel::smartSnake) / 10.0f);

    DeathWatch watch;
    const int frames = static_cast<int>(kWarmUpSeconds / engine::Time::kFixedStep);
    for (int i = 0; i < frames; ++i) {
        GameBoot::Step();
        watch.Look();
    }
    arena.warmUpDeaths = watch.deaths;
    arena.ok = true;
    return arena;
}

void RunArenaFrames(benchmark::State& state, bool wide) {
    const int k = static_cast<int>(state.range(0));
    const Arena& arena = ArenaFor(k, wide);
    if (!arena.ok) {
        state.SkipWithError("the field could not be built");
        return;
    }
    engine::World& world = engine::World::Get();
    world.renderThisFrame = false;
    DeathWatch watch;
    watch.Look();
    const int64_t before = watch.deaths;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.Step(engine::Time::kFixedStep);
        watch.Look();
    }
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const FieldCount count = GameBoot::Count();
    state.counters["frame_ms"] = elapsedMs / static_cast<double>(state.iterations());
    state.counters["snakes"] = count.snakes;
    state.counters["parts"] = static_cast<double>(count.parts);
    state.counters["target_parts"] = static_cast<double>(count.targetParts);
    state.counters["food"] = count.food;
    state.counters["behaviours"] = static_cast<double>(world.behaviourCount());
    state.counters["contacts"] = static_cast<double>(engine::Physics2D::contactCount());
    state.counters["deaths"] = static_cast<double>(watch.deaths - before);
    state.counters["warmup_deaths"] = static_cast<double>(arena.warmUpDeaths);
    state.SetLabel(GameBoot::Label(count));
}
void BM_ArenaFrame(benchmark::State& state) {
    RunArenaFrames(state, false);
}
BENCHMARK(BM_ArenaFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

// The same crowds at the authored density: the field's area grows with the crowd.
void BM_ArenaFrameWideField(benchmark::State& state) {
    RunArenaFrames(state, true);
}
BENCHMARK(BM_ArenaFrameWideField)->Arg(2)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

// The game is torn down after the runs, before the engine's statics go.
int main(int argc, char** argv) {
    return GameBoot::Main(argc, argv);
}
