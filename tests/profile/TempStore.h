#pragma once
// A key-value store in a fresh file under the system temp folder, removed with its side files.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

class TempStore {
public:
    TempStore() : m_path(UniquePath()) { m_store = std::make_unique<engine::KeyValueStore>(m_path); }
    ~TempStore() {
        Close();
        std::error_code ec;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(m_path + suffix, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::KeyValueStore& store() { return *m_store; }
    // Closes and opens the same file again, as a later run of the game would.
    engine::KeyValueStore& Reopen() {
        Close();
        m_store = std::make_unique<engine::KeyValueStore>(m_path);
        return *m_store;
    }

private:
    // Tests leave writes unflushed on purpose; the store's note about dropping them is noise here.
    void Close() {
        engine::Log::SetMinLevel(engine::LogLevel::Info);
        m_store.reset();
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }

    static std::string UniquePath() {
        static std::atomic<int> counter{0};
        const std::string name =
            "snake-profile-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".db";
        return (std::filesystem::temp_directory_path() / name).string();
    }

    std::string m_path;
    std::unique_ptr<engine::KeyValueStore> m_store;
};

// Collects the log lines written while it lives, and keeps them off the console.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink(&LogCapture::Collect, this);
        engine::Log::SetMinLevel(engine::LogLevel::Error);
    }
    ~LogCapture() {
        engine::Log::SetSink(nullptr, nullptr);
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    static void Collect(engine::LogLevel, std::string_view message, void* user) {
        static_cast<LogCapture*>(user)->m_lines.emplace_back(message);
    }
    std::vector<std::string> m_lines;
};
