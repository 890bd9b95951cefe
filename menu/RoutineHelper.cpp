/*
 * Hands a routine to a live helper component, taking the one that has waited longest in the pool
 * before adding another. The object, the current helper and the pool are static, so callers share
 * them, and a dead m_go is the sign to start afresh.
 */
#include "menu/RoutineHelper.h"

#include <utility>

#include "engine/core/World.h"

engine::RoutineHandle RoutineHelper::NewRoutine(engine::Routine routine) {
    if (!m_go) {
        // First use, or the world was reset: a fresh runner with an empty pool.
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        engine::DontDestroyOnLoad(go);
        m_go = go;
        s_pool.clear();
        m_helper.reset();
    }
    // Drops entries whose component is gone, so the front entry taken below can be dereferenced.
    std::erase_if(s_pool, [](const engine::Ref<RoutineHelper>& h) { return !h; });
    RoutineHelper* helper = nullptr;
    if (!s_pool.empty()) {
        helper = s_pool.front().get();
        s_pool.erase(s_pool.begin());
    } else {
        helper = m_go->AddComponent<RoutineHelper>();
    }
    m_helper = helper;
    return helper->StartRoutine(std::move(routine));
}

void RoutineHelper::AddRoutineHelper() {
    if (RoutineHelper* helper = m_helper.get()) s_pool.emplace_back(helper);
    // With no current helper left, a second call in a row cannot pool the same one twice.
    m_helper.reset();
}

size_t RoutineHelper::idleHelpers() {
    size_t count = 0;
    for (const auto& h : s_pool)
        if (h) ++count;
    return count;
}

size_t RoutineHelper::helperCount() {
    engine::GameObject* go = m_go.get();
    return go ? go->GetComponents<RoutineHelper>().size() : 0;
}

void RoutineHelper::OnDestroy() {
    StopAllRoutines();
}
