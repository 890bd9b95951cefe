/*
 * Keeps a list of timed items and plays them by moving each child's playhead to match its own.
 * Items are collected by Add and AddCallback until the sequence starts; Begin then sorts them
 * once, and Render relies on that order. Children are moved through Goto, which leaves them alive
 * at their end so that loops can play them again. They are ended together with the sequence in
 * OnEnded.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool SequenceCore::accepting() const {
    if (ended() || started()) {
        Log::Warning("Sequence: items can only be added before the sequence starts; ignored");
        return false;
    }
    if (nested()) {
        // Its place in the parent was fixed when it was added.
        Log::Warning("Sequence: a sequence inside another one cannot grow; ignored");
        return false;
    }
    return true;
}

// Searches nested sequences too, at any depth.
bool SequenceCore::Contains(const TweenCore* tween) const {
    for (const Item& it : m_items) {
        if (it.tween.get() == tween) return true;
        if (auto* seq = dynamic_cast<const SequenceCore*>(it.tween.get()); seq && seq->Contains(tween))
            return true;
    }
    return false;
}

bool SequenceCore::Add(const std::shared_ptr<TweenCore>& tween, double atSeconds) {
    if (!accepting()) return false;
    if (!tween || tween.get() == this) {
        Log::Warning("Sequence: cannot add an empty tween or the sequence to itself; ignored");
        return false;
    }
    if (tween->ended() || tween->started() || tween->nested()) {
        Log::Warning("Sequence: only a fresh tween that is in no other sequence can be added; ignored");
        return false;
    }
    if (auto* seq = dynamic_cast<const SequenceCore*>(tween.get()); seq && seq->Contains(this)) {
        Log::Warning("Sequence: cannot add a sequence that contains this one; ignored");
        return false;
    }
    for (const SequenceCore* p = m_parent; p; p = p->m_parent)
        if (p == tween.get()) {
            Log::Warning("Sequence: cannot add a sequence to its own child; ignored");
            return false;
        }
    // An endless child has an infinite FullDuration, which would stretch this timeline to infinity
    // below.
    if (tween->infinite()) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        tween->loops = 1;
    }
    atSeconds = std::max(0.0, atSeconds);
    // Makes the child nested(): other sequences now refuse it, and Kill(true) on it becomes a
    // plain kill.
    tween->m_parent = this;
    const double start = atSeconds + std::max(0.0f, tween->delay);
    m_items.push_back(Item{start, tween, {}});
    // Stores the time without the child's delay. A child added at 1 with delay 0.5 and length 2
    // starts at 1.5 and ends at 3.5, yet a Join after it is placed at 1.
    m_lastInsertAt = atSeconds;
    ExtendTo(start + tween->FullDuration());
    return true;
}

bool SequenceCore::AddCallback(double atSeconds, std::function<void()> callback) {
    if (!accepting()) return false;
    atSeconds = std::max(0.0, atSeconds);
    m_items.push_back(Item{atSeconds, nullptr, std::move(callback)});
    m_lastInsertAt = atSeconds;
    ExtendTo(atSeconds);
    return true;
}

void SequenceCore::ExtendTo(double endSeconds) {
    if (endSeconds > duration) duration = static_cast<float>(endSeconds);
}

bool SequenceCore::MatchesTarget(const void* targetId) const {
    if (target.linked) return target.Matches(targetId);
    // Children that have ended no longer count, and nested sequences are asked in turn.
    for (const Item& it : m_items)
        if (it.tween && !it.tween->ended() && it.tween->MatchesTarget(targetId)) return true;
    return false;
}

void SequenceCore::Begin() {
    // Timeline order, so a later tween of the same property starts from where the earlier one ended.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceCore::Render(int64_t /*cycle*/, double from, double to, bool includeStart, bool silent) {
    if (to >= from) {
        // A callback may kill the sequence, so ended() is checked before each item.
        for (size_t i = 0; i < m_items.size() && !ended(); ++i) {
            Item& it = m_items[i];
            if (it.callback) {
                // The window leaves out `from` and includes `to`, so a callback at 1.0 fires on
                // the step 0.5 to 1.0 and not again on 1.0 to 1.5. includeStart lets one placed at
                // 0 fire on the first step.
                const bool passed = (it.start > from || (includeStart && it.start == from)) && it.start <= to;
                if (passed && !silent) Fire(it.callback, "sequence");
                continue;
            }
            TweenCore& child = *it.tween;
            // A child stays unstarted until the playhead reaches it, because its first Goto
            // captures its start values.
            if (child.ended() || (!child.started() && to < it.start)) continue;
            // A child starting at 1 with length 2 gets local 2 when the playhead is at 5, so a
            // large step still lands it on its end.
            const double local = std::clamp(to - it.start, 0.0, child.FullDuration());
            if (!child.started() || local != child.position()) child.Goto(local, silent);
        }
    } else {
        // Going back, items run last to first, so when several children share a property the
        // earliest one writes last and its value stands.
        for (size_t i = m_items.size(); i-- > 0 && !ended();) {
            Item& it = m_items[i];
            if (it.callback) {
                if (!silent && it.start >= to && it.start < from) Fire(it.callback, "sequence");
                continue;
            }
            TweenCore& child = *it.tween;
            if (child.ended() || !child.started()) continue;
            const double local = std::clamp(to - it.start, 0.0, child.FullDuration());
            if (local != child.position()) child.Goto(local, silent);
        }
    }
}

void SequenceCore::Rewind(int64_t cycle, bool forward) {
    // Restart loops: children go back to their start values (or, stepping backwards into the
    // previous cycle, to their end values) without callbacks.
    const double d = duration;
    if (forward) {
        // Moving from d to 0 takes Render's backward branch, which resets the children that have
        // started.
        Render(cycle, d, 0.0, false, true);
    } else {
        Render(cycle, 0.0, d, false, true);
    }
}

void SequenceCore::OnEnded() {
    // Children end without their onKill; nested sequences pass this on to their own children.
    for (Item& it : m_items)
        if (it.tween) it.tween->EndSilently();
}

}  // namespace engine
