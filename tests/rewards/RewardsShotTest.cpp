// Renders the reward popups offscreen with the generated art, opened through the popup manager, and
// writes screenshots so their look can be checked: <temp>/luckyspin.png (before a spin),
// luckyspin_result.png (after it), dailyreward.png (a claimable day). Skipped without the art.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RewardsTestKit.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"

namespace {

// Puts the reward popups on an offscreen device and pictures them after a set number of frames.
// SetUp loads the sprites, and MakeScreen installs the systems, builds the backdrop, replaces the
// fixture's popup manager and fills the catalog with a wheel and a calendar that have sprites. The
// catalog has to be filled before a popup opens, so MakeScreen comes first in each test. Beyond
// the pictures, the tests check the popup's own state, so a picture of the wrong moment does not
// pass unnoticed.
class RewardsShotTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    void TearDown() override {
        // The fixture's cleanup runs between removing the UI system and clearing the device, so
        // the device is still set while objects go away. m_shot is destroyed after TearDown, so
        // the global pointer to it must be gone by then.
        engine::UISystem::Uninstall();
        RewardsFixture::TearDown();
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
    }
    // The offscreen screen with a stand-in for the main screen behind the popup, the authored
    // wheel and calendars.
    bool MakeScreen() {
        if (!m_shot.ok()) return false;
        engine::Graphics::Set(&m_shot);
        engine::RenderSystem::Install();
        engine::UISystem::Install();
        engine::GameObject* go = engine::GameObject::Create("Backdrop");
        go->AddComponent<engine::Canvas>()->sortingOrder = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                engine::Image* tile = Widgets::MakeImage(go->transform(), "tile", "theme_hex", {256, 256});
                tile->rectTransform()->SetAnchoredPosition({-896.0f + x * 256.0f, -512.0f + y * 256.0f});
                tile->preserveAspect = false;
            }
        // The manager made by the fixture is removed and a frame is run before the new layer takes
        // its place; from here on the fixture's helpers use the new one.
        engine::World::Get().Destroy(manager->gameObject());
        Frame();
        engine::GameObject* canvas = PopupLook::MakePopupCanvas();
        manager = PopupLook::MakePopupLayer(canvas->transform());

        Wheel({50, 10, 150, 25, 500, 75, 250, 100}, {15, 20, 10, 18, 5, 12, 8, 12});
        // Wheel has just put its data in the catalog. It is copied, given the coin sprite and put
        // back as a new object, so this has to follow that call.
        auto wheel = std::make_shared<LuckySpinData>(*catalog->luckySpins);
        wheel->rewardSprites.push_back({LuckySpinRewardType::Coin, Widgets::SpriteNamed("icon_coins")});
        catalog->luckySpins = wheel;
        const RewardType days[8] = {RewardType::Coin,    RewardType::Magnet, RewardType::SpeedUp,
                                    RewardType::Coin,    RewardType::Zoom,   RewardType::Magnet,
                                    RewardType::SpeedUp, RewardType::Coin};
        const int32_t amounts[8] = {100, 1, 1, 150, 1, 2, 2, 500};
        // The day index d picks both the reward type and its amount, so the two arrays must stay
        // in step: day index 3 is 150 coins.
        Calendars(1, [&](int, int d) { return Reward{days[d], amounts[d]}; });
        auto calendars = std::make_shared<DailyRewardData>(*catalog->dailyRewards);
        for (const char* name :
             {"booster_Magnet", "booster_SpeedUp", "booster_Zoom", "icon_coins", "icon_length"})
            calendars->rewardSprites.push_back(Widgets::SpriteNamed(name));
        catalog->dailyRewards = calendars;
        return true;
    }
    std::string Shoot(const std::string& name, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Drawing is held back until the last frame, the one that is saved; the frames before
            // it only let the popup move on.
            engine::World::Get().renderThisFrame = i == frames - 1;
            Frame();
        }
        engine::World::Get().renderThisFrame = true;
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        EXPECT_TRUE(m_shot.SaveScreenshot(path));
        // A size above 1000 bytes rules out an empty file, and file_size throws if no file was
        // written at all.
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
        return path;
    }

    engine::OffscreenGraphics m_shot{1280, 720};
    bool m_hasArt = false;
};

TEST_F(RewardsShotTest, TheWheelBeforeAndAfterASpin) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    // Missing art skips the test, but an offscreen device that cannot be set up makes it fail.
    ASSERT_TRUE(MakeScreen());
    MainController::OpenPopup(PopupType::LuckySpin);
    Shoot("luckyspin.png", 40);
    auto* popup = manager->PopupObject(PopupType::LuckySpin)->GetComponent<PopupLuckySpin>();
    // The running totals are 15, 35, 45, 63 and 68, so 65 falls on index 4, whose amount is 500.
    PopupLuckySpin::draw = [] { return 65; };  // the 500 segment
    popup->m_buttonSpin->Press();
    // These frames have to outlast the turn of the wheel, as the reward is checked right after
    // them.
    Shoot("luckyspin_result.png", 150);
    EXPECT_EQ(popup->reward(), 500);
}

TEST_F(RewardsShotTest, TheCalendarWithAClaimableDay) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    ASSERT_TRUE(MakeScreen());
    MainModel::dailyRewardProgress = 2;
    MainController::OpenPopup(PopupType::DailyReward);
    Shoot("dailyreward.png", 40);
    auto* popup = manager->PopupObject(PopupType::DailyReward)->GetComponent<PopupDailyReward>();
    // Confirms that the pictured calendar really was in its claimable state.
    EXPECT_TRUE(popup->canClaim());
}

}  // namespace
