#pragma once
// Persistent key-value store of integers and texts on SQLite (one table: key, integer, text).
// Writes stay in memory until Flush, which commits them in one transaction. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class KeyValueStore {
public:
    // Opens (or creates) the database at `path`. A file that cannot be opened, is empty or is corrupt is
    // moved aside (path + ".corrupt-<time>") with a log line, its connection closed, and a fresh store
    // is used. When no file can be
    // used at all (the folder cannot be made, the path is a folder) values live in memory only and
    // Flush returns false.
    explicit KeyValueStore(const std::string& path);
    // Does not flush: writes made since the last Flush are dropped.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Integers and texts are kept apart: GetInt on a key holding a text returns the fallback, and so
    // does GetString on a key holding an integer.
    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int64_t value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits every pending write atomically. Returns false (and logs) on failure.
    bool Flush();

    const std::string& path() const { return m_path; }

    // The process-wide store the game uses (Prefs); opened on first use at DataFolder()/profile.db
    // unless Open was called first.
    static KeyValueStore& Main();
    static void OpenMain(const std::string& path);
    // Flushes the process-wide store and closes it; the next Main() opens it again.
    static void CloseMain();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_path;
};

}  // namespace engine
