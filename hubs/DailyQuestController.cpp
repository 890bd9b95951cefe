/*
 * Turns progress reports on the daily quests into stored values, works out which quests can be
 * claimed, pays claims and raises the hub's events. Apart from the online seconds, reports go
 * through Store, which writes to MainModel and then recomputes the badge. A claim checks the
 * quest's state, grants, marks and raises its event last, so handlers find the reward and the mark
 * in place. Progress lives in MainModel and the conditions come from the AssetGameManager catalog.
 */
#include "hubs/DailyQuestController.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

namespace {

// AnyCollectable scans this list, so a quest type left out of it could never light the badge.
constexpr std::array<QuestType, 10> kAllQuests = {
    QuestType::Top,
    QuestType::Online,
    QuestType::Login,
    QuestType::Spin,
    QuestType::Recive1IdleChest,
    QuestType::X2Lenght,
    QuestType::Upgrade,
    QuestType::Play2Mode,
    QuestType::Kill20Snake,
    QuestType::RecivePiggyBank,
};

void Store(QuestType quest, const DailyQuestValue& value) {
    // The value has to be stored first, because RefreshNotify reads the progress back from
    // MainModel.
    MainModel::UpdateDailyQuest(quest, value);
    DailyQuestController::RefreshNotify();
}

}  // namespace

engine::EventRegistry& DailyQuestController::Events() {
    // A function-local static is built on the first call, so the registry is ready even if an
    // event declared in the header needs it during static initialisation.
    static engine::EventRegistry events;
    return events;
}

void DailyQuestController::ClearAllForTests() {
    Events().ClearAll();
}

size_t DailyQuestController::HandlerCount() {
    return Events().HandlerCount();
}

// ---------------- Counter reports ----------------

void DailyQuestController::InitDailyQuest() {
    if (MainModel::IsDailyQuest()) MainModel::ClearDailyQuest();
}

void DailyQuestController::LoginInDay() {
    // Once the flag is set, further calls that day neither store nor touch the badge.
    if (!MainModel::GetDailyQuest<bool>(QuestType::Login)) Store(QuestType::Login, true);
}

void DailyQuestController::OnlineIn5Minute(int32_t seconds) {
    // The quest's progress is compared before and after the new seconds are set, so a tick that
    // does not move it raises no badge event.
    const int32_t before = MainModel::GetQuantityQuest(QuestType::Online);
    MainModel::timeOnline = seconds;
    if (MainModel::GetQuantityQuest(QuestType::Online) != before) RefreshNotify();
}

void DailyQuestController::TopPlayer(int32_t top) {
    // A worse rank later in the day cannot take the flag back: after rank 2 has stored true, a
    // report of 7 returns here. Without an earlier success, 7 stores false.
    if (MainModel::GetDailyQuest<bool>(QuestType::Top)) return;
    Store(QuestType::Top, top >= 1 && top <= 3);
}

void DailyQuestController::SpinTimes(int32_t count) {
    Store(QuestType::Spin, count);
}

void DailyQuestController::IdleChestTimes(int32_t count) {
    Store(QuestType::Recive1IdleChest, count);
}

void DailyQuestController::X2LenghtSnake(int32_t count) {
    Store(QuestType::X2Lenght, count);
}

void DailyQuestController::UpgradeTimes(int32_t count) {
    Store(QuestType::Upgrade, count);
}

void DailyQuestController::PiggyBankTimes(int32_t count) {
    Store(QuestType::RecivePiggyBank, count);
}

void DailyQuestController::KillSnake(int32_t kill) {
    Store(QuestType::Kill20Snake, kill);
}

void DailyQuestController::Play2Mode(std::pair<bool, bool> playMode) {
    Store(QuestType::Play2Mode, playMode);
}

// ---------------- State and claims ----------------

const Quest* DailyQuestController::GetQuest(QuestType type) {
    const AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const DailyQuestData* data = catalog ? catalog->dailyQuests.get() : nullptr;
    const Quest* quest = data ? data->GetQuest(type) : nullptr;
    // Before the catalog has loaded there is nothing to show yet; a loaded one must hold all ten.
    if (data && !quest) {
        // One flag serves all types, so only the first missing quest is named in the log.
        static bool logged = false;
        if (!logged)
            engine::Log::Warning("DailyQuestController: no catalog quest for type " +
                                 std::to_string(static_cast<int32_t>(type)) + "; it is not shown");
        logged = true;
    }
    return quest;
}

