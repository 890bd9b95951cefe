// The main screen as the game builds it: reached from a game as a player reaches it, with its live
// background field, the home snake in the player's look, and the bot that plays through it. The shot
// tests render it offscreen at 1280x720 with the generated art and write <temp>/main.png (a fresh
// profile) and <temp>/main-badges.png (badges lit, a gift ready) to look at.
#include <filesystem>

#include "BootKit.h"
#include "arena/Population.h"
#include "arena/SnakeHomeUi.h"
#include "engine/RenderTestUtil.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "hubs/MainController.h"
#include "menu/MainScene.h"
#include "menu/PopupManager.h"
#include "menu/PopupStore.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/RemoteConfig.h"
#include "scenes/AutoplayBot.h"
#include "services/PromoActions.h"

using engine::GameObject;

namespace {

class MainScreenTest : public BootFixture {
protected:
    MainScreenTest() : BootFixture("snake-main-screen") {}

    // Boots into a game, then goes home as a finished game does.
    void BootIntoMain(const std::function<void()>& beforeHome = {}) {
        Scenes::Bootstrap();
        StepUntilPlaying(Frames(12.0));
        ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
        if (beforeHome) beforeHome();
        AssetGameManager::Instance()->OpenSceneMain();
        for (int i = 0; i < 30 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
        ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
    }
    static MainScene* Screen() {
        GameObject* go = GameObject::Find("MainScene");
        return go ? go->GetComponent<MainScene>() : nullptr;
    }
    static Snake* HomeSnake() {
        GameObject* go = GameObject::Find("Field/HomeSnake");
        return go ? go->GetComponent<Snake>() : nullptr;
    }
};

TEST_F(MainScreenTest, TheScreenStandsOnALiveFieldWithTheHomeSnake) {
    BootIntoMain([] { MainModel::increaseSnake = 0; });
    Step(Frames(2.0));
    MainScene* screen = Screen();
    ASSERT_NE(screen, nullptr);
    Snake* home = HomeSnake();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isMainScene);
    EXPECT_FALSE(home->isPlayer);
    ASSERT_NE(Population::Instance(), nullptr);
    EXPECT_GE(Population::Instance()->totalSnake(), 10);
    // The home snake moves with the field's pass and wears the player's skin.
    ASSERT_TRUE(home->snakeHead);
    const glm::vec3 before = home->snakeHead->transform()->position();
    Step(Frames(1.0));
    const glm::vec3 after = home->snakeHead->transform()->position();
    EXPECT_GT(glm::length(after - before), 1.0f);
    ASSERT_TRUE(home->skinTemplate);
    EXPECT_EQ(home->skinTemplate->skin, MainModel::currentSkin);

    // The x2 length grant grows it; a changed skin is worn again.
    const int32_t points = home->points();
    MainController::IncreaseLenghtUi(MainScene::X2_LENGTH_POINTS);
    EXPECT_EQ(home->points(), points + MainScene::X2_LENGTH_POINTS);

