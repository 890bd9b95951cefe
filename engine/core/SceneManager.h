#pragma once
// Scenes by name, built by registered builders. Loading is single-mode: the old scene's objects
// are torn down; objects kept with DontDestroyOnLoad survive.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class Scene;

// Background load: progresses over later frames; the scene is shown once progress reaches 0.9 and
// allowSceneActivation is true, at the end of that frame, and then isDone turns true.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    int64_t requestFrame = 0;
    std::function<void()> completed;  // called once the scene is shown
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);

    // Switches at the end of the current frame. An unknown name logs and changes nothing.
    static void LoadScene(const std::string& name);
    // Switches now; only for use outside a frame (start-up, tests).
    static bool LoadSceneImmediate(const std::string& name);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    // Raised after a scene is built and its objects woke.
    static Event<Scene*> sceneLoaded;

    // Installs the end-of-frame hook into the world (idempotent).
    static void Install();
    static void Clear();
};

}  // namespace engine
