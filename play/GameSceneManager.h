#pragma once
// The play scene's scene switcher: builds the object tree of the chosen mode from its template and
// then tells the game event hub that the scene is ready.
//
//   creation     profile not loaded: loads "LoadScene" and does nothing else; otherwise subscribes
//                OnOpenScene to GameController::openSceneEvent
//   first frame  GameController::OpenScene(MainModel::sceneType)
//   OnOpenScene  stops its running routines, destroys the current tree, waits for the end of the
//                frame (and, when a tree was destroyed, until its teardown has run, so no hub handler
//                of the old tree hears the new game), builds the mode's template as a child of this
//                object keeping the template's local placement, then GameController::Ready
//
// A mode outside SceneType or without a registered template builds nothing and raises nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "profile/GameEnums.h"

namespace engine {
class Camera;
}

class GameSceneManager : public engine::Component {
public:
    static constexpr const char* SCENE_INFINITY = "SceneInfinity";
    static constexpr const char* SCENE_TREASURE = "SceneTreasure";
    static constexpr const char* SCENE_COLLECTION = "SceneCollection";

    // Authored before the object wakes: the template names of the three mode trees (empty: none).
    void SetSceneTemplates(std::string infinity, std::string treasure, std::string collection);
    // The play scene's camera, which the follow rig of each mode tree drives.
    void SetVirtualCamera(engine::Camera* camera);
    engine::Camera* virtualCamera() const { return m_virtualCamera.get(); }

    // The tree built for the current mode, or nullptr.
    engine::GameObject* currentScene() const { return m_currentScene.get(); }
    // The template name of a mode; empty for a value outside SceneType.
    std::string TemplateFor(SceneType mode) const;

    void OnOpenScene(SceneType mode);

    void Awake() override;
    void Start() override;

private:
    engine::Routine OpenScene(SceneType mode);

    std::string m_sceneInfinity = SCENE_INFINITY;
    std::string m_sceneTreasure = SCENE_TREASURE;
    std::string m_sceneCollection = SCENE_COLLECTION;
    engine::Ref<engine::Camera> m_virtualCamera;
    engine::Ref<engine::GameObject> m_currentScene;
    engine::Ref<engine::GameObject> m_closingScene;  // destroyed, teardown still to come
    engine::Subscriptions m_subscriptions;           // hub handlers, dropped with the component
};
