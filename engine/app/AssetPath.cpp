#include "engine/app/AssetPath.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {
fs::path ExeDirectory() {
    static const fs::path dir = [] {
        fs::path p;
        if (char* base = SDL_GetBasePath()) {
            p = base;
            SDL_free(base);
        }
        return p.empty() ? fs::current_path() : p;
    }();
    return dir;
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}
}  // namespace

std::string AssetsDirectory() {
    if (const char* env = std::getenv("SNAKE_ASSETS_DIR"); env && *env)
        return fs::path(env).lexically_normal().string();
    const fs::path exe = ExeDirectory();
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

std::string AssetPath(const std::string& relative) {
    if (!relative.empty() && fs::path(relative).is_absolute()) return relative;
    return (fs::path(AssetsDirectory()) / relative).string();
}

}  // namespace engine
