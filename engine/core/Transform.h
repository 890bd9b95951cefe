#pragma once
// Placement of a GameObject: local position, rotation (quaternion) and scale under its parent.
// World values are cached and recomputed lazily after any change up the chain.
//
// Lazy by stamps: every local change takes a fresh stamp from one global counter; a transform's
// version is the newest stamp on its chain to the root, and its world cache is valid while that
// version is the one it was computed at. A moved parent therefore touches none of its children: a
// child notices on its next read. Transforms that carry a collider (or have one below) are noted in
// a moved list instead, which the trigger world drains each step.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* parent() const { return m_parent; }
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

    // Changes whenever the world placement may have changed (own or a parent's change); never
    // returns a value it returned before a change. Walks the chain to the root.
    uint64_t changeVersion() const;

    // The trigger world's side. Watch marks this transform and its ancestors so that their changes
    // land in the moved list; TakeMoved hands that list over (destroyed entries read as null).
    void Watch();
    static void TakeMoved(std::vector<Transform*>& out);

private:
    friend class GameObject;
    friend class LayerValue;
    friend class TriggerWorld;
    // A local change: a fresh stamp, and a note in the moved list when watched.
    void Touch();
    void NoteChange();
    // Brings the world cache up to date and returns the chain's version.
    uint64_t UpdateWorld() const;
    // The parent's world placement, or nullptr when it places nothing (no parent, or one at the
    // origin, unturned and unscaled, as the field's holders are): then local is world.
    static const Transform* PlacingParent(const Transform* parent);

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;  // the parent object's transform, kept with GameObject's parent
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};

    uint64_t m_stamp;
    mutable uint64_t m_worldStamp = 0;  // version the cache was computed at; 0 = never
    mutable glm::vec3 m_worldPosition{0.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_worldScale{1.0f};
    bool m_watched = false;          // a collider lives on this transform or below it (never cleared)
    bool m_watchedChildren = false;  // some child is watched (never cleared)
    bool m_queued = false;           // in the moved list
    uint32_t m_queuedIndex = 0;
    int m_physicsSlot = -1;  // the trigger world's first collider slot on this object
};

}  // namespace engine
