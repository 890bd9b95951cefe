// The store in a booted game: a skin bought with coins on the main screen is the player's after a
// restart that reads the profile back from disk, and the autoplay bot shops there before it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "BootKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UISystem.h"
#include "menu/ItemBoosterUi.h"
#include "menu/MainScene.h"
#include "menu/PopupStore.h"
#include "menu/TabSelectCultivate.h"
#include "menu/TabSelectSkin.h"
#include "profile/AssetGameManager.h"
#include "profile/TimeText.h"
#include "scenes/AutoplayBot.h"
#include "scenes/Scenes.h"
#include "services/AnalyticsSender.h"

namespace {

class StoreBootTest : public BootFixture {
protected:
    StoreBootTest() : BootFixture("snake-store-boot-test") {}

    // Boots into the first game, then opens the main screen with the store panel built on it.
    PopupStore* BootToMainScreenWithStore() {
        Scenes::Bootstrap();
        StepUntilPlaying(Frames(12.0));
        EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
        // Today's reward, the wheel and the gift already taken, so the visit opens nothing that pays
        // coins of its own.
        MainModel::lastTimeGetDailyReward = MainModel::timeStartOnline;
        MainModel::spinQuantity = 0;
        MainModel::timeLuckySpin = TimeText::Now();
        MainModel::giftQuantity = 0;
        MainModel::timeGifts = TimeText::Now();
        AssetGameManager::Instance()->OpenSceneMain();
        for (int i = 0; i < 10 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
        EXPECT_EQ(ActiveName(), Scenes::MAIN_SCENE);
        engine::GameObject* screenObject = engine::GameObject::Find("MainScene");
        auto* screen = screenObject ? screenObject->GetComponent<MainScene>() : nullptr;
        engine::GameObject* panel = screen ? screen->m_store.get() : nullptr;
        return panel ? panel->GetComponent<PopupStore>() : nullptr;
    }
};

TEST_F(StoreBootTest, ASkinAndABoosterLevelBoughtWithCoinsAreThePlayersAfterARestart) {
    PopupStore* store = BootToMainScreenWithStore();
    ASSERT_NE(store, nullptr);
    MainModel::totalCoin = 1000;
    store->gameObject()->SetActive(true);
    Step(4);
    TabSelectSkin* skins = store->tabSkin.get();
    for (int i = 0; i < 60 && skins->indexSkin() != 2; ++i) store->m_buttonNext.get()->Press();
    ASSERT_EQ(skins->indexSkin(), 2);
    ASSERT_TRUE(skins->config().has_value());
    const int32_t price = skins->config()->price;
    skins->m_buttonBuy.get()->Press();
    ASSERT_EQ(MainModel::totalCoin, 1000 - price);

    // Then a level of the first booster, from the SKILL tab.
    store->m_buttonCultivate.get()->Press();
    Step(4);
    TabSelectCultivate* skill = store->tabCultivate.get();
    ASSERT_NE(skill, nullptr);
    ASSERT_FALSE(skill->rows().empty());
    ItemBoosterUi* row = skill->rows().front();
    const BoosterType booster = row->boosterType();
    const int32_t levelBefore = MainModel::GetLevelBoosters(booster);
    const int32_t upgradePrice = row->upgradeCondition().coin;
    ASSERT_NE(row->buttonUpgrade(), nullptr);
    row->buttonUpgrade()->Press();
    ASSERT_EQ(MainModel::GetLevelBoosters(booster), levelBefore + 1);
    const int32_t coinsLeft = 1000 - price - upgradePrice;
    ASSERT_EQ(MainModel::totalCoin, coinsLeft);

    // The process ends without another save; the next one boots from the same data folder.
    engine::World::Get().Reset();
    Scenes::Shutdown();
    AnalyticsSender::CloseAll();
    engine::KeyValueStore::CloseMain();
    MainModel::ResetToProcessStart();
    engine::KeyValueStore::OpenMain((m_folder / "profile.db").string());
    Scenes::Bootstrap();
    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);

    EXPECT_EQ(MainModel::totalCoin, coinsLeft);
    EXPECT_EQ(MainModel::GetLevelBoosters(booster), levelBefore + 1);
    EXPECT_TRUE(std::find(MainModel::unlockSkin.begin(), MainModel::unlockSkin.end(), 2) !=
                MainModel::unlockSkin.end());
    EXPECT_EQ(MainModel::currentSkin, 2);
    ASSERT_NE(PlayerSnake(), nullptr);
    ASSERT_NE(PlayerSnake()->skinTemplate, nullptr);
    EXPECT_EQ(PlayerSnake()->skinTemplate->skin, 2);
}

TEST_F(StoreBootTest, TheBotBuysTheCheapestSkinItCanAffordThenPlays) {
    PopupStore* store = BootToMainScreenWithStore();
    ASSERT_NE(store, nullptr);
    MainModel::totalCoin = 420;
    // The runner's order: its input backend, then the bot, then the UI reading the touches.
    engine::Input::Reset();
    engine::UISystem::Uninstall();
    int inputOwner = 0;
    engine::World::Get().AddSystem(engine::FramePhase::Input, &inputOwner,
                                   [] { engine::Input::BeginFrame(); });
    AutoplayBot::Install(7);
    engine::UISystem::Install();
    int frames = 0;
    for (; frames < Frames(90.0) && !(AutoplayBot::skinsBought() > 0 && ActiveName() == Scenes::GAME_SCENE);
         ++frames)
        Step();
    AutoplayBot::Uninstall();
    engine::World::Get().RemoveSystems(&inputOwner);
    EXPECT_EQ(AutoplayBot::storeVisits(), 1);
    EXPECT_EQ(AutoplayBot::skinsBought(), 1);
    // Skin 1 is free; of the rest the cheapest is skin 2.
    EXPECT_EQ(MainModel::currentSkin, 2);
    EXPECT_EQ(MainModel::totalCoin, 420 - MainModel::GetSkinStore(2)->price);
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
}

}  // namespace
