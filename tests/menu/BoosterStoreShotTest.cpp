// Renders the store's SKILL tab on a plain canvas, then the booster information popup over it, with the
// generated art and the authored booster texts and prices: <temp>/snake-skill-tab.png and
// <temp>/snake-booster-info.png. Skipped when the art has not been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/RenderTestUtil.h"
#include "engine/app/AssetPath.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/FileUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/ItemBoosterUi.h"
#include "menu/PopupBoosterInfo.h"
#include "menu/PopupLook.h"
#include "menu/TabSelectCultivate.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

namespace {

// Draws the real store tab and popup into an offscreen target and saves two pictures for a person
// to look at. SetUp loads the art, InstallAuthoredBoosters fills the catalog from the content
// folder, Step advances the world and Shot writes the file. The automatic checks are few: the
// files have some size, the tab has seven rows and one pixel is dark.
class BoosterStoreShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Tweens::Clear();
        engine::Templates::Clear();
        engine::Input::Reset();
        engine::EventSystem::Get().Reset();
        MainController::ClearAllForTests();
        GameController::ClearAllForTests();
        MainModel::ResetToProcessStart();
        engine::SpriteCatalog::Get().Clear();
        // Pictures are really loaded here, since the point of the test is to see them.
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        // The catalog loads nothing: its records are the ones the test puts in.
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        // The result is kept rather than asserted, so that a checkout without built art skips the
        // test instead of failing it.
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    void TearDown() override {
        engine::ContentSystem::Reset();
        engine::World::Get().Reset();
        engine::Tweens::Clear();
        engine::Templates::Clear();
        MainController::ClearAllForTests();
        GameController::ClearAllForTests();
        MainModel::ResetToProcessStart();
        engine::SpriteCatalog::Get().Clear();
    }
    // The authored booster texts and price table, with the generated pictures.
    static bool InstallAuthoredBoosters() {
        std::string text;
        const std::string path = engine::ContentSystem::DefaultContentFolder() + "/data/AssetDataObject.json";
        if (!engine::ReadTextFile(path, text)) return false;
        // With exceptions turned off, text that does not parse gives a discarded value, which is
        // no object, so the next line turns it into a plain false.
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_object()) return false;
        auto data = std::make_shared<AssetDataObject>();
        for (const auto& entry : json.value("boosterData", nlohmann::json::array())) {
            BoosterInfoObject info;
            const std::string type = entry.value("boosterType", "");
            // The file names a booster by its text, so the type is found by comparing that text
            // with ToString of each of the seven values. A name that matches none leaves
            // boosterType at its default.
            for (int i = 0; i < 7; ++i)
                if (ToString(static_cast<BoosterType>(i)) == type)
                    info.boosterType = static_cast<BoosterType>(i);
            info.sprite = Widgets::SpriteNamed(entry.value("sprite", ""));
            info.content = entry.value("content", "");
            data->boosterData.push_back(info);
        }
        // The entries keep their file order, because an entry's place in the table is the level it
        // is the price from. A missing coin or adsCount reads as 0.
        for (const auto& entry : json.value("storeBoosterUpgradeConditions", nlohmann::json::array()))
            data->storeBoosterUpgradeConditions.push_back(
                {entry.value("coin", 0), entry.value("adsCount", 0)});
        // Installed only once everything is read, so a return of false leaves the catalog as it
        // was.
        AssetGameManager::Instance()->dataObjects = std::move(data);
        return true;
    }
    // Runs the world for the given number of fixed steps. With renderLast, only the final one
    // draws: Step(10, true) runs nine frames undrawn and draws the tenth, which is the one Shot
    // saves.
    static void Step(int frames, bool renderLast) {
        for (int i = 0; i < frames; ++i) {
            // Set anew before each step, so a frame drawn by an earlier call does not leave
            // drawing on.
            engine::World::Get().renderThisFrame = renderLast && i == frames - 1;
            engine::Input::BeginFrame();
            engine::World::Get().Step(engine::Time::kFixedStep);
        }
    }
    // Saves the last drawn frame in the temp folder, so a Step that renders has to come first. The
    // size check catches a file with next to nothing in it.
    static std::string Shot(engine::OffscreenGraphics& graphics, const std::string& file) {
        const std::string path = (std::filesystem::temp_directory_path() / file).string();
        EXPECT_TRUE(graphics.SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        return path;
    }

    bool m_hasArt = false;
};

TEST_F(BoosterStoreShotTest, TheSkillTabAndTheInfoPopupRender) {
    // Comes before the screen is created, so a run without art needs no graphics at all.
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(InstallAuthoredBoosters());
    rendertest::ShotScreen screen;
    engine::OffscreenGraphics& graphics = screen.graphics;
    ASSERT_TRUE(graphics.ok());

    // Levels and coins that show every kind of row: affordable, short with a video, short without
    // one, and fully upgraded.
    MainModel::totalCoin = 900;
    MainModel::levelBoosterSpeedUp = 3;
    MainModel::levelBoosterMagnet = 6;
    MainModel::levelBoosterMultipliper = 0;
    // Level 10 is the cap, so this row shows its top state whatever the authored prices are.
    MainModel::levelBoosterZoom = 10;
    MainModel::levelBoosterManeuverability = 8;
    MainModel::levelBoosterRada = 1;
    MainModel::levelBoosterAccelerate = 5;

    // SetUp cleared all templates, so the popup has to be registered again before a row can open
    // it.
    PopupBoosterInfo::RegisterTemplate();
    engine::Canvas* canvas = Widgets::MakeCanvas("StoreCanvas", 0);
    Widgets::Gradient(canvas->transform(), "backdrop", engine::Color::Hex(0x1A1145),
                      engine::Color::Hex(0x3A2A8A));
    engine::RectTransform* page =
        Widgets::Rect(canvas->transform(), "page", {0.5f, 0.5f}, {0.0f, -40.0f}, {1720.0f, 760.0f});
    TabSelectCultivate* tab = TabSelectCultivate::Build(*page);
    engine::GameObject* popups = PopupLook::MakePopupCanvas();
    PopupLook::MakePopupLayer(popups->transform());

    // The rows are created on the tab's first frame, so the count below holds only after stepping.
    Step(10, true);
    Shot(graphics, "snake-skill-tab.png");
    ASSERT_EQ(tab->rows().size(), 7u);

    tab->row(BoosterType::Magnet)->ShowInfoOnClick();
    // 30 frames leave the popup time to finish its opening tween before the picture is taken.
    Step(30, true);
    Shot(graphics, "snake-booster-info.png");
    // The dim darkens the screen beside the panel.
    const uint32_t corner = graphics.ReadPixel(20, 700);
    // A pixel packs its channels eight bits apiece at shifts 16, 8 and 0: 0x1A1145 splits into 26,
    // 17 and 69.
    const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    // The three channels together must stay under 300, an average below 100 out of 255.
    EXPECT_LT(channel(corner, 16) + channel(corner, 8) + channel(corner, 0), 3 * 100);
}

}  // namespace
