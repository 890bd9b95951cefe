/*
 * Turns trigger callbacks into lines of text, so a test can compare a whole step with an expected
 * list. Circle and Box build an object and, when given a journal, attach a Recorder that appends a
 * line for each enter, stay or exit it is told about. Journal::Take then hands over what has
 * gathered since the last call. Recorders keep a raw pointer, so a journal must outlive the
 * objects writing to it. LogWatch collects log warnings in a similar way while it is in scope.
 */
#pragma once
// Shared pieces of the physics tests: a component that writes every contact it hears into a
// journal, object builders and a log watcher.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using engine::Collider2D;
using engine::GameObject;
using engine::RigidbodyType2D;

// Lines read "enter A<B": object A heard that B entered.
struct Journal {
    std::vector<std::string> lines;
    // Moves the lines out and leaves an empty list, so no line is returned twice.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Recorder : public engine::Component {
public:
    explicit Recorder(Journal* journal) : m_journal(journal) {}
    // Optional hooks. Each runs after its line is in the journal, so whatever a hook sets off is
    // logged after the event that caused it.
    std::function<void(Recorder&, Collider2D*)> onEnter, onStay, onExit;

    void OnTriggerEnter2D(Collider2D* other) override {
        Write("enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D* other) override {
        Write("stay", other);
        if (onStay) onStay(*this, other);
    }
    void OnTriggerExit2D(Collider2D* other) override {
        Write("exit", other);
        if (onExit) onExit(*this, other);
    }

private:
    void Write(const char* kind, Collider2D* other) {
        m_journal->lines.push_back(std::string(kind) + " " + name() + "<" + other->name());
    }
    Journal* m_journal;
};

struct ColliderSetup {
    std::optional<RigidbodyType2D> body;  // none: static
    bool trigger = true;
    int layer = 0;
};

inline GameObject* Circle(const std::string& name, glm::vec2 position, float radius, Journal* journal,
                          ColliderSetup setup = {}, engine::Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = setup.layer;
    g->transform()->SetPosition(glm::vec3(position, 0.0f));
    if (setup.body) g->AddComponent<engine::Rigidbody2D>(*setup.body);
    auto* c = g->AddComponent<engine::CircleCollider2D>(radius);
    c->SetIsTrigger(setup.trigger);
    // Without a journal there is no Recorder; such objects are checked through their colliders, as
    // the random walk does with IsTouching.
    if (journal) g->AddComponent<Recorder>(journal);
    return g;
}

inline GameObject* Box(const std::string& name, glm::vec2 position, glm::vec2 size, Journal* journal,
                       ColliderSetup setup = {}, engine::Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = setup.layer;
    g->transform()->SetPosition(glm::vec3(position, 0.0f));
    if (setup.body) g->AddComponent<engine::Rigidbody2D>(*setup.body);
    auto* c = g->AddComponent<engine::BoxCollider2D>(size);
    c->SetIsTrigger(setup.trigger);
    if (journal) g->AddComponent<Recorder>(journal);
    return g;
}

inline ColliderSetup Kinematic(int layer = 0) {
    return ColliderSetup{RigidbodyType2D::Kinematic, true, layer};
}
inline ColliderSetup Still(int layer = 0) {
    return ColliderSetup{std::nullopt, true, layer};
}

inline void MoveTo(GameObject* g, glm::vec2 p) {
    g->transform()->SetPosition(glm::vec3(p, 0.0f));
}

// Registers its own address as the sink's user pointer, so it must stay where it was built. The
// destructor clears the sink instead of restoring an earlier one, so two watchers must not
// overlap.
struct LogWatch {
    std::vector<std::string> warnings;
    LogWatch() {
        engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view message, void* user) {
                if (level >= engine::LogLevel::Warning)
                    static_cast<LogWatch*>(user)->warnings.emplace_back(message);
            },
            this);
    }
    ~LogWatch() { engine::Log::SetSink(nullptr, nullptr); }
    bool Has(std::string_view part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace physics_test
