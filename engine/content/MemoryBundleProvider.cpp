/*
 * Answers content requests from a map and can hold the answers back for some frames. The result is
 * settled when the request is made, then either delivered at once or queued with a due frame, and
 * a per-frame system registered for the object's lifetime delivers what has come due.
 */
#include "engine/content/MemoryBundleProvider.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

MemoryBundleProvider::MemoryBundleProvider() {
    World::Get().AddSystem(FramePhase::Input, this, [this] { Pump(); });
}

MemoryBundleProvider::~MemoryBundleProvider() {
    // The registered lambda captures this, so it must not outlive the object.
    World::Get().RemoveSystems(this);
}

void MemoryBundleProvider::Set(const std::string& key, std::string bytes) {
    m_items[key] = std::move(bytes);
}

void MemoryBundleProvider::Remove(const std::string& key) {
    m_items.erase(key);
}

void MemoryBundleProvider::Provide(const std::string& key, ProvideCallback done) {
    m_requests.push_back(key);
    BundleResult result;
    auto it = m_items.find(key);
    if (it == m_items.end()) {
        result.error = "no content '" + key + "' in memory";
    } else {
        result.ok = true;
        result.bytes = it->second;
    }
    if (m_delayFrames == 0) {
        done(std::move(result));
        return;
    }
    const int64_t due = RoutineScheduler::Get().currentFrame() + m_delayFrames;
    // The queued result holds its own copy of the bytes, so a later Set or Remove does not change
    // this answer.
    m_delayed.push_back(Delayed{due, std::move(result), std::move(done)});
}

void MemoryBundleProvider::Release(const std::string& key) {
    m_releases.push_back(key);
}

void MemoryBundleProvider::Pump() {
    if (m_delayed.empty()) return;
    std::vector<Delayed> due;
    std::vector<Delayed> later;
    for (auto& d : m_delayed) (d.dueFrame <= Time::frameCount ? due : later).push_back(std::move(d));
    // Stored before any callback runs: a callback may call Provide, which appends to m_delayed,
    // while the loop below walks only the local list.
    m_delayed = std::move(later);
    for (auto& d : due) d.done(std::move(d.result));
}

}  // namespace engine
