// Renders the daily-quest popup offscreen with the generated art: <temp>/dailyquest.png, with a
// finished quest to claim, a claimed one and the open ones with their "go" buttons. Skipped without
// the art.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "IdleRewardsTestKit.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "hubs/DailyQuestController.h"
#include "menu/PopupLook.h"
#include "rewards/PopupDailyQuest.h"

namespace {

// Adds real textures and an offscreen target to the rewards fixture, so that the popup can be
// drawn to an image instead of only being queried.
class DailyQuestShotTest : public IdleRewardsFixture {
protected:
    void SetUp() override {
        IdleRewardsFixture::SetUp();
        DailyQuestController::ClearAllForTests();
        PopupDailyQuest::RegisterTemplate();
        engine::SpriteCatalog::Get().Clear();
        // Texture loading is switched on before the folder is read. The result decides whether the
        // test runs or is skipped.
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    void TearDown() override {
        engine::UISystem::Uninstall();
        DailyQuestController::ClearAllForTests();
        IdleRewardsFixture::TearDown();
        // Graphics points at m_shot, a member of this fixture, so the pointer is cleared before
        // the fixture is destroyed.
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
    }

    engine::OffscreenGraphics m_shot{1280, 720};
    bool m_hasArt = false;
};

TEST_F(DailyQuestShotTest, TheQuestPopup) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(m_shot.ok());
    engine::Graphics::Set(&m_shot);
    engine::RenderSystem::Install();
    engine::UISystem::Install();
    engine::Canvas* canvas = Widgets::MakeCanvas("Backdrop", 0);
    Widgets::Gradient(canvas->transform(), "bg", engine::Color::Hex(0x2B1D5E), engine::Color::Hex(0x4A2F8E));
    // The fixture's popup layer gives way to the one built by PopupLook. A frame runs in between
    // so that the old object can go before manager is pointed at the new layer.
    engine::World::Get().Destroy(manager->gameObject());
    Frame();
    engine::GameObject* popups = PopupLook::MakePopupCanvas();
    manager = PopupLook::MakePopupLayer(popups->transform());

    const char* texts[] = {"Finish a game in the top 3", "Play for 10 minutes", "Log in today",
                           "Spin the lucky wheel", "Open a gift"};
    auto data = std::make_shared<DailyQuestData>();
    for (int32_t i = 0; i < 10; ++i) {
        Quest q;
        q.questType = static_cast<QuestType>(i);
        q.questReward = {static_cast<RewardType>(i % 3), 1 + i % 2};
        // Quest 1 needs 10, in line with its ten-minute text; the others need 1, so a single
        // report finishes them.
        q.process = q.condition = i == 1 ? 10 : 1;
        q.description = i < 5 ? texts[i] : "Quest " + std::to_string(i);
        data->questData.push_back(q);
    }
    catalog->dailyQuests = data;
    // Old progress goes first, then the states to be shown are set: Login is finished but not
    // claimed, and Spin is both finished and claimed.
    MainModel::ClearDailyQuest();
    MainModel::UpdateDailyQuest(QuestType::Login, true);
    MainModel::timeOnline = 4 * 60 + 10;
    MainModel::UpdateDailyQuest(QuestType::Spin, 1);
    MainModel::UpdateStatDailyQuest(QuestType::Spin);

    MainController::OpenPopup(PopupType::DailyQuest);
    for (int i = 0; i < 60; ++i) {
        // Only the last of the 60 frames is rendered; the earlier ones just give the popup time to
        // open.
        engine::World::Get().renderThisFrame = i == 59;
        Frame();
    }
    engine::World::Get().renderThisFrame = true;
    const std::string path = (std::filesystem::temp_directory_path() / "dailyquest.png").string();
    EXPECT_TRUE(m_shot.SaveScreenshot(path));
    // Catches an empty or stunted file; it says nothing about what the picture shows.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
