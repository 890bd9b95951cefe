#pragma once
// The content-delivery system: data assets and scenes by reference.
//
// A data asset is a key ("data/AssetDataObject") whose bytes come from the installed bundle provider
// (by default files under the content folder). Every load, and Initialize itself, completes on a
// LATER frame than the one it was asked in, from the end-of-frame phase, so a routine waiting on
// `isDone` always resumes at least one frame later. Loaded bytes are kept (shared by every load of
// the same key) until each load of the key has been released.
//
// A scene reference is the name the scene was registered under with SceneManager; scenes load
// through SceneManager::LoadSceneAsync in single mode (the old scene goes) and are shown when loaded
// or, with activateOnLoad false, only once the caller sets allowSceneActivation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/content/IBundleProvider.h"
#include "engine/core/SceneManager.h"

namespace engine {

// One asynchronous content operation (an asset load, or the initialisation).
struct ContentOperation {
    std::string key;      // empty for the initialisation
    bool isDone = false;  // set on a later frame than the request
    bool succeeded = false;
    std::string text;       // the asset's bytes when it succeeded
    std::string error;      // why it failed
    float progress = 0.0f;  // 0 until done, then 1
    int64_t requestFrame = 0;
    bool holding = false;  // keeps the key's bytes in the content system until released
    std::function<void(const ContentOperation&)> completed;  // called once when isDone turns true
};

class ContentSystem {
public:
    // Starts getting the provider ready (installing the default file provider when none is set).
    // Every call returns the same operation; it completes on a later frame.
    static std::shared_ptr<ContentOperation> Initialize();
    static bool IsInitialized();

    // Starts loading a data asset; initialises first when needed. Never null.
    static std::shared_ptr<ContentOperation> LoadAssetAsync(const std::string& key);
    // Gives back what a load holds: the kept bytes go once no load of the key holds them. A load
    // still running is abandoned (it completes as failed, its callback is not called). Null is fine.
    static void Release(const std::shared_ptr<ContentOperation>& load);

    // Loads a scene by reference in single mode. `priority` is accepted for compatibility with
    // authored calls; loads complete in request order. Never null (an unknown scene is done at once,
    // logged, and shows nothing).
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& sceneKey,
                                                              bool activateOnLoad = true, int priority = 100);
    // Gives back a scene load: one not yet shown never will be. Null is fine.
    static void ReleaseScene(const std::shared_ptr<SceneLoadOperation>& load);

    // Replaces the provider (null: the default file provider is made on next use) and initialises
    // anew. Loads already handed to the old provider complete through it if it still lives. Forgets
    // kept bytes.
    static void SetProvider(std::shared_ptr<IBundleProvider> provider);
    static IBundleProvider* provider();

    // $SNAKE_CONTENT_DIR when set, else the installed <exe>/../share/snake/content, else <source>/content
    // when it exists, else "content" next to the executable (engine/app/AssetPath.h).
    static std::string DefaultContentFolder();

    // Keys with kept bytes (diagnostics and tests).
    static size_t KeptCount();
    static bool IsKept(const std::string& key);
    // Forgets everything: provider, readiness, kept bytes, running loads (tests).
    static void Reset();
};

}  // namespace engine
