/*
 * Converts between a list of named byte strings and an in-memory zip archive, using libzip. Pack
 * writes the archive into a buffer source and reads that back into a string once the archive is
 * closed. Open checks the bytes, copies the entries into a map and drops the archive, so Find
 * needs no libzip state. Who frees a source on a failure path depends on whether libzip has
 * already accepted it.
 */
#include "engine/content/BundleArchive.h"

#include <zip.h>

#include "engine/content/EncryptedBundleUtils.h"

namespace engine {
namespace {

constexpr time_t kFixedMtime = 1577836800;  // 2020-01-01

// Copies the message before zip_error_fini, which may free the text it points to.
std::string ZipError(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

}  // namespace

bool BundleArchive::Pack(const std::vector<std::pair<std::string, std::string>>& entries,
                         std::string& zipBytes, std::string& error) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!buffer) {
        error = ZipError(&zerror);
        return false;
    }
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror);
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // a reference to it.
        zip_source_free(buffer);
        error = ZipError(&zerror);
        return false;
    }
    zip_error_fini(&zerror);
    // Closing or discarding the archive drops its own reference to the buffer. This extra one is
    // why the exits below also call zip_source_free.
    zip_source_keep(buffer);  // read the bytes back after the archive is closed
    for (const auto& [key, bytes] : entries) {
        // The final 0 means libzip neither copies nor frees the bytes. It reads them in zip_close,
        // so the entries must stay alive and unchanged until then.
        zip_source_t* entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // With ZIP_FL_OVERWRITE a repeated key replaces the earlier entry instead of failing.
        const zip_int64_t index =
            entry ? zip_file_add(archive, key.c_str(), entry, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (entry) zip_source_free(entry);
            error = "cannot add '" + key + "': " + zip_strerror(archive);
            zip_discard(archive);
            zip_source_free(buffer);
            return false;
        }
        // A fixed time stamp: the same content packs to the same bytes, and so the same hash.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kFixedMtime, 0);
    }
    if (zip_close(archive) < 0) {
        error = std::string("cannot finish the archive: ") + zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        zip_source_free(buffer);
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    bool ok = zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0;
    if (ok) {
        zipBytes.assign(static_cast<size_t>(stat.size), '\0');
        ok = zip_source_read(buffer, zipBytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (!ok) error = "cannot read the packed archive back";
    return ok;
}

std::shared_ptr<BundleArchive> BundleArchive::Open(const std::string& zipBytes, uint32_t expectedCrc,
                                                   std::string& error) {
    if (expectedCrc != 0) {
        const uint32_t crc = EncryptedBundleUtils::Crc32(zipBytes);
        if (crc != expectedCrc) {
            error = "CRC mismatch (expected " + std::to_string(expectedCrc) + ", got " + std::to_string(crc) +
                    ")";
            return nullptr;
        }
    }
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &zerror);
    if (!source) {
        error = ZipError(&zerror);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerror);
    if (!archive) {
        zip_source_free(source);
        error = "not a bundle: " + ZipError(&zerror);
        return nullptr;
    }
    zip_error_fini(&zerror);
    auto bundle = std::make_shared<BundleArchive>();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<uint64_t>(count) > MAX_ENTRIES) {
        error = "bundle holds " + std::to_string(count) + " entries (at most " + std::to_string(MAX_ENTRIES) +
                ")";
        zip_discard(archive);
        return nullptr;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        // The size is tested before the string below is allocated, so a damaged size field cannot
        // demand a huge block. An entry of 67108864 bytes passes; one byte more rejects the whole
        // bundle.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !stat.name ||
            stat.size > MAX_ENTRY_BYTES) {
            error = "bundle entry " + std::to_string(i) + " is unreadable or too large";
            zip_discard(archive);
            return nullptr;
        }
        std::string bytes(static_cast<size_t>(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t read = file ? zip_fread(file, bytes.data(), stat.size) : -1;
        if (file) zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size)) {
            error = std::string("bundle entry '") + stat.name + "' cannot be read";
            zip_discard(archive);
            return nullptr;
        }
        // stat.name belongs to the archive, so it has to be used before the discard.
        bundle->m_entries[stat.name] = std::move(bytes);
    }
    // Nothing was modified, so there is nothing to write back. The map holds copies, and the
    // caller may drop zipBytes afterwards.
    zip_discard(archive);
    return bundle;
}

// The pointer leads into m_entries, so it is good only while the bundle is alive.
const std::string* BundleArchive::Find(const std::string& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

}  // namespace engine
