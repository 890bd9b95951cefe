/*
 * Reads whole files, replaces whole files and cuts an unfinished last line, using C stdio and
 * POSIX calls. A read gathers everything in a local string and hands it over only once complete. A
 * write runs open, write, fsync, close and rename in that order; a failure along the way leaves
 * the target as it was. The only state shared between calls is the atomic counter behind the
 * temporary file names.
 */
#include "engine/core/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

bool ReadTextFile(const std::string& path, std::string& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (errno != ENOENT) Log::Warning("Cannot open '" + path + "': " + std::strerror(errno));
        return false;
    }
    std::string data;
    char buffer[16384];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, n);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        Log::Warning("Cannot read '" + path + "'");
        return false;
    }
    // Assigned only after an error-free read, so a failure halfway leaves the caller's string
    // untouched.
    out = std::move(data);
    return true;
}

bool WriteTextFileAtomic(const std::string& path, const std::string& text) {
    static std::atomic<unsigned> s_counter{0};
    std::error_code ec;
    fs::path target(path);
    // The result is not checked here: if the folder is still missing, the open below fails and
    // logs the reason.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Process id plus counter keeps concurrent writers, in this process or another, off each
    // other's temporary file. It sits beside the target because rename cannot cross file systems.
    std::string temp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(s_counter++);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write '" + path + "': " + std::strerror(errno));
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    bool good = true;
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            good = false;
            break;
        }
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the loop resumes
        // at offset 4096 with 5904 left.
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data must be on disk before the rename makes it visible, or a crash can leave an empty file.
    if (good && ::fsync(fd) != 0) good = false;
    // Saved now because close and unlink may overwrite errno before the failure is logged.
    int savedErrno = errno;
    if (::close(fd) != 0 && good) {
        good = false;
        savedErrno = errno;
    }
    if (good && std::rename(temp.c_str(), path.c_str()) != 0) {
        good = false;
        savedErrno = errno;
    }
    if (!good) {
        ::unlink(temp.c_str());
        Log::Error("Cannot write '" + path + "': " + std::strerror(savedErrno));
        return false;
    }
    // Best effort: persist the rename itself too.
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

size_t DropTornLastLine(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    // Read backwards a block at a time: the file may be large, the torn line is at most one line long.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    long keep = 0;  // bytes up to and with the last newline
    bool readFailed = size < 0;
    char buffer[4096];
    // Example: a 10000-byte file is searched from 5904, then 1808, then 0. A newline at index 100
    // of the second block gives keep = 1808 + 100 + 1 = 1909, so 8091 bytes are dropped. With no
    // newline at all keep stays 0 and the whole content goes.
    for (long end = size; end > 0 && !readFailed;) {
        const long start = std::max(0L, end - static_cast<long>(sizeof buffer));
        const size_t length = static_cast<size_t>(end - start);
        if (std::fseek(file, start, SEEK_SET) != 0 || std::fread(buffer, 1, length, file) != length) {
            readFailed = true;
            break;
        }
        const size_t newline = std::string_view(buffer, length).rfind('\n');
        if (newline != std::string_view::npos) {
            keep = start + static_cast<long>(newline) + 1;
            break;
        }
        end = start;
    }
    std::fclose(file);
    if (readFailed) {
        Log::Warning("Cannot check the last line of '" + path + "'");
        return 0;
    }
    // Covers a file ending in a newline and an empty one, where both values are 0.
    if (keep == size) return 0;
    const size_t dropped = static_cast<size_t>(size - keep);
    std::error_code ec;
    fs::resize_file(path, static_cast<uintmax_t>(keep), ec);
    if (ec) {
        Log::Warning("'" + path + "' ends in a torn line of " + std::to_string(dropped) +
                     " bytes that cannot be cut off (" + ec.message() + ")");
        return 0;
    }
    Log::Warning("'" + path + "' ended in a torn line; dropped its " + std::to_string(dropped) + " bytes");
    return dropped;
}

}  // namespace engine
