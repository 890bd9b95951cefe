#pragma once
// Where the game's data lives. Installed under a prefix (Debian layout) the executable sits in
// <prefix>/bin and its data in <prefix>/share/snake/{content,assets}; that layout is looked for first,
// beside the running executable, so an installed game plays from any working folder. Developers run
// from the build tree, where the source `content/` and the build's `assets/` are used.
//   assets:  $SNAKE_ASSETS_DIR, <exe>/../share/snake/assets, <exe>/assets, <exe>/../assets (tests and
//            benchmarks sit one level down), <source>/build/assets; else <exe>/assets.
//   content: $SNAKE_CONTENT_DIR, <exe>/../share/snake/content, <source>/content; else <exe>/content.
#include <string>

namespace engine {

// The assets folder (no trailing slash).
std::string AssetsDirectory();
// `relative` inside the assets folder; an absolute path is returned as it is.
std::string AssetPath(const std::string& relative);

// Folder of the running executable (read from /proc/self/exe through SDL; the working folder when
// that fails).
std::string ExecutableDirectory();
// <exeDir>/../share/snake when that folder exists, else empty: the data of an installed game.
std::string InstalledDataDirectory(const std::string& exeDir);
// The assets and content folders as an executable in exeDir finds them (environment first).
std::string AssetsDirectoryFor(const std::string& exeDir);
std::string ContentDirectoryFor(const std::string& exeDir);

}  // namespace engine
