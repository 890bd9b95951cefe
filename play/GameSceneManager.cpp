#include "play/GameSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "hubs/GameController.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

void GameSceneManager::SetSceneTemplates(std::string infinity, std::string treasure, std::string collection) {
    m_sceneInfinity = std::move(infinity);
    m_sceneTreasure = std::move(treasure);
    m_sceneCollection = std::move(collection);
}

void GameSceneManager::SetVirtualCamera(engine::Camera* camera) {
    m_virtualCamera = camera;
}

std::string GameSceneManager::TemplateFor(SceneType mode) const {
    switch (mode) {
        case SceneType::Collection:
            return m_sceneCollection;
        case SceneType::Treasure:
            return m_sceneTreasure;
        case SceneType::Infinity:
            return m_sceneInfinity;
    }
    return {};
}

void GameSceneManager::Awake() {
    if (!MainModel::isConfig) {
        engine::SceneManager::LoadScene(GameConstant::SCENE_LOAD_SCENE);
        return;
    }
    m_subscriptions += GameController::openSceneEvent.Add(this, &GameSceneManager::OnOpenScene);
}

void GameSceneManager::Start() {
    if (m_subscriptions.Empty()) return;  // not listening: on the way back to the loading screen
    GameController::OpenScene(MainModel::sceneType);
}

void GameSceneManager::OnOpenScene(SceneType mode) {
    StopAllRoutines();
    StartRoutine(OpenScene(mode));
}

engine::Routine GameSceneManager::OpenScene(SceneType mode) {
    if (engine::GameObject* current = m_currentScene.get()) {
        engine::Destroy(current);
        m_closingScene = current;
    }
    m_currentScene.reset();
    co_await engine::Wait::EndOfFrame();
    // Destruction is torn down after the end-of-frame phase; the old tree's components must have
    // left the hubs before the new tree subscribes and the ready event goes out.
    while (m_closingScene) co_await engine::Wait::NextFrame();

    const std::string name = TemplateFor(mode);
    const engine::TemplateBuilder* builder = name.empty() ? nullptr : engine::Templates::Find(name);
    if (!builder) {
        engine::Log::Warning("GameSceneManager: no play content for mode " + std::to_string(ToInt(mode)) +
                             (name.empty() ? "" : " (template '" + name + "' is not registered)"));
        co_return;
    }

    // Built like Instantiate, but the root keeps the local placement its template gave it.
    const engine::TemplateBuilder build = *builder;
    engine::World& world = engine::World::Get();
    world.BeginBuild();
    engine::GameObject* tree = engine::GameObject::Create(name, transform());
    build(*tree);
    world.EndBuild(tree);
    m_currentScene = tree;

    GameController::Ready();
}
