#pragma once
// Placement of a GameObject: local position, rotation (quaternion) and scale under its parent.
// World values are cached and recomputed lazily after any change up the chain.
#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : m_gameObject(owner) {}

    GameObject* gameObject() const { return m_gameObject; }
    Transform* parent() const;
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    // nullptr moves the object to its scene's root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name, or by path "a/b/c" below this transform; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;

    const glm::vec3& localPosition() const { return m_localPosition; }
    const glm::quat& localRotation() const { return m_localRotation; }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    // Rotation about z in degrees (the field is the x/y plane).
    float eulerZ() const;
    void SetEulerZ(float degrees);
    void SetLocalEulerZ(float degrees);
    glm::vec3 up() const;     // world +y of this transform
    glm::vec3 right() const;  // world +x of this transform

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    // Bumped whenever the world placement may have changed (own or a parent's change).
    uint32_t changeVersion() const { return m_version; }

private:
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;

    GameObject* m_gameObject;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};

    mutable bool m_worldDirty = true;
    mutable glm::vec3 m_worldPosition{0.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_worldScale{1.0f};
    uint32_t m_version = 0;
};

}  // namespace engine
