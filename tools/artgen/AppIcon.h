#pragma once

#include <string>

namespace art {

// Writes the desktop icon as <folder>/snake-<size>.png at 64, 128 and 256 px; false on failure.
bool writeAppIcons(const std::string& folder);

}  // namespace art
