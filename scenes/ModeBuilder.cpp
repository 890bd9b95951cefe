#include "scenes/ModeBuilder.h"

#include "arena/AlphabetManager.h"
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
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/FollowCamera.h"
#include "play/GameCoinScene.h"
#include "play/GamePlayCollection.h"
#include "play/GamePlayScene.h"
#include "play/UICollectAlphabet.h"
#include "profile/GameConstant.h"

namespace {

constexpr engine::Color kFieldColor = engine::Color::Hex(0x1E3A4C);

// The rules of each mode; Infinity plays the endless ones.
GamePlayScene* AddModeScene(engine::GameObject& root, SceneType mode) {
    switch (mode) {
        case SceneType::Treasure:
            return root.AddComponent<GameCoinScene>();
        case SceneType::Collection:
            return root.AddComponent<GamePlayCollection>();
        case SceneType::Infinity:
            break;
    }
    return root.AddComponent<GamePlayScene>();
}

// The HUD parts only a mode's own rules read.
void BindModeHud(GamePlayScene* scene, Hud& hud) {
    if (auto* coinScene = dynamic_cast<GameCoinScene*>(scene))
        coinScene->m_textTime = HudBuilder::AddClock(hud);
}

// The word's panel on the HUD (the row and the clock), bound to the Collection mode scene.
void BuildCollectionHud(GamePlayScene* scene, const Hud& hud) {
    auto* collection = dynamic_cast<GamePlayCollection*>(scene);
    if (!collection || !hud.safeArea) return;
    collection->m_textTime = UICollectAlphabet::Build(hud.safeArea).textTime;
}

}  // namespace

ModeTree ModeBuilder::Build(engine::GameObject& root, const ModeOptions& options) {
    ModeTree built;
    if (options.seed) engine::Random::InitState(*options.seed);
    engine::Transform* tree = root.transform();
    if (options.field) {
        ArenaLayers::Setup();
        engine::GameObject::Create("ObjectsManager", tree)->AddComponent<ObjectsManager>();
    }
    built.population = engine::GameObject::Create("Population", tree)->AddComponent<Population>();
    if (options.population) {
        built.population->initByUser = true;
        built.population->Initialized(*options.population);
    }
    if (options.field) {
        built.foodManager = engine::GameObject::Create("FoodManager", tree)->AddComponent<FoodManager>();
        if (options.food) {
            built.foodManager->initByUser = true;
            built.foodManager->Initialized(*options.food);
        }
    }

    // The word's letters, placed when the Collection game is ready.
    if (options.mode == SceneType::Collection)
        engine::GameObject::Create("AlphabetManager", tree)->AddComponent<AlphabetManager>();

    SnakeHead* head = nullptr;
    if (options.player) {
        engine::GameObject* player = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER, glm::vec3(0.0f),
                                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f), tree);
        built.player = player ? player->GetComponent<Snake>() : nullptr;
        head = built.player ? built.player->snakeHead.get() : nullptr;
        if (!head)
            engine::Log::Error("ModeBuilder: the player's snake template has no head; the camera stays put");
    }

    // The follow rig drives the scene's main camera (Camera::main) and keeps it on the player's head.
    if (options.cameraRig) {
        engine::GameObject* rigObject = engine::GameObject::Create("VirtualCamera", tree);
        rigObject->SetTag(GameConstant::TAG_CAMERA);
        built.rig = rigObject->AddComponent<engine::FollowCamera>();
        built.rig->SetOrthographicSize(GameConstant::ORTHOGRAPHIC_SIZE);
        if (head) built.rig->SetTarget(head->gameObject());
    }

    // The mode scene and its HUD (stick layouts, sprint and booster buttons, coins, booster bar).
    if (options.modeScene) {
        built.scene = AddModeScene(root, options.mode);
        built.hud = HudBuilder::Build(tree);
        HudBuilder::Bind(built.scene, built.hud);
        BindModeHud(built.scene, built.hud);
        BuildCollectionHud(built.scene, built.hud);
    }
    if (options.leaderBoard) {
        if (built.hud.leaderBoardSlot) {
            UILeaderBoard::Build(built.hud.leaderBoardSlot);
        } else if (!options.modeScene) {
            // The ranking side alone: a death reads its rank from it as in a game (with no leaderboard
            // at all, every death would walk the scene looking for one).
            engine::GameObject::Create("LeaderBoard", tree)->AddComponent<UILeaderBoard>();
        }
    }
    if (options.miniMap && built.hud.miniMapSlot) MiniMap::Build(built.hud.miniMapSlot);
    return built;
}

engine::Camera* ModeBuilder::MakeMainCamera() {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = GameConstant::ORTHOGRAPHIC_SIZE;
    camera->backgroundColor = kFieldColor;
    return camera;
}
