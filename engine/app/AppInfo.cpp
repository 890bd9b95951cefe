/*
 * Answers questions about the running program from environment variables, build macros and a
 * per-user data folder. Setting is the base for the rest: it treats an empty variable as unset,
 * and the folder, identifier and language lookups go through it. The data folder is resolved on
 * the first DataFolder call and cached in file-level variables without a lock; SetDataFolder marks
 * that cache stale.
 */
#include "engine/app/AppInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/UrlOpener.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::string g_dataFolderOverride;
std::string g_dataFolder;
bool g_dataFolderReady = false;

std::string HomeFolder() {
    std::string home = AppInfo::Setting("HOME");
    if (!home.empty()) return home;
    // Without HOME the user database can still name the home folder; if that fails too, the data
    // lands under the working folder.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string DataFolderFromEnvironment() {
    std::string folder = AppInfo::Setting("SNAKE_DATA_DIR");
    if (!folder.empty()) return folder;
    std::string xdg = AppInfo::Setting("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/snake";
    return HomeFolder() + "/.local/share/snake";
}
}  // namespace

const std::string& AppInfo::DataFolder() {
    if (!g_dataFolderReady) {
        g_dataFolder = g_dataFolderOverride.empty() ? DataFolderFromEnvironment() : g_dataFolderOverride;
        std::error_code ec;
        std::filesystem::create_directories(g_dataFolder, ec);
        if (ec)
            Log::Error("AppInfo: cannot create data folder '" + g_dataFolder + "' (" + ec.message() + ")");
        // Set even after a failed creation, so the error is logged once and later calls return the
        // same path without retrying.
        g_dataFolderReady = true;
    }
    return g_dataFolder;
}

void AppInfo::SetDataFolder(const std::string& path) {
    g_dataFolderOverride = path;
    // The next DataFolder call reassigns the string that earlier callers may hold by reference, so
    // they see the new path too.
    g_dataFolderReady = false;
}

std::string AppInfo::Setting(const char* name, const std::string& fallback) {
    if (!name) return fallback;
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string AppInfo::Identifier() {
    return Setting("SNAKE_APP_ID", DEFAULT_IDENTIFIER);
}

std::string AppInfo::Platform() {
#if defined(__ANDROID__)
    return "Android";
#else
    return "Linux";
#endif
}

std::string AppInfo::Language() {
    // POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG. "C" and "POSIX" mean no choice.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string locale = Setting(name);
        if (locale.empty()) continue;
        // Accepts two letters not followed by a third: "vi_VN.UTF-8" gives "vi", while "C.UTF-8"
        // and "POSIX" fail.
        if (locale.size() >= 2 && std::isalpha(static_cast<unsigned char>(locale[0])) &&
            std::isalpha(static_cast<unsigned char>(locale[1])) &&
            (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2])))) {
            std::string code = locale.substr(0, 2);
            for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return code;
        }
        // The first non-empty variable decides even when it is unusable: LC_ALL=C with LANG=vi_VN
        // gives "en".
        break;
    }
    return "en";
}

std::string AppInfo::Version() {
#ifdef SNAKE_VERSION
    return SNAKE_VERSION;
#else
    return "0.0.0";
#endif
}

bool AppInfo::OpenURL(const std::string& url) {
    return UrlOpener::Open(url);
}

}  // namespace engine
