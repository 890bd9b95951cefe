#pragma once
// Platform log: every line goes to stderr and, once a file is set, to the log file too. File lines
// carry a UTC time ("2026-12-25 14:03:07.123"); the file is rotated when it would pass its bound,
// the previous one kept beside it as "<path>.1" (one old generation).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    // The log file's default bound in bytes.
    static constexpr int64_t MAX_FILE_BYTES = 1024 * 1024;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Appends to this file from now on, rotating it past `maxBytes`; an empty path stops file logging.
    // A file that cannot be opened gives one line on stderr and false; the terminal log goes on.
    static bool SetFile(const std::string& path, int64_t maxBytes = MAX_FILE_BYTES);
    // Lines below this level are dropped (tests quiet the log this way).
    static void SetMinLevel(LogLevel level);
    // Tests can watch the log: every line is also passed here when set.
    using Sink = void (*)(LogLevel, std::string_view, void* user);
    static void SetSink(Sink sink, void* user);
};

}  // namespace engine
