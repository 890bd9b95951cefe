#pragma once
// The event hub of the daily quests: the counter reports (each replaces the stored value and saves
// through MainModel::UpdateDailyQuest), the state of a quest, the claim, and the go-to notifications
// that send the player to where a quest advances. No instances; handler lists live for the process.
//
// A claim grants the reward first and then marks the quest claimed, which saves the profile once:
// the reward and the mark reach storage together.
#include <any>
#include <cstdint>
#include <utility>

#include "engine/core/EventRegistry.h"
#include "engine/ui/RectTransform.h"
#include "profile/AssetRecords.h"
#include "profile/GameEnums.h"

class DailyQuestController {
public:
    static engine::EventRegistry& Events();
    template <class... Args>
    using HubEvent = engine::ListedEvent<DailyQuestController, Args...>;

    // Go-to notifications, one per quest that has a place to go.
    static inline HubEvent<> onPlayToTopEvent;
    static inline HubEvent<> onSpinTimesEvent;
    static inline HubEvent<> onIdleChestTimesEvent;
    static inline HubEvent<> onX2SnakeTimesEvent;
    static inline HubEvent<> onUpgradeTimesEvent;
    static inline HubEvent<bool, bool> onPlayingEvent;  // Infinity played, Treasure played
    static inline HubEvent<> onKillEnemyEvent;
    static inline HubEvent<> onPiggyBankTimesEvent;
    // Raised for every go-to; the manager shows the hand after a delay.
    static inline HubEvent<QuestType, std::any> onDelayTutorialEvent;
    static inline HubEvent<QuestType, std::any> onShowHandTutorialEvent;
    static inline HubEvent<engine::RectTransform*> onUpdateHandTutorialEvent;  // the hand's anchor
    static inline HubEvent<> onUpdateCompletedQuestEvent;
    static inline HubEvent<RewardType, int32_t> onClaimRewardQuestEvent;
    static inline HubEvent<bool> onUpdateNotifyDailyQuestCanClaim;

    // ---- Counter reports ----
    // A new UTC day since the last reset: every counter to zero, nothing claimed (saves).
    static void InitDailyQuest();
    static void LoginInDay();
    // Memory only: the online seconds are saved with the next full save.
    static void OnlineIn5Minute(int32_t seconds);
    // Once set for the day the flag stays; otherwise it is whether 1 <= top <= 3.
    static void TopPlayer(int32_t top);
    static void SpinTimes(int32_t count);
    static void IdleChestTimes(int32_t count);
    static void X2LenghtSnake(int32_t count);
    static void UpgradeTimes(int32_t count);
    static void PiggyBankTimes(int32_t count);
    // The kills of the game just finished (replaces, does not add).
    static void KillSnake(int32_t kill);
    static void Play2Mode(std::pair<bool, bool> playMode);

    // ---- State ----
    // The catalog's quest of that type, or nullptr (no catalog yet, or a loaded one lacks it: logged once).
    static const Quest* GetQuest(QuestType type);
    // (claimed, collectable): collectable = not claimed and progress >= the quest's condition.
    static std::pair<bool, bool> GetStatQuest(QuestType type);
    // Some quest is collectable now.
    static bool AnyCollectable();
    // Marks the quest claimed (saves).
    static void UpdateStatQuest(QuestType quest);
    // Raises onClaimRewardQuestEvent; the reward itself is granted by GrantReward.
    static void ClaimRewardQuest(std::pair<RewardType, int32_t> reward);
    // Adds the booster items to the profile (memory); Coin and Lenght grant nothing (logged).
    static void GrantReward(RewardType type, int32_t quantity);
    // Claims a collectable quest: grant, mark claimed (one save), raise onClaimRewardQuestEvent.
    // False (nothing done) for a claimed, unfinished or unknown quest.
    static bool ClaimQuest(QuestType type);

    // ---- Go-to and the hand ----
    // The quest's notification (none for Online and Login), then onDelayTutorialEvent.
    static void GoToQuest(QuestType quest);
    static void ShowTutorialQuest(QuestType quest, std::any data);
    static void UpdatePositionHandTutorial(engine::RectTransform* anchor);
    static void UpdateCompletedQuest();
    static void UpdateNotifyDailyQuestCanClaim(bool isNotify);
    // The badge from the quests as they stand now.
    static void RefreshNotify();

    static void ClearAllForTests();
    static size_t HandlerCount();
};
