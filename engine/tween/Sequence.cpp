/*
 * Turns the chained building calls into items on the SequenceCore behind the handle. Tweens and
 * nested sequences go through AddAt, which picks the start time; intervals and callbacks reach the
 * core directly. The core decides whether to accept an item, and a refusal is not passed back to
 * the caller. If the core is gone, the calls change nothing and the chain still continues.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace engine {

std::shared_ptr<SequenceCore> Sequence::seq() const {
    return std::dynamic_pointer_cast<SequenceCore>(m_core.lock());
}

Sequence Sequence::AddAt(const std::shared_ptr<TweenCore>& tween, bool join, bool insert, float atSeconds) {
    auto s = seq();
    if (!s || !tween) return *this;
    // `insert` wins over `join`. A join uses the last item's requested time, before that item's
    // own delay was added.
    const double at = insert ? atSeconds : (join ? s->lastInsertAt() : s->duration);
    s->Add(tween, at);
    return *this;
}

Sequence Sequence::Append(const TweenHandle& tween) {
    return AddAt(tween.core(), false, false, 0);
}
Sequence Sequence::Append(const Sequence& sequence) {
    return AddAt(sequence.core(), false, false, 0);
}
Sequence Sequence::Join(const TweenHandle& tween) {
    return AddAt(tween.core(), true, false, 0);
}
Sequence Sequence::Join(const Sequence& sequence) {
    return AddAt(sequence.core(), true, false, 0);
}
Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    return AddAt(tween.core(), false, true, atSeconds);
}
Sequence Sequence::Insert(float atSeconds, const Sequence& sequence) {
    return AddAt(sequence.core(), false, true, atSeconds);
}

Sequence Sequence::AppendInterval(float seconds) {
    auto s = seq();
    if (s && s->accepting() && seconds > 0) {
        // Must run before ExtendTo, while duration is still the old end. At duration 0.5, an
        // interval of 1 gives 1.5, and a following Join lands at 0.5.
        s->SetLastInsertAt(s->duration);
        s->ExtendTo(static_cast<double>(s->duration) + seconds);
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
    if (auto s = seq()) s->AddCallback(s->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto s = seq()) s->AddCallback(atSeconds, std::move(callback));
    return *this;
}

float Sequence::duration() const {
    auto s = seq();
    return s ? s->duration : 0.0f;
}

}  // namespace engine
