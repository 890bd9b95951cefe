#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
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
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    if (g_sink) g_sink(level, message, g_sinkUser);
    if (level < g_minLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    if (g_file) {
        std::fprintf(g_file, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
        std::fflush(g_file);
    }
}

void Log::SetFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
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
