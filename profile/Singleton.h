#pragma once
// A scene component of which the process keeps exactly one: the content catalog, the daily-quest
// manager and the sound service derive from it.
//
//   class SoundManager : public Singleton<SoundManager> {
//       void Awake() override {
//           if (!RegisterSingleton()) return;  // a duplicate: its object is being destroyed
//           ...
//       }
//   };
//
// The first instance to be created (or found by Instance) registers and moves its object to the
// keep-across-scenes root; any later one destroys its own object at the end of the frame. Instance
// may register a component that has not had its creation hook yet (it was found in a scene still
// being built): that component's own registration then sees itself and stays, so each manager ends
// up registered once and alive whatever the order of the creation hooks.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance; else the first live T in the loaded scenes (then registered); else a
    // new object named after the type with a T on it. Never null.
    static T* Instance() {
        if (T* current = Live(s_instance.get())) return current;
        if (T* found = FindInScenes()) {
            s_instance = found;
            return found;
        }
        engine::GameObject* object = engine::GameObject::Create(TypeName());
        T* created = object->template AddComponent<T>();
        s_instance = created;  // its creation hook may be deferred while a template is being built
        return created;
    }
    // The registered live instance, or nullptr; never creates one.
    static T* InstanceIfAny() { return Live(s_instance.get()); }
    // The name an instance made by Instance gets.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }

    // False for a duplicate (whose object has been asked to go); derived creation hooks stop then.
    bool isRegisteredInstance() const { return s_instance.get() == this; }

protected:
    // The creation rule; call it first in a derived Awake. True when this is the instance.
    bool RegisterSingleton() {
        T* self = static_cast<T*>(this);
        T* current = Live(s_instance.get());
        if (current && current != self) {
            engine::Destroy(gameObject());
            return false;
        }
        s_instance = self;
        engine::DontDestroyOnLoad(gameObject());
        return true;
    }

    void Awake() override { RegisterSingleton(); }
    void OnDestroy() override {
        if (s_instance.get() == this) s_instance.reset();
    }

private:
    static T* Live(T* candidate) {
        if (!candidate || candidate->IsDestroyRequested() || candidate->gameObject()->IsDestroyRequested())
            return nullptr;
        return candidate;
    }
    static T* FindInScenes() {
        engine::World& world = engine::World::Get();
        for (engine::Scene* scene : {world.activeScene(), world.persistentScene()}) {
            if (!scene) continue;
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (T* found : root->GetComponentsInChildren<T>())
                    if (Live(found)) return found;
        }
        return nullptr;
    }

    inline static engine::Ref<T> s_instance;
};
