#pragma once
// Handle to a sequence: tweens, intervals and callbacks on one timeline, played as a single tween
// (delay, loops, time mode, callbacks, kill). Build it right after Tweens::CreateSequence, before
// its first step; a tween added to a sequence is driven only by it from then on.
//
//   Tweens::CreateSequence(this)
//       .Append(Tweens::LocalMoveY(t, y + 60, 0.3f))
//       .Append(Tweens::LocalMoveY(t, y, 0.2f))
//       .AppendInterval(1.0f)
//       .Append(Tweens::Fade(label, get, set, 0.0f, 0.4f))
//       .OnComplete([t] { Destroy(t->gameObject()); });
#include <functional>

#include "engine/tween/TweenHandle.h"

namespace engine {

class SequenceCore;

class Sequence : public TweenHandleBase<Sequence> {
public:
    using TweenHandleBase::TweenHandleBase;

    // After everything added so far.
    Sequence Append(const TweenHandle& tween);
    Sequence Append(const Sequence& sequence);
    // At the start time of the item added last (runs alongside it).
    Sequence Join(const TweenHandle& tween);
    Sequence Join(const Sequence& sequence);
    // At `atSeconds` from the sequence's start.
    Sequence Insert(float atSeconds, const TweenHandle& tween);
    Sequence Insert(float atSeconds, const Sequence& sequence);
    // Empty time at the end.
    Sequence AppendInterval(float seconds);
    // Runs when the playhead passes the end so far / `atSeconds` (again on every loop).
    Sequence AppendCallback(std::function<void()> callback);
    Sequence InsertCallback(float atSeconds, std::function<void()> callback);

    // Length of one cycle so far, in seconds.
    float duration() const;

    // As a plain handle (to nest this sequence in another).
    TweenHandle AsTween() const { return TweenHandle(m_core); }

private:
    Sequence AddAt(const std::shared_ptr<TweenCore>& tween, bool join, bool insert, float atSeconds);
    std::shared_ptr<SequenceCore> seq() const;
};

}  // namespace engine
