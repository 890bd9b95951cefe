#pragma once
// What the end-of-life offers share (the revival, the Collection time-up offer): each belongs to the
// game in play. When shown for a live game it sets itself up and counts down on the scaled clock; at
// 0 the game finishes (once, through EndGamePopups::FinishGame) and the offer closes. Shown for a game
// that has already finished, it closes itself unseen; a finish from elsewhere while it is up (a mode
// clock) closes it.
#include "engine/core/Ref.h"
#include "engine/routine/Countdown.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class EndGameOffer : public PopupBase {
public:
    engine::Ref<engine::Image> m_barProcess;  // the countdown's fill
    engine::Ref<engine::Text> m_timeCountDown;

    float timer() const { return m_timer.remaining(); }
    bool isCounting() const { return static_cast<bool>(m_countDown); }
    // Shown for a game that had finished already: closing unseen.
    bool isDropped() const { return m_dropped; }

    void Awake() override;
    void OnEnable() override;

protected:
    // `name` heads the offer's log lines.
    explicit EndGameOffer(const char* name) : m_name(name) {}

    // Shown for a live game: fill in the offer; returns the seconds to count down.
    virtual float Present() = 0;
    // Asked once per counted frame: true keeps the count standing still this frame.
    virtual bool HoldCount() { return false; }
    void StopCountDown();

    bool m_dropped = false;

private:
    void Show();
    void OnGameFinished();
    engine::Routine ICountDown();
    engine::Routine CloseNextFrame();

    const char* m_name;
    engine::RoutineHandle m_countDown;
    // Scaled time, not the game clock: the offer counts while the game stands still.
    engine::Countdown m_timer;
};
