/*
 * Turns the hub's game events into the course of one endless game, from its first track to its
 * payout. Creation subscribes the handlers before it starts the hub; the ready event then finds
 * the camera rig, and camera requests do nothing until it has. State that outlives one event sits
 * partly here (rig, camera tween, routines) and partly in MainModel (coins, finish count), where
 * the finish reads it. A restart resets nothing here but has the content catalog open the play
 * scene again.
 */
#include "play/GamePlayScene.h"

#include <algorithm>
#include <cmath>

#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FollowCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "hubs/GameController.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/SoundManager.h"

using GC = GameController;

void GamePlayScene::Awake() {
    SceneGameUI::Awake();
    Subscribe();
    // Subscribe has to come first: Init reaches OnInit through the hub, and without the handler
    // the track would not start and the controls would not be updated.
    GC::Init();
    currentCoins = MainModel::levelResult.levelCoin;
    GC::UpdateCoin(0);
}

void GamePlayScene::Start() {
    SceneGameUI::Start();
}

void GamePlayScene::OnDestroy() {
    SceneGameUI::OnDestroy();
    MainModel::SaveIfLoaded();
}

void GamePlayScene::Subscribe() {
    subscriptions += GC::onInitEvent.Add(this, &GamePlayScene::OnInit);
    subscriptions += GC::onFinishEvent.Add(this, &GamePlayScene::OnFinish);
    subscriptions += GC::onRestartEvent.Add(this, &GamePlayScene::OnRestart);
    subscriptions += GC::onReadyEvent.Add(this, &GamePlayScene::OnReady);
    subscriptions += GC::onUpdateCameraEvent.Add(this, &GamePlayScene::OnUpdateCamera);
    subscriptions += GC::onRevivalEvent.Add(this, &GamePlayScene::OnRevival);
    subscriptions += GC::onUpdateCoinEvent.Add(this, &GamePlayScene::OnUpdateCoin);
    subscriptions += GC::smartSnakeEvent.Add(this, &GamePlayScene::OnUpdateSmartSnake);
}

void GamePlayScene::OnInit() {
    // Every game starts its track from the top, a replay included.
    if (SoundManager* sound = SoundManager::InstanceIfAny()) {
        sound->StopMusic();
        sound->PlayMusic(MusicOf(MainModel::sceneType));
    }
    UpdateControl();
    // An empty handle counts as no running tween, so an unforced camera request is not dropped at
    // the start of a game.
    viewTweener = {};
}

void GamePlayScene::OnReady() {
    engine::GameObject* rigObject = engine::GameObject::FindWithTag(GameConstant::TAG_CAMERA);
    engine::FollowCamera* rig = rigObject ? rigObject->GetComponent<engine::FollowCamera>() : nullptr;
    if (!rig) {
        engine::Log::Error(std::string("GamePlayScene: no camera rig tagged '") + GameConstant::TAG_CAMERA +
                           "'; the game does not start its timers");
        return;
    }
    cameraVirtual = rig;
    FindSnakePlayer();
    GC::ActiveShield(true);
    // Set at once, not tweened, so the first camera move starts from the wide view.
    rig->SetOrthographicSize(WIDE_ORTHOGRAPHIC_SIZE);

    // The ready event can come again on the same object; a routine left over from before would run
    // beside the new one.
    StopRoutine(m_viewCameraRoutine);
    StopRoutine(m_smartSnakeRoutine);
    m_viewCameraRoutine = StartRoutine(IWaitViewCamera(VIEW_CAMERA_DELAY));
    RestartImmport(GameConstant::TIME_IMMPORT);
    m_smartSnakeRoutine = StartRoutine(IWaitSmartSnake());
    GC::SmartSnake(MainModel::smartSnake);
}

void GamePlayScene::OnUpdateCamera(float ratio, float time, bool need) {
    const bool tweening = viewTweener.isActive();
    if (tweening && !need) return;
    engine::FollowCamera* rig = cameraVirtual.get();
    if (!rig) return;
    const float target = ratio * GameConstant::ORTHOGRAPHIC_SIZE;
    if (rig->orthographicSize() == target) return;
    // The old tween goes first, or both would write the camera's size in the same frames.
    if (tweening) viewTweener.Kill();
    // The start value is read from the rig, so a replaced tween goes on from the size it had
    // reached. The link ties the tween to this component, whose member the completion callback
    // writes.
    viewTweener = engine::Tweens::To<float>(
                      rig, [rig] { return rig->orthographicSize(); },
                      [rig](const float& size) { rig->SetOrthographicSize(size); }, target, time)
                      .SetLink(this)
                      .OnComplete([this] { viewTweener = {}; });
}

void GamePlayScene::OnUpdateCoin(int32_t coin) {
    SceneGameUI::OnUpdateCoin(coin);
}

void GamePlayScene::OnUpdateSmartSnake(int32_t smart) {
    // Divided as a float: level 3 gives a share of 0.3, where a whole-number division would give
    // 0.
    if (Population* population = Population::Instance()) population->InitializedSmartSnake(smart / 10.0f);
}

SoundType GamePlayScene::MusicOf(SceneType mode) {
    return mode == SceneType::Treasure ? SoundType::MusicTreasure : SoundType::MusicInfinity;
}

bool GamePlayScene::finished() const {
    return MainModel::IsGameFinished();
}

void GamePlayScene::OnFinish() {
    // A game ends once: a second finish (a late popup or clock) must not pay again.
    if (MainModel::finishCount > 1) {
        engine::Log::Info("GamePlayScene: the game has already finished; this finish is ignored");
        return;
    }

    PlaySound(SoundType::MusicLose, false, false);
    // Touches on the stick's area stop counting once the game is over. The search includes
    // inactive children, as a layout keeps a stick for each hand.
    if (engine::GameObject* layout = objectJoystick.get())
        if (engine::Joystick* stick = layout->GetComponentInChildren<engine::Joystick>(true))
            if (engine::Graphic* area = stick->GetComponent<engine::Graphic>()) area->raycastTarget = false;
    GC::OpenPopup(PopupType::LoseUI);

    const int32_t coin = MainModel::levelResult.levelCoin;
    engine::Log::Info("Game over at frame " + std::to_string(engine::Time::frameCount) + ": " +
                      std::to_string(coin) + " coins");
    PayFinishedGame(coin);
    MainModel::UpdateLoseCount(1);
}

void GamePlayScene::OnRestart() {
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny()) {
        catalog->OpenSceneGame();
        return;
    }
    engine::Log::Error("GamePlayScene: no content catalog to open the play scene again");
}

void GamePlayScene::OnRevival() {
    Snake* player = MainModel::snakePlayer.get();
    if (!player) {
        engine::Log::Error("GamePlayScene: revival asked for with no player's snake");
        return;
    }
    // The snake is moved while its object is not yet switched on again, so it does not appear
    // where it died. With no population it comes back at its old place.
    if (const Population* population = Population::Instance())
        player->InitPosition(population->RandomSpawnPlayer(nullptr));
    player->gameObject()->SetActive(true);
    player->Revival();
    GC::ResetBooster(player);
    GC::ActiveShield(true);
    RestartImmport(GameConstant::TIME_IMMPORT);
}
