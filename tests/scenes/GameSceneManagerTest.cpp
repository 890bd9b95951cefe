// The play scene's switcher: which tree each mode gets, the order of a reopening, what an unknown mode
// does, and the way back to the loading screen when a scene finds no profile.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "SceneTestKit.h"
#include "play/GameSceneManager.h"
#include "profile/GameConstant.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {

// Stands for a mode tree: logs its life and the ready events it hears.
class TreeProbe : public Component {
public:
    static inline std::vector<std::string> log;
    static inline int made = 0;
    int id = 0;

    void Awake() override {
        id = ++made;
        log.push_back("awake " + std::to_string(id) + " @" + std::to_string(Time::frameCount));
        m_subscriptions += GameController::onReadyEvent.Add(this, &TreeProbe::OnReady);
    }
    void OnDestroy() override {
        log.push_back("destroy " + std::to_string(id) + " @" + std::to_string(Time::frameCount));
    }

private:
    void OnReady() { log.push_back("ready " + std::to_string(id) + " @" + std::to_string(Time::frameCount)); }
    Subscriptions m_subscriptions;
};

// Asks the hub to open a mode from inside a frame, as the game does.
class Opener : public Component {
public:
    int64_t atFrame = -1;
    SceneType mode = SceneType::Infinity;
    void Update() override {
        if (Time::frameCount == atFrame) GameController::OpenScene(mode);
    }
};

class GameSceneManagerTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TreeProbe::log.clear();
        TreeProbe::made = 0;
        for (const char* name : {GameSceneManager::SCENE_INFINITY, GameSceneManager::SCENE_TREASURE,
                                 GameSceneManager::SCENE_COLLECTION}) {
            Templates::Register(name, [](GameObject& root) {
                root.transform()->SetLocalPosition({2.0f, 3.0f, 0.0f});
                root.AddComponent<TreeProbe>();
            });
        }
        m_readyListening = GameController::onReadyEvent.Add([this] { ++m_readies; });
    }

    // A play scene whose switcher sits at (10, 0, 0); the profile counts as loaded.
    GameSceneManager* OpenPlayScene(SceneType mode, std::string treasure = GameSceneManager::SCENE_TREASURE) {
        MainModel::isConfig = true;
        MainModel::sceneType = mode;
        SceneManager::RegisterScene("GameScene", [this, treasure](Scene&) {
            GameObject* object = GameObject::Create("GameSceneManager");
            object->transform()->SetPosition({10.0f, 0.0f, 0.0f});
            m_manager = object->AddComponent<GameSceneManager>();
            m_manager->SetSceneTemplates(GameSceneManager::SCENE_INFINITY, treasure,
                                         GameSceneManager::SCENE_COLLECTION);
            m_opener = GameObject::Create("Opener")->AddComponent<Opener>();
        });
        SceneManager::LoadSceneImmediate("GameScene");
        return m_manager.get();
    }

    Ref<GameSceneManager> m_manager;
    Ref<Opener> m_opener;
    int m_readies = 0;
    Subscription m_readyListening;
};

TEST_F(GameSceneManagerTest, FirstFrameBuildsTheTreeOfTheStoredModeAndReportsReady) {
    struct Case {
        SceneType mode;
        const char* tree;
    };
    for (const Case& c : std::vector<Case>{{SceneType::Infinity, GameSceneManager::SCENE_INFINITY},
                                           {SceneType::Treasure, GameSceneManager::SCENE_TREASURE},
                                           {SceneType::Collection, GameSceneManager::SCENE_COLLECTION}}) {
        SCOPED_TRACE(c.tree);
        World::Get().Reset();
        TreeProbe::log.clear();
        TreeProbe::made = 0;
        m_readies = 0;
        GameSceneManager* manager = OpenPlayScene(c.mode);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->currentScene(), nullptr);  // nothing before the first frame
        Step();
        GameObject* tree = manager->currentScene();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->name, c.tree);
        EXPECT_EQ(tree->parentObject(), manager->gameObject());
        // The template's own local placement is kept under the switcher.
        EXPECT_EQ(tree->transform()->localPosition(), glm::vec3(2.0f, 3.0f, 0.0f));
        EXPECT_EQ(tree->transform()->position(), glm::vec3(12.0f, 3.0f, 0.0f));
        EXPECT_EQ(TreeProbe::log, (std::vector<std::string>{"awake 1 @0", "ready 1 @0"}));
        EXPECT_EQ(m_readies, 1);
    }
}

