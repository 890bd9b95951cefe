/*
 * Loads content by key through a replaceable provider and reports the results from an end-of-frame
 * pump. LoadAssetAsync queues a Pending, which is answered at once for an empty or kept key and
 * otherwise issued once the provider's initialization has answered. Provider callbacks only record
 * results; Pump later finishes answered loads in a frame after their request, so callers can
 * attach a completed callback first. Finished loads share a counted entry in the kept map until
 * Release drops the last holder. All of this state lives in one State object.
 */
#include "engine/content/ContentSystem.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/AssetPath.h"
#include "engine/content/FileBundleProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

// A load waiting for its provider's answer or for a later frame to report it.
struct Pending {
    std::shared_ptr<ContentOperation> op;
    bool issued = false;    // handed to the provider
    bool answered = false;  // the provider called back
    BundleResult result;
};

struct InitState {
    std::shared_ptr<ContentOperation> op;
    bool answered = false;
};

// The bytes of one key, shared by the loads that hold it; holders counts successful loads not yet
// released.
struct Kept {
    std::string bytes;
    int holders = 0;
};

struct State {
    std::shared_ptr<IBundleProvider> provider;
    std::shared_ptr<InitState> init;
    std::vector<std::shared_ptr<Pending>> pending;
    std::map<std::string, Kept> kept;
    bool installed = false;
};

State& S() {
    static State s;
    return s;
}
// Only its address matters, as the token that identifies the pump to World.
int g_pumpToken;

int64_t ThisFrame() {
    return RoutineScheduler::Get().currentFrame();
}

// Creates the default file provider on first use, unless SetProvider has supplied one.
IBundleProvider& Provider() {
    State& s = S();
    if (!s.provider) {
        s.provider = std::make_shared<FileBundleProvider>(ContentSystem::DefaultContentFolder());
        Log::Info("Content comes from " + s.provider->Describe());
    }
    return *s.provider;
}

void Issue(const std::shared_ptr<Pending>& pending) {
    pending->issued = true;
    // A weak reference lets a load be released or reset while the provider is still working; its
    // late answer then finds nothing and is dropped, as is a second answer.
    std::weak_ptr<Pending> weak = pending;
    Provider().Provide(pending->op->key, [weak](BundleResult result) {
        auto p = weak.lock();
        if (!p || p->answered) return;
        p->result = std::move(result);
        p->answered = true;
    });
}

void Finish(Pending& p) {
    State& s = S();
    ContentOperation& op = *p.op;
    if (p.result.ok) {
        Kept& kept = s.kept[op.key];
        // The first holder stores the bytes and later ones only raise the count. After two loads
        // of one key holders is 2; the first Release leaves 1, the second removes the entry.
        if (kept.holders == 0) kept.bytes = std::move(p.result.bytes);
        ++kept.holders;
        op.holding = true;
        op.text = kept.bytes;
        op.succeeded = true;
    } else {
        op.error = p.result.error.empty() ? "unknown failure" : p.result.error;
        Log::Warning("Content '" + op.key + "' could not be loaded: " + op.error);
    }
    op.progress = 1.0f;
    // The operation is complete before the callback runs, so the callback can read its result or
    // release it.
    op.isDone = true;
    if (op.completed) op.completed(op);
}

void Pump() {
    State& s = S();
    const int64_t frame = Time::frameCount;
    if (s.init && s.init->answered && !s.init->op->isDone && s.init->op->requestFrame < frame) {
        // This copy keeps the operation alive if its callback replaces the provider or resets the
        // system, which clears s.init.
        auto op = s.init->op;
        op->progress = 1.0f;
        op->isDone = true;
        if (op->completed) op->completed(*op);
    }
    std::vector<std::shared_ptr<Pending>> due;
    std::vector<std::shared_ptr<Pending>> later;
    for (auto& p : s.pending) (p->answered && p->op->requestFrame < frame ? due : later).push_back(p);
    if (due.empty()) return;
    // The queue is replaced before any callback runs, so loads added by callbacks are neither lost
    // nor visited by the loop below.
    s.pending = std::move(later);
    // Completion callbacks may start more loads; those land in s.pending for a later frame.
    for (auto& p : due) Finish(*p);
}

void Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    World::Get().AddSystem(FramePhase::EndOfFrame, &g_pumpToken, Pump);
}

// Safe to loop over the queue even if the provider answers immediately, since Issue's callback
// changes the Pending but not the queue.
void IssueWaiting() {
    for (auto& p : S().pending)
        if (!p->issued && !p->answered) Issue(p);
}

}  // namespace

