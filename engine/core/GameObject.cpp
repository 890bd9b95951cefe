/*
 * Builds the object tree and keeps its activity flags in step with the world. Each object is owned
 * by its parent's child list or, for a root, handed to the active scene; the raw pointers given
 * out do not own it. The cached hierarchy flag is updated over a whole subtree before the world is
 * asked to activate or deactivate it. Lookups go through the active scene first and then the
 * persistent one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// Assigning the same value returns early, so only a real change is noted on the owner's transform.
LayerValue& LayerValue::operator=(int value) {
    if (value == m_value) return *this;
    m_value = value;
    m_owner->transform()->NoteChange();
    return *this;
}

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children first, then our components, while our own members are still intact.
    m_children.clear();
    m_components.clear();
}

// The returned pointer is borrowed. Parent links are kept twice, on the object and on its
// transform, and must agree. A child starts with its parent's scene and hierarchy activity;
// without a parent an active scene must exist, as it is dereferenced unchecked.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    World& world = World::Get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->m_parent = p;
        raw->m_transform.m_parent = parent;
        raw->m_scene = p->m_scene;
        raw->m_activeInHierarchy = p->m_activeInHierarchy;
        p->m_children.push_back(std::move(owned));
    } else {
        raw->m_scene = world.activeScene();
        world.activeScene()->AddRoot(std::move(owned));
    }
    raw->m_transform.Touch();
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    // A collider already here caches whether its object takes stays: tell it through a note.
    if (raw->m_takesTriggerStay) m_transform.NoteChange();
    World& world = World::Get();
    if (m_activeInHierarchy && !world.building()) {
        world.WakeComponent(raw);
        // The flags are read again because waking the component may have disabled it or
        // deactivated the object; m_enabledState guards against enabling it twice.
        if (raw->m_enabled && m_activeInHierarchy && !raw->m_enabledState) world.EnableComponent(raw);
    }
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    bool nowActive = active && parentActive;
    // Under an inactive parent only the object's own flag changes: both sides are false here, so
    // nothing is run until the parent becomes active.
    if (nowActive == m_activeInHierarchy) return;
    SetActiveInHierarchy(nowActive);
    World& world = World::Get();
    if (nowActive) {
        if (!world.building()) world.Activate(this);
    } else {
        world.Deactivate(this);
    }
}

void GameObject::SetActiveInHierarchy(bool active) {
    m_activeInHierarchy = active;
    // A child switched off by itself stays inactive when its parent is turned on, and so does
    // everything below it.
    for (const auto& child : m_children) child->SetActiveInHierarchy(active && child->m_activeSelf);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (const auto& child : m_children) child->SetSceneRecursive(scene);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Get();
    if (Scene* s = world.activeScene())
        if (GameObject* g = s->Find(nameOrPath)) return g;
    if (Scene* s = world.persistentScene())
        if (GameObject* g = s->Find(nameOrPath)) return g;
    return nullptr;
}

static void CollectTagged(GameObject* g, std::string_view tag, std::vector<GameObject*>& out,
                          bool firstOnly) {
    // An inactive object ends the descent, since its descendants are inactive too. With firstOnly,
    // one match stops the rest of the walk.
    if (!g->activeInHierarchy() || (firstOnly && !out.empty())) return;
    if (g->CompareTag(tag)) out.push_back(g);
    for (const auto& c : g->children()) CollectTagged(c.get(), tag, out, firstOnly);
}

static std::vector<GameObject*> Tagged(std::string_view tag, bool firstOnly) {
    std::vector<GameObject*> out;
    World& world = World::Get();
    // Matches from the active scene come before persistent ones, which decides what FindWithTag
    // returns when both hold the tag.
    for (Scene* s : {world.activeScene(), world.persistentScene()})
        if (s)
            for (const auto& r : s->roots()) CollectTagged(r.get(), tag, out, firstOnly);
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = Tagged(tag, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Tagged(tag, false);
}

}  // namespace engine
