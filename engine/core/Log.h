#pragma once
// Platform log: every line goes to stderr and, once a file is set, to the log file too.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Appends to this file from now on; an empty path stops file logging.
    static void SetFile(const std::string& path);
    // Lines below this level are dropped (tests quiet the log this way).
    static void SetMinLevel(LogLevel level);
    // Tests can watch the log: every line is also passed here when set.
    using Sink = void (*)(LogLevel, std::string_view, void* user);
    static void SetSink(Sink sink, void* user);
};

}  // namespace engine
