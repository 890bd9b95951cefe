#pragma once
// Runs the started routines: resumes them in the frame's routine phase and after rendering,
// and ends them with their owners.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

class RoutineTask {
public:
    uint64_t id = 0;
    Routine::Handle top;
    std::coroutine_handle<> current;
    const Component* owner = nullptr;
    std::weak_ptr<void> ownerAlive;

    Wait::Kind kind = Wait::Kind::NextFrame;
    double target = 0;
    int64_t waitFrame = 0;
    std::function<bool()> predicate;
    const PausableClock* clock = nullptr;  // ClockSeconds: the clock and a token of its life
    std::weak_ptr<void> clockAlive;
    bool stopped = false;
    bool finished = false;
    bool ended = false;  // stopped or finished, and noted for the next compaction

    void SetWait(const Wait::Awaiter& w);
};

class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(uint64_t id);
    void StopOwner(const Component* owner);
    bool IsRunning(uint64_t id) const;
    size_t Count() const;

    // Frame phase 4: next-frame, frame-count, time and condition waits.
    void RunFramePhase();
    // Frame phase 7: end-of-frame waits.
    void RunEndOfFrame();
    bool inEndOfFrame() const { return m_inEndOfFrame; }
    // The world marks frames open and closed; between frames a wait counts from the frame just
    // completed, so it resumes in the very next frame.
    void SetFrameOpen(bool open) { m_frameOpen = open; }
    int64_t currentFrame() const;
    // Ends every routine (world reset).
    void Clear();

private:
    void Resume(RoutineTask& task);
    // A stopped or finished task: noted once, so a compaction visits only the tasks that ended.
    void NoteEnded(RoutineTask& task);
    // Destroys the frames of ended routines; sweep also drops their entries from the task list.
    void Compact(bool sweep = false);

    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    // Live tasks by id and by owner, so stopping one or an owner's does not walk every task.
    std::unordered_map<uint64_t, RoutineTask*> m_byId;
    std::unordered_map<const Component*, std::vector<RoutineTask*>> m_byOwner;
    uint64_t m_nextId = 1;
    RoutineTask* m_running = nullptr;
    bool m_inEndOfFrame = false;
    bool m_frameOpen = false;
    int m_iterating = 0;
    std::vector<RoutineTask*> m_ended;  // ended since the last compaction, frames not yet destroyed
    std::vector<RoutineTask*> m_ending;
    size_t m_deadTasks = 0;  // entries of m_tasks whose frames are gone, erased in batches
    bool m_compacting = false;
};

}  // namespace engine
