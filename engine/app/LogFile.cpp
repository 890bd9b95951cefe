/*
 * Points Log at a file in the data folder, with a size limit taken from the environment, and
 * detaches it again on Stop.
 */
#include "engine/app/LogFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/app/AppInfo.h"
#include "engine/app/AssetPath.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"

namespace engine {

std::string LogFile::Path() {
    return AppInfo::DataFolder() + "/snake.log";
}

int64_t LogFile::MaxBytes() {
    const std::string text = AppInfo::Setting("SNAKE_LOG_MAX_BYTES");
    if (text.empty()) return Log::MAX_FILE_BYTES;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good value.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // "64k" fails because parsing stops at the k; a text without digits leaves end at its start.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE) {
        Log::Warning("SNAKE_LOG_MAX_BYTES='" + text + "' is not a whole number of bytes; using " +
                     std::to_string(Log::MAX_FILE_BYTES));
        return Log::MAX_FILE_BYTES;
    }
    // A value of 1000 becomes 4096 and is reported below.
    const int64_t clamped = std::clamp<int64_t>(value, MIN_BYTES, MAX_BYTES);
    if (clamped != value)
        Log::Warning("SNAKE_LOG_MAX_BYTES=" + text + " is outside " + std::to_string(MIN_BYTES) + ".." +
                     std::to_string(MAX_BYTES) + "; using " + std::to_string(clamped));
    return clamped;
}

bool LogFile::Start() {
    // Read before SetFile, so a warning about the setting is logged before this file is opened.
    const int64_t maxBytes = MaxBytes();
    const bool ok = Log::SetFile(Path(), maxBytes);
    Log::Info("SNAKE " + AppInfo::Version() + " starting; data folder '" + AppInfo::DataFolder() +
              "', content folder '" + ContentSystem::DefaultContentFolder() + "', assets folder '" +
              AssetsDirectory() + "'");
    return ok;
}

void LogFile::Stop() {
    Log::SetFile("");
}

}  // namespace engine
