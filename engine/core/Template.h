#pragma once
// Named factories of object trees, the way an editor's saved objects are instantiated.
#include <functional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;
class Transform;

// Fills a fresh root object (named after the template) with components and children.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
public:
    static void Register(const std::string& name, TemplateBuilder builder);
    static bool Has(std::string_view name);
    static const TemplateBuilder* Find(std::string_view name);
    static void Clear();
};

// Builds the template's tree at a world position and rotation, under `parent` when given.
// Awake and OnEnable of the new components run before this returns, after the whole tree exists.
// An unknown template logs and returns nullptr.
GameObject* Instantiate(std::string_view templateName, const glm::vec3& position = glm::vec3(0.0f),
                        const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateBuilder& builder, std::string name,
                        const glm::vec3& position = glm::vec3(0.0f),
                        const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                        Transform* parent = nullptr);

}  // namespace engine
