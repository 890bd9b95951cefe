/*
 * Holds the running tweens in one list and steps them from World's tween phase. Add appends,
 * Update advances, and ended or nested entries stay in the list until Compact erases them.
 * Callbacks may add or kill tweens during these calls, so Update walks by index, KillAll and Clear
 * work on copies, and m_updating puts off erasing while a pass runs.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Install() {
    if (m_installed) return;
    m_installed = true;
    World::Get().AddSystem(FramePhase::Tween, this,
                           [this] { Update(Time::deltaTime, Time::unscaledDeltaTime); });
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    Install();
    if (tween) m_tweens.push_back(std::move(tween));
}

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
    if (m_updating > 0) return;  // a callback stepping the tweens again would tear the list
    ++m_updating;
    // Tweens added by callbacks during this pass wait for the next one.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = m_tweens[i];  // kept alive through its callbacks
        // A tween can end through another tween's callback earlier in the same pass, so this is
        // checked just before each step.
        if (tween->ended() || tween->nested()) continue;
        tween->Advance(tween->unscaledTime ? unscaledSeconds : scaledSeconds);
    }
    --m_updating;
    Compact();
}

int TweenManager::KillAll(const void* targetId, bool complete) {
    if (!targetId) return 0;
    // Snapshot: onKill/onComplete callbacks may add or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto& t : m_tweens)
        if (!t->ended() && !t->nested() && t->MatchesTarget(targetId)) hits.push_back(t);
    int killed = 0;
    for (const auto& t : hits) {
        // The callbacks of an earlier kill may have ended this one already; it is then left out of
        // the count.
        if (t->ended()) continue;
        t->Kill(complete);
        ++killed;
    }
    Compact();
    return killed;
}

void TweenManager::Clear() {
    std::vector<std::shared_ptr<TweenCore>> all = m_tweens;
    for (const auto& t : all) t->EndSilently();
    Compact();
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                             [](const auto& t) { return !t->ended() && !t->nested(); }));
}

void TweenManager::Compact() {
    // Erasing during a pass would shift entries under Update's index and shrink the list below its
    // saved count.
    if (m_updating > 0) return;
    std::erase_if(m_tweens, [](const auto& t) { return t->ended() || t->nested(); });
}

}  // namespace engine
