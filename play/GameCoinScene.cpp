/*
 * Runs a countdown on top of the endless scene and turns its end into either an offer of bonus
 * time or the finish of the game. Update drives ConvertTime, which stops play through the shared
 * MainModel::isStop when the time is gone; OnAddRewardTime answers the offer by refilling the
 * clock and clearing that flag. levelResult.rewardCoin remembers that the bonus was granted, so
 * the next time-up finishes instead. OnFinish pays, opens the result popup and stops play again.
 */
#include "play/GameCoinScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FollowCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/SoundManager.h"

using GC = GameController;

void GameCoinScene::Awake() {
    subscriptions += GC::onRewardTimeEvent.Add(this, &GameCoinScene::OnAddRewardTime);
    GamePlayScene::Awake();
}

void GameCoinScene::OnDestroy() {
    GamePlayScene::OnDestroy();
    // A time-up or a finish leaves this shared flag set, and it would outlive the scene and hold
    // the next one still.
    MainModel::isStop = false;
}

void GameCoinScene::OnInit() {
    // The mode's own track, whatever mode the game state names.
    if (SoundManager* sound = SoundManager::InstanceIfAny()) {
        sound->StopMusic();
        sound->PlayMusic(SoundType::MusicTreasure);
    }
    UpdateControl();
    viewTweener = {};
}

void GameCoinScene::OnReady() {
    m_timeCoin = GameConstant::TIME_DEFAULT_COIN;
    m_clockShown = false;
    GamePlayScene::OnReady();
    // Read after the base step, so a scene without a camera rig keeps its clock stopped.
    m_clockRunning = static_cast<bool>(cameraVirtual);
}

void GameCoinScene::Update() {
    ConvertTime();
}

std::string GameCoinScene::FormatClock(double seconds) {
    const auto ms = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * 1000.0));
    const int64_t minutes = ms / 60000;
    const int64_t secs = (ms / 1000) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld", TIME_FORMAT, static_cast<long long>(minutes),
                  static_cast<long long>(secs));
    return text;
}

void GameCoinScene::ConvertTime() {
    if (!m_clockRunning || MainModel::isStop) return;
    if (m_clockShown) m_timeCoin = std::max(0.0, m_timeCoin - static_cast<double>(engine::Time::deltaTime));
    m_clockShown = true;
    if (engine::Text* text = m_textTime.get()) text->SetText(FormatClock(m_timeCoin));
    // The exact comparison is sound because std::max returns 0.0 itself once the time runs out.
    if (m_timeCoin != 0.0) return;

    if (MainModel::levelResult.rewardCoin) {
        engine::Log::Info("GameCoinScene: the bonus time is up");
        GC::Finish();
        return;
    }
    engine::Log::Info("GameCoinScene: time is up; the bonus time is offered");
    // The time stays at 0 while the offer is up, so without this flag the popup would be opened
    // again every frame.
    MainModel::isStop = true;
    GC::OpenPopup(PopupType::OnceTime);
}

void GameCoinScene::OnAddRewardTime(float time) {
    // A reward can arrive after the finish; going on would clear isStop and set the finished
    // game's clock running again.
    if (MainModel::IsGameFinished()) {
        engine::Log::Info("GameCoinScene: bonus time for a finished game; nothing changes");
        return;
    }
    m_timeCoin = std::max(0.0, static_cast<double>(time));
    m_clockShown = false;  // the next frame shows the new time whole
    MainModel::levelResult.ratioCoin = 2;
    MainModel::levelResult.rewardCoin = true;
    MainModel::isStop = false;
}

void GameCoinScene::OnUpdateCamera(float ratio, float time, bool need) {
    // Requests made during a move are dropped, not queued.
    if (!need || viewTweener.isActive()) return;
    engine::FollowCamera* rig = cameraVirtual.get();
    if (!rig) return;
    const float target = ratio * GameConstant::ORTHOGRAPHIC_SIZE;
    if (rig->orthographicSize() == target) return;
    viewTweener = engine::Tweens::To<float>(
                      rig, [rig] { return rig->orthographicSize(); },
                      [rig](const float& size) { rig->SetOrthographicSize(size); }, target, time)
                      .SetLink(this)
                      .OnComplete([this] { viewTweener = {}; });
}

void GameCoinScene::OnFinish() {
    // A game ends once: a second finish (a late popup or the clock) must not pay again.
    if (MainModel::finishCount > 1) {
        engine::Log::Info("GameCoinScene: the game has already finished; this finish is ignored");
        return;
    }

    PlaySound(SoundType::MusicWin, false, false);
    if (engine::GameObject* layout = objectJoystick.get())
        if (engine::Joystick* stick = layout->GetComponentInChildren<engine::Joystick>(true))
            if (engine::Graphic* area = stick->GetComponent<engine::Graphic>()) area->raycastTarget = false;

    const int32_t coin = MainModel::levelResult.levelCoin;
    engine::Log::Info("Treasure game over at frame " + std::to_string(engine::Time::frameCount) + ": " +
                      std::to_string(coin) + " coins");
    PayFinishedGame(coin);
    GC::OpenPopup(PopupType::LoseUI);
    MainModel::isStop = true;
    // No loss is counted, so nothing else saves the coins just paid.
    MainModel::SaveIfLoaded();
}
