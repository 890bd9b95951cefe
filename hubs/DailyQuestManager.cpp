/*
 * Connects the DailyQuestController hub to the running scene: Awake subscribes, Start begins the
 * count of online seconds, and the handlers answer go-tos. A go-to for a play quest first opens
 * the mode selection; onDelayTutorialEvent then starts TutorialLater, which ends in
 * ShowTutorialQuest after the wait.
 */
#include "hubs/DailyQuestManager.h"

#include "engine/routine/Routine.h"
#include "hubs/DailyQuestController.h"
#include "hubs/MainController.h"
#include "profile/MainModel.h"

void DailyQuestManager::Awake() {
    // An instance that fails to register must leave before subscribing, or hub events would be
    // handled twice.
    if (!RegisterSingleton()) return;
    using C = DailyQuestController;
    m_subscriptions += C::onPlayToTopEvent.Add(this, &DailyQuestManager::OnOpenModeSelection);
    m_subscriptions += C::onSpinTimesEvent.Add(this, &DailyQuestManager::OnNothing);
    m_subscriptions += C::onIdleChestTimesEvent.Add(this, &DailyQuestManager::OnNothing);
    m_subscriptions += C::onX2SnakeTimesEvent.Add(this, &DailyQuestManager::OnNothing);
    m_subscriptions += C::onUpgradeTimesEvent.Add(this, &DailyQuestManager::OnNothing);
    m_subscriptions += C::onPlayingEvent.Add(this, &DailyQuestManager::OnPlaying);
    m_subscriptions += C::onKillEnemyEvent.Add(this, &DailyQuestManager::OnOpenModeSelection);
    m_subscriptions += C::onPiggyBankTimesEvent.Add(this, &DailyQuestManager::OnNothing);
    m_subscriptions += C::onDelayTutorialEvent.Add(this, &DailyQuestManager::OnDelayTutorial);
    // The menu hub counts upgrades and spent length tickets without knowing the quests.
    m_subscriptions += MainController::onQuestUpgradeTimesEvent.Add([](int32_t n) { C::UpgradeTimes(n); });
    m_subscriptions += MainController::onQuestX2LenghtTimesEvent.Add([](int32_t n) { C::X2LenghtSnake(n); });
}

void DailyQuestManager::Start() {
    // Counting resumes from the stored seconds: with 120 stored the first tick reports 121, while
    // a start from 0 would overwrite them with 1.
    m_timeOnline = MainModel::timeOnline;
    StartRoutine(OnlineRoutine());
    DailyQuestController::LoginInDay();
}

void DailyQuestManager::OnDestroy() {
    m_subscriptions.Clear();
    Singleton<DailyQuestManager>::OnDestroy();
}

void DailyQuestManager::Initialized() {
    DailyQuestController::InitDailyQuest();
}

bool DailyQuestManager::TakeHandTutorial() {
    // Read before clearing, so the first caller gets true and later ones false until
    // UpdateHandTutorial sets the flag again.
    const bool pending = m_isTutorial;
    m_isTutorial = false;
    return pending;
}

float DailyQuestManager::TutorialDelaySeconds(QuestType quest) {
    switch (quest) {
        case QuestType::Spin:
        case QuestType::Recive1IdleChest:
        case QuestType::X2Lenght:
        case QuestType::RecivePiggyBank:
            return 0.1f;
        case QuestType::Upgrade:
            return 0.55f;
        default:
            return 0.35f;
    }
}

void DailyQuestManager::OnOpenModeSelection() {
    MainController::OpenPopup(PopupType::Select);
}

void DailyQuestManager::OnPlaying(bool, bool) {
    OnOpenModeSelection();
}

void DailyQuestManager::OnDelayTutorial(QuestType quest, std::any data) {
    StartRoutine(TutorialLater(quest, std::move(data)));
}

engine::Routine DailyQuestManager::OnlineRoutine() {
    while (true) {
        co_await engine::Wait::Seconds(ONLINE_TICK_SECONDS);
        ++m_timeOnline;
        DailyQuestController::OnlineIn5Minute(m_timeOnline);
    }
}

engine::Routine DailyQuestManager::TutorialLater(QuestType quest, std::any data) {
    // The parameters are taken by value so that the coroutine frame owns them; references could
    // dangle once OnDelayTutorial has returned.
    co_await engine::Wait::Seconds(TutorialDelaySeconds(quest));
    DailyQuestController::ShowTutorialQuest(quest, std::move(data));
}
