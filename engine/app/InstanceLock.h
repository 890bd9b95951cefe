#pragma once
// One running game per data folder. Two runs on one profile would each save over the other's coins,
// and a run starting while another is creating a new store would take the still empty file for a
// damaged one and move it away under the first run.
//
// The lock is flock(2) on '<folder>/snake.lock': the kernel drops it when the process ends, even
// after a crash or a kill, so a stale file never keeps the game from starting.
#include <string>

namespace engine {

class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "snake.lock";

    enum class Result {
        Held,           // this process holds the folder now (or already did)
        HeldElsewhere,  // another process holds it
        Unavailable,    // no lock could be made (folder missing or read-only); the run goes on
    };

    // Takes the lock on `folder`, logging what happened when it is not Held.
    static Result Acquire(const std::string& folder);
    // Lets go (the process's end does the same).
    static void Release();
};

}  // namespace engine
