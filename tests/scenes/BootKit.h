#pragma once
// The whole start-up as the app runs it, for tests that boot the real game: an empty data folder of
// the test's own with the game's store in it, no house-ad fill (an app-open ad would hold the loading
// screen until someone closes it), and the bootstrap's services shut down afterwards.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SceneTestKit.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/app/AppInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "play/GameSceneManager.h"
#include "scenes/Scenes.h"
#include "services/AnalyticsSender.h"

// The first component of type T in the active scene, inactive objects included.
template <class T>
T* FindInScene() {
    engine::Scene* scene = engine::World::Get().activeScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (T* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}

inline bool Shown(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

class BootFixture : public SceneTest {
protected:
    // `folderName` names the data folder under the temporary folder (the pid is added).
    explicit BootFixture(std::string folderName) : m_folderName(std::move(folderName)) {}

    void SetUp() override {
        SceneTest::SetUp();
        MainModel::SetStore(nullptr);  // the game's own store, in the data folder
        m_previousDataFolder = engine::AppInfo::DataFolder();
        m_folder = std::filesystem::temp_directory_path() / (m_folderName + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        engine::AppInfo::SetDataFolder(m_folder.string());
        engine::KeyValueStore::OpenMain((m_folder / "profile.db").string());
        AnalyticsSender::CloseAll();
        ::setenv("SNAKE_ADS_FILL", "0", 1);
    }
    void TearDown() override {
        engine::World::Get().Reset();
        Scenes::Shutdown();
        AnalyticsSender::CloseAll();
        ::unsetenv("SNAKE_ADS_FILL");
        engine::AppInfo::SetDataFolder(m_previousDataFolder);
        SceneTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // The player's snake in the play scene's current mode tree, or nullptr.
    static Snake* PlayerSnake() {
        engine::GameObject* switcher = engine::GameObject::Find("GameSceneManager");
        auto* manager = switcher ? switcher->GetComponent<GameSceneManager>() : nullptr;
        engine::GameObject* tree = manager ? manager->currentScene() : nullptr;
        if (!tree) return nullptr;
        for (Snake* snake : tree->GetComponentsInChildren<Snake>())
            if (snake->snakeHead && snake->snakeHead->IsPlayer) return snake;
        return nullptr;
    }
    // Steps until the play scene runs with the player's snake on its first frames (bounded).
    int StepUntilPlaying(int maxFrames) {
        int frames = 0;
        for (; frames < maxFrames &&
               !(ActiveName() == Scenes::GAME_SCENE && PlayerSnake() && PlayerSnake()->started());
             ++frames)
            Step();
        return frames;
    }

    std::filesystem::path m_folder;
    std::string m_previousDataFolder;

private:
    std::string m_folderName;
};
