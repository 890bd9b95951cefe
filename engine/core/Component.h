#pragma once
// Behaviour attached to a GameObject. The frame loop calls the hooks:
//   Awake      on creation (inside Instantiate / AddComponent, once the object is active)
//   OnEnable   each time it becomes active and enabled
//   Start      once, on the first frame it is active and enabled, before its first Update
//   Update     every frame; LateUpdate after every Update of the frame
//   OnDisable  when it stops being active and enabled; OnDestroy once, at the end of the frame
//              it was destroyed in
//   OnTrigger* contacts, delivered by the physics phase to the components of both objects
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component; it runs now up to its first wait. It ends with
    // the component, when the object is deactivated, or through StopRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks mark the component as not needing them, so the frame loop stops calling them;
    // an override must not call these.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    // Stays go only to components that take them: a class overriding this opts in (AddComponent
    // notices the override), so the physics phase skips every other component and object.
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    bool takesTriggerStay() const { return m_takesTriggerStay; }

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledState = false;  // whether OnEnable was the last of OnEnable/OnDisable called
    bool m_destroyed = false;     // OnDestroy ran
    bool m_pendingStart = false;
    bool m_noUpdate = false;  // the class has no Update of its own
    bool m_noLateUpdate = false;
    bool m_takesTriggerStay = false;  // the class overrides OnTriggerStay2D
    size_t m_slot = 0;                // index in the world's behaviour list
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}
}  // namespace engine
