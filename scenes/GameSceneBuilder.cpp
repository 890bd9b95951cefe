// The play scene and the endless mode's play content.
#include "arena/ArenaLayers.h"
#include "arena/FoodManager.h"
#include "arena/MiniMap.h"
#include "arena/ObjectsManager.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "arena/SnakeTemplates.h"
#include "arena/UILeaderBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/FollowCamera.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "play/GamePlayScene.h"
#include "play/GameSceneManager.h"
#include "play/HudBuilder.h"
#include "profile/GameConstant.h"
#include "scenes/Scenes.h"

namespace {

constexpr engine::Color kFieldColor = engine::Color::Hex(0x1E3A4C);
}  // namespace

void Scenes::BuildGameScene(engine::Scene&) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = GameConstant::ORTHOGRAPHIC_SIZE;
    camera->backgroundColor = kFieldColor;

    engine::GameObject* switcher = engine::GameObject::Create("GameSceneManager");
    auto* manager = switcher->AddComponent<GameSceneManager>();
    manager->SetSceneTemplates(GameSceneManager::SCENE_INFINITY, GameSceneManager::SCENE_TREASURE,
                               GameSceneManager::SCENE_COLLECTION);
    manager->SetVirtualCamera(camera);

    // Popups and then the toast on their own canvas, drawn over the HUD and the field.
    engine::GameObject* popupCanvas = PopupLook::MakePopupCanvas();
    PopupLook::MakePopupLayer(popupCanvas->transform());
    PopupLook::MakeMessageUI(popupCanvas->transform());
}

void Scenes::BuildSceneInfinity(engine::GameObject& root) {
    engine::Transform* tree = root.transform();
    ArenaLayers::Setup();

    // The population hears the ready event before the food field: the AI snakes are placed first.
    engine::GameObject::Create("ObjectsManager", tree)->AddComponent<ObjectsManager>();
    engine::GameObject::Create("Population", tree)->AddComponent<Population>();
    engine::GameObject::Create("FoodManager", tree)->AddComponent<FoodManager>();

    engine::GameObject* player = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER, glm::vec3(0.0f),
                                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f), tree);
    Snake* snake = player ? player->GetComponent<Snake>() : nullptr;
    SnakeHead* head = snake ? snake->snakeHead.get() : nullptr;
    if (!head)
        engine::Log::Error("SceneInfinity: the player's snake template has no head; the camera stays put");

    // The follow rig drives the scene's main camera (Camera::main) and keeps it on the player's head.
    engine::GameObject* rigObject = engine::GameObject::Create("VirtualCamera", tree);
    rigObject->SetTag(GameConstant::TAG_CAMERA);
    auto* rig = rigObject->AddComponent<engine::FollowCamera>();
    rig->SetOrthographicSize(GameConstant::ORTHOGRAPHIC_SIZE);
    if (head) rig->SetTarget(head->gameObject());

    // The mode scene, its HUD (stick layouts, sprint and booster buttons, coins, booster bar), the
    // live leaderboard and the mini-map.
    auto* mode = root.AddComponent<GamePlayScene>();
    Hud hud = HudBuilder::Build(tree);
    HudBuilder::Bind(mode, hud);
    if (hud.leaderBoardSlot) UILeaderBoard::Build(hud.leaderBoardSlot);
    if (hud.miniMapSlot) MiniMap::Build(hud.miniMapSlot);
}
