#pragma once
// The running world: the active scene, the keep-across-scenes root, deferred destruction and the
// frame loop. One frame, in order:
//   1 input   2 physics (triggers)   3 Start, then Update   4 routines and tweens
//   5 LateUpdate   6 render   7 end-of-frame routines   8 destroyed objects torn down, scene
//   switches applied, frame counter advanced
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

enum class FramePhase { Input, Physics, Tween, Render, EndOfFrame, Count };

class World {
public:
    static World& Get();

    Scene* activeScene() const { return m_active.get(); }
    Scene* persistentScene() const { return m_persistent.get(); }

    // Runs one frame of `realSeconds` (clocks advance first).
    void Step(float realSeconds);
    // Whether phase 6 draws this frame (headless runs draw only captured frames).
    bool renderThisFrame = true;

    // Platform systems plug into the phases; removed together by owner.
    void AddSystem(FramePhase phase, const void* owner, std::function<void()> run);
    void RemoveSystems(const void* owner);

    // Torn down at the end of the frame (or after `delaySeconds` of scaled time), children with it.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // Told of every object and component marked for destruction, so a system that keeps its own copy
    // of that mark (the trigger world) hears of it without the core knowing that system.
    struct DestroyNotes {
        void (*object)(const GameObject*) = nullptr;
        void (*component)(const Component*) = nullptr;
    };
    static void SetDestroyNotes(DestroyNotes notes);

    // Replaces the active scene at once: old objects are torn down, `build` fills the new one,
    // and its objects wake after the build completes.
    void SwitchScene(const std::string& name, const std::function<void(Scene&)>& build);

    // Tears everything down, persistent objects included, and resets the clocks (tests).
    void Reset();

    // Creation deferral while a template or scene is being built: components wake afterwards.
    void BeginBuild();
    void EndBuild(GameObject* root);
    bool building() const { return m_buildDepth > 0; }

    // Components the update loops still walk; those without either hook leave after one frame (diagnostics).
    size_t behaviourCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    World();
    ~World();

    void Activate(GameObject* object);    // wake/enable components of an active subtree
    void Deactivate(GameObject* object);  // disable components of a subtree going inactive
    void WakeComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void TearDown(GameObject* object);
    void TearDownComponent(Component* c);
    void RunStarts();
    void ProcessDestroys();
    void Compact();

    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::vector<Component*> m_behaviours;  // awake components, creation order; null = gone
    std::vector<Component*> m_pendingStart;
    struct PendingDestroy {
        std::weak_ptr<void> alive;
        GameObject* object = nullptr;
        Component* component = nullptr;
        double atTime = 0;
    };
    std::vector<PendingDestroy> m_destroys;
    struct System {
        FramePhase phase;
        const void* owner;
        std::function<void()> run;
    };
    std::vector<System> m_systems;
    int m_buildDepth = 0;
    std::vector<GameObject*> m_builtRoots;
    bool m_needsCompact = false;
    void RunPhase(FramePhase phase);
};

// Free forms of the world's operations, as game code reads them.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
