// The play scene and the endless mode's play content.
#include "arena/FoodManager.h"
#include "arena/JoystickInput.h"
#include "arena/ObjectsManager.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "arena/SnakeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SprintButton.h"
#include "menu/PopupManager.h"
#include "play/GameSceneManager.h"
#include "profile/GameConstant.h"
#include "scenes/ArenaLayers.h"
#include "scenes/SceneWidgets.h"
#include "scenes/Scenes.h"

namespace {

constexpr engine::Color kFieldColor = engine::Color::Hex(0x1E3A4C);
constexpr int kHudSortingOrder = 10;

// The on-screen stick in the left half of the screen, feeding the player's input.
void BuildJoystick(engine::Transform* canvas) {
    engine::RectTransform* area = engine::RectTransform::Create("Joystick", canvas);
    auto* stick = area->gameObject()->AddComponent<engine::Joystick>();
    stick->style = engine::Joystick::Style::Dynamic;
    stick->SetHand(engine::Joystick::Hand::Left);
    engine::RectTransform* ring =
        SceneWidgets::Rect(area->transform(), "Background", {0.3f, 0.3f}, {0.0f, 0.0f}, {300.0f, 300.0f});
    SceneWidgets::SpriteImage(ring, "joystick_base", engine::Color(1.0f, 1.0f, 1.0f, 0.75f));
    engine::RectTransform* knob =
        SceneWidgets::Rect(ring->transform(), "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    SceneWidgets::SpriteImage(knob, "joystick_knob");
    stick->background = ring;
    stick->handle = knob;
    area->gameObject()->AddComponent<JoystickInput>()->joystick = stick;
}

// Held to sprint; the joystick input forwards it with the Space key.
void BuildSprintButton(engine::Transform* canvas) {
    engine::RectTransform* rect =
        SceneWidgets::Rect(canvas, "SprintButton", {1.0f, 0.0f}, {-230.0f, 230.0f}, {220.0f, 220.0f});
    engine::Image* image = SceneWidgets::SpriteImage(rect, "button_sprint", engine::Color::White(), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = image;
    rect->gameObject()->AddComponent<engine::SprintButton>();
    engine::RectTransform* icon =
        SceneWidgets::Rect(rect->transform(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
    SceneWidgets::SpriteImage(icon, "icon_sprint");
}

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

    engine::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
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
    if (!head) engine::Log::Error("SceneInfinity: the player's snake template has no head; the camera stays put");

    // The follow rig drives the scene's main camera (Camera::main) and keeps it on the player's head.
    engine::GameObject* rigObject = engine::GameObject::Create("VirtualCamera", tree);
    rigObject->SetTag(GameConstant::TAG_CAMERA);
    auto* rig = rigObject->AddComponent<engine::FollowCamera>();
    rig->SetOrthographicSize(GameConstant::ORTHOGRAPHIC_SIZE);
    if (head) rig->SetTarget(head->gameObject());

    engine::Canvas* hud = SceneWidgets::MakeCanvas("HUD", kHudSortingOrder, tree);
    BuildJoystick(hud->transform());
    BuildSprintButton(hud->transform());
}
