/*
 * LoadScene and LoadSceneAsync only record a request; EndOfFrame, hooked into the world by
 * Install, carries it out later through Apply. Apply switches the world's scene and then raises
 * sceneLoaded. LoadSceneImmediate calls Apply directly, and all of them share the one state behind
 * S.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::string pending;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads;
    bool installed = false;
};
State& S() {
    static State s;
    return s;
}
int g_installToken;

void Apply(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) return;
    // A copy, so the builder stays valid if the registry changes during the switch.
    auto builder = it->second;
    World::Get().SwitchScene(name, builder);
    SceneManager::sceneLoaded.Raise(World::Get().activeScene());
}

void EndOfFrame() {
    State& s = S();
    // Background loads advance one stage a frame, so a load always completes on a later frame.
    std::shared_ptr<SceneLoadOperation> activate;
    for (auto& op : s.loads) {
        // A load with requestFrame 10 is passed over while frameCount is 10. The next pass brings
        // it to 0.5, the one after to 0.9, and the third can show it.
        if (op->isDone || op->requestFrame >= Time::frameCount) continue;
        if (op->progress < 0.5f) {
            op->progress = 0.5f;
        } else if (op->progress < 0.9f) {
            op->progress = 0.9f;
        } else if (op->allowSceneActivation && !activate) {
            // One load is shown per pass; another that is ready waits for a later frame.
            activate = op;
        }
    }
    if (activate) {
        std::erase(s.loads, activate);
        // A load being shown overrides a plain LoadScene still waiting. Clearing before Apply
        // means a LoadScene made during the switch is kept for the next pass.
        s.pending.clear();
        Apply(activate->sceneName);
        activate->progress = 1.0f;
        activate->isDone = true;
        if (activate->completed) activate->completed();
        return;
    }
    if (!s.pending.empty()) {
        std::string name;
        // Emptied before Apply for the same reason: a request made while switching must not be
        // wiped.
        name.swap(s.pending);
        Apply(name);
    }
}
}  // namespace

Event<Scene*> SceneManager::sceneLoaded;

void SceneManager::Install() {
    if (S().installed) return;
    S().installed = true;
    World::Get().AddSystem(FramePhase::EndOfFrame, &g_installToken, EndOfFrame);
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Install();
    S().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return S().builders.count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    Install();
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' is not registered");
        return;
    }
    S().pending = name;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    Install();
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' is not registered");
        return false;
    }
    Apply(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Install();
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    op->requestFrame = Time::frameCount;
    if (!HasScene(name)) {
        Log::Error("scene '" + name + "' is not registered");
        // The caller gets a finished operation rather than null; its progress stays 0 and
        // completed is not called.
        op->isDone = true;
        return op;
    }
    S().loads.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}

void SceneManager::Clear() {
    // The installed flag stays set, so a later Install adds no second hook.
    S().builders.clear();
    S().pending.clear();
    S().loads.clear();
    sceneLoaded.Clear();
}

}  // namespace engine
