// The autoplay bot on the store's SKILL tab: with coins it buys levels it can afford, without it
// buys nothing and asks for no free coins.
#include <memory>
#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "hubs/HubTestKit.h"
#include "menu/ItemBoosterUi.h"
#include "menu/TabSelectCultivate.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "scenes/AutoplayBot.h"

namespace {

class AutoplaySkillTabTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        MainModel::LoadConfig("{}");
        // Nothing to load: the prices below stay the catalog's.
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        auto data = std::make_shared<AssetDataObject>();
        for (int level = 0; level < GameConstant::MAX_LEVEL_UPGRADE_BOOSTER; ++level)
            data->storeBoosterUpgradeConditions.push_back({100, 1});
        AssetGameManager::Instance()->dataObjects = std::move(data);
        m_listening += MainController::noticeFreeCoins.Add([this](bool) { ++freeCoinOffers; });
        // The runner's order: the bot's finger goes down before the UI reads the touches.
        engine::UISystem::Uninstall();
        AutoplayBot::Install(7);
        engine::UISystem::Install();
        AutoplayBot::Habits habits;
        habits.upgradeBoosterPerSecond = 60.0f;  // whenever it can
        AutoplayBot::SetHabits(habits);
    }
    void TearDown() override {
        AutoplayBot::Uninstall();
        engine::ContentSystem::Reset();
        m_listening.Clear();
        HubFixture::TearDown();
    }
    TabSelectCultivate* BuildTab() {
        engine::Canvas* canvas = MakeCanvas(0, "StoreCanvas");
        engine::RectTransform* page =
            MakeRect(canvas, "page", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1700, 700});
        return TabSelectCultivate::Build(*page);
    }
    static int32_t Levels() {
        int32_t sum = 0;
        for (int i = 0; i < GameConstant::TOTAL_ITEM_BOOSTER; ++i)
            sum += MainModel::GetLevelBoosters(static_cast<BoosterType>(i));
        return sum;
    }
    int freeCoinOffers = 0;
    engine::Subscriptions m_listening;
};

TEST_F(AutoplaySkillTabTest, WithCoinsTheBotBuysWhatItCanAfford) {
    MainModel::totalCoin = 350;
    BuildTab();
    Frames(600);
    EXPECT_EQ(Levels(), 3);
    EXPECT_EQ(MainModel::totalCoin, 50);
    EXPECT_EQ(freeCoinOffers, 0);
}

TEST_F(AutoplaySkillTabTest, WithoutCoinsOrWithoutTheTabTheBotBuysNothing) {
    MainModel::totalCoin = 100000;
    Frames(300);  // no tab on screen
    EXPECT_EQ(Levels(), 0);
    MainModel::totalCoin = 99;
    BuildTab();
    Frames(300);
    EXPECT_EQ(Levels(), 0);
    EXPECT_EQ(freeCoinOffers, 0);
    EXPECT_EQ(AutoplayBot::videosAsked(), 0);
}

}  // namespace
