#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Children are placed at start
// times when added and are driven only by the sequence (their own clocks, time mode and pause are
// ignored; their delay shifts them on the timeline). A child whose target is gone is skipped and
// the rest plays on; the sequence itself ends with its own target, when it has one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore : public TweenCore {
public:
    // Places `tween` at `atSeconds`. Refused (logged, false) once the sequence has started or is
    // itself inside a sequence, or when the tween has started, is already in a sequence, or
    // contains this sequence.
    bool Add(const std::shared_ptr<TweenCore>& tween, double atSeconds);
    bool AddCallback(double atSeconds, std::function<void()> callback);
    // Lengthens the timeline to at least `endSeconds`.
    void ExtendTo(double endSeconds);

    double lastInsertAt() const { return m_lastInsertAt; }
    void SetLastInsertAt(double at) { m_lastInsertAt = at; }
    bool accepting() const;
    size_t itemCount() const { return m_items.size(); }

    // With a target of its own the sequence matches that; without one, any child's target.
    bool MatchesTarget(const void* targetId) const override;

protected:
    void Begin() override;
    void Render(int64_t cycle, double from, double to, bool includeStart, bool silent) override;
    void Rewind(int64_t cycle, bool forward) override;
    bool stateless() const override { return false; }
    void OnEnded() override;

private:
    struct Item {
        double start = 0;  // on the sequence's timeline, child delay included
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    bool Contains(const TweenCore* tween) const;

    std::vector<Item> m_items;
    double m_lastInsertAt = 0;
};

}  // namespace engine
