/*
 * Takes a non-blocking exclusive flock on a file in the data folder and keeps the descriptor open
 * for as long as the lock is wanted. The descriptor and the pid that took it live in file-level
 * variables, so a process holds at most one folder. Moving to another folder needs Release before
 * Acquire.
 */
#include "engine/app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
int g_fd = -1;
pid_t g_owner = 0;  // a forked child inherits the descriptor, not the right to the folder
}  // namespace

InstanceLock::Result InstanceLock::Acquire(const std::string& folder) {
    if (g_fd >= 0 && g_owner == ::getpid()) return Result::Held;
    if (g_fd >= 0) {
        ::close(g_fd);  // drops only this process's reference; the parent keeps its lock
        g_fd = -1;
    }
    const std::string path = folder + "/" + FILE_NAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("InstanceLock: cannot open '" + path + "' (" + std::strerror(errno) +
                     "); running without the one-game-per-folder check");
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, which the test and the message below still need.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            Log::Error("InstanceLock: another SNAKE is running on the data folder '" + folder +
                       "'; this one quits so the two do not save over each other");
            return Result::HeldElsewhere;
        }
        Log::Warning("InstanceLock: cannot lock '" + path + "' (" + std::strerror(error) +
                     "); running without the one-game-per-folder check");
        return Result::Unavailable;
    }
    g_fd = fd;
    g_owner = ::getpid();
    return Result::Held;
}

void InstanceLock::Release() {
    if (g_fd < 0) return;
    // The lock belongs to the open file shared across fork, so an unlock from a child would free
    // the parent's lock; a child only closes its copy.
    if (g_owner == ::getpid()) ::flock(g_fd, LOCK_UN);
    ::close(g_fd);
    g_fd = -1;
}

}  // namespace engine
