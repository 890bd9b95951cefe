#pragma once
// A node of a scene: name, tag, layer, active flag, a Transform, components and owned children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Scene;

// An object's layer, read and written as an int. A change is noted on the object's transform like a
// move, so the trigger world hears of it without polling every collider.
class LayerValue {
public:
    explicit LayerValue(GameObject* owner) : m_owner(owner) {}
    LayerValue(const LayerValue&) = delete;
    operator int() const { return m_value; }
    LayerValue& operator=(int value);
    LayerValue& operator=(const LayerValue& other) { return *this = static_cast<int>(other); }

private:
    GameObject* m_owner;
    int m_value = 0;
};

class GameObject : public Object {
public:
    // Creates an empty object in the active scene, or under `parent` when given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    LayerValue layer{this};

    Transform* transform() { return &m_transform; }
    const Transform* transform() const { return &m_transform; }
    Scene* scene() const { return m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activation runs OnEnable/OnDisable through the subtree; deactivation stops the routines of
    // the subtree's components.
    void SetActive(bool active);

    // Adds a component; its Awake and OnEnable run now if the object is active (or once the
    // template being built is complete).
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D*)>) {
            raw->m_takesTriggerStay = true;
            m_takesTriggerStay = true;
        }
        Attach(std::move(c));
        return raw;
    }
    // The component as a T, or nullptr. A final class needs no walk of the class tree: the object
    // is of exactly that type or not one at all (lookups of the snake run for every body contact).
    template <class T, class C>
    static T* As(C* c) {
        if constexpr (std::is_final_v<T>) {
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Some component of this object was ever one that takes trigger stays (never cleared).
    bool takesTriggerStay() const { return m_takesTriggerStay; }

    GameObject* parentObject() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    GameObject* root() { return m_parent ? m_parent->root() : this; }

    // Active object by name, or by path "root/child/grandchild", in the loaded scenes.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> c);
    void SetActiveInHierarchy(bool active);
    void SetSceneRecursive(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (const auto& child : m_children) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_tag = "Untagged";
    Transform m_transform{this};
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_tornDown = false;
    bool m_takesTriggerStay = false;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

}  // namespace engine
