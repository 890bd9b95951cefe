#pragma once
// Shared set-up of the render tests: an offscreen backend and solid-colour sprites.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/GlobalsTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"

namespace rendertest {

// The screen a look shot draws on: a 1280x720 offscreen backend with the world and UI renderers
// installed while the object lives; on the way out the scene goes before the backend does.
struct ShotScreen {
    ShotScreen() : graphics(1280, 720) {
        engine::Graphics::Set(&graphics);
        engine::RenderSystem::Install();
        engine::UISystem::Install();
    }
    ~ShotScreen() {
        engine::World::Get().Reset();
        engine::UISystem::Uninstall();
        engine::Graphics::Set(nullptr);
    }
    ShotScreen(const ShotScreen&) = delete;
    ShotScreen& operator=(const ShotScreen&) = delete;

    engine::OffscreenGraphics graphics;
};

// A white square texture of `px` pixels as a sprite of `px / ppu` world units.
inline engine::Sprite SolidSprite(int px = 10, float ppu = 10.0f, int heightPx = 0) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, px, heightPx > 0 ? heightPx : px, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    auto tex = engine::Texture::FromSurface(s, "solid");
    SDL_FreeSurface(s);
    return engine::Sprite::FromTexture(tex, ppu);
}

inline bool Near(uint32_t rgb, uint32_t expected, int tolerance = 6) {
    for (int shift : {16, 8, 0}) {
        int a = static_cast<int>((rgb >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// 160x90 offscreen frame; a camera of size 4.5 there shows 10 pixels per world unit.
class OffscreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetGlobalsForTests();
        graphics = std::make_unique<engine::OffscreenGraphics>(160, 90);
        ASSERT_TRUE(graphics->ok());
        engine::Graphics::Set(graphics.get());
    }
    void TearDown() override {
        engine::ResetGlobalsForTests();
        graphics.reset();
    }

    engine::Camera* MakeCamera(float size = 4.5f, glm::vec2 at = {0, 0}, uint32_t background = 0x000000) {
        auto* go = engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({at.x, at.y, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = size;
        cam->backgroundColor = engine::Color::Hex(background);
        return cam;
    }

    engine::SpriteRenderer* MakeSprite(glm::vec2 at, uint32_t rgb, int order = 0,
                                       const engine::Sprite* sprite = nullptr) {
        auto* go = engine::GameObject::Create("Sprite");
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = sprite ? *sprite : Solid();
        sr->color = engine::Color::Hex(rgb);
        sr->sortingOrder = order;
        return sr;
    }

    std::unique_ptr<engine::OffscreenGraphics> graphics;
    engine::Sprite m_solid = engine::Sprite();

    // Sprites are made after the backend so they upload to it.
    engine::Sprite& Solid() {
        if (!m_solid.valid()) m_solid = SolidSprite();
        return m_solid;
    }
};

}  // namespace rendertest
