/*
 * Owns the root objects and looks objects up by name or path. TakeRoot and AddRoot hand ownership
 * out and in, which is how Transform::SetParent moves an object to or from the top level.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : m_name(std::move(name)) {}
// Defined here because destroying the unique_ptr members needs the full GameObject type, which the
// header only forward-declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        // Roots may share a name: if the path fails under one, the next is tried. Transform::Find
        // ignores the active state, so its result is checked as well.
        for (const auto& r : m_roots)
            if (r->name == rootName && r->activeInHierarchy()) {
                Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        return nullptr;
    }
    // Breadth-first over active objects.
    std::vector<GameObject*> level;
    for (const auto& r : m_roots) level.push_back(r.get());
    while (!level.empty()) {
        std::vector<GameObject*> next;
        for (GameObject* g : level) {
            // Skipping an inactive object also skips its subtree, since its children are not
            // queued.
            if (!g->activeInHierarchy()) continue;
            if (g->name == nameOrPath) return g;
            for (const auto& c : g->children()) next.push_back(c.get());
        }
        level.swap(next);
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it)
        if (it->get() == object) {
            auto owned = std::move(*it);
            m_roots.erase(it);
            return owned;
        }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    // With 3 roots, index 2 inserts before the last one, while 3 or -1 appends.
    if (index < 0 || index >= static_cast<int>(m_roots.size())) {
        m_roots.push_back(std::move(object));
    } else {
        m_roots.insert(m_roots.begin() + index, std::move(object));
    }
}

}  // namespace engine
