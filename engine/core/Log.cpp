/*
 * Each message goes through Write under one mutex: first to the sink, then past the level filter
 * to stderr, and last to the open file if there is one. The setters change the shared globals
 * under the same mutex, so a message sees one consistent setup. OpenAppending and Rotate take no
 * lock themselves and rely on their caller holding it.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/UtcText.h"

namespace engine {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
std::string g_filePath;
// Length of the open file, seeded when it is opened and added to on each write, so no line needs a
// file query.
int64_t g_fileBytes = 0;
int64_t g_fileMaxBytes = Log::MAX_FILE_BYTES;
LogLevel g_minLevel = LogLevel::Debug;
Log::Sink g_sink = nullptr;
void* g_sinkUser = nullptr;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

std::string TimeStamp() {
    return UtcNowText(UtcStyle::Readable);
}

FILE* OpenAppending(const std::string& path, int64_t& bytes) {
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return nullptr;
    // The starting position in append mode is up to the C library, so the seek is needed before
    // ftell gives the length.
    std::fseek(file, 0, SEEK_END);
    const long at = std::ftell(file);
    bytes = at > 0 ? at : 0;
    return file;
}

// The current file becomes "<path>.1" (replacing the older one) and a fresh file starts.
void Rotate() {
    // Closed first, as some platforms refuse to rename an open file.
    std::fclose(g_file);
    g_file = nullptr;
    const std::string old = g_filePath + ".1";
    if (std::rename(g_filePath.c_str(), old.c_str()) != 0) {
        // Keep the bound even when the old file cannot be set aside.
        std::fprintf(stderr, "snake: cannot rotate the log file '%s' (%s); starting it afresh\n",
                     g_filePath.c_str(), std::strerror(errno));
        g_file = std::fopen(g_filePath.c_str(), "w");
        g_fileBytes = 0;
    } else {
        g_file = OpenAppending(g_filePath, g_fileBytes);
    }
    if (!g_file)
        std::fprintf(stderr, "snake: cannot reopen the log file '%s' (%s); logging to the terminal only\n",
                     g_filePath.c_str(), std::strerror(errno));
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    // The sink also gets messages below the minimum level. It runs with the mutex held, and
    // std::mutex is not recursive, so a sink must not call back into Log.
    if (g_sink) g_sink(level, message, g_sinkUser);
    if (level < g_minLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    if (g_file) {
        std::string line = TimeStamp();
        line += " [";
        line += LevelName(level);
        line += "] ";
        line += message;
        line += '\n';
        const auto size = static_cast<int64_t>(line.size());
        // With a bound of 100 and 90 bytes in the file, a 10-byte line still fits and an 11-byte
        // line rotates first. An empty file is not rotated, so a line longer than the bound is
        // written whole.
        if (g_fileBytes > 0 && g_fileBytes + size > g_fileMaxBytes) Rotate();
        if (g_file) {
            std::fwrite(line.data(), 1, line.size(), g_file);
            std::fflush(g_file);
            g_fileBytes += size;
        }
    }
}

bool Log::SetFile(const std::string& path, int64_t maxBytes) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_filePath = path;
    g_fileMaxBytes = maxBytes > 0 ? maxBytes : MAX_FILE_BYTES;
    if (path.empty()) return true;
    g_file = OpenAppending(path, g_fileBytes);
    if (!g_file) {
        std::fprintf(stderr, "snake: cannot write the log file '%s' (%s); logging to the terminal only\n",
                     path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_minLevel = level;
}

void Log::SetSink(Sink sink, void* user) {
    std::lock_guard lock(g_mutex);
    g_sink = sink;
    g_sinkUser = user;
}

}  // namespace engine