    // Every button the screen needs is on it and shown.
    for (auto* button :
         {&screen->playButton, &screen->storeButton, &screen->luckySpinButton, &screen->piggyBankButton,
          &screen->settingsButton, &screen->dailyQuestButton, &screen->dailyRewardButton,
          &screen->plusCoinButton, &screen->increaseLengthButton}) {
        ASSERT_TRUE(*button);
        EXPECT_TRUE((*button)->gameObject()->activeInHierarchy()) << (*button)->gameObject()->name;
    }
}

TEST_F(MainScreenTest, LeavingSavesTheProfileAndStampsTheDeparture) {
    BootIntoMain();
    MainModel::totalCoin = 4321;
    MainModel::timeStartOffline = "0";
    MainScene* screen = Screen();
    ASSERT_NE(screen, nullptr);
    screen->playButton->Press();
    for (int i = 0; i < 60 && ActiveName() != Scenes::GAME_SCENE; ++i) Step();
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
    EXPECT_NE(MainModel::timeStartOffline, "0");
    EXPECT_EQ(MainModel::Store().GetInt(GameConstant::PLAYER_PREF_TOTAL_COIN, 0), 4321);
}

// The house ads' calls to action for the main screen's own screens: served while it is up, each opens
// what its card shows, and none is served once the screen is gone.
TEST_F(MainScreenTest, HouseAdCallsToActionOpenTheStoreItsSkillTabAndTheWheel) {
    BootIntoMain();
    Step(Frames(2.0));
    MainScene* screen = Screen();
    ASSERT_NE(screen, nullptr);
    auto* store = screen->m_store->GetComponent<PopupStore>();
    ASSERT_NE(store, nullptr);
    struct Case {
        PromoAction action;
        TabSelect tab;  // the store's tab once it is up
    };
    for (const Case& c : {Case{PromoAction::OpenStore, TabSelect::Skins},
                          Case{PromoAction::UpgradeBooster, TabSelect::Cultivate}}) {
        SCOPED_TRACE(ToString(c.action));
        ASSERT_TRUE(PromoActions::IsServed(c.action));
        EXPECT_TRUE(PromoActions::Run(c.action));
        Step(Frames(1.5));
        ASSERT_TRUE(screen->m_store->activeSelf());
        EXPECT_EQ(store->selectedTab(), c.tab);
        store->m_buttonClose->Press();
        Step(Frames(1.5));
        EXPECT_FALSE(screen->m_store->activeSelf());
    }
    // What the visit opened by itself (a fresh profile's daily reward) goes first.
    auto* manager = GameObject::Find("PopupCanvas")->GetComponentInChildren<PopupManager>();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 5 && (!manager->openPopups().empty() || !manager->queue().empty()); ++i) {
        for (PopupType type :
             {PopupType::DailyReward, PopupType::OfflineReward, PopupType::UnlockSkinProgress})
            MainController::ClosePopup(type);
        Step(Frames(1.0));
    }
    ASSERT_TRUE(manager->openPopups().empty());
    ASSERT_TRUE(PromoActions::IsServed(PromoAction::LuckySpin));
    EXPECT_TRUE(PromoActions::Run(PromoAction::LuckySpin));
    Step(Frames(1.0));
    GameObject* wheel = manager->PopupObject(PopupType::LuckySpin);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->activeInHierarchy());

    screen->playButton->Press();
    for (int i = 0; i < 60 && ActiveName() != Scenes::GAME_SCENE; ++i) Step();
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
    for (PromoAction action : {PromoAction::OpenStore, PromoAction::UpgradeBooster, PromoAction::LuckySpin})
        EXPECT_FALSE(PromoActions::IsServed(action)) << ToString(action);
}

// The bot follows the main screen's badges as a player does: the day's reward, the free spin and a
// ready gift are taken before it plays.
TEST_F(MainScreenTest, TheBotTakesTheDaysRewardTheFreeSpinAndTheGiftThenPlays) {
    BootIntoMain([] {
        MainModel::spinQuantity = 1;
        MainModel::giftQuantity = 1;
        RemoteConfig::openChooseModeByLoseTimes = 1000;
    });
    const int32_t coinsBefore = MainModel::totalCoin;
    int inputOwner = 0;
    engine::World::Get().AddSystem(engine::FramePhase::Input, &inputOwner,
                                   [] { engine::Input::BeginFrame(); });
    AutoplayBot::Install(5);
    AutoplayBot::Habits habits;
    habits.x2LengthByVideo = 0.0f;
    habits.spinByVideo = 0.0f;
    habits.doubleByVideo = 0.0f;
    AutoplayBot::SetHabits(habits);
    for (int i = 0; i < Frames(60.0) && ActiveName() == Scenes::MAIN_SCENE; ++i) Step();
    AutoplayBot::Uninstall();
    engine::World::Get().RemoveSystems(&inputOwner);
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE) << "the bot never played";
    EXPECT_EQ(MainController::CalculateTimeDiff(), 0) << "the day's reward was left";
    EXPECT_EQ(MainModel::spinQuantity, 0) << "the free spin was left";
    EXPECT_EQ(MainModel::giftQuantity, 0) << "the gift was left";
    EXPECT_GT(MainModel::totalCoin, coinsBefore);
}

