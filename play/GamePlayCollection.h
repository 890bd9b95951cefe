#pragma once
// The letter-collection mode (Collection): the endless rules with a clock and a word. At the start a
// word is drawn and its letters are scattered (AlphabetManager); every snake collects them. The snake
// that holds the whole word carries the survival mission: the clock jumps to 10 s while the AI snakes
// hunt it. The game ends when the clock runs out with a holder, or after the free time, or when the
// holder dies (Snake's death raises Finish); the first time-up without a holder offers 30 s more
// (PopupFreeTime). The player wins by holding the mission at the end.
//
//   ready      the endless steps, then the camera at 60, the clock at TIME_PLAY_ABC_MODE seconds; on
//              the next frame (the rivals exist then) the word drawn and its letters placed
//   clock      every frame unless MainModel::isStop: frame time off, written "Time: mm:ss"; at 0 the
//              game stops and finishes (holder or free time used) or offers the free time
//   finish     once per game: MusicWin, the game's coins paid and the piggy bank fed, then the win
//              popup when the player holds the mission, else the lose popup
//   destroy    the endless steps, then MainModel::isStop cleared when the profile is loaded
//
// The difficulty timer and the revival change MainModel::smartSnake but not the share of smart AI
// snakes; the camera follows only forced requests (the opening move, Zoom), at ratio x 40.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "play/GamePlayScene.h"

class Snake;

class GamePlayCollection : public GamePlayScene {
public:
    static constexpr float START_ORTHOGRAPHIC_SIZE = 60.0f;
    static constexpr int32_t DEFAULT_TIME_PLAYING = 60;  // when TIME_PLAY_ABC_MODE is not a length

    engine::Ref<engine::Text> m_textTime;  // the clock (authored)

    // "Time: mm:ss" of `seconds` (rounded to the millisecond; whole minutes, then whole seconds).
    static std::string ClockText(float seconds);

    // The clock's step (every frame).
    void ConvertTime();
    // The free time granted: the clock gains `time` seconds and the game goes on.
    void OnAddRewardTime(float time);
    // A snake holds the whole word: it becomes the holder and the clock restarts at 10 s.
    void OnActiveKillTarget(Snake* snake, bool active);

    void OnInit() override;
    void OnReady() override;
    void OnFinish() override;
    void OnUpdateCamera(float ratio, float time, bool need) override;
    // Not followed in this mode.
    void OnUpdateSmartSnake(int32_t smart) override;

    float timePlaying() const { return m_timePlaying; }
    Snake* targetKill() const { return m_targetKill.get(); }
    bool useFreeTime() const { return m_useFreeTime; }
    // The clock counts (from the ready event on).
    bool clockRunning() const { return m_clockRunning; }
    // The player's snake held the survival mission when the game finished.
    bool won() const { return m_won; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WriteClock();
    engine::Routine DrawWord();

    engine::RoutineHandle m_wordRoutine;
    engine::Ref<Snake> m_targetKill;
    float m_timePlaying = 0.0f;
    bool m_useFreeTime = false;
    bool m_clockRunning = false;
    bool m_won = false;
};
