#pragma once
// The content build's bundle step: packs a content folder into scrambled bundles and their catalog.
//   <content>/<group>/<Name>.json  ->  bundle "<group>", key "<group>/<Name>"
//   <content>/<name>.json          ->  bundle "scenes", key "<name>"
// Each bundle is a zip container (fixed time stamps, so the same content gives the same bytes),
// scrambled with the pad; catalog.json lists its file, name, hash (MD5 of the scrambled file), CRC-32
// of the unscrambled container, size, time-out, retries and keys.
#include <string>

namespace engine {

class BundleBuilder {
public:
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 30;
    static constexpr int DEFAULT_RETRIES = 2;

    // Writes the bundles and catalog.json into `outFolder` (created; old bundles there removed).
    // False with `error` set when the content cannot be read or the output cannot be written.
    static bool Build(const std::string& contentFolder, const std::string& outFolder, const std::string& pad,
                      std::string& error);
};

}  // namespace engine
