#pragma once
// The daily quests' scene object (one per process, kept across scenes): counts the seconds online,
// marks the day's login on its first frame, turns the menu hub's quest counts into quest reports,
// opens the mode selection for the play quests and shows the hand a moment after a go-to.
#include <any>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "profile/GameEnums.h"
#include "profile/Singleton.h"

class DailyQuestManager : public Singleton<DailyQuestManager> {
public:
    static constexpr float ONLINE_TICK_SECONDS = 1.0f;

    // The day check (a new UTC day clears the quests); the loading screen calls it once.
    void Initialized();
    // A go-to left a hand tutorial pending for the screen it leads to.
    bool IsTutorial() const { return m_isTutorial; }
    void UpdateHandTutorial(bool tutorial) { m_isTutorial = tutorial; }
    // True when a hand was pending (and clears it): what the screens' "show the hand once" asks.
    bool TakeHandTutorial();
    int32_t timeOnline() const { return m_timeOnline; }
    // The wait before the hand shows after a go-to, in seconds.
    static float TutorialDelaySeconds(QuestType quest);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnOpenModeSelection();
    void OnPlaying(bool infinityPlayed, bool treasurePlayed);
    void OnNothing() {}
    void OnDelayTutorial(QuestType quest, std::any data);
    engine::Routine OnlineRoutine();
    engine::Routine TutorialLater(QuestType quest, std::any data);

    bool m_isTutorial = false;
    int32_t m_timeOnline = 0;
    engine::Subscriptions m_subscriptions;
};
