// Renders the idle chest, the gift box and the offline reward offscreen with the generated art and
// writes screenshots so their look can be checked: <temp>/idlechest.png (counting, ready and done
// chests), gifts.png and offlinereward.png. Skipped without the art.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "IdleRewardsTestKit.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "menu/PopupLook.h"

namespace {

// Builds a small scene on an offscreen device and saves pictures of it, with a few checks along
// the way. SetUp fills the sprite catalog, MakeScreen installs the render and UI systems and swaps
// the fixture's popup manager for one on a real popup canvas, and Shoot steps frames and writes
// the picture. MakeScreen has to come before a chest is built or a popup opened, because both need
// the canvas or manager it creates. TearDown then takes the global systems down again.
class IdleRewardsShotTest : public IdleRewardsFixture {
protected:
    void SetUp() override {
        IdleRewardsFixture::SetUp();
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    void TearDown() override {
        // The UI system goes first and the fixture cleans up while the device is still set. The
        // device pointer is cleared after that, because m_shot dies with the test object and the
        // global would otherwise point at a dead member.
        engine::UISystem::Uninstall();
        IdleRewardsFixture::TearDown();
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
    }
    // The offscreen screen with a stand-in for the main screen behind, and the popup layer over it.
    engine::Transform* MakeScreen() {
        if (!m_shot.ok()) return nullptr;
        engine::Graphics::Set(&m_shot);
        engine::RenderSystem::Install();
        engine::UISystem::Install();
        engine::Canvas* canvas = Widgets::MakeCanvas("Backdrop", 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                engine::Image* tile =
                    Widgets::MakeImage(canvas->transform(), "tile", "theme_hex", {256, 256});
                // Tile centres run from -896 to 896 and from -512 to 512, so the 256-unit tiles
                // cover 2048 by 1280 units around the middle.
                tile->rectTransform()->SetAnchoredPosition({-896.0f + x * 256.0f, -512.0f + y * 256.0f});
                tile->preserveAspect = false;
            }
        engine::World::Get().Destroy(manager->gameObject());
        Frame();
        engine::GameObject* popups = PopupLook::MakePopupCanvas();
        manager = PopupLook::MakePopupLayer(popups->transform());
        return canvas->transform();
    }
    std::string Shoot(const std::string& name, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Only the last frame is drawn; the earlier ones just move time and animations on. The
            // flag is set back to true below so later frames draw again.
            engine::World::Get().renderThisFrame = i == frames - 1;
            Frame();
        }
        engine::World::Get().renderThisFrame = true;
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(m_shot.SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        return path;
    }

    engine::OffscreenGraphics m_shot{1280, 720};
    bool m_hasArt = false;
};

TEST_F(IdleRewardsShotTest, ChestsCountingReadyAndDone) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    engine::Transform* screen = MakeScreen();
    ASSERT_NE(screen, nullptr);
    TimeLine({{5, IdleChestRewardType::Coin}, {10, IdleChestRewardType::Coin}});
    // Three chests built in turn, each taking the state of its moment: counting (03:20 left), ready,
    // done for today.
    MainModel::UpdateOnlineTimeIdleChest(100);
    // The first step lasts 5 minutes, or 300 seconds, and 100 of them have passed, which leaves
    // 200 seconds: 03:20.
    IdleChest* counting = IdleChest::Build(*screen);
    counting->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-300.0f, 0.0f});
    MainModel::UpdateIsIdleChestComplete(true);
    IdleChest::Build(*screen);
    // The time line has two steps, so a progress of 2 means both are used up.
    MainModel::idleChestRewardProgress = 2;
    IdleChest* done = IdleChest::Build(*screen);
    done->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300.0f, 0.0f});
    EXPECT_EQ(TextOf(counting->m_textTimeClock), "03:20");
    Shoot("idlechest.png", 40);
}

TEST_F(IdleRewardsShotTest, TheGiftBox) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_NE(MakeScreen(), nullptr);
    // Pins the draw so that each run pictures the same gift; the fixture's TearDown clears it.
    PopupGifts::draw = [] { return 150; };
    MainController::OpenPopup(PopupType::Gifts);
    Shoot("gifts.png", 220);
}

TEST_F(IdleRewardsShotTest, TheOfflineReward) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_NE(MakeScreen(), nullptr);
    MainModel::timeStartOnline = TimeText::ToText(m_now);
    MainModel::timeStartOffline = TimeText::ToText(m_now - 45 * kMinute);
    MainController::OpenPopup(PopupType::OfflineReward);
    Shoot("offlinereward.png", 220);
}

}  // namespace