std::pair<bool, bool> DailyQuestController::GetStatQuest(QuestType type) {
    const bool claimed = MainModel::IsCompleteDailyQuest(type);
    const Quest* quest = GetQuest(type);
    // With a condition of 20, progress 19 gives false and 20 gives true, until the claim turns it
    // false again. A quest missing from the catalog is not collectable, and its null check must
    // stay ahead of the read of condition.
    const bool collectable = !claimed && quest && MainModel::GetQuantityQuest(type) >= quest->condition;
    return {claimed, collectable};
}

bool DailyQuestController::AnyCollectable() {
    for (QuestType type : kAllQuests)
        if (GetStatQuest(type).second) return true;
    return false;
}

void DailyQuestController::UpdateStatQuest(QuestType quest) {
    MainModel::UpdateStatDailyQuest(quest);
}

void DailyQuestController::ClaimRewardQuest(std::pair<RewardType, int32_t> reward) {
    onClaimRewardQuestEvent.Raise(reward.first, reward.second);
}

void DailyQuestController::GrantReward(RewardType type, int32_t quantity) {
    switch (type) {
        case RewardType::Magnet:
            MainModel::UpdateMagnetQuantity(quantity);
            return;
        case RewardType::SpeedUp:
            MainModel::UpdateSpeedUpQuantity(quantity);
            return;
        case RewardType::Zoom:
            MainModel::UpdateZoomQuantity(quantity);
            return;
        // Only the grant is skipped: ClaimQuest carries on, marks the quest claimed and raises its
        // event.
        default:
            engine::Log::Warning("DailyQuestController: reward type " +
                                 std::to_string(static_cast<int32_t>(type)) +
                                 " is not a booster; a quest paying it pays nothing");
    }
}

bool DailyQuestController::ClaimQuest(QuestType type) {
    const Quest* quest = GetQuest(type);
    // This check blocks a second payout: once UpdateStatQuest has marked the quest, GetStatQuest
    // reports it as not collectable.
    if (!quest || !GetStatQuest(type).second) return false;
    GrantReward(quest->questReward.rewardType, quest->questReward.quantity);
    UpdateStatQuest(type);  // saves the reward with the mark
    ClaimRewardQuest({quest->questReward.rewardType, quest->questReward.quantity});
    return true;
}

// ---------------- Go-to and the hand ----------------

void DailyQuestController::GoToQuest(QuestType quest) {
    // Stays empty for every quest but Play2Mode, whose std::pair<bool, bool> travels on with the
    // tutorial event.
    std::any data;
    switch (quest) {
        case QuestType::Top:
            onPlayToTopEvent.Raise();
            break;
        case QuestType::Spin:
            onSpinTimesEvent.Raise();
            break;
        case QuestType::Recive1IdleChest:
            onIdleChestTimesEvent.Raise();
            break;
        case QuestType::X2Lenght:
            onX2SnakeTimesEvent.Raise();
            break;
        case QuestType::Upgrade:
            onUpgradeTimesEvent.Raise();
            break;
        case QuestType::Play2Mode: {
            const std::pair<bool, bool> played = MainModel::play2Mode();
            onPlayingEvent.Raise(played.first, played.second);
            data = played;
            break;
        }
        case QuestType::Kill20Snake:
            onKillEnemyEvent.Raise();
            break;
        case QuestType::RecivePiggyBank:
            onPiggyBankTimesEvent.Raise();
            break;
        default:
            break;
    }
    // Raised after the quest's own event, so the handlers that open the destination have already
    // run when the delay for the hand starts.
    onDelayTutorialEvent.Raise(quest, data);
}

void DailyQuestController::ShowTutorialQuest(QuestType quest, std::any data) {
    onShowHandTutorialEvent.Raise(quest, std::move(data));
}

void DailyQuestController::UpdatePositionHandTutorial(engine::RectTransform* anchor) {
    onUpdateHandTutorialEvent.Raise(anchor);
}

void DailyQuestController::UpdateCompletedQuest() {
    onUpdateCompletedQuestEvent.Raise();
}

void DailyQuestController::UpdateNotifyDailyQuestCanClaim(bool isNotify) {
    onUpdateNotifyDailyQuestCanClaim.Raise(isNotify);
}

void DailyQuestController::RefreshNotify() {
    // Raises even when the answer has not changed, so handlers must cope with repeated values.
    UpdateNotifyDailyQuestCanClaim(AnyCollectable());
}
