#pragma once
// The shared routine runner: routines started here belong to helper components on one object named
// "corountine" that is kept across scene changes, so they keep running while the object that asked
// for them is deactivated or its scene is gone. Such a routine must therefore hold only what outlives
// it (Refs, not raw pointers to scene objects).
//
//   RoutineHelper::NewRoutine(OpenStoreLater());   // ... and at the routine's end:
//   RoutineHelper::AddRoutineHelper();             // the helper goes back to the pool
//
// Helpers are pooled: NewRoutine takes an idle one (or adds one) and remembers it as the current
// helper; AddRoutineHelper returns the current helper to the pool. A helper stops its routines when
// it is destroyed (only by World::Reset in practice).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class RoutineHelper : public engine::Component {
public:
    static constexpr const char* kObjectName = "corountine";

    // Starts `routine` on a pooled helper (creating the kept object on first use) and returns its handle.
    static engine::RoutineHandle NewRoutine(engine::Routine routine);
    // Puts the current helper back into the pool; nothing when there is none.
    static void AddRoutineHelper();

    // The kept object (nullptr before the first routine or after a world reset) and the pool's size.
    static engine::GameObject* runnerObject() { return m_go.get(); }
    static size_t idleHelpers();
    static size_t helperCount();

    void OnDestroy() override;

private:
    static inline engine::Ref<engine::GameObject> m_go;
    static inline engine::Ref<RoutineHelper> m_helper;
    static inline std::vector<engine::Ref<RoutineHelper>> s_pool;
};
