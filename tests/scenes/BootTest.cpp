// The whole start-up as the app runs it: the runner's bootstrap on an empty data folder, the real
// loading scene with every service, the authored content, and frames until an endless game runs.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BootKit.h"
#include "arena/FoodManager.h"
#include "arena/ObjectsManager.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/UITestKit.h"
#include "engine/app/AppInfo.h"
#include "engine/app/Runner.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/FollowCamera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hubs/GameController.h"
#include "play/GameSceneManager.h"
#include "play/PopupPause.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "scenes/Scenes.h"
#include "services/AnalyticsSender.h"
#include "services/SoundManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class BootTest : public BootFixture {
protected:
    BootTest() : BootFixture("snake-boot-test") {}

    static int64_t StoredInt(const std::string& key) {
        KeyValueStore& store = KeyValueStore::Main();
        return store.GetInt(key, -12345);
    }
};

TEST_F(BootTest, EmptyDataFolderBootsIntoARunningEndlessGame) {
    std::vector<std::string> notifications;
    struct Watched {
        Event<>* event;
        const char* name;
    };
    engine::Subscriptions listening;
    for (const Watched& w :
         std::vector<Watched>{{&SystemController::initAppOpenEvent, "InitAppOpen"},
                              {&SystemController::initBundleEvent, "InitBundle"},
                              {&SystemController::initAnalyticsEvent, "InitAnalytics"},
                              {&SystemController::initAttributionEvent, "InitAttribution"},
                              {&SystemController::initAdsEvent, "InitAds"},
                              {&SystemController::loadingCompleteEvent, "LoadingComplete"}})
        listening += w.event->Add([&notifications, name = w.name] { notifications.push_back(name); });

    Scenes::Bootstrap();
    EXPECT_EQ(ActiveName(), Scenes::LOAD_SCENE);
    EXPECT_TRUE(MainModel::isConfig);
    ASSERT_TRUE(fs::exists(m_folder / "profile.db"));

    const int frames = StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
    EXPECT_GE(frames, Frames(LoadingScene::MIN_SECONDS));
    EXPECT_TRUE(SystemVariable::loadFinish);
    EXPECT_EQ(notifications, (std::vector<std::string>{"InitAppOpen", "InitBundle", "InitAnalytics",
                                                       "InitAttribution", "InitAds", "LoadingComplete"}));

    Snake* player = PlayerSnake();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlayer);
    EXPECT_EQ(MainModel::sceneType, SceneType::Infinity);
    // The follow rig is on the player's head; the stick drives the player's input.
    GameObject* rigObject = GameObject::FindWithTag(GameConstant::TAG_CAMERA);
    ASSERT_NE(rigObject, nullptr);
    auto* rig = rigObject->GetComponent<FollowCamera>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->target.get(), player->snakeHead->gameObject());
    EXPECT_TRUE(PlayerInput::connected);

    // The field is up once the ready event has gone round: walls, AI snakes, food.
    Step(5);
    auto* field = GameObject::Find("GameSceneManager")->GetComponentInChildren<ObjectsManager>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->walls().size(), 4u);
    ASSERT_NE(Population::Instance(), nullptr);
    EXPECT_GT(Population::Instance()->snakeList.size(), 1u);
    ASSERT_NE(FoodManager::Instance(), nullptr);
    EXPECT_TRUE(FoodManager::Instance()->filled());

    // The catalog, the services and the sender survived the scene change.
    ASSERT_NE(AssetGameManager::InstanceIfAny(), nullptr);
    EXPECT_GT(AssetGameManager::InstanceIfAny()->SizeSkins(), 0);
    EXPECT_NE(RemoteConfig::instance(), nullptr);

    // The profile is on disk with every key of the full save.
    for (const char* key : {GameConstant::PLAYER_PREF_TOTAL_COIN, GameConstant::PLAYER_PREF_LOSE_COUNT}) {
        EXPECT_TRUE(KeyValueStore::Main().HasKey(key)) << key;
    }
    KeyValueStore::CloseMain();
    {
        KeyValueStore onDisk((m_folder / "profile.db").string());
        EXPECT_EQ(onDisk.GetInt(GameConstant::PLAYER_PREF_TOTAL_COIN, -1), 0);
        EXPECT_EQ(onDisk.GetInt(GameConstant::PLAYER_PREF_LOSE_COUNT, -1), 0);
    }
    KeyValueStore::OpenMain((m_folder / "profile.db").string());
}

TEST_F(BootTest, APlaySceneWithoutTheProfileGoesBackThroughTheLoadingScreen) {
    Scenes::Bootstrap();
    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);

    MainModel::isConfig = false;  // as if the profile had never been loaded
    SceneManager::LoadScene(Scenes::GAME_SCENE);
    Step(2);
    EXPECT_EQ(ActiveName(), Scenes::LOAD_SCENE);
    EXPECT_TRUE(MainModel::isConfig);  // the loading screen loads it again
    EXPECT_EQ(PlayerSnake(), nullptr);

    const int frames = StepUntilPlaying(Frames(12.0));
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
    EXPECT_GE(frames, Frames(LoadingScene::MIN_SECONDS) - 2);
    EXPECT_NE(PlayerSnake(), nullptr);
}

