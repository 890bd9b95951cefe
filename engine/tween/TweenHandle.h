#pragma once
// Weak handles to running tweens. A handle stays safe to use after its tween ended: it then reads
// inactive and every call does nothing. Options are fluent and meant to be set right after creation
// (before the tween's first step):
//
//   Tweens::Scale(t, glm::vec3(1.2f), 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo)
//       .OnComplete([] { ... });
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

template <class Self>
class TweenHandleBase {
public:
    TweenHandleBase() = default;
    explicit TweenHandleBase(std::weak_ptr<TweenCore> core) : m_core(std::move(core)) {}

    // Not killed or completed yet (a paused tween is active).
    bool isActive() const {
        auto c = m_core.lock();
        return c && !c->ended();
    }
    // Active and not paused (true during the delay too).
    bool isPlaying() const {
        auto c = m_core.lock();
        return c && !c->ended() && !c->paused();
    }
    // Seconds played since the delay ended (top-level tweens; 0 before the start).
    double elapsedSeconds() const {
        auto c = m_core.lock();
        return c ? c->position() : 0.0;
    }
    explicit operator bool() const { return isActive(); }

    // Seconds to wait before the first cycle.
    Self SetDelay(float seconds) {
        return Apply([&](TweenCore& c) { c.delay = seconds < 0 ? 0 : seconds; });
    }
    // Number of cycles; -1 repeats for ever. 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Apply([&](TweenCore& c) {
            c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c.loopType = type;
        });
    }
    // true: runs on unscaled (real) time, so it keeps going while Time::timeScale is 0.
    Self SetUpdate(bool unscaledTime) {
        return Apply([&](TweenCore& c) { c.unscaledTime = unscaledTime; });
    }
    // Ends the tween silently when this object goes (in addition to the tween's own target).
    Self SetLink(TweenTarget owner) {
        return Apply([&](TweenCore& c) { c.link = std::move(owner); });
    }
    Self OnStart(std::function<void()> f) {
        return Apply([&](TweenCore& c) { c.onStart = std::move(f); });
    }
    Self OnUpdate(std::function<void()> f) {
        return Apply([&](TweenCore& c) { c.onUpdate = std::move(f); });
    }
    Self OnStepComplete(std::function<void()> f) {
        return Apply([&](TweenCore& c) { c.onStepComplete = std::move(f); });
    }
    Self OnComplete(std::function<void()> f) {
        return Apply([&](TweenCore& c) { c.onComplete = std::move(f); });
    }
    Self OnKill(std::function<void()> f) {
        return Apply([&](TweenCore& c) { c.onKill = std::move(f); });
    }

    // Ends the tween now. complete: first jump to the end (onComplete runs); endless tweens cannot
    // complete and are just killed. onKill runs last. No-op on an ended tween.
    void Kill(bool complete = false) {
        if (auto c = m_core.lock()) c->Kill(complete);
    }
    // Kill(true).
    void Complete() { Kill(true); }
    void Pause() {
        if (auto c = m_core.lock()) c->SetPaused(true);
    }
    void Play() {
        if (auto c = m_core.lock()) c->SetPaused(false);
    }

    std::shared_ptr<TweenCore> core() const { return m_core.lock(); }

protected:
    template <class F>
    Self Apply(F&& f) {
        if (auto c = m_core.lock(); c && !c->ended()) f(*c);
        return static_cast<Self&>(*this);
    }
    std::weak_ptr<TweenCore> m_core;
};

class TweenHandle : public TweenHandleBase<TweenHandle> {
public:
    using TweenHandleBase::TweenHandleBase;

    TweenHandle SetEase(Ease ease) {
        return Apply([&](TweenCore& c) { c.ease = ease; });
    }
    // The end value is an offset from the value at the start.
    TweenHandle SetRelative(bool relative = true) {
        return Apply([&](TweenCore& c) { c.relative = relative; });
    }
};

}  // namespace engine
