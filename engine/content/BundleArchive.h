#pragma once
// A content bundle: a zip container of named entries (content keys to their bytes). Packing and opening
// work in memory; the scrambling around it is EncryptedBundleUtils'.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class BundleArchive {
public:
    // Bounds on what a bundle may hold; an archive past them does not open.
    static constexpr size_t MAX_ENTRIES = 4096;
    static constexpr uint64_t MAX_ENTRY_BYTES = uint64_t{64} << 20;

    // Packs the entries (key, bytes) into zip bytes. False with `error` set when libzip fails.
    static bool Pack(const std::vector<std::pair<std::string, std::string>>& entries, std::string& zipBytes,
                     std::string& error);
    // Opens zip bytes, first checking them against `expectedCrc` (zlib CRC-32; 0 skips the check).
    // Null with `error` set on a CRC mismatch, a damaged archive or one past the bounds.
    static std::shared_ptr<BundleArchive> Open(const std::string& zipBytes, uint32_t expectedCrc,
                                               std::string& error);

    // The entry's bytes, or null when the bundle has no such key.
    const std::string* Find(const std::string& key) const;
    const std::map<std::string, std::string>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string> m_entries;
};

}  // namespace engine
