// Renders a notice popup over a backdrop offscreen with the generated art and writes a screenshot, so
// the popup look can be seen: <temp>/snake-popup-look.png. Skipped when the art has not been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/RenderTestUtil.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupMessageBox.h"
#include "menu/PopupPiggyBank.h"
#include "menu/PopupSelect.h"
#include "profile/MainModel.h"

namespace {

// Draws popups through an offscreen graphics device and checks a few pixels of the result. SetUp
// empties the shared engine and hub state and loads the generated sprites; without them each test
// skips. A test then builds the backdrop, registers its popup's template, builds the canvas and
// layer, opens the popup through MainController and steps frames, rendering just the last. The
// picture is saved to the temp folder before the pixels are read, so it is there to look at when a
// colour check fails.
class PopupLookShotTest : public ::testing::Test {
protected:
    // All of these are process-wide, so anything an earlier test left, such as a tween, a template
    // or a hub handler, would carry over into this one.
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Tweens::Clear();
        engine::Templates::Clear();
        engine::Input::Reset();
        engine::EventSystem::Get().Reset();
        MainController::ClearAllForTests();
        GameController::ClearAllForTests();
        engine::SpriteCatalog::Get().Clear();
        // Set ahead of LoadFolder, because these tests draw the sprites and need their pixels.
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    // Runs after the test body, so the ShotScreen local to it is already gone; the graphics
    // pointer is cleared to leave nothing pointing at it, and the sprites are dropped so that
    // later tests do not inherit them.
    void TearDown() override {
        engine::World::Get().Reset();
        engine::Tweens::Clear();
        engine::Templates::Clear();
        MainController::ClearAllForTests();
        GameController::ClearAllForTests();
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
    }
    // A stand-in for the main screen behind the popup: the field's tiles and the logo.
    static void MakeBackdrop() {
        engine::GameObject* go = engine::GameObject::Create("Backdrop");
        go->AddComponent<engine::Canvas>()->sortingOrder = 0;
        // Eight columns and five rows of 256 cover 2048 x 1280 units, more than the 1920 x 1080
        // design. Positions run from -896 to -896 + 7 * 256 = 896 across and from -512 to 512 up.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                engine::Image* tile = Widgets::MakeImage(go->transform(), "tile", "theme_hex", {256, 256});
                tile->rectTransform()->SetAnchoredPosition({-896.0f + x * 256.0f, -512.0f + y * 256.0f});
                tile->preserveAspect = false;
            }
        engine::Image* logo = Widgets::MakeImage(go->transform(), "logo", "logo", {820, 336});
        logo->rectTransform()->SetAnchoredPosition({0.0f, 300.0f});
    }

    bool m_hasArt = false;
};

TEST_F(PopupLookShotTest, ANoticePopupRendersOverTheScreen) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    rendertest::ShotScreen screen;
    engine::OffscreenGraphics& graphics = screen.graphics;
    ASSERT_TRUE(graphics.ok());

    MakeBackdrop();
    // Registered before the popup is asked for: a request without a template opens nothing.
    PopupMessageBox::RegisterTemplate(PopupType::DailyReward, "DAILY REWARD",
                                      "Come back tomorrow for your next reward!");
    engine::GameObject* canvas = PopupLook::MakePopupCanvas();
    PopupLook::MakePopupLayer(canvas->transform());
    PopupLook::MakeMessageUI(canvas->transform());

    MainController::OpenPopup(PopupType::DailyReward);
    MainController::ShowNotice("No Video ads are available at the moment");
    // 45 steps of 1/60 s are 0.75 s: the popup's 0.25 s growth and the toast's 0.5 s slide are
    // over, and the toast still rests until 2.5 s. Only step 44, the last, renders, as the earlier
    // pictures would not be used.
    for (int i = 0; i < 45; ++i) {
        engine::World::Get().renderThisFrame = i == 44;
        engine::Input::BeginFrame();
        engine::World::Get().Step(engine::Time::kFixedStep);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "snake-popup-look.png").string();
    ASSERT_TRUE(graphics.SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    // The dim darkens the screen beside the panel; the panel's face is its deep blue.
    const uint32_t corner = graphics.ReadPixel(20, 700);
    const uint32_t centre = graphics.ReadPixel(640, 400);
    // Pixels are packed as 0xRRGGBB: for 0x203040 the shifts 16, 8 and 0 give 32, 48 and 64.
    const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    EXPECT_LT(channel(corner, 16) + channel(corner, 8) + channel(corner, 0), 3 * 140);
    EXPECT_GT(channel(centre, 0), channel(centre, 16));  // more blue than red
}

