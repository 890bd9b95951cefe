// Renders the six settings tabs offscreen with the generated art and the authored catalog, so they can
// be looked at: snake-settings-{sound,themes,foods,controls,radar,emojis}.png in $SNAKE_SHOT_DIR (the
// temporary folder when unset). Skipped when the art has not been built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/RenderTestUtil.h"
#include "engine/app/AssetPath.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/FileUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "hubs/GlobalsTestKit.h"
#include "hubs/MainController.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupSetting.h"
#include "menu/TabFoods.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"
#include "profile/TempStore.h"

namespace {

// Opens one settings popup, switches it from tab to tab and saves a picture after each switch,
// checking only that the file was written and is not nearly empty. SetUp fills the global sprite
// catalog, asset manager and profile. When no art loads it returns early, with m_catalog and
// m_tempStore still null, so the test has to look at m_hasArt before it uses either. Shot steps
// the world through Frames and asks for drawing on the last step alone, so each picture shows the
// tab after its switch has had time to run.
class SettingsShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHubGlobalsForTests();
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
        if (!m_hasArt) return;
        engine::SceneManager::RegisterScene("GameScene", [](engine::Scene&) {});
        m_catalog = AssetGameManager::Instance();
        // The data arrives during world steps, so step until it is there, at most 100 times. If it
        // never comes, the loop still ends and the test's own assertion on dataObjects stops it.
        for (int i = 0; i < 100 && !m_catalog->dataObjects; ++i)
            engine::World::Get().Step(engine::Time::kFixedStep);
        m_tempStore = std::make_unique<TempStore>();
        MainModel::SetStore(&m_tempStore->store());
        MainModel::LoadConfig("{}");
        MainModel::currentThemes = 2;
        MainModel::currentFood = 3;
        MainModel::listFoodCheckBox = {1, 0, 1, 1, 0, 1};
        MainModel::currentControl = 1;
        MainModel::currentHandControl = 1;
        MainModel::isSound = false;
    }
    void TearDown() override {
        ResetHubGlobalsForTests();
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        // The test's ShotScreen is a local and is gone by now, so the current graphics are cleared
        // before the next test runs.
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
        // MainModel was handed this store's address in SetUp, so the store goes last, after the
        // resets above.
        m_tempStore.reset();
    }
    // The flag is rewritten on each step: Frames(40, true) leaves it false for i = 0 to 38 and
    // true for i = 39, and a call without renderLast draws nothing.
    void Frames(int n, bool renderLast = false) {
        for (int i = 0; i < n; ++i) {
            engine::World::Get().renderThisFrame = renderLast && i == n - 1;
            engine::Input::BeginFrame();
            engine::World::Get().Step(engine::Time::kFixedStep);
        }
    }
    void Shot(engine::OffscreenGraphics& graphics, const std::string& name) {
        Frames(40, true);
        const char* dir = std::getenv("SNAKE_SHOT_DIR");
        // An empty SNAKE_SHOT_DIR counts as unset, because *dir is then the terminating zero.
        const std::filesystem::path folder =
            dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
        const std::string path = (folder / ("snake-settings-" + name + ".png")).string();
        // ASSERT leaves Shot only, so after a failed save the test goes on to the next tab. It
        // also keeps file_size, which throws for a missing file, from being reached.
        ASSERT_TRUE(graphics.SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    bool m_hasArt = false;
    AssetGameManager* m_catalog = nullptr;
    std::unique_ptr<TempStore> m_tempStore;
};

TEST_F(SettingsShotTest, TheSixTabsRender) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(m_catalog->dataObjects);
    rendertest::ShotScreen screen;
    ASSERT_TRUE(screen.graphics.ok());

    PopupSetting::RegisterTemplate();
    engine::GameObject* canvas = PopupLook::MakePopupCanvas();
    PopupManager* manager = PopupLook::MakePopupLayer(canvas->transform());
    MainController::OpenPopup(PopupType::Setting);
    Frames(4);
    engine::GameObject* object = manager->PopupObject(PopupType::Setting);
    ASSERT_NE(object, nullptr);
    PopupSetting* popup = object->GetComponent<PopupSetting>();
    ASSERT_NE(popup, nullptr);
    // No toggle is touched before this shot, so it shows the tab the popup opens on.
    Shot(screen.graphics, "sound");

    popup->m_toggleThemes->SetIsOn(true);
    Shot(screen.graphics, "themes");
    popup->m_toggleFoods->SetIsOn(true);
    Shot(screen.graphics, "foods");
    popup->m_toggleInputs->SetIsOn(true);
    Shot(screen.graphics, "controls");
    popup->m_toggleRadas->SetIsOn(true);
    Shot(screen.graphics, "radar");
    popup->m_toggleEmojis->SetIsOn(true);
    Shot(screen.graphics, "emojis");
}

}  // namespace
