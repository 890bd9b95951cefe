// Renders the end-of-game popups offscreen with the generated art, opened through the popup manager
// the way a game opens them, and writes screenshots so their look can be checked:
// <temp>/revival.png, result.png, pause.png, freetime.png. Skipped when the art has not been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arena/Snake.h"
#include "arena/SnakeTemplates.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/PopupTestKit.h"

namespace {

class PopupEndGameShotTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    void TearDown() override {
        engine::UISystem::Uninstall();
        PopupFixture::TearDown();
        engine::Physics2D::Reset();
        engine::SpriteCatalog::Get().Clear();
    }
    // The offscreen screen with a stand-in for the field behind the popup, and the game so far.
    bool MakeScreen() {
        if (!m_shot.ok()) return false;
        engine::Graphics::Set(&m_shot);
        engine::RenderSystem::Install();
        engine::UISystem::Install();
        engine::GameObject* go = engine::GameObject::Create("Backdrop");
        go->AddComponent<engine::Canvas>()->sortingOrder = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                engine::Image* tile = Widgets::MakeImage(go->transform(), "tile", "theme_space", {256, 256});
                tile->rectTransform()->SetAnchoredPosition({-896.0f + x * 256.0f, -512.0f + y * 256.0f});
                tile->preserveAspect = false;
            }
        // Popups live on their own canvas above the field, like in the play scene.
        engine::Destroy(manager->gameObject());
        Frame();
        engine::GameObject* canvas = PopupLook::MakePopupCanvas();
        manager = PopupLook::MakePopupLayer(canvas->transform());
        PopupLook::MakeMessageUI(canvas->transform());

        SnakeTemplates::RegisterDefaults();
        Snake* player = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER)->GetComponent<Snake>();
        player->SetPoints(12840);
        MainModel::snakePlayer = player;
        MainModel::levelResult.timePlaying = static_cast<float>(engine::Time::time - 194.0);
        MainModel::levelResult.rank = 3;
        MainModel::levelResult.levelCoin = 1250;
        MainModel::levelResult.killer = 7;
        MainModel::totalCoin = 24600;
        MainModel::reviveTickerQuantity = 2;
        return true;
    }
    // Steps `frames` frames, draws the last one and writes it to <temp>/<name>.
    std::string Shoot(const std::string& name, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::World::Get().renderThisFrame = i == frames - 1;
            Frame();
        }
        engine::World::Get().renderThisFrame = true;
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(m_shot.SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        return path;
    }
    // The dim darkens the edge of the screen; the panel's face is its deep blue.
    void ExpectPopupOverDimmedScreen() {
        const uint32_t corner = m_shot.ReadPixel(10, 710);
        const uint32_t face = m_shot.ReadPixel(640, 170);
        const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
        EXPECT_LT(channel(corner, 16) + channel(corner, 8) + channel(corner, 0), 3 * 100);
        EXPECT_GT(channel(face, 0), channel(face, 16));
    }

    engine::OffscreenGraphics m_shot{1280, 720};
    bool m_hasArt = false;
};

TEST_F(PopupEndGameShotTest, TheRevivalOffer) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(MakeScreen());
    GameController::OpenPopup(PopupType::Revival);
    Shoot("revival.png", 75);  // 1.25 s into the count
    ExpectPopupOverDimmedScreen();
    PopupRevival* popup = Popup<PopupRevival>(PopupType::Revival);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->m_textSize), "12,840");
    EXPECT_EQ(TextOf(popup->m_timeCountDown), "4");

    MainModel::reviveTickerQuantity = 0;
    popup->CloseOnclick();
    StepSeconds(0.5f);
    GameController::Init();
    MainModel::levelResult.timePlaying = static_cast<float>(engine::Time::time - 61.0);
    MainModel::levelResult.rank = 9;
    GameController::OpenPopup(PopupType::Revival);
    Shoot("revival_video.png", 230);  // the last second: the dial turns red
}

TEST_F(PopupEndGameShotTest, TheResult) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(MakeScreen());
    MainModel::isShowNoThankOnFinish = true;
    GameController::OpenPopup(PopupType::LoseUI);
    Shoot("result.png", 50);  // the coins are dropping into the piggy
    ExpectPopupOverDimmedScreen();
    Shoot("result_plus.png", 40);  // "+5" rising
}

TEST_F(PopupEndGameShotTest, ThePauseAndTheTimeUpOffer) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(MakeScreen());
    GameController::OpenPopup(PopupType::Pause);
    Shoot("pause.png", 40);
    ExpectPopupOverDimmedScreen();
    Popup<PopupPause>(PopupType::Pause)->ResumeOnclick();
    StepSeconds(0.5f);
    GameController::OpenPopup(PopupType::FreeTimeCollection);
    Shoot("freetime.png", 40);
    ExpectPopupOverDimmedScreen();
}

}  // namespace
