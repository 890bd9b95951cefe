#pragma once
// The timeline every tween and sequence shares: delay, cycles (loops), yoyo mirroring, callbacks.
//
// Design note. A tween's clock runs in the tween phase of the frame. After the delay its local
// position q runs from 0 to duration x loops; Goto(q) walks the playhead there cycle by cycle, so a
// sequence sees every cycle boundary (its callbacks fire once per pass, its children are rewound on
// Restart loops and played backwards on Yoyo loops). Start values are captured on the first Goto,
// i.e. when the tween really starts after its delay, not when it is created. Positions within a
// hair (1e-5 s) of a cycle boundary snap to it, so 60 steps of 1/60 s end a 1 s tween exactly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class SequenceCore;

// How a tween with several loops plays them: each from the start, back and forth, or each one
// carrying on from where the last ended (value tweens only; others treat it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

class TweenCore {
public:
    TweenCore();
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; changed only before the tween starts (a sequence reads them when one is added).
    float duration = 0.0f;  // seconds of one cycle
    float delay = 0.0f;     // seconds before the first cycle
    int loops = 1;          // cycles; -1 = endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaledTime = false;  // runs on Time::unscaledDeltaTime (keeps going while timeScale is 0)
    bool relative = false;      // the end value is an offset from the start value
    TweenTarget target;         // what it works on
    TweenTarget link;           // another object it ends with (SetLink)

    std::function<void()> onStart;         // once, when the delay is over
    std::function<void()> onUpdate;        // after every change of position
    std::function<void()> onStepComplete;  // at the end of each cycle, the last one included
    std::function<void()> onComplete;      // when the last cycle ends (or Complete/Kill(true))
    std::function<void()> onKill;          // once, whenever the tween ends, last of all

    uint64_t id() const { return m_id; }
    bool infinite() const { return loops < 0; }
    // duration x loops, delay excluded; a very large number when endless.
    double FullDuration() const;

    // Its target or link object is gone: it must never touch them again.
    bool targetGone() const { return target.expired() || link.expired(); }
    bool ended() const { return m_ended; }
    bool started() const { return m_started; }
    bool paused() const { return m_paused; }
    bool completed() const { return m_atEnd; }
    bool nested() const { return m_parent != nullptr; }
    double position() const { return m_position; }
    double elapsed() const { return m_elapsed; }
    void SetPaused(bool paused) { m_paused = paused; }

    // Top level only: advances the clock by `seconds` (delay first), then plays. The manager ends
    // the tween once `ended()`.
    void Advance(double seconds);
    // Moves the playhead to local position q in [0, FullDuration()], firing callbacks unless silent.
    void Goto(double q, bool silent);
    // Ends the tween now; with complete it first jumps to the end and runs onComplete. Endless
    // tweens cannot complete: they are only killed. onKill runs last.
    void Kill(bool complete);
    // Ends without a single callback (target gone, Tweens::Clear).
    void EndSilently();

    // Whether KillAll(target) should kill this one.
    virtual bool MatchesTarget(const void* targetId) const { return target.Matches(targetId); }

    // Runs a callback, catching anything thrown so one bad callback cannot break the frame.
    static void Fire(const std::function<void()>& callback, const char* what);

protected:
    // Captures start values when the tween first starts.
    virtual void Begin() {}
    // Shows content position `to` (0..duration) of cycle `cycle`, moving from `from`. Yoyo
    // mirroring is already applied. includeStart: this is the first render of the cycle, so
    // things placed exactly at `from` count as passed.
    virtual void Render(int64_t cycle, double from, double to, bool includeStart, bool silent) = 0;
    // A Restart cycle begins (forward) or is re-entered from its end (backward).
    virtual void Rewind(int64_t /*cycle*/, bool /*forward*/) {}
    // The tween has ended (sequences end their children).
    virtual void OnEnded() {}
    // Whether Render depends only on `to` (plain tweens); lets Goto skip whole cycles at once.
    virtual bool stateless() const { return true; }

private:
    friend class SequenceCore;
    void Traverse(double q, bool silent);
    void RenderSpan(int64_t cycle, double from, double to, bool silent);
    double Snap(double q) const;
    void Finish();

    uint64_t m_id;
    SequenceCore* m_parent = nullptr;
    double m_elapsed = 0.0;   // clock, delay included
    double m_position = 0.0;  // local position, delay excluded
    int64_t m_cycle = 0;
    double m_local = 0.0;    // position inside m_cycle, before mirroring
    bool m_entered = false;  // m_cycle rendered at least once
    bool m_started = false;
    bool m_paused = false;
    bool m_atEnd = false;
    bool m_ended = false;
    bool m_completeRequested = false;
    int m_busy = 0;  // inside Goto: Kill(true) from a callback waits for it to return
};

}  // namespace engine