std::shared_ptr<ContentOperation> ContentSystem::Initialize() {
    Install();
    State& s = S();
    if (s.init) return s.init->op;
    auto init = std::make_shared<InitState>();
    init->op = std::make_shared<ContentOperation>();
    init->op->requestFrame = ThisFrame();
    // Stored before the provider is called, because it may answer inside the call and the callback
    // compares itself with S().init.
    s.init = init;
    std::weak_ptr<InitState> weak = init;
    Provider().Initialize([weak](bool ok, const std::string& error) {
        auto state = weak.lock();
        if (!state || state->answered) return;
        state->answered = true;
        state->op->succeeded = ok;
        if (!ok) {
            state->op->error = error;
            Log::Warning("Content system not ready: " + error);
        }
        // Runs after a failed initialization as well, so waiting loads still reach the provider
        // and end with its answer. The comparison ignores an answer that belongs to an earlier
        // initialization.
        if (S().init == state) IssueWaiting();
    });
    return s.init->op;
}

bool ContentSystem::IsInitialized() {
    const State& s = S();
    return s.init && s.init->op->isDone;
}

std::shared_ptr<ContentOperation> ContentSystem::LoadAssetAsync(const std::string& key) {
    Install();
    State& s = S();
    auto pending = std::make_shared<Pending>();
    pending->op = std::make_shared<ContentOperation>();
    pending->op->key = key;
    pending->op->requestFrame = ThisFrame();
    s.pending.push_back(pending);
    if (key.empty()) {
        pending->result.error = "empty content key";
        pending->answered = true;
        return pending->op;
    }
    auto kept = s.kept.find(key);
    if (kept != s.kept.end()) {
        pending->result.ok = true;
        // A copy, so the load still has its bytes if the last holder releases the key before the
        // pump finishes it.
        pending->result.bytes = kept->second.bytes;
        pending->answered = true;
        return pending->op;
    }
    Initialize();
    // If Initialize was answered within the call above, IssueWaiting has already issued this load;
    // the issued test prevents a second request.
    if (s.init->answered && !pending->issued) Issue(pending);
    return pending->op;
}

// A load still in the queue is withdrawn and marked done with an error, without calling completed.
// A finished one gives up its hold once; clearing holding makes a repeated Release harmless to the
// count.
void ContentSystem::Release(const std::shared_ptr<ContentOperation>& load) {
    if (!load) return;
    State& s = S();
    for (auto it = s.pending.begin(); it != s.pending.end(); ++it) {
        if ((*it)->op != load) continue;
        s.pending.erase(it);
        load->error = "released before it completed";
        load->progress = 1.0f;
        load->isDone = true;
        return;
    }
    if (!load->holding) return;
    load->holding = false;
    auto kept = s.kept.find(load->key);
    if (kept == s.kept.end()) return;
    if (--kept->second.holders > 0) return;
    s.kept.erase(kept);
    if (s.provider) s.provider->Release(load->key);
}

std::shared_ptr<SceneLoadOperation> ContentSystem::LoadSceneAsync(const std::string& sceneKey,
                                                                  bool activateOnLoad, int /*priority*/) {
    auto load = SceneManager::LoadSceneAsync(sceneKey);
    load->allowSceneActivation = activateOnLoad;
    return load;
}

// Keeps an unfinished load from activating its scene; a finished one is left as it is.
void ContentSystem::ReleaseScene(const std::shared_ptr<SceneLoadOperation>& load) {
    if (load && !load->isDone) load->allowSceneActivation = false;
}

// Forgets the old provider's initialization and kept bytes. Loads not yet issued stay queued and
// go to the new provider, so initialization is started for them right away.
void ContentSystem::SetProvider(std::shared_ptr<IBundleProvider> provider) {
    State& s = S();
    s.provider = std::move(provider);
    s.init.reset();
    s.kept.clear();
    bool waiting = false;
    for (const auto& p : s.pending) waiting = waiting || (!p->issued && !p->answered);
    if (waiting) Initialize();
}

IBundleProvider* ContentSystem::provider() {
    return S().provider.get();
}

std::string ContentSystem::DefaultContentFolder() {
    return ContentDirectoryFor(ExecutableDirectory());
}

size_t ContentSystem::KeptCount() {
    return S().kept.size();
}

bool ContentSystem::IsKept(const std::string& key) {
    return S().kept.count(key) > 0;
}

// The installed flag stays set, because the pump remains registered with World and must not be
// added twice.
void ContentSystem::Reset() {
    State& s = S();
    s.provider.reset();
    s.init.reset();
    s.pending.clear();
    s.kept.clear();
}

}  // namespace engine
