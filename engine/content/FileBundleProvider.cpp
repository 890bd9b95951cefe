/*
 * Maps content keys to files under one root folder and reads the file found. Nothing is cached, so
 * each request looks at the disk again, and success and failure alike reach the caller through the
 * callback before the call returns.
 */
#include "engine/content/FileBundleProvider.h"

#include <filesystem>
#include <system_error>

#include "engine/core/FileUtil.h"

namespace engine {
namespace fs = std::filesystem;

FileBundleProvider::FileBundleProvider(std::string root) : m_root(std::move(root)) {}

std::string FileBundleProvider::PathOf(const std::string& key) const {
    if (key.empty()) return {};
    fs::path relative(key);
    // On Windows "C:x" has a root name without being absolute, and joining it could replace the
    // root.
    if (relative.is_absolute() || relative.has_root_name()) return {};
    // Compared part by part, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return {};
    std::error_code ec;
    fs::path exact = fs::path(m_root) / relative;
    if (fs::is_regular_file(exact, ec)) return exact.string();
    fs::path withJson = exact;
    // Appends to the whole name, so "a.b" becomes "a.b.json"; the exact name was tried first and
    // wins when both exist.
    withJson += ".json";
    if (fs::is_regular_file(withJson, ec)) return withJson.string();
    return {};
}

void FileBundleProvider::Initialize(InitializeCallback done) {
    std::error_code ec;
    if (fs::is_directory(m_root, ec)) {
        done(true, {});
    } else {
        done(false, "content folder '" + m_root + "' does not exist");
    }
}

void FileBundleProvider::Provide(const std::string& key, ProvideCallback done) {
    BundleResult result;
    const std::string path = PathOf(key);
    if (path.empty()) {
        result.error = "no content '" + key + "' under '" + m_root + "'";
    } else if (ReadTextFile(path, result.bytes)) {
        result.ok = true;
    } else {
        result.error = "cannot read '" + path + "'";
    }
    done(std::move(result));
}

std::string FileBundleProvider::Describe() const {
    return "files in '" + m_root + "'";
}

}  // namespace engine
