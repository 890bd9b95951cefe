/*
 * Runs the playhead shared by tweens and sequences. Advance adds frame time and turns it into a
 * position; Goto starts the tween if needed, and Traverse splits the move into single-cycle spans
 * that RenderSpan passes to the subclass's Render. Goto does not end a tween that reaches its end:
 * Advance does that for top-level tweens, while a sequence's children stay alive for replay.
 * Callbacks can kill the tween at any point, so m_ended is checked again after each one.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {
uint64_t g_nextTweenId = 1;
// Float frame steps summed in double drift by ~1e-9 s per frame; anything this close to a cycle
// boundary is on it.
constexpr double kSnapSeconds = 1e-5;
}  // namespace

TweenCore::TweenCore() : m_id(g_nextTweenId++) {}

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    if (infinite()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(std::max(0.0f, duration)) * std::max(1, loops);
}

void TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " callback threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " callback threw an unknown exception");
    }
}

double TweenCore::Snap(double q) const {
    const double full = FullDuration();
    q = std::clamp(q, 0.0, full);
    if (!infinite() && q >= full - kSnapSeconds) return full;
    const double d = duration;
    if (d > 0.0) {
        const double k = std::round(q / d);
        if (std::abs(q - k * d) < kSnapSeconds) return k * d;
    }
    return q;
}

void TweenCore::Advance(double seconds) {
    if (m_ended || m_paused) return;
    if (targetGone()) {
        EndSilently();
        return;
    }
    m_elapsed += std::max(0.0, seconds);
    if (m_elapsed + kSnapSeconds < delay) return;
    const double q = Snap(m_elapsed - delay);
    // The first Goto must run even at q = 0, where the position has not changed, or Begin and
    // onStart would be held back.
    if (!m_started || q != m_position) Goto(q, false);
    if (!m_ended && m_atEnd) Finish();
}

void TweenCore::Goto(double q, bool silent) {
    if (m_ended || targetGone()) return;
    // Counts nested Goto calls, so a requested completion waits for the outermost one.
    ++m_busy;
    if (!m_started) {
        m_started = true;
        m_cycle = 0;
        m_local = 0.0;
        m_entered = false;
        m_position = 0.0;
        if (infinite() && duration <= 0.0f) {
            Log::Warning("Tween: an endless tween needs a duration above 0; it plays once");
            loops = 1;
        }
        // Start values are captured before onStart runs, so changes made in that callback do not
        // alter them.
        Begin();
        if (!silent) Fire(onStart, "onStart");
    }
    if (!m_ended) {
        q = Snap(q);
        Traverse(q, silent);
    }
    if (!m_ended) {
        m_position = q;
        if (!silent) Fire(onUpdate, "onUpdate");
    }
    if (!m_ended) {
        const bool atEnd = !infinite() && q >= FullDuration();
        // m_atEnd keeps onComplete from repeating while the playhead rests at the end; moving away
        // arms it again.
        if (atEnd && !m_atEnd) {
            m_atEnd = true;
            if (!silent) Fire(onStepComplete, "onStepComplete");
            if (!silent && !m_ended) Fire(onComplete, "onComplete");
        } else if (!atEnd) {
            m_atEnd = false;
        }
    }
    --m_busy;
    if (m_busy == 0 && m_completeRequested && !m_ended) {
        m_completeRequested = false;
        Kill(true);
    }
}

void TweenCore::Traverse(double q, bool silent) {
    const double d = duration;
    if (d <= 0.0) {
        // Zero length: every cycle happens at once.
        m_cycle = infinite() ? 0 : loops - 1;
        RenderSpan(m_cycle, 0.0, 0.0, silent);
        return;
    }
    const int64_t last = infinite() ? std::numeric_limits<int64_t>::max() : loops - 1;
    if (q >= m_position) {
        // Going forward, a boundary belongs to the next cycle: with d = 1 and 3 loops, q = 2 is
        // cycle 2 at 0. At q = 3 there is no next cycle, so it becomes cycle 2 at its full length.
        int64_t target = static_cast<int64_t>(std::floor(q / d + 1e-9));
        double local;
        if (target > last) {
            target = last;
            local = d;
        } else {
            local = std::clamp(q - static_cast<double>(target) * d, 0.0, d);
        }
        while (m_cycle < target) {
            // Skipped cycles would leave no trace here, so a long jump costs no more than a short
            // one.
            if (stateless() && !onStepComplete) {
                m_cycle = target;
                m_local = 0.0;
                m_entered = false;
                break;
            }
            RenderSpan(m_cycle, m_local, d, silent);
            if (m_ended) return;
            if (!silent) Fire(onStepComplete, "onStepComplete");
            if (m_ended) return;
            ++m_cycle;
            m_local = 0.0;
            m_entered = false;
            // Yoyo needs no rewind, since the next cycle starts where this one stopped.
            if (loopType != LoopType::Yoyo) Rewind(m_cycle, true);
            if (m_ended) return;
        }
        RenderSpan(target, m_local, local, silent);
    } else {
        // Going backward, a boundary belongs to the earlier cycle: with d = 1, q = 2 is cycle 1 at
        // its end.
        int64_t target = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(q / d - 1e-9)) - 1);
        const double local = std::clamp(q - static_cast<double>(target) * d, 0.0, d);
        while (m_cycle > target) {
            RenderSpan(m_cycle, m_local, 0.0, silent);
            if (m_ended) return;
            --m_cycle;
            m_local = d;
            m_entered = true;
            if (loopType != LoopType::Yoyo) Rewind(m_cycle, false);
            if (m_ended) return;
        }
        RenderSpan(target, m_local, local, silent);
    }
}

void TweenCore::RenderSpan(int64_t cycle, double from, double to, bool silent) {
    const double d = std::max(0.0f, duration);
    // Odd yoyo cycles run backwards through the content: with d = 1, a move from 0 to 0.25 is
    // rendered as 1 to 0.75.
    const bool mirrored = loopType == LoopType::Yoyo && (cycle % 2) == 1;
    const double contentFrom = mirrored ? d - from : from;
    const double contentTo = mirrored ? d - to : to;
    // Later yoyo cycles turn around at a point the previous cycle already passed, so counting it
    // again would fire callbacks there twice.
    const bool includeStart = !m_entered && (cycle == 0 || loopType != LoopType::Yoyo);
    m_entered = true;
    m_cycle = cycle;
    m_local = to;
    Render(cycle, contentFrom, contentTo, includeStart, silent);
}

void TweenCore::Kill(bool complete) {
    if (m_ended) return;
    if (complete && m_parent) {
        // Completing a child alone would move it away from its parent's playhead.
        Log::Warning("Tween: a tween inside a sequence cannot be completed on its own; killed instead");
        complete = false;
    }
    if (complete && !infinite()) {
        if (m_busy > 0) {
            // Asked from one of its own callbacks: finish once the current move returns.
            m_completeRequested = true;
            return;
        }
        // Skipped when already at the end, so the final callbacks do not run twice. If the target
        // is gone there is no jump, but onKill still runs.
        if (!m_atEnd && !targetGone()) Goto(FullDuration(), false);
        if (m_ended) return;
    }
    Finish();
}

void TweenCore::Finish() {
    if (m_ended) return;
    // Set before any callback, so a Kill made from onKill returns at once.
    m_ended = true;
    OnEnded();
    Fire(onKill, "onKill");
}

void TweenCore::EndSilently() {
    if (m_ended) return;
    m_ended = true;
    OnEnded();
}

}  // namespace engine
