#pragma once
// The game's log file: snake.log in the data folder, bounded and rotated by Log, opened with a line
// naming the version and the folders in use so a report from a player says what ran.
#include <cstdint>
#include <string>

namespace engine {

class LogFile {
public:
    // Bounds a $SNAKE_LOG_MAX_BYTES value is clamped to; past them a warning and the bound.
    static constexpr int64_t MIN_BYTES = 4 * 1024;
    static constexpr int64_t MAX_BYTES = 64 * 1024 * 1024;

    // Opens <data folder>/snake.log and writes the opening line. False (one terminal line, the run
    // goes on logging to the terminal) when the file cannot be written.
    static bool Start();
    // Closes the file; later lines go to the terminal only.
    static void Stop();
    // <data folder>/snake.log.
    static std::string Path();
    // $SNAKE_LOG_MAX_BYTES clamped to MIN_BYTES..MAX_BYTES, else Log::MAX_FILE_BYTES.
    static int64_t MaxBytes();
};

}  // namespace engine
