// Sprites drawn offscreen: placement, pivot, flips, rotation, scale, sorting and culling.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using rendertest::Near;

namespace {

class RenderSpriteTest : public rendertest::OffscreenFixture {
protected:
    uint32_t Px(int x, int y) { return graphics->ReadPixel(x, y); }
    // Draws the scene as it stands without stepping the world, so nothing ages and changed fields
    // show at the next call.
    void Render() { RenderSystem::RenderFrame(*graphics); }
};

TEST_F(RenderSpriteTest, SpritesLandWhereTheCameraSeesThem) {
    MakeCamera(4.5f, {0, 0}, 0x101010);
    MakeSprite({0, 0}, 0xFF0000);
    // The sprite is 1 unit wide, 10 px here, so it covers columns 105..114 around x 110.
    MakeSprite({3, 2}, 0x00FF00);    // 30 px right, 20 px up of the centre
    MakeSprite({-5, -3}, 0x0000FF);  // 50 px left, 30 px down
    Render();
    EXPECT_TRUE(Near(Px(80, 45), 0xFF0000));
    EXPECT_TRUE(Near(Px(110, 25), 0x00FF00));
    EXPECT_TRUE(Near(Px(30, 75), 0x0000FF));
    EXPECT_TRUE(Near(Px(5, 5), 0x101010));    // background
    EXPECT_TRUE(Near(Px(80, 39), 0x101010));  // just above the red square (rows 40..49)
    EXPECT_TRUE(Near(Px(80, 40), 0xFF0000));
    EXPECT_EQ(graphics->spritesDrawn, 3);
}

TEST_F(RenderSpriteTest, CameraPositionShiftsTheView) {
    MakeCamera(4.5f, {2, -1});
    MakeSprite({2, -1}, 0xFFFF00);
    Render();
    EXPECT_TRUE(Near(Px(80, 45), 0xFFFF00));
    // 20 px left of the centre is world x 0: the sprite would be here if the camera's position
    // were ignored.
    EXPECT_TRUE(Near(Px(60, 45), 0x000000));
}

TEST_F(RenderSpriteTest, TintAlphaBlendsOverTheBackground) {
    MakeCamera();
    auto* sr = MakeSprite({0, 0}, 0xFFFFFF);
    sr->color = Color(1, 1, 1, 0.5f);
    Render();
    // Half of white over black is 127.5 per channel, so the tolerance takes up the rounding.
    EXPECT_TRUE(Near(Px(80, 45), 0x808080, 10));
}

// Each case reads one pixel that is either on the bar or beside it. Centred, the bar covers
// columns 70..89 and rows 43..46; with the left pivot it runs over 80..99, and mirrored over
// 60..79. A positive quarter turn is counter-clockwise, so the end that pointed right points up
// the screen, to rows 25..44.
TEST_F(RenderSpriteTest, PivotFlipRotationAndScale) {
    struct Case {
        const char* name;
        glm::vec2 pivot;
        bool flipX;
        float eulerZ;
        glm::vec3 scale;
        int x, y;
        bool painted;
    };
    // A 2 x 0.4 unit bar (20 x 4 px) at the origin; the screen centre is (80, 45).
    const std::vector<Case> cases = {
        {"centred bar covers both sides", {0.5f, 0.5f}, false, 0, {1, 1, 1}, 71, 45, true},
        {"centred bar is thin", {0.5f, 0.5f}, false, 0, {1, 1, 1}, 80, 49, false},
        {"left pivot extends right", {0.0f, 0.5f}, false, 0, {1, 1, 1}, 95, 45, true},
        {"left pivot leaves the left empty", {0.0f, 0.5f}, false, 0, {1, 1, 1}, 75, 45, false},
        {"flipX mirrors about the pivot", {0.0f, 0.5f}, true, 0, {1, 1, 1}, 65, 45, true},
        {"flipX empties the right", {0.0f, 0.5f}, true, 0, {1, 1, 1}, 95, 45, false},
        {"negative scale mirrors too", {0.0f, 0.5f}, false, 0, {-1, 1, 1}, 65, 45, true},
        {"quarter turn stands it up", {0.5f, 0.5f}, false, 90, {1, 1, 1}, 80, 37, true},
        {"quarter turn clears the sides", {0.5f, 0.5f}, false, 90, {1, 1, 1}, 72, 45, false},
        {"left pivot turned a quarter points up", {0.0f, 0.5f}, false, 90, {1, 1, 1}, 80, 30, true},
        {"left pivot turned a quarter not down", {0.0f, 0.5f}, false, 90, {1, 1, 1}, 80, 55, false},
        {"double scale doubles the length", {0.5f, 0.5f}, false, 0, {2, 1, 1}, 61, 45, true},
    };
    rendertest::OffscreenFixture::Solid();
    Sprite bar = rendertest::SolidSprite(20, 10.0f, 4);
    for (const Case& c : cases) {
        // Removes the bar and camera of the case before, whose pixels would otherwise still be
        // painted. The bar's texture is kept for the whole loop.
        World::Get().Reset();
        MakeCamera();
        // Has to come before MakeSprite, which assigns the bar's present state to the renderer.
        bar.pivot = c.pivot;
        auto* sr = MakeSprite({0, 0}, 0xFFFFFF, 0, &bar);
        sr->flipX = c.flipX;
        sr->transform()->SetEulerZ(c.eulerZ);
        sr->transform()->SetLocalScale(c.scale);
        Render();
        // Compares two booleans, so a case fails both when a wanted pixel is missing and when an
        // unwanted one is painted.
        EXPECT_EQ(Near(Px(c.x, c.y), 0xFFFFFF, 40), c.painted) << c.name;
    }
}

TEST_F(RenderSpriteTest, HigherSortingOrderDrawsOnTop) {
    MakeCamera();
    MakeSprite({0, 0}, 0xFF0000, 5);
    MakeSprite({0, 0}, 0x0000FF, 1);  // created later but lower order
    Render();
    // By creation order alone the blue sprite would lie on top.
    EXPECT_TRUE(Near(Px(80, 45), 0xFF0000));
}

TEST_F(RenderSpriteTest, EqualOrderDrawsInCreationOrder) {
    MakeCamera();
    auto* first = MakeSprite({0, 0}, 0xFF0000, 2);
    MakeSprite({0, 0}, 0x00FF00, 2);
    Render();
    EXPECT_TRUE(Near(Px(80, 45), 0x00FF00));
    // Re-enabling the first does not move it up: order is by creation, not by registration.
    first->SetEnabled(false);
    first->SetEnabled(true);
    Render();
    EXPECT_TRUE(Near(Px(80, 45), 0x00FF00));
    // A changed order takes effect at the next frame, with no need to register the renderer again.
    first->sortingOrder = 3;
    Render();
    EXPECT_TRUE(Near(Px(80, 45), 0xFF0000));
}

TEST_F(RenderSpriteTest, OnlyWhatTheCameraSeesIsDrawn) {
    MakeCamera();  // sees x in [-8, 8], y in [-4.5, 4.5]
    MakeSprite({0, 0}, 0xFFFFFF);
    MakeSprite({7.9f, 0}, 0xFFFFFF);                  // straddles the right edge: drawn
    MakeSprite({8.6f, 0}, 0xFFFFFF);                  // just outside
    MakeSprite({0, 5.2f}, 0xFFFFFF);                  // above
    MakeSprite({-30, -30}, 0xFFFFFF);                 // far away
    // Unturned, it would span x 8.1..9.1, like the one just outside. At 45 degrees its half width
    // grows from 0.5 to 0.71, so its bounds begin at 7.89, inside the edge at 8.
    auto* rotated = MakeSprite({8.6f, 0}, 0xFFFFFF);  // rotated bounds reach in
    rotated->transform()->SetEulerZ(45);
    Render();
    // The centre sprite, the one on the edge and the turned one.
    EXPECT_EQ(graphics->spritesDrawn, 3);
}

TEST_F(RenderSpriteTest, DisabledInactiveAndMaskedRenderersAreSkipped) {
    Camera* cam = MakeCamera();
    MakeSprite({0, 0}, 0xFFFFFF);
    MakeSprite({1, 0}, 0xFFFFFF)->SetEnabled(false);
    MakeSprite({2, 0}, 0xFFFFFF)->gameObject()->SetActive(false);
    auto* layered = MakeSprite({3, 0}, 0xFFFFFF);
    layered->gameObject()->layer = 5;
    Render();
    // The sprite in the centre and the one on layer 5, which the camera's mask lets through so
    // far.
    EXPECT_EQ(graphics->spritesDrawn, 2);
    // Bit n of the mask stands for layer n; clearing bit 5 hides that layer and leaves the others.
    cam->cullingMask &= ~(1u << 5);
    Render();
    EXPECT_EQ(graphics->spritesDrawn, 1);
    Destroy(layered->gameObject());
    World::Get().Step(1.0f / 60.0f);
    // Opens all layers again, so that the count of 1 can only come from the destroyed object and
    // not from the mask.
    cam->cullingMask = 0xFFFFFFFFu;
    Render();
    EXPECT_EQ(graphics->spritesDrawn, 1);
}

TEST_F(RenderSpriteTest, ScreenshotWritesThePicture) {
    MakeCamera(4.5f, {0, 0}, 0x203040);
    MakeSprite({0, 0}, 0xFF8000);
    Render();
    // The process id keeps test runs side by side out of each other's folder. The folder is not
    // made here, so saving has to create it.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("render-shot-" + std::to_string(::getpid()) + "/a.png"))
            .string();
    // Asserted, because the lines below read the file and would have nothing to load.
    ASSERT_TRUE(graphics->SaveScreenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 160);
    EXPECT_EQ(png->h, 90);
    // A loaded PNG may come in another pixel format; after the conversion each pixel is four bytes
    // and can be read as one Uint32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](int x, int y) {
        Uint8 r, g, b, a;
        // The pitch counts bytes, so the row is found on a byte pointer, and only then is x
        // applied in whole pixels.
        SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch)[x],
                    rgba->format, &r, &g, &b, &a);
        // Packs to 0xRRGGBB, the form Near compares, and drops alpha.
        return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    };
    EXPECT_TRUE(Near(at(80, 45), 0xFF8000));
    EXPECT_TRUE(Near(at(2, 2), 0x203040));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // Removes the folder together with the picture.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST_F(RenderSpriteTest, BadScreenshotPathFailsWithoutCrashing) {
    MakeCamera();
    Render();
    // Folders cannot be created under /proc, so this fails whatever rights the run has. It must be
    // reported as false.
    EXPECT_FALSE(graphics->SaveScreenshot("/proc/definitely/not/here.png"));
}

}  // namespace