// The full piggy bank, both claims up: <temp>/snake-piggy-bank.png.
TEST_F(PopupLookShotTest, AFullPiggyBankRendersWithBothClaims) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    rendertest::ShotScreen screen;
    engine::OffscreenGraphics& graphics = screen.graphics;
    ASSERT_TRUE(graphics.ok());

    MakeBackdrop();
    PopupPiggyBank::RegisterTemplate();
    engine::GameObject* canvas = PopupLook::MakePopupCanvas();
    PopupLook::MakePopupLayer(canvas->transform());
    // Set before the request, so that the bank is already full when the popup is shown.
    MainModel::piggyBank = 130;
    MainController::OpenPopup(PopupType::PiggyBank);
    const int frames = 4 * 60;  // past the plain claim's 3 s
    for (int i = 0; i < frames; ++i) {
        engine::World::Get().renderThisFrame = i == frames - 1;
        engine::Input::BeginFrame();
        engine::World::Get().Step(engine::Time::kFixedStep);
    }
    // Nothing in TearDown resets this static. It is put back ahead of the ASSERT below, because a
    // failed one returns at once and would leave 130 to later tests; the picture is already
    // rendered.
    MainModel::piggyBank = 0;
    const std::string path = (std::filesystem::temp_directory_path() / "snake-piggy-bank.png").string();
    ASSERT_TRUE(graphics.SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    const uint32_t corner = graphics.ReadPixel(20, 700);
    const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    EXPECT_LT(channel(corner, 16) + channel(corner, 8) + channel(corner, 0), 3 * 140);
}

// The mode selection over the screen: <temp>/snake-popup-select.png.
TEST_F(PopupLookShotTest, TheModeSelectionShowsThreeCardsWithTheirPlayButtons) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    rendertest::ShotScreen screen;
    engine::OffscreenGraphics& graphics = screen.graphics;
    ASSERT_TRUE(graphics.ok());

    MakeBackdrop();
    PopupSelect::RegisterTemplate();
    engine::GameObject* canvas = PopupLook::MakePopupCanvas();
    PopupLook::MakePopupLayer(canvas->transform());
    MainController::OpenPopup(PopupType::Select);
    for (int i = 0; i < 45; ++i) {
        engine::World::Get().renderThisFrame = i == 44;
        engine::Input::BeginFrame();
        engine::World::Get().Step(engine::Time::kFixedStep);
    }
    const std::string path = (std::filesystem::temp_directory_path() / "snake-popup-select.png").string();
    ASSERT_TRUE(graphics.SaveScreenshot(path));

    // The cards' buttons, 2/3 of the 1920x1080 design: green, green, and the video one purple.
    const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    // The cards' centres are 337 pixels apart round the middle at 640, so with the offset of 60
    // the samples are at 363, 700 and, for the video card, 1037.
    for (int x : {640 - 337, 640}) {
        const uint32_t play = graphics.ReadPixel(x + 60, 580);
        EXPECT_GT(channel(play, 8), channel(play, 16)) << x << ": green";
        EXPECT_GT(channel(play, 8), channel(play, 0)) << x << ": green";
    }
    const uint32_t video = graphics.ReadPixel(640 + 337 + 60, 580);
    // Purple is told by blue and red both exceeding green.
    EXPECT_GT(channel(video, 0), channel(video, 8)) << "purple";
    EXPECT_GT(channel(video, 16), channel(video, 8)) << "purple";
}

}  // namespace
