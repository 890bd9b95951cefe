/*
 * Runs the word-collecting mode: the endless scene with a clock, a word dealt at the start and a
 * win or loss at the end. OnReady sets the clock and starts DrawWord, and Update then counts down
 * through ConvertTime. A first time-up offers free time, but once that was used or a kill target
 * is set the time-up finishes the game. MainModel::isStop holds the clock during the offer and
 * after the end, and OnAddRewardTime releases it.
 */
#include "play/GamePlayCollection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arena/AlphabetManager.h"
#include "arena/Snake.h"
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
#include "profile/RemoteConfig.h"

using GC = GameController;

void GamePlayCollection::Awake() {
    GamePlayScene::Awake();
    subscriptions += GC::onRewardTimeEvent.Add(this, &GamePlayCollection::OnAddRewardTime);
    subscriptions += GC::onActiveKillTargetEvent.Add(this, &GamePlayCollection::OnActiveKillTarget);
}

void GamePlayCollection::OnDestroy() {
    GamePlayScene::OnDestroy();
    if (MainModel::isConfig) MainModel::isStop = false;
}

void GamePlayCollection::OnInit() {
    GamePlayScene::OnInit();
    // Cleared for each game; left set, it would deny the next game its free-time offer.
    m_useFreeTime = false;
}

void GamePlayCollection::OnReady() {
    GamePlayScene::OnReady();
    engine::FollowCamera* rig = cameraVirtual.get();
    if (!rig) return;  // the endless steps stopped there: no game starts
    // Set after the base step, so this is the size the game opens with even if that step chose
    // another.
    rig->SetOrthographicSize(START_ORTHOGRAPHIC_SIZE);

    int32_t seconds = RemoteConfig::timePlayModeAlphabet;
    if (seconds <= 0) {
        engine::Log::Warning("GamePlayCollection: TIME_PLAY_ABC_MODE " + std::to_string(seconds) +
                             " is not a length; playing " + std::to_string(DEFAULT_TIME_PLAYING) + " s");
        seconds = DEFAULT_TIME_PLAYING;
    }
    m_timePlaying = static_cast<float>(seconds);
    // A target kept from an earlier game would make the first time-up finish without an offer.
    m_targetKill.reset();
    m_clockRunning = true;
    WriteClock();

    // A second ready event within the one-frame wait would otherwise leave two routines, each
    // dealing a word.
    StopRoutine(m_wordRoutine);
    m_wordRoutine = StartRoutine(DrawWord());
}

engine::Routine GamePlayCollection::DrawWord() {
    // The mode scene hears the ready event before the population spawns its rivals; a frame later
    // every snake is there to build its letter row.
    co_await engine::Wait::NextFrame();
    if (AlphabetManager* letters = AlphabetManager::Instance()) {
        letters->RandomCharCollection();
        letters->SpawnAlphabet();
    } else {
        engine::Log::Error("GamePlayCollection: no letter manager; the game has no word");
    }
}

// Left empty on purpose of the override: requests to change the rivals' smartness have no effect
// in this mode.
void GamePlayCollection::OnUpdateSmartSnake(int32_t /*smart*/) {}

void GamePlayCollection::OnUpdateCamera(float ratio, float time, bool need) {
    engine::FollowCamera* rig = cameraVirtual.get();
    // Unforced requests, and those made while a move runs, are dropped rather than queued.
    if (!rig || !need || viewTweener.isActive()) return;
    const float target = ratio * GameConstant::ORTHOGRAPHIC_SIZE_COLLECTION;
    if (rig->orthographicSize() == target) return;
    viewTweener = engine::Tweens::To<float>(
                      rig, [rig] { return rig->orthographicSize(); },
                      [rig](const float& size) { rig->SetOrthographicSize(size); }, target, time)
                      .SetLink(this)
                      .OnComplete([this] { viewTweener = {}; });
}

// 75.4 s is 75400 ms, cut to 75 whole seconds and written "Time: 01:15". Negative input reads as
// zero, and minutes are not wrapped at an hour.
std::string GamePlayCollection::ClockText(float seconds) {
    const auto ms = static_cast<int64_t>(std::llround(std::max(0.0, static_cast<double>(seconds)) * 1000.0));
    const int64_t whole = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "Time: %02lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return text;
}

void GamePlayCollection::WriteClock() {
    if (engine::Text* text = m_textTime.get()) text->SetText(ClockText(m_timePlaying));
}

void GamePlayCollection::Update() {
    ConvertTime();
}

void GamePlayCollection::ConvertTime() {
    if (!m_clockRunning || MainModel::isStop || MainModel::IsGameFinished()) return;
    m_timePlaying = std::max(0.0f, m_timePlaying - engine::Time::deltaTime);
    WriteClock();
    // std::max yields exactly 0.0f at the end, so the equality test cannot miss it.
    if (m_timePlaying != 0.0f) return;
    // Set before either branch: the time stays at 0, and the next frame would otherwise open the
    // offer or finish again.
    MainModel::isStop = true;
    if (m_useFreeTime || m_targetKill.get()) {
        GC::Finish();
    } else {
        GC::OpenPopup(PopupType::FreeTimeCollection);
    }
}

void GamePlayCollection::OnAddRewardTime(float time) {
    m_useFreeTime = true;
    // The time is added to what is left, not set. After a time-up that is 0, so a reward of 60
    // gives 60 seconds.
    m_timePlaying += time;
    MainModel::isStop = false;
    WriteClock();
}

// The new countdown replaces whatever time was left, be it longer or shorter. From here on the
// stored target also decides the time-up: it finishes the game with no offer.
void GamePlayCollection::OnActiveKillTarget(Snake* snake, bool /*active*/) {
    m_targetKill = snake;
    m_timePlaying = GameConstant::TIME_COUNT_DOWN_ALPHABET;
    WriteClock();
}

void GamePlayCollection::OnFinish() {
    // Guards the payment below: a repeated finish would pay the same coins again and open a second
    // result popup.
    if (MainModel::finishCount > 1) {
        engine::Log::Info("GamePlayCollection: the game has already finished; this finish is ignored");
        return;
    }
    PlaySound(SoundType::MusicWin, false, false);
    if (engine::GameObject* layout = objectJoystick.get())
        if (engine::Joystick* stick = layout->GetComponentInChildren<engine::Joystick>(true))
            if (engine::Graphic* area = stick->GetComponent<engine::Graphic>()) area->raycastTarget = false;

    const int32_t coin = MainModel::levelResult.levelCoin;
    PayFinishedGame(coin);

    const Snake* player = MainModel::snakePlayer.get();
    // Without a player snake the game counts as lost.
    m_won = player && player->IsSuvivalMission();
    // A loss shows 00:00 even when it came early, while a win keeps the time that was left on the
    // clock.
    if (!m_won) m_timePlaying = 0.0f;
    WriteClock();
    engine::Log::Info(std::string("Collection game ") + (m_won ? "won" : "lost") + " at frame " +
                      std::to_string(engine::Time::frameCount) + ": " + std::to_string(coin) + " coins");
    GC::OpenPopup(m_won ? PopupType::WinCollection : PopupType::LoseCollection);
    MainModel::isStop = true;
}