TEST_F(BootTest, QuitAndBackgroundSaveTheProfile) {
    Scenes::Bootstrap();
    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
    struct Case {
        const char* what;
        Event<>* event;
        int32_t coins;
    };
    for (const Case& c : std::vector<Case>{{"background", &Runner::onBackground, 120},
                                           {"quit", &Runner::onQuitRequested, 345}}) {
        SCOPED_TRACE(c.what);
        MainModel::totalCoin = c.coins;  // won in play, in memory only
        c.event->Raise();
        KeyValueStore::CloseMain();  // as a later run finds the file
        EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_TOTAL_COIN), c.coins);
    }
}

TEST_F(BootTest, MainScreenPlayButtonStartsAnEndlessGame) {
    Scenes::Bootstrap();
    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
    MainModel::totalCoin = 2500;

    AssetGameManager::Instance()->OpenSceneMain();
    for (int i = 0; i < 10 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
    ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
    Step();
    GameObject* coins = GameObject::Find("Canvas/MainUi/Coins/TextCoin");
    ASSERT_NE(coins, nullptr);
    // The counter opens on the plain total; its animated updates group the thousands.
    EXPECT_EQ(coins->GetComponent<Text>()->text, "2500");

    MainModel::sceneType = SceneType::Collection;
    GameObject* play = GameObject::Find("Canvas/MainUi/PlayButton");
    ASSERT_NE(play, nullptr);
    play->GetComponent<Button>()->Press();
    EXPECT_EQ(MainModel::sceneType, SceneType::Infinity);
    EXPECT_LT(StepUntilPlaying(60), 60);
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
    ASSERT_NE(PlayerSnake(), nullptr);
}

TEST_F(BootTest, EachScreenPlaysItsOwnTrackFromGameToMainScreenAndBack) {
    Scenes::Bootstrap();
    SoundManager* sound = SoundManager::InstanceIfAny();
    ASSERT_NE(sound, nullptr);
    Step();
    EXPECT_EQ(sound->currentMusic(), std::nullopt);  // the loading screen has no track

    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
    struct Visit {
        const char* scene;
        SceneType mode;  // for a game
        SoundType track;
    };
    const std::vector<Visit> visits = {{Scenes::GAME_SCENE, SceneType::Infinity, SoundType::MusicInfinity},
                                       {Scenes::MAIN_SCENE, SceneType::Infinity, SoundType::MusicMenu},
                                       {Scenes::GAME_SCENE, SceneType::Treasure, SoundType::MusicTreasure},
                                       {Scenes::MAIN_SCENE, SceneType::Treasure, SoundType::MusicMenu},
                                       {Scenes::GAME_SCENE, SceneType::Collection, SoundType::MusicInfinity},
                                       {Scenes::MAIN_SCENE, SceneType::Collection, SoundType::MusicMenu},
                                       {Scenes::GAME_SCENE, SceneType::Infinity, SoundType::MusicInfinity}};
    bool first = true;
    for (const Visit& v : visits) {
        SCOPED_TRACE(std::string(v.scene) + " after " + std::string(ToString(v.mode)));
        if (!first) {
            if (v.scene == std::string(Scenes::MAIN_SCENE)) {
                AssetGameManager::Instance()->OpenSceneMain();
                for (int i = 0; i < 10 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
            } else {
                MainController::OpenScene(v.mode);
                StepUntilPlaying(60);
            }
        }
        first = false;
        ASSERT_EQ(ActiveName(), v.scene);
        Step(2);
        EXPECT_EQ(sound->currentMusic(), v.track);
        ASSERT_NE(sound->music(), nullptr);
        EXPECT_TRUE(sound->music()->isPlaying());
        EXPECT_EQ(sound->music()->volume, 1.0f);
    }

    // Back on the loading screen (the profile went missing), the game's track ends there.
    MainModel::isConfig = false;
    SceneManager::LoadScene(Scenes::GAME_SCENE);
    Step(2);
    ASSERT_EQ(ActiveName(), Scenes::LOAD_SCENE);
    EXPECT_EQ(sound->currentMusic(), std::nullopt);
    StepUntilPlaying(Frames(12.0));
    Step(2);
    EXPECT_EQ(sound->currentMusic(), SoundType::MusicInfinity);
}

TEST_F(BootTest, AReplayStartsItsTrackFromTheTop) {
    // Each track that starts says so in the log; a track carried on says nothing.
    uitest::LogCapture log;
    Scenes::Bootstrap();
    SoundManager* sound = SoundManager::InstanceIfAny();
    ASSERT_NE(sound, nullptr);
    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
    Step(2);
    EXPECT_EQ(log.Count("Music: MusicInfinity"), 1);

    GameController::Restart();  // the result popup's replay
    Step(30);
    StepUntilPlaying(60);
    Step(2);
    EXPECT_EQ(sound->currentMusic(), SoundType::MusicInfinity);
    EXPECT_EQ(log.Count("Music: MusicInfinity"), 2) << "the replay starts the endless track again";
    ASSERT_NE(sound->music(), nullptr);
    EXPECT_TRUE(sound->music()->isPlaying());
}

TEST_F(BootTest, MusicSwitchedOffInTheProfileStaysSilentWhileTheTracksStillFollowTheScreens) {
    KeyValueStore::Main().SetInt(GameConstant::PLAYER_PREF_MUSIC, 0);
    KeyValueStore::Main().Flush();
    Scenes::Bootstrap();
    ASSERT_FALSE(MainModel::isMusic);
    SoundManager* sound = SoundManager::InstanceIfAny();
    ASSERT_NE(sound, nullptr);
    StepUntilPlaying(Frames(12.0));
    Step(2);
    EXPECT_EQ(sound->currentMusic(), SoundType::MusicInfinity);
    ASSERT_NE(sound->music(), nullptr);
    EXPECT_EQ(sound->music()->volume, 0.0f);

    AssetGameManager::Instance()->OpenSceneMain();
    for (int i = 0; i < 10 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
    ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
    Step(2);
    EXPECT_EQ(sound->currentMusic(), SoundType::MusicMenu);
    EXPECT_EQ(sound->music()->volume, 0.0f);
    EXPECT_FALSE(MainModel::isMusic);  // the choice is kept

    // The settings switch turns it on: the menu track is what is heard.
    MainController::UpdateMusic(true);
    sound->MuteMusic(true);
    EXPECT_EQ(sound->music()->volume, 1.0f);
    EXPECT_EQ(sound->currentMusic(), SoundType::MusicMenu);
}

TEST_F(BootTest, APendingLengthDoublingIsSpentOnTheFirstGameWhichIsAlwaysEndless) {
    // Two tickets won in Collection before the app was closed.
    KeyValueStore::Main().SetInt(GameConstant::PLAYER_PREF_INCREASE_SIZE_QUANTITY, 2);
    KeyValueStore::Main().Flush();
    MainModel::sceneType = SceneType::Treasure;  // whatever mode was last chosen
    int lengthEvents = 0;
    engine::Subscriptions listening;
    listening += MainController::increaseLenghtEvent.Add([&lengthEvents](int32_t) { ++lengthEvents; });

    Scenes::Bootstrap();
    EXPECT_EQ(MainModel::increaseSizeQuantity, 2);  // nothing is spent before the catalog's start-up
    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);

    // The start-up opened an endless game itself, without the main screen, one ticket spent.
    EXPECT_EQ(MainModel::sceneType, SceneType::Infinity);
    EXPECT_EQ(MainModel::increaseSizeQuantity, 1);
    EXPECT_EQ(MainModel::increaseSnake, 100);
    Snake* player = PlayerSnake();
    ASSERT_NE(player, nullptr);
    EXPECT_GE(player->points(), 100);  // the first game starts doubled
    EXPECT_EQ(lengthEvents, 0);        // the home snake's event is the main screen's, not the start-up's

    // Leaving the game stores the spent ticket.
    AssetGameManager::Instance()->OpenSceneMain();
    for (int i = 0; i < 10 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
    ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
    KeyValueStore::CloseMain();
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_INCREASE_SIZE_QUANTITY), 1);
}

TEST_F(BootTest, PlayScenePopupsDrawOverTheHudAndTakeTaps) {
    Scenes::Bootstrap();
    StepUntilPlaying(Frames(12.0));
    ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
    Step(5);

    GameController::OpenPopup(PopupType::Pause);
    Step(30);  // past the entry animation
    PopupPause* pause = nullptr;
    for (GameObject* root : World::Get().activeScene()->GetRootGameObjects())
        if (!pause) pause = root->GetComponentInChildren<PopupPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(MainModel::isStop);

    // A popup is only seen and touched on a root canvas, and it must be above the HUD's.
    Canvas* popupCanvas = pause->GetComponentInParent<Canvas>();
    ASSERT_NE(popupCanvas, nullptr);
    EXPECT_TRUE(popupCanvas->isRootCanvas());
    int hudOrder = -1;
    for (Canvas* canvas : Canvas::SortedRoots())
        if (canvas->gameObject()->name == "HUD") hudOrder = canvas->sortingOrder;
    ASSERT_GE(hudOrder, 0) << "no HUD canvas";
    EXPECT_GT(popupCanvas->sortingOrder, hudOrder);

    // A finger on "resume" closes it, as a player's tap would (input frames begin as the runner's do).
    int inputOwner = 0;
    World::Get().AddSystem(FramePhase::Input, &inputOwner, [] { Input::BeginFrame(); });
    ASSERT_TRUE(pause->buttonResume);
    RectF r = pause->buttonResume->GetComponent<RectTransform>()->screenRect();
    const glm::vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    Input::TouchDown(7, at);
    Step();
    Input::TouchUp(7, at);
    Step(30);
    EXPECT_FALSE(pause->gameObject()->activeInHierarchy());
    EXPECT_FALSE(MainModel::isStop);
    World::Get().RemoveSystems(&inputOwner);
}

}  // namespace