TEST_F(GameSceneManagerTest, OpeningTheSameModeTwiceDestroysTheFirstTreeBeforeBuildingTheSecond) {
    GameSceneManager* manager = OpenPlayScene(SceneType::Infinity);
    Step();
    Ref<GameObject> first = manager->currentScene();
    ASSERT_TRUE(first);

    m_opener->atFrame = 5;
    m_opener->mode = SceneType::Infinity;
    while (Time::frameCount <= 5) Step();
    EXPECT_FALSE(first);  // torn down at the end of frame 5
    EXPECT_EQ(manager->currentScene(), nullptr);
    Step();
    ASSERT_NE(manager->currentScene(), nullptr);
    EXPECT_EQ(TreeProbe::log, (std::vector<std::string>{"awake 1 @0", "ready 1 @0", "destroy 1 @5",
                                                        "awake 2 @6", "ready 2 @6"}));
    EXPECT_EQ(m_readies, 2);
    // The old tree heard its own ready only, and left the hub.
    EXPECT_EQ(GameController::onReadyEvent.Count(), 2u);  // this test's counter and tree 2
}

TEST_F(GameSceneManagerTest, AModeWithoutPlayContentBuildsNothingAndReportsNothing) {
    struct Case {
        const char* what;
        SceneType mode;
        std::string treasureTemplate;
    };
    const std::vector<Case> cases = {
        {"above the last mode", static_cast<SceneType>(3), GameSceneManager::SCENE_TREASURE},
        {"negative", static_cast<SceneType>(-1), GameSceneManager::SCENE_TREASURE},
        {"no template name", SceneType::Treasure, ""},
        {"template not registered", SceneType::Treasure, "SceneNowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        TreeProbe::log.clear();
        TreeProbe::made = 0;
        m_readies = 0;
        GameSceneManager* manager = OpenPlayScene(SceneType::Infinity, c.treasureTemplate);
        Step();
        ASSERT_NE(manager->currentScene(), nullptr);
        m_opener->atFrame = 3;
        m_opener->mode = c.mode;
        Step(10);
        EXPECT_EQ(manager->currentScene(), nullptr);
        EXPECT_EQ(TreeProbe::log, (std::vector<std::string>{"awake 1 @0", "ready 1 @0", "destroy 1 @3"}));
        EXPECT_EQ(m_readies, 1);
    }
}

TEST_F(GameSceneManagerTest, AScreenCreatedWithoutTheProfileGoesBackToTheLoadingScreen) {
    Scenes::RegisterAll();
    // A bare loading screen: the real one would load the profile and start the whole start-up.
    SceneManager::RegisterScene(GameConstant::SCENE_LOAD_SCENE,
                                [](Scene&) { GameObject::Create("loading"); });
    int opened = 0;
    Subscription listening = GameController::openSceneEvent.Add([&](SceneType) { ++opened; });
    for (const char* scene : {Scenes::GAME_SCENE, Scenes::MAIN_SCENE}) {
        SCOPED_TRACE(scene);
        MainModel::isConfig = false;
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(scene));
        Step(3);
        EXPECT_EQ(ActiveName(), GameConstant::SCENE_LOAD_SCENE);
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(TreeProbe::made, 0);
        EXPECT_FALSE(MainModel::IsProfileLoaded());
    }
    EXPECT_EQ(GameController::openSceneEvent.Count(), 1u);  // only this test's counter
}

}  // namespace
