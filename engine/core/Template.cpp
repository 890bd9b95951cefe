/*
 * Keeps builders by name and turns them into object trees. The by-name Instantiate finds and
 * copies a builder, then passes it to the other overload, which creates, fills and places the root
 * between BeginBuild and EndBuild.
 */
#include "engine/core/Template.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, TemplateBuilder, std::less<>>& Registry() {
    static std::map<std::string, TemplateBuilder, std::less<>> registry;
    return registry;
}
}  // namespace

void Templates::Register(const std::string& name, TemplateBuilder builder) {
    Registry()[name] = std::move(builder);
}

bool Templates::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

// The pointer leads into the registry, so it must not be used after Clear.
const TemplateBuilder* Templates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

void Templates::Clear() {
    Registry().clear();
}

GameObject* Instantiate(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    const TemplateBuilder* builder = Templates::Find(templateName);
    if (!builder) {
        Log::Error("unknown template '" + std::string(templateName) + "'");
        return nullptr;
    }
    TemplateBuilder copy = *builder;  // registry may change while building
    return Instantiate(copy, std::string(templateName), position, rotation, parent);
}

GameObject* Instantiate(const TemplateBuilder& builder, std::string name, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    World& world = World::Get();
    world.BeginBuild();
    GameObject* root = GameObject::Create(std::move(name), parent);
    // An empty builder is allowed and leaves a bare root.
    if (builder) builder(*root);
    // Placed after the builder, so this overrides any position or rotation the builder gave the
    // root, and before EndBuild receives the tree.
    root->transform()->SetPositionAndRotation(position, rotation);
    world.EndBuild(root);
    return root;
}

}  // namespace engine
