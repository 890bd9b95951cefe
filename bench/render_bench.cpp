// Offscreen drawing cost of a sprite-heavy frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

// 2000 soft discs of 40 px at 1280x720, half of them outside the camera (culled).
static void BM_RenderSprites(benchmark::State& state) {
    World::Get().Reset();
    OffscreenGraphics graphics(1280, 720);
    Graphics::Set(&graphics);
    // The fixed seed repeats the same layout, colours and sorting orders on each run, so timings
    // can be compared.
    Random::InitState(7);

    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    // The view is 7.2 units high and, at 1280x720, 12.8 wide, so it spans x -6.4..6.4 and y
    // -3.6..3.6.
    camGo->AddComponent<Camera>()->orthographicSize = 3.6f;  // 100 px per unit

    Sprite disc = Sprite::FromTexture(Texture::SoftCircle(40, "bench-disc"), 100.0f);  // 0.4 units = 40 px
    constexpr int kSprites = 2000;
    for (int i = 0; i < kSprites; ++i) {
        auto* go = GameObject::Create("Sprite");
        const bool inside = i % 2 == 0;
        // Even i keeps the whole disc in view: a centre at 6.2 plus the 0.2 radius just reaches
        // the edge at 6.4. Odd i starts at 7.0, past that edge, and alternates sides: i = 1 goes
        // right, i = 3 goes left.
        const float x =
            inside ? Random::Range(-6.2f, 6.2f) : Random::Range(7.0f, 40.0f) * (i % 4 == 1 ? 1.0f : -1.0f);
        const float y = inside ? Random::Range(-3.4f, 3.4f) : Random::Range(-20.0f, 20.0f);
        go->transform()->SetPosition({x, y, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = disc;
        sr->color = Color(Random::value(), Random::value(), Random::value(), 1.0f);
        sr->sortingOrder = Random::Range(0, 8);
    }

    for (auto _ : state) {
        RenderSystem::RenderFrame(graphics);
        benchmark::DoNotOptimize(graphics.surface()->pixels);
    }
    state.counters["sprites_drawn"] = graphics.spritesDrawn;
    World::Get().Reset();
    // Graphics::Set was given the address of a local, so it is cleared before that object is
    // destroyed.
    Graphics::Set(nullptr);
}
BENCHMARK(BM_RenderSprites)->Unit(benchmark::kMillisecond);
