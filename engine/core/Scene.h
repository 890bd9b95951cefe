#pragma once
// A scene owns its root objects (and through them everything else).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Active object by name, or by path "root/child".
    GameObject* Find(std::string_view nameOrPath) const;
    bool isLoaded() const { return m_loaded; }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    bool m_loaded = false;
};

}  // namespace engine