// The bot on the main screen: it closes the store the lose count opened, then plays.
TEST_F(MainScreenTest, TheBotClosesTheStoreAndPlays) {
    BootIntoMain([] {
        MainModel::loseCount = RemoteConfig::openCustomizeByLoseTimes;
        RemoteConfig::openChooseModeByLoseTimes = 1000;
    });
    // The runner's input backend starts every frame's input; the bot's taps need it.
    int inputOwner = 0;
    engine::World::Get().AddSystem(engine::FramePhase::Input, &inputOwner,
                                   [] { engine::Input::BeginFrame(); });
    AutoplayBot::Install(5);
    AutoplayBot::Habits habits;
    habits.x2LengthByVideo = 0.0f;
    AutoplayBot::SetHabits(habits);
    bool sawStore = false;
    // (The visit also offers the day's reward and the quests, which the bot takes first.)
    for (int i = 0; i < Frames(60.0) && ActiveName() == Scenes::MAIN_SCENE; ++i) {
        Step();
        if (MainScene* screen = Screen(); screen && screen->m_store && screen->m_store->activeSelf())
            sawStore = true;
    }
    AutoplayBot::Uninstall();
    engine::World::Get().RemoveSystems(&inputOwner);
    EXPECT_TRUE(sawStore);
    EXPECT_LT(StepUntilPlaying(Frames(5.0)), Frames(5.0));
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
}

class MainScreenShotTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        m_screen = std::make_unique<rendertest::ShotScreen>();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = std::filesystem::is_directory(engine::AssetPath("sprites"));
    }
    void TearDown() override {
        m_screen.reset();
        engine::SpriteCatalog::Get().Clear();
        MainScreenTest::TearDown();
    }
    void Shoot(const std::string& file) {
        engine::World::Get().renderThisFrame = true;
        Step();
        engine::World::Get().renderThisFrame = false;
        const std::string path = (std::filesystem::temp_directory_path() / file).string();
        ASSERT_TRUE(m_screen->graphics.SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
    std::unique_ptr<rendertest::ShotScreen> m_screen;
    bool m_hasArt = false;
};

TEST_F(MainScreenShotTest, AFreshProfileAndOneWithBadgesLit) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    BootIntoMain([] { MainModel::totalCoin = 1250; });
    engine::World::Get().renderThisFrame = false;
    Step(Frames(3.0));
    Shoot("main.png");

    engine::World::Get().renderThisFrame = false;
    AssetGameManager::Instance()->OpenSceneGame();
    StepUntilPlaying(Frames(10.0));
    MainModel::spinQuantity = 1;
    MainModel::piggyBank = 150;
    MainModel::giftQuantity = 1;
    MainModel::totalCoin = 18400;
    // Today's reward taken at the first visit, so this one shows the menu itself.
    MainModel::lastTimeGetDailyReward = MainModel::timeStartOnline;
    AssetGameManager::Instance()->OpenSceneMain();
    for (int i = 0; i < 30 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
    ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
    MainScene* screen = Screen();
    ASSERT_NE(screen, nullptr);
    screen->OnUpdateNotifyDailyQuestCanClaim(true);
    Step(Frames(3.0));
    EXPECT_TRUE(screen->m_spinNotify->activeSelf());
    EXPECT_TRUE(screen->m_piggyBankNotify->activeSelf());
    EXPECT_TRUE(screen->m_giftsUi->activeSelf());
    Shoot("main-badges.png");
}

}  // namespace
