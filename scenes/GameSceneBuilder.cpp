// The play scene and the play content of its modes.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "menu/PopupLook.h"
#include "play/GameSceneManager.h"
#include "scenes/ModeBuilder.h"
#include "scenes/Scenes.h"

void Scenes::BuildGameScene(engine::Scene&) {
    engine::Camera* camera = ModeBuilder::MakeMainCamera();

    engine::GameObject* switcher = engine::GameObject::Create("GameSceneManager");
    auto* manager = switcher->AddComponent<GameSceneManager>();
    manager->SetSceneTemplates(GameSceneManager::SCENE_INFINITY, GameSceneManager::SCENE_TREASURE,
                               GameSceneManager::SCENE_COLLECTION);
    manager->SetVirtualCamera(camera);

    // Popups and then the toast on their own canvas, drawn over the HUD and the field.
    engine::GameObject* popupCanvas = PopupLook::MakePopupCanvas();
    // No gamepad focus on the HUD: in play the south button sprints.
    PopupLook::SetScreenFocus(PopupLook::MakePopupLayer(popupCanvas->transform()), false);
    PopupLook::MakeMessageUI(popupCanvas->transform());
}

void Scenes::BuildSceneInfinity(engine::GameObject& root) {
    ModeBuilder::Build(root, {.mode = SceneType::Infinity});
}

void Scenes::BuildSceneTreasure(engine::GameObject& root) {
    ModeBuilder::Build(root, {.mode = SceneType::Treasure});
}

void Scenes::BuildSceneCollection(engine::GameObject& root) {
    ModeBuilder::Build(root, {.mode = SceneType::Collection});
}
