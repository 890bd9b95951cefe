#pragma once
// Owns the running tweens and advances them in the tween phase of every frame, in creation order.
//
// Timing: a tween created before the tween phase of a frame (in Update, in a routine, between
// frames) makes its first step in that frame's tween phase with that frame's delta time; one created
// during the tween phase (inside a tween callback) or later in the frame makes its first step in
// the next frame. So a 1 s tween created between frames ends on the 60th step of 1/60 s.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Get();

    // Hooks the manager into World's tween phase; calling it again does nothing.
    void Install();
    bool installed() const { return m_installed; }

    // Starts managing a fresh tween (installs the manager on first use).
    void Add(std::shared_ptr<TweenCore> tween);

    // One step: scaled seconds for normal tweens, unscaled for SetUpdate(true) ones.
    void Update(float scaledSeconds, float unscaledSeconds);

    // Kills the top-level tweens (and sequences) of a target; returns how many.
    int KillAll(const void* targetId, bool complete);
    // Ends every tween without callbacks (tests, shutdown).
    void Clear();
    // Tweens still running at top level (sequence children are not counted).
    size_t activeCount() const;

private:
    TweenManager() = default;
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> m_tweens;
    bool m_installed = false;
    int m_updating = 0;
};

}  // namespace engine
