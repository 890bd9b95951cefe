#pragma once
// Where the generated art and sounds live. The folder is the first that exists of:
// $SNAKE_ASSETS_DIR, <exe dir>/assets, <exe dir>/../assets (tests and benchmarks sit one level
// down), <source>/build/assets; else <exe dir>/assets.
#include <string>

namespace engine {

// The assets folder (no trailing slash).
std::string AssetsDirectory();
// `relative` inside the assets folder; an absolute path is returned as it is.
std::string AssetPath(const std::string& relative);

}  // namespace engine
