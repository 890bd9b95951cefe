// Renders the two ends of a Collection game offscreen with the generated art, opened through the popup
// manager the way the Collection mode opens them, and writes screenshots so their look can be checked:
// <temp>/collection_win.png (the word's rewards shown) and collection_lose.png (a ten-letter word,
// two letters held).
// Skipped when the art has not been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "arena/AlphabetManager.h"
#include "arena/Snake.h"
#include "arena/SnakeTemplates.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/PopupLoseCollection.h"
#include "play/PopupTestKit.h"
#include "play/PopupWinCollection.h"
#include "profile/AssetGameManager.h"

namespace {

// Unlike the tests that only check state, these need loaded textures and a real drawing surface.
// SetUp loads the art and notes whether it is there, and MakeScreen does the rest only in tests
// that are not skipped.
class CollectionEndShotTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        engine::SpriteCatalog::Get().Clear();
        // Texture loading is switched on before the folder is read, because the screenshots need
        // the pictures and not just the sprite entries.
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
        MainModel::sceneType = SceneType::Collection;
    }
    // The catalog is emptied last, so the art loaded here does not stay behind for other tests.
    void TearDown() override {
        engine::UISystem::Uninstall();
        PopupFixture::TearDown();
        engine::Physics2D::Reset();
        engine::SpriteCatalog::Get().Clear();
    }
    // The offscreen screen with a stand-in for the field behind the popup, the game so far, and the
    // word drawn.
    bool MakeScreen(const std::string& word, std::vector<RewardCollection> rewards) {
        // Without a working offscreen surface the caller's ASSERT_TRUE ends the test. Otherwise
        // the surface is set before the render and UI systems are installed.
        if (!m_shot.ok()) return false;
        engine::Graphics::Set(&m_shot);
        engine::RenderSystem::Install();
        engine::UISystem::Install();
        engine::GameObject* go = engine::GameObject::Create("Backdrop");
        go->AddComponent<engine::Canvas>()->sortingOrder = 0;
        // Eight by five tiles of 256 have centres from -896 to 896 across and -512 to 512 down.
        // They cover 2048 x 1280 around the middle, more than the 1280 x 720 picture.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                engine::Image* tile = Widgets::MakeImage(go->transform(), "tile", "theme_space", {256, 256});
                tile->rectTransform()->SetAnchoredPosition({-896.0f + x * 256.0f, -512.0f + y * 256.0f});
                tile->preserveAspect = false;
            }
        // The fixture's popup manager is replaced by one on a real popup canvas. The member must
        // point to the new one, since the tests look up their popups through it.
        engine::Destroy(manager->gameObject());
        Frame();
        engine::GameObject* canvas = PopupLook::MakePopupCanvas();
        manager = PopupLook::MakePopupLayer(canvas->transform());
        PopupLook::MakeMessageUI(canvas->transform());

        auto data = std::make_shared<CollectionData>();
        data->m_charCollections = {Chars{word, 1, std::move(rewards)}};
        AssetGameManager::Instance()->collectionDatas = data;
        engine::GameObject::Create("AlphabetManager")
            ->AddComponent<AlphabetManager>()
            ->RandomCharCollection();

        SnakeTemplates::RegisterDefaults();
        m_player = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER)->GetComponent<Snake>();
        m_player->SetPoints(8420);
        MainModel::snakePlayer = m_player;
        // The snake gets its first frame here, so a test can fill its letter map after MakeScreen
        // without the start emptying it.
        Frame();
        // Taken after the last frame of the set-up, so it lies exactly 97 s behind the engine
        // clock when the popup opens.
        MainModel::levelResult.timePlaying = static_cast<float>(engine::Time::time - 97.0);
        MainModel::levelResult.levelCoin = 340;
        MainModel::levelResult.killer = 3;
        return true;
    }
    // Runs the game on by the given number of frames and draws only the last, which saves the cost
    // of rendering pictures nobody keeps. Successive calls continue the same game. With frames at
    // 0 nothing new would be drawn.
    std::string Shoot(const std::string& name, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::World::Get().renderThisFrame = i == frames - 1;
            Frame();
        }
        // Turned back on because the loop leaves the flag set by its own last pass, or untouched
        // if it had none.
        engine::World::Get().renderThisFrame = true;
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(m_shot.SaveScreenshot(path));
        // A size check catches an empty or cut-off file; whether the picture looks right is left
        // to the eye.
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        return path;
    }

    // Graphics keeps a pointer to this member, so it has to outlive the drawing. gtest runs
    // TearDown before it destroys the fixture, which keeps it alive until then.
    engine::OffscreenGraphics m_shot{1280, 720};
    Snake* m_player = nullptr;
    bool m_hasArt = false;
};

TEST_F(CollectionEndShotTest, TheWin) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(MakeScreen("SNAKE", {{RewardCollectionType::Coin, 100},
                                     {RewardCollectionType::Spin, 1},
                                     {RewardCollectionType::FreeColor, 2}}));
    GameController::OpenPopup(PopupType::WinCollection);
    Shoot("collection_win_letters.png", 60);  // the letters lighting
    // These 300 frames follow the 60 above, so the second picture is taken 360 frames after
    // opening, as in the lose test.
    Shoot("collection_win.png", 300);         // the whole reveal
    PopupWinCollection* popup = Popup<PopupWinCollection>(PopupType::WinCollection);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->revealed());
}

TEST_F(CollectionEndShotTest, TheLose) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(MakeScreen("WATERMELON", {}));
    // Positions 0 and 2 of the word are W and T, so two of the ten cells light up.
    m_player->DictionaryCollection() = {{0, 1}, {2, 1}};
    GameController::OpenPopup(PopupType::LoseCollection);
    Shoot("collection_lose.png", 360);
    PopupLoseCollection* popup = Popup<PopupLoseCollection>(PopupType::LoseCollection);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->revealed());
}

}  // namespace
