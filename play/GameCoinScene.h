#pragma once
// The timed treasure mode (Treasure): a coin hunt against a 180-second clock on the endless rules.
// When the clock runs out the game stops and offers, once, two more minutes for a rewarded video
// (PopupOnceTime), in which every coin counts double; the next time-up, a refused offer or a refused
// revival finishes the game. A finish pays the coins and feeds the piggy bank but counts no loss.
//
//   ready     as in the endless mode, and the clock set to 180 s (no camera rig: no clock either)
//   clock     every frame unless MainModel::isStop: the frame's time off, "Time: mm:ss" written;
//             counted from the frame after the one that set it, so the first frame shows 03:00
//   time-up   bonus not yet granted: isStop set, the OnceTime offer opened; granted: finished
//   camera    moves only for forced requests (the opening zoom, the Zoom booster) and never cuts a
//             running move short: the snake's growth does not widen the view
//   destroy   as in the endless mode, and MainModel::isStop cleared
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "play/GamePlayScene.h"

class GameCoinScene : public GamePlayScene {
public:
    static constexpr const char* TIME_FORMAT = "Time: ";

    // ---- authored ----
    engine::Ref<engine::Text> m_textTime;  // the clock; may stay empty

    // Seconds left on the clock, never below 0.
    double timeCoin() const { return m_timeCoin; }

    void OnInit() override;
    void OnReady() override;
    void OnFinish() override;
    // Forced requests only, none while a move runs, none to the size the camera has: ratio x 30 over
    // `time` seconds.
    void OnUpdateCamera(float ratio, float time, bool need) override;
    // The bonus: the clock set to `time` seconds (not added), coins x 2, the bonus spent, play resumes.
    void OnAddRewardTime(float time);
    // One frame of the clock (run by Update).
    void ConvertTime();

    // "Time: mm:ss" of `seconds` (rounded to the millisecond, then whole minutes and seconds).
    static std::string FormatClock(double seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    double m_timeCoin = 0.0;
    bool m_clockRunning = false;  // set on ready once the game has started
    bool m_clockShown = false;    // the clock has been written since it was last set
};
