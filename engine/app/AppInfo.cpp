#include "engine/app/AppInfo.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
std::string g_dataFolderOverride;
std::string g_dataFolder;
bool g_dataFolderReady = false;

std::string HomeFolder() {
    std::string home = AppInfo::Setting("HOME");
    if (!home.empty()) return home;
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

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

const std::string& AppInfo::DataFolder() {
    if (!g_dataFolderReady) {
        g_dataFolder = g_dataFolderOverride.empty() ? DataFolderFromEnvironment() : g_dataFolderOverride;
        std::error_code ec;
        std::filesystem::create_directories(g_dataFolder, ec);
        if (ec)
            Log::Error("AppInfo: cannot create data folder '" + g_dataFolder + "' (" + ec.message() + ")");
        g_dataFolderReady = true;
    }
    return g_dataFolder;
}

void AppInfo::SetDataFolder(const std::string& path) {
    g_dataFolderOverride = path;
    g_dataFolderReady = false;
}

std::string AppInfo::Setting(const char* name, const std::string& fallback) {
    if (!name) return fallback;
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string AppInfo::Identifier() {
    return Setting("SNAKE_APP_ID", "com.studio.snake");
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
        if (locale.size() >= 2 && std::isalpha(static_cast<unsigned char>(locale[0])) &&
            std::isalpha(static_cast<unsigned char>(locale[1])) &&
            (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2])))) {
            std::string code = locale.substr(0, 2);
            for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return code;
        }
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
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        Log::Warning("AppInfo: refusing to open '" + url +
                     "': only http:// and https:// addresses are opened");
        return false;
    }
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("AppInfo: cannot start xdg-open for '" + url + "' (" + std::strerror(rc) + ")");
        return false;
    }
    // Reap the opener in the background so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
