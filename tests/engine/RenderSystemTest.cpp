// The render phase (clear, cameras by depth, overlay, gating) and the backend's primitives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;
using rendertest::Near;

namespace {

class RenderSystemTest : public rendertest::OffscreenFixture {
protected:
    // The overlay is held outside the fixture and its lambdas refer to locals of a test, so it has
    // to be cleared before the next test draws. That happens before the base class takes the
    // backend down.
    void TearDown() override {
        RenderSystem::SetOverlay(nullptr);
        OffscreenFixture::TearDown();
    }
    uint32_t Px(int x, int y) { return graphics->ReadPixel(x, y); }
};

TEST_F(RenderSystemTest, ClearsWithTheMainCameraBackground) {
    RenderSystem::RenderFrame(*graphics);
    EXPECT_TRUE(Near(Px(10, 10), 0x000000));  // no camera: black
    Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
    other->backgroundColor = Color::Hex(0x00FF00);
    // Created after the green camera but tagged, so this one is the main camera and its background
    // wins.
    MakeCamera(4.5f, {0, 0}, 0x336699);
    RenderSystem::RenderFrame(*graphics);
    EXPECT_TRUE(Near(Px(10, 10), 0x336699));
}

TEST_F(RenderSystemTest, CamerasDrawByDepthThenTheOverlay) {
    Camera* front = MakeCamera(4.5f, {0, 0});
    // The front camera is created first on purpose: with creation order the back one would draw
    // over it.
    front->depth = 5;
    front->cullingMask = 1u << 1;
    Camera* back = MakeCamera(4.5f, {0, 0});
    back->depth = -1;
    back->cullingMask = 1u << 2;
    MakeSprite({0, 0}, 0xFF0000)->gameObject()->layer = 1;  // only the front camera
    auto* wide = MakeSprite({0, 0}, 0x00FF00);              // only the back camera
    wide->gameObject()->layer = 2;
    wide->transform()->SetLocalScale({3, 3, 1});
    std::vector<std::string> order;
    RenderSystem::SetOverlay([&](Graphics& g) {
        order.push_back("overlay");
        g.FillRect(RectF{0, 0, 20, 20}, Color::Hex(0xFFFFFF));
    });
    RenderSystem::RenderFrame(*graphics);
    EXPECT_TRUE(Near(Px(80, 45), 0xFF0000));  // front camera's sprite over the back camera's
    // The red sprite covers columns 75..84, the green one, scaled by 3, covers 65..94. Column 92
    // is therefore green alone, and column 80 shows which camera drew last.
    EXPECT_TRUE(Near(Px(92, 45), 0x00FF00));
    EXPECT_TRUE(Near(Px(5, 5), 0xFFFFFF));  // overlay on top
    // Two cameras draw, yet the overlay runs once for the frame.
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(RenderSystemTest, PhaseIsInstalledOnceAndGatedByRenderThisFrame) {
    RenderSystem::Install();
    // A second install must not add a second phase, or the step below would draw two frames.
    RenderSystem::Install();
    MakeCamera();
    int overlays = 0;
    RenderSystem::SetOverlay([&](Graphics&) { ++overlays; });
    // The counter is shared by the whole program, so only its growth is compared.
    const int64_t before = RenderSystem::framesRendered();
    World::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(RenderSystem::framesRendered() - before, 1);
    EXPECT_EQ(overlays, 1);
    World::Get().renderThisFrame = false;
    // The step still runs with the flag off; both the frame counter and the overlay show that its
    // render phase was left out.
    World::Get().Step(1.0f / 60.0f);
    World::Get().renderThisFrame = true;
    EXPECT_EQ(RenderSystem::framesRendered() - before, 1);
    EXPECT_EQ(overlays, 1);
}

TEST_F(RenderSystemTest, RegionDrawsPartOfTheSprite) {
    Sprite s = rendertest::SolidSprite(10);
    graphics->Clear(Color::Black());
    // The first rectangle picks the left half of the 10 px texture, the second places it on the
    // screen over columns 10..59, so x 65 stays black.
    graphics->DrawSpriteRegion(s, RectF{0, 0, 5, 10}, RectF{10, 10, 50, 20}, Color::Hex(0x00FFFF));
    EXPECT_TRUE(Near(Px(30, 20), 0x00FFFF));
    EXPECT_TRUE(Near(Px(65, 20), 0x000000));
    // Starts from zero here because the fixture makes a new backend for each test.
    EXPECT_EQ(graphics->spritesDrawn, 1);
}

TEST_F(RenderSystemTest, SlicedKeepsTheBordersAndStretchesTheMiddle) {
    // 12 px texture: a 4 px red frame around a blue middle.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 255, 0, 0, 255));
    SDL_Rect mid{4, 4, 4, 4};
    SDL_FillRect(surf, &mid, SDL_MapRGBA(surf->format, 0, 0, 255, 255));
    Sprite s = Sprite::FromTexture(Texture::FromSurface(surf, "frame"));
    SDL_FreeSurface(surf);
    s.border = {4, 4, 4, 4};
    graphics->Clear(Color::Black());
    // Over a target 100 px wide the borders keep columns 10..13 and 106..109, and the middle fills
    // 14..105. Plain stretching would make the left border about 33 px wide and turn x 16 red.
    graphics->DrawSliced(s, RectF{10, 10, 100, 60}, Color::White());
    EXPECT_TRUE(Near(Px(12, 40), 0xFF0000));  // left border stays 4 px wide
    EXPECT_TRUE(Near(Px(16, 40), 0x0000FF));  // the middle starts right after
    EXPECT_TRUE(Near(Px(60, 40), 0x0000FF));
    EXPECT_TRUE(Near(Px(107, 40), 0xFF0000));  // right border
    EXPECT_TRUE(Near(Px(60, 68), 0xFF0000));   // bottom border
}

TEST_F(RenderSystemTest, ClipLimitsDrawingAndAnEmptyClipDrawsNothing) {
    graphics->Clear(Color::Black());
    RectF clip{0, 0, 40, 90};
    graphics->SetClip(&clip);
    graphics->FillRect(RectF{0, 0, 160, 90}, Color::Hex(0xFFFFFF));
    EXPECT_TRUE(Near(Px(20, 20), 0xFFFFFF));
    EXPECT_TRUE(Near(Px(100, 20), 0x000000));
    // A clip without area must shut out everything and not count as no clip; a null pointer is
    // what lifts the limit.
    RectF empty{50, 50, 0, 0};
    graphics->SetClip(&empty);
    graphics->FillRect(RectF{0, 0, 160, 90}, Color::Hex(0xFF0000));
    graphics->DrawSprite(rendertest::SolidSprite(), RectF{0, 0, 160, 90}, 0, 0, 0, Color::White());
    EXPECT_TRUE(Near(Px(100, 20), 0x000000));
    // A sprite held back by the empty clip is not counted as drawn.
    EXPECT_EQ(graphics->spritesDrawn, 0);
    graphics->SetClip(nullptr);
    graphics->FillRect(RectF{0, 0, 160, 90}, Color::Hex(0x0000FF));
    EXPECT_TRUE(Near(Px(100, 20), 0x0000FF));
}

TEST_F(RenderSystemTest, GeometryFillsTriangles) {
    graphics->Clear(Color::Black());
    const Color c = Color::Hex(0xFFFF00);
    // Two triangles with three vertices each, sharing the diagonal from (80, 0) to (0, 90), fill
    // the left half of the screen. Shared corners are repeated since there is no index list.
    Graphics::Vertex v[6] = {{0, 0, c, 0, 0},  {80, 0, c, 1, 0},  {0, 90, c, 0, 1},
                             {80, 0, c, 1, 0}, {80, 90, c, 1, 1}, {0, 90, c, 0, 1}};
    // Without a texture the vertex colours alone give the fill.
    graphics->DrawGeometry(nullptr, v, 6);
    EXPECT_TRUE(Near(Px(40, 45), 0xFFFF00));
    EXPECT_TRUE(Near(Px(120, 45), 0x000000));
}

TEST_F(RenderSystemTest, TexturesMadeBeforeTheBackendUploadLater) {
    graphics.reset();  // no backend
    // Destroying the backend has also cleared the global pointer; no call to Set is made here.
    EXPECT_EQ(Graphics::Get(), nullptr);
    auto early = Texture::SoftCircle(16);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->width(), 16);
    // The size is known without a backend, but there is nothing to upload to, so the handle stays
    // null.
    EXPECT_EQ(early->handle(), nullptr);
    graphics = std::make_unique<OffscreenGraphics>(160, 90);
    Graphics::Set(graphics.get());
    // The same texture object gets its handle once a backend is registered, so textures may be
    // created before the screen.
    EXPECT_NE(early->handle(), nullptr);
    graphics.reset();  // the backend takes its textures with it
    // The handle must not outlive its backend, or it would point to freed memory.
    EXPECT_EQ(early->handle(), nullptr);
    // Leaves the fixture with a registered backend, as its set-up did.
    graphics = std::make_unique<OffscreenGraphics>(160, 90);
    Graphics::Set(graphics.get());
}

TEST_F(RenderSystemTest, MissingTextureFileGivesNull) {
    EXPECT_EQ(Texture::Load("/nonexistent/none.png"), nullptr);
    Sprite empty;
    graphics->Clear(Color::Black());
    graphics->DrawSprite(empty, RectF{0, 0, 10, 10}, 0, 0.5f, 0.5f, Color::White());
    // A sprite without a texture is skipped and not counted, so a failed load leads to an empty
    // spot and not to a crash.
    EXPECT_EQ(graphics->spritesDrawn, 0);
}

}  // namespace
