#pragma once
// Base of scene objects and components: an instance id and an alive token that weak handles watch.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return m_instanceId; }
    // True once Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    // Token whose expiry tells weak handles that the object is gone.
    std::weak_ptr<void> AliveToken() const { return m_alive; }

protected:
    void MarkDestroyRequested() { m_destroyRequested = true; }
    // Called at teardown so handles read empty even before the memory goes.
    void KillToken() { m_alive.reset(); }

private:
    uint64_t m_instanceId;
    bool m_destroyRequested = false;
    std::shared_ptr<char> m_alive;
    friend class World;
};

}  // namespace engine
