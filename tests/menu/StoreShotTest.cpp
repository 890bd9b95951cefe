// Renders the store's WARDROBE, COLOR and FACE tabs offscreen with the generated art and the authored
// catalog, so the store can be looked at: <temp>/snake-store-{wardrobe,color,face,skill}.png. Skipped when
// the art has not been built.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "hubs/GlobalsTestKit.h"
#include "menu/ItemColorUi.h"
#include "menu/ItemEyesUi.h"
#include "menu/ItemMouthsUi.h"
#include "menu/PopupStore.h"
#include "menu/TabSelectCustomize.h"
#include "menu/TabSelectFaces.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"
#include "profile/TempStore.h"

namespace {

// Builds the store panel on a bare canvas, goes through its four tabs by pressing the panel's own
// buttons and saves one picture of each, with colours and a face tried on along the way. SetUp
// loads the art, steps the world until the catalog data is in and then fills the profile; without
// art it returns before that, and the test skips. Presses take effect over later frames, so a few
// are run after a tab change before its items are used, and Shot runs 40 more before it saves.
class StoreShotTest : public ::testing::Test {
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
        // Bounded wait for the catalog data: it ends at the first step that leaves dataObjects
        // set, or after 100 steps, which the test then reports.
        for (int i = 0; i < 100 && !m_catalog->dataObjects; ++i)
            engine::World::Get().Step(engine::Time::kFixedStep);
        m_tempStore = std::make_unique<TempStore>();
        MainModel::SetStore(&m_tempStore->store());
        std::string config;
        engine::ReadTextFile(engine::ContentSystem::DefaultContentFolder() + "/store_config.json", config);
        // Loaded before the assignments below, so that nothing the configuration sets can replace
        // them.
        MainModel::LoadConfig(config);
        MainModel::totalCoin = 12450;
        MainModel::unlockSkin = {3, 7};
        MainModel::currentSkin = 3;
        MainModel::freeColor = 1;
    }
    void TearDown() override {
        ResetHubGlobalsForTests();
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
        // Released last, since MainModel was given a pointer into it.
        m_tempStore.reset();
    }
    // Only the last of the n steps can draw, and only when renderLast is set. The steps before it
    // still move tweens and layout on.
    void Frames(int n, bool renderLast = false) {
        for (int i = 0; i < n; ++i) {
            engine::World::Get().renderThisFrame = renderLast && i == n - 1;
            engine::Input::BeginFrame();
            engine::World::Get().Step(engine::Time::kFixedStep);
        }
    }
    void Shot(engine::OffscreenGraphics& graphics, const std::string& name) {
        Frames(40, true);
        // The name is fixed, so a new run replaces the picture of the run before.
        const std::string path =
            (std::filesystem::temp_directory_path() / ("snake-store-" + name + ".png")).string();
        ASSERT_TRUE(graphics.SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    bool m_hasArt = false;
    AssetGameManager* m_catalog = nullptr;
    std::unique_ptr<TempStore> m_tempStore;
};

TEST_F(StoreShotTest, TheFourTabsRender) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(m_catalog->dataObjects);
    rendertest::ShotScreen screen;
    ASSERT_TRUE(screen.graphics.ok());

    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    PopupStore* store = PopupStore::Build(*canvas->transform());
    store->gameObject()->SetActive(true);
    Frames(10);
    // Four presses with no frame between them; the 40 frames in Shot then let the preview catch
    // up.
    for (int i = 0; i < 4; ++i) store->m_buttonNext.get()->Press();
    Shot(screen.graphics, "wardrobe");

    store->m_buttonCustomize.get()->Press();
    Frames(2);
    TabSelectCustomize* colors = store->tabCustomize.get();
    // Ids count from 1 and the list from 0, so id 14 takes items()[13], and the catalog needs at
    // least 14 colours. The repeated 5 and 9 are meant: a colour may fill more than one slot, so
    // this makes a mix of five.
    for (int id : {5, 5, 9, 14, 9})
        colors->SelectColorItemOnclick(colors->items()[static_cast<size_t>(id - 1)]);
    Shot(screen.graphics, "color");

    store->m_buttonFaces.get()->Press();
    Frames(2);
    TabSelectFaces* faces = store->tabFaces.get();
    // These are positions, not ids: the sixth eye and the third mouth, so the lists must be at
    // least that long.
    faces->SelectEyeOnclick(faces->eyes()[5]->gameObject());
    faces->SelectMouthOnclick(faces->mouths()[2]->gameObject());
    Shot(screen.graphics, "face");

    store->m_buttonCultivate.get()->Press();
    Frames(2);
    Shot(screen.graphics, "skill");
}

}  // namespace
