/*
 * Drives started coroutines through the frame. Start takes over a routine's frame, records it as a
 * task and runs it at once to its first wait; the awaiter then writes the wait's terms into the
 * task. The two frame phases compare those terms with the frame count and the clocks and resume
 * the innermost suspended coroutine. A nested routine shares its parent's task and hands control
 * back when it ends. Ending a task only marks and queues it: Compact destroys the frame later,
 * when no task loop is active and no routine is on the stack.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/PausableClock.h"

namespace engine {

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame and then keep a handle to it.
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    // After release() the handle is empty and the frame belongs to the scheduler. Destroying a
    // null handle is undefined, hence the test.
    if (m_handle) m_handle.destroy();
}

// The nested routine inherits the task, so waits inside it reach the same scheduler entry, and it
// remembers whom to resume at its end. Returning its handle switches to it directly, without a
// trip through the scheduler.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    RoutineTask* task = awaiting.promise().task;
    m_handle.promise().task = task;
    m_handle.promise().continuation = awaiting;
    if (task) task->current = m_handle;
    return m_handle;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A nested routine passes control straight back to its awaiter. The outermost one has no
    // continuation, so it marks the task finished and returns the no-op coroutine, which lets
    // resume() return to Resume. The frame stays suspended here until its owner destroys it.
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Nothing is rethrown, so the exception does not leave resume() and cannot break off the
    // scheduler's loop.
    Log::Error("routine ended by an exception");
    if (task) task->finished = true;
}

bool RoutineHandle::running() const {
    // Ids start at 1, so 0 can stand for a routine that was not started or ended within Start.
    return id != 0 && RoutineScheduler::Get().IsRunning(id);
}

// ---- Waits ----

bool Wait::Awaiter::await_ready() const {
    // These tests run before suspension: a predicate that already holds, or Frames(0), costs no
    // wait. The timed kinds do suspend, so even Seconds(0) waits for a later routine phase.
    if (kind == Kind::Until) return !predicate || predicate();
    if (kind == Kind::Frames) return amount <= 0;
    return false;
}

void Wait::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    if (RoutineTask* task = h.promise().task) {
        // h may be a nested coroutine; Resume must continue this one and not the outermost.
        task->current = h;
        task->SetWait(*this);
    }
}

void RoutineTask::SetWait(const Wait::Awaiter& w) {
    kind = w.kind;
    predicate = w.predicate;
    RoutineScheduler& scheduler = RoutineScheduler::Get();
    waitFrame = scheduler.currentFrame();
    // An end-of-frame wait asked after rendering has begun its phase, or between frames, belongs
    // to the coming one. Asked during the end phase of frame 10 it gets 11; asked while closed at
    // frameCount 10 it goes from 9 to 10.
    if (kind == Wait::Kind::EndOfFrame && (scheduler.inEndOfFrame() || waitFrame < Time::frameCount))
        waitFrame += 1;
    switch (kind) {
        case Wait::Kind::Seconds:
            target = Time::time + w.amount;
            break;
        case Wait::Kind::SecondsRealtime:
            target = Time::unscaledTime + w.amount;
            break;
        case Wait::Kind::Frames:
            // Frames(3) asked in open frame 10 gives 13, so the routine resumes once frameCount
            // reaches 13.
            target = static_cast<double>(waitFrame) + w.amount;
            break;
        default:
            target = 0;
            break;
    }
    clock = w.clock;
    clockAlive.reset();
    if (kind == Wait::Kind::ClockSeconds && clock) {
        // The target is in the clock's own time: at 2.0, a wait of 5 seconds ends at 7.0. The
        // token lets the frame phase notice a destroyed clock before it touches the pointer.
        target = clock->time() + w.amount;
        clockAlive = clock->AliveToken();
    }
}

// ---- Scheduler ----

namespace {
// A wait on a clock ends within this much of its target: the float rounding of its frame steps,
// the same margin a delayed tween call allows.
constexpr double kClockSnapSeconds = 1e-5;

// An owner whose destruction was asked for gets no more routine steps, like its updates.
bool OwnerDying(const RoutineTask& t) {
    if (!t.owner) return false;
    return t.owner->IsDestroyRequested() ||
           (t.owner->gameObject() && t.owner->gameObject()->IsDestroyRequested());
}
}  // namespace

int64_t RoutineScheduler::currentFrame() const {
    // With frameCount 10 and no frame open this gives 9, so a routine phase that runs at 10
    // already accepts the wait.
    return m_frameOpen ? Time::frameCount : Time::frameCount - 1;
}

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler instance;
    return instance;
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = m_nextId++;
    task->top = routine.release();
    // This must be set before the first resume, since awaiters find the task through the promise.
    task->top.promise().task = task.get();
    task->current = task->top;
    task->owner = owner;
    if (owner) task->ownerAlive = owner->AliveToken();
    RoutineTask* raw = task.get();
    // The task is registered before it runs, so its own body can already look it up, stop it or
    // stop its owner.
    m_tasks.push_back(std::move(task));
    m_byId.emplace(raw->id, raw);
    if (owner) m_byOwner[owner].push_back(raw);
    Resume(*raw);
    RoutineHandle handle{raw->id};
    if (raw->finished || raw->stopped) {
        handle.id = 0;
        if (m_iterating == 0 && !m_running) Compact();
    }
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // A routine may start another from its body, so calls nest and the outer one must be put back.
    // While m_running is set, Stop and its kin put off destruction, because a frame on the stack
    // must not be destroyed.
    RoutineTask* previous = m_running;
    m_running = &task;
    task.current.resume();
    m_running = previous;
    if (task.finished) NoteEnded(task);
}

void RoutineScheduler::NoteEnded(RoutineTask& task) {
    // A second entry in m_ended would make Compact destroy the same frame twice.
    if (task.ended) return;
    task.ended = true;
    m_ended.push_back(&task);
}

void RoutineScheduler::Stop(uint64_t id) {
    auto it = m_byId.find(id);
    if (it != m_byId.end()) {
        it->second->stopped = true;
        NoteEnded(*it->second);
    }
    if (m_iterating == 0 && !m_running) Compact();
}

void RoutineScheduler::StopOwner(const Component* owner) {
    auto found = m_byOwner.find(owner);
    if (found == m_byOwner.end()) return;
    bool any = false;
    // NoteEnded leaves m_byOwner alone, so the list does not change under this loop; Compact
    // removes the entries afterwards.
    for (RoutineTask* t : found->second)
        if (!t->finished) {
            t->stopped = true;
            NoteEnded(*t);
            any = true;
        }
    if (any && m_iterating == 0 && !m_running) Compact();
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    auto it = m_byId.find(id);
    return it != m_byId.end() && !it->second->stopped && !it->second->finished;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& t : m_tasks)
        if (!t->stopped && !t->finished) ++n;
    return n;
}

void RoutineScheduler::RunFramePhase() {
    ++m_iterating;
    // Routines started during the loop are appended past count and have already run to their first
    // wait. Tasks are held by pointer, so t stays valid when the vector grows.
    size_t count = m_tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *m_tasks[i];
        if (t.stopped || t.finished) continue;
        // An expired token means the owner pointer dangles, so this comes before OwnerDying reads
        // through it.
        if (t.owner && t.ownerAlive.expired()) {
            t.stopped = true;
            NoteEnded(t);
            continue;
        }
        if (OwnerDying(t)) continue;
        if (t.waitFrame >= Time::frameCount) continue;  // waits asked this frame resume on a later one
        bool ready = false;
        switch (t.kind) {
            case Wait::Kind::NextFrame:
                ready = true;
                break;
            case Wait::Kind::EndOfFrame:
                ready = false;
                break;
            case Wait::Kind::Seconds:
                ready = Time::time + 1e-6 >= t.target;
                break;
            case Wait::Kind::SecondsRealtime:
                ready = Time::unscaledTime + 1e-6 >= t.target;
                break;
            case Wait::Kind::Frames:
                ready = static_cast<double>(Time::frameCount) >= t.target;
                break;
            case Wait::Kind::Until:
                ready = !t.predicate || t.predicate();
                break;
            case Wait::Kind::ClockSeconds:
                if (!t.clock || t.clockAlive.expired()) {
                    Log::Warning("routine: the clock it waited on is gone; it goes on now");
                    ready = true;
                } else {
                    ready = t.clock->time() + kClockSnapSeconds >= t.target;
                }
                break;
        }
        if (ready) Resume(t);
    }
    --m_iterating;
    Compact(true);
}

void RoutineScheduler::RunEndOfFrame() {
    m_inEndOfFrame = true;
    ++m_iterating;
    size_t count = m_tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *m_tasks[i];
        if (t.stopped || t.finished || t.kind != Wait::Kind::EndOfFrame) continue;
        if (t.owner && t.ownerAlive.expired()) {
            t.stopped = true;
            NoteEnded(t);
            continue;
        }
        if (OwnerDying(t)) continue;
        // Unlike the routine phase, this accepts waits asked in the current frame: one asked
        // during frame 10 resumes at the end of frame 10.
        if (t.waitFrame <= Time::frameCount) Resume(t);
    }
    --m_iterating;
    m_inEndOfFrame = false;
    Compact(true);
}

void RoutineScheduler::Compact(bool sweep) {
    // Frames are destroyed here, never while they run, in the order the task list holds them (the
    // order they were started in); the list itself drops their entries once they are many.
    if (m_compacting) return;  // a frame's destructor stopped a routine: this pass takes it
    m_compacting = true;
    // Destroying a frame can run destructors that stop further routines. Those land in m_ended
    // while m_ending is walked, and the next round takes them.
    while (!m_ended.empty()) {
        m_ending.swap(m_ended);
        std::sort(m_ending.begin(), m_ending.end(),
                  [](const RoutineTask* a, const RoutineTask* b) { return a->id < b->id; });
        for (RoutineTask* t : m_ending) {
            // The indexes forget the task before its frame goes, so lookups made by destructors no
            // longer find it.
            m_byId.erase(t->id);
            if (t->owner) {
                auto found = m_byOwner.find(t->owner);
                if (found != m_byOwner.end()) {
                    auto& list = found->second;
                    auto at = std::find(list.begin(), list.end(), t);
                    if (at != list.end()) list.erase(at);
                    if (list.empty()) m_byOwner.erase(found);
                }
            }
            // Nested routines are held by Routine objects inside this frame, so destroying the
            // outermost one destroys them too.
            t->top.destroy();
            t->top = {};
            t->predicate = nullptr;
            t->ownerAlive.reset();
            t->clockAlive.reset();
            ++m_deadTasks;
        }
        m_ending.clear();
    }
    m_compacting = false;
    // The frame phases sweep whatever ended; a stop between them leaves its entry for a while.
    if (m_deadTasks == 0 || (!sweep && m_deadTasks * 8 < m_tasks.size())) return;
    // Without a sweep this needs an eighth of the list to be dead: of 100 entries, 12 dead (96)
    // stay, while 13 (104) are erased.
    auto it = std::remove_if(m_tasks.begin(), m_tasks.end(),
                             [](const std::unique_ptr<RoutineTask>& t) { return t->ended && !t->top; });
    m_tasks.erase(it, m_tasks.end());
    m_deadTasks = 0;
}

void RoutineScheduler::Clear() {
    for (auto& t : m_tasks) {
        t->stopped = true;
        NoteEnded(*t);
    }
    // When called from inside a routine, the tasks are only marked, and a later compaction
    // destroys them.
    if (!m_running && m_iterating == 0) Compact();
}

}  // namespace engine
