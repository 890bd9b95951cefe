/*
 * Forwards identity queries to the owning object, passes enable changes on to the world, and
 * starts and stops routines through the scheduler with this component as their owner. m_enabled
 * holds what was asked for and m_enabledState what the hooks were last told, so the two may differ
 * while the object is inactive.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return m_gameObject->transform();
}
const std::string& Component::name() const {
    return m_gameObject->name;
}
const std::string& Component::tag() const {
    return m_gameObject->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return m_gameObject->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_enabledState && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Recorded before the early return, so the request is kept even when no hook can run now.
    m_enabled = enabled;
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || World::Get().building() || m_destroyed) return;
    World& world = World::Get();
    if (enabled) {
        if (!m_awoken) world.WakeComponent(this);
        // Both flags are read again because waking may have changed them; a component switched off
        // or already enabled meanwhile is left alone.
        if (m_enabled && !m_enabledState) world.EnableComponent(this);
    } else if (m_enabledState) {
        world.DisableComponent(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || IsDestroyRequested()) {
        Log::Warning("routine not started: object '" +
                     (m_gameObject ? m_gameObject->name : std::string("?")) + "' is inactive");
        return {};
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.id) RoutineScheduler::Get().Stop(handle.id);
    // Id 0 means no routine, so stopping the same handle twice does nothing.
    handle.id = 0;
}

void Component::StopAllRoutines() {
    RoutineScheduler::Get().StopOwner(this);
}

}  // namespace engine
