// The population's per-frame pass over a full field: 35 AI snakes sized like a fresh game (20 small
// at 100..499 points, 10 medium at 1000..1999, 5 big at 18000..24999, 10000..17999, 7000..9999 and
// two at 5000..14999) plus the player at 300 points, all grown to their length first. Each iteration
// is one frame of the pass alone (no physics, no rendering); one frame in four is a scale frame.
// Counter ns_per_part: nanoseconds per part (head or piece) per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "arena/AI.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "arena/SnakeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "profile/MainModel.h"

namespace {

struct Field {
    Population* population = nullptr;
    std::vector<Snake*> snakes;
    size_t parts = 0;
};

Field BuildField() {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::World::Get().Reset();
    engine::Physics2D::Reset();
    engine::Templates::Clear();
    MainModel::ResetToProcessStart();
    SnakeTemplates::RegisterDefaults();

    Field field;
    field.population = engine::GameObject::Create("Population")->AddComponent<Population>();
    std::mt19937 random(7);
    auto draw = [&random](int lo, int hiExclusive) {
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(random);
    };
    std::vector<int> points;
    for (int i = 0; i < 20; ++i) points.push_back(draw(100, 500));
    for (int i = 0; i < 10; ++i) points.push_back(draw(1000, 2000));
    points.push_back(draw(18000, 25000));
    points.push_back(draw(10000, 18000));
    points.push_back(draw(7000, 10000));
    points.push_back(draw(5000, 15000));
    points.push_back(draw(5000, 15000));

    std::uniform_real_distribution<float> place(-800.0f, 800.0f);
    for (int p : points) {
        const glm::vec3 at(place(random), place(random), 0.0f);
        Snake* snake = engine::Instantiate(SnakeTemplates::SNAKE, at)->GetComponent<Snake>();
        field.population->AddSnake(snake);
        snake->SetPoints(p);
        snake->InitPosition(at);
        field.snakes.push_back(snake);
    }
    Snake* player = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER)->GetComponent<Snake>();
    player->SetPoints(300);
    field.snakes.push_back(player);

    // Grow everyone: one part per scale frame.
    for (int frame = 0; frame < 20000; ++frame) {
        engine::World::Get().Step(engine::Time::kFixedStep);
        bool grown = true;
        for (Snake* s : field.snakes)
            grown = grown && s->started() && static_cast<int>(s->snakePieces.size()) == s->snakeParts().first;
        if (grown) break;
    }
    for (Snake* s : field.snakes) {
        field.parts += s->snakePieces.size();
        if (AI* ai = s->AIModule()) ai->direction = -s->snakeHead->currentPosition;
    }
    return field;
}

void BM_PopulationPass(benchmark::State& state) {
    Field field = BuildField();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::Time::Advance(engine::Time::kFixedStep);
        field.population->UpdateSnakes(engine::Time::deltaTime);
        ++engine::Time::frameCount;
    }
    const double elapsedNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["snakes"] = static_cast<double>(field.snakes.size());
    state.counters["parts"] = static_cast<double>(field.parts);
    state.counters["ns_per_part"] =
        elapsedNs / (static_cast<double>(state.iterations()) * static_cast<double>(field.parts));
    engine::World::Get().Reset();
    engine::Physics2D::Reset();
    engine::Templates::Clear();
}
BENCHMARK(BM_PopulationPass)->Unit(benchmark::kMicrosecond);

}  // namespace
