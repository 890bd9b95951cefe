/*
 * Finds the assets and content folders by trying candidates in order and taking the first that is
 * a directory. An environment override skips that test, and when nothing matches, a path beside
 * the executable is returned even though it may not exist. AssetPath repeats the search for each
 * relative name, while the executable's own folder is worked out once and cached.
 */
#include "engine/app/AssetPath.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {
bool IsDir(const fs::path& p) {
    // The error_code overload keeps a missing or unreadable path from throwing; it just counts as
    // no directory.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// <exeDir>/../share/snake/<name> when the game is installed, else empty.
fs::path Installed(const std::string& exeDir, const char* name) {
    const std::string data = InstalledDataDirectory(exeDir);
    if (data.empty()) return {};
    const fs::path folder = fs::path(data) / name;
    return IsDir(folder) ? folder : fs::path();
}
}  // namespace

std::string ExecutableDirectory() {
    static const std::string dir = [] {
        fs::path p;
        if (char* base = SDL_GetBasePath()) {
            // Copied before SDL_free, since the caller owns the string SDL returns.
            p = base;
            SDL_free(base);
        }
        return (p.empty() ? fs::current_path() : p).string();
    }();
    return dir;
}

std::string InstalledDataDirectory(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    const fs::path data = fs::path(exeDir) / ".." / "share" / "snake";
    // Normalising is purely textual and comes after the disk check: "/usr/bin/../share/snake"
    // becomes "/usr/share/snake".
    return IsDir(data) ? data.lexically_normal().string() : std::string();
}

std::string AssetsDirectoryFor(const std::string& exeDir) {
    if (const char* env = Env("SNAKE_ASSETS_DIR")) return fs::path(env).lexically_normal().string();
    if (fs::path installed = Installed(exeDir, "assets"); !installed.empty()) return installed.string();
    const fs::path exe(exeDir);
    for (const fs::path& candidate : {
             exe / "assets",
             exe / ".." / "assets",
#ifdef SNAKE_SOURCE_DIR
             fs::path(SNAKE_SOURCE_DIR) / "build" / "assets",
#endif
         })
        if (IsDir(candidate)) return candidate.lexically_normal().string();
    return (exe / "assets").lexically_normal().string();
}

std::string ContentDirectoryFor(const std::string& exeDir) {
    if (const char* env = Env("SNAKE_CONTENT_DIR")) return env;
    if (fs::path installed = Installed(exeDir, "content"); !installed.empty()) return installed.string();
#ifdef SNAKE_SOURCE_DIR
    const fs::path source = fs::path(SNAKE_SOURCE_DIR) / "content";
    if (IsDir(source)) return source.string();
#endif
    return (fs::path(exeDir) / "content").string();
}

std::string AssetsDirectory() {
    return AssetsDirectoryFor(ExecutableDirectory());
}

std::string AssetPath(const std::string& relative) {
    // An empty name falls through to the join below, which yields the assets folder with a
    // trailing slash.
    if (!relative.empty() && fs::path(relative).is_absolute()) return relative;
    return (fs::path(AssetsDirectory()) / relative).string();
}

}  // namespace engine
