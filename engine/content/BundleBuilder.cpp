/*
 * Turns a folder of JSON files into one scrambled bundle per group plus a catalog that describes
 * them. Build first reads all content into memory, grouped by folder, then clears old bundles, and
 * then packs, checksums, scrambles and writes each group before the catalog. Folder listings are
 * sorted and groups sit in an ordered map, so the result does not depend on the order in which the
 * file system lists things.
 */
#include "engine/content/BundleBuilder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/content/BundleArchive.h"
#include "engine/content/EncryptedBundleProvider.h"
#include "engine/content/EncryptedBundleUtils.h"
#include "engine/core/FileUtil.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Appends the folder's own .json files, without descending into subfolders. The key is the prefix
// plus the file name without its extension: Slime.json with prefix "enemies/" becomes
// "enemies/Slime".
bool CollectJson(const fs::path& folder, const std::string& prefix, Entries& entries, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder, ec))
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    if (ec) {
        error = "cannot list '" + folder.string() + "': " + ec.message();
        return false;
    }
    // Directory iteration has no defined order; unsorted, the same content could pack to different
    // bytes and hashes.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string bytes;
        if (!ReadTextFile(file.string(), bytes)) {
            error = "cannot read '" + file.string() + "'";
            return false;
        }
        entries.emplace_back(prefix + file.stem().string(), std::move(bytes));
    }
    return true;
}

}  // namespace

bool BundleBuilder::Build(const std::string& contentFolder, const std::string& outFolder,
                          const std::string& pad, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(contentFolder, ec)) {
        error = "content folder '" + contentFolder + "' does not exist";
        return false;
    }
    // A subfolder that is itself called "scenes" adds to the same group as the top-level files,
    // with its keys prefixed "scenes/".
    std::map<std::string, Entries> groups;
    if (!CollectJson(contentFolder, "", groups["scenes"], error)) return false;
    std::vector<fs::path> folders;
    for (const auto& item : fs::directory_iterator(contentFolder, ec))
        if (item.is_directory()) folders.push_back(item.path());
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        const std::string name = folder.filename().string();
        if (!CollectJson(folder, name + "/", groups[name], error)) return false;
    }

    fs::create_directories(outFolder, ec);
    if (!fs::is_directory(outFolder, ec)) {
        error = "cannot create '" + outFolder + "'";
        return false;
    }
    // Done only after all content was read, so a content error leaves the previous bundles in
    // place. It also removes bundles whose group no longer exists.
    for (const auto& item : fs::directory_iterator(outFolder, ec))
        if (item.path().extension() == ".bundle") fs::remove(item.path(), ec);

    nlohmann::json catalog = {{"bundles", nlohmann::json::array()}};
    for (const auto& [name, entries] : groups) {
        // The "scenes" group exists even without top-level files, and a folder may hold no JSON;
        // neither gets a bundle or a catalog entry.
        if (entries.empty()) continue;
        std::string bytes;
        if (!BundleArchive::Pack(entries, bytes, error)) {
            error = "bundle '" + name + "': " + error;
            return false;
        }
        // The order matters: the CRC covers the plain zip, which is what BundleArchive::Open
        // checks, while the hash and size below are taken from the scrambled bytes as written to
        // disk.
        const uint32_t crc = EncryptedBundleUtils::Crc32(bytes);
        EncryptedBundleUtils::DecryptXOR(bytes, pad);
        const std::string file = name + ".bundle";
        if (!WriteTextFileAtomic((fs::path(outFolder) / file).string(), bytes)) {
            error = "cannot write '" + file + "' in '" + outFolder + "'";
            return false;
        }
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& entry : entries) keys.push_back(entry.first);
        catalog["bundles"].push_back({{"name", name},
                                      {"file", file},
                                      {"hash", EncryptedBundleUtils::Md5Hex(bytes)},
                                      {"crc", crc},
                                      {"size", bytes.size()},
                                      {"timeout", DEFAULT_TIMEOUT_SECONDS},
                                      {"retries", DEFAULT_RETRIES},
                                      {"keys", keys}});
    }
    // Written last, so a new catalog lists only bundles whose files have already been written.
    const fs::path catalogPath = fs::path(outFolder) / EncryptedBundleProvider::CATALOG_FILE;
    if (!WriteTextFileAtomic(catalogPath.string(), catalog.dump(2) + "\n")) {
        error = "cannot write '" + catalogPath.string() + "'";
        return false;
    }
    return true;
}

}  // namespace engine
