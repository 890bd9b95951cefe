#pragma once
// Shared pieces of the service tests: a loopback HTTP server, a temporary data folder, environment
// guards, frame stepping and JSON-lines reading.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EnvKit.h"
#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace servicetest {

// Only a bound for a broken build, never a speed check.
constexpr double kPatienceSeconds = 20;

// An HTTP server on 127.0.0.1 on a free port, answering on its own thread. Register routes on
// server() before Start().
class LoopbackServer {
public:
    LoopbackServer() { m_server.set_keep_alive_max_count(1); }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return m_server; }
    void Start() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

// A fresh folder under the system temp folder, made the game's data folder while it lives.
class TempDataFolder {
public:
    TempDataFolder() {
        static std::atomic<int> counter{0};
        m_path = (std::filesystem::temp_directory_path() /
                  ("snake-services-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                     .string();
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        engine::AppInfo::SetDataFolder(m_path);
    }
    ~TempDataFolder() {
        engine::AppInfo::SetDataFolder("");
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

using ::EnvGuard;

inline void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
}

// Steps frames until `done` holds, giving the server thread a moment between frames. False when the
// patience ran out.
inline bool StepUntil(const std::function<bool()>& done, double patienceSeconds = kPatienceSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patienceSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Every line of a JSON-lines file as JSON (a line that does not parse fails the test).
inline std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << path << ": " << line;
        out.push_back(parsed);
    }
    return out;
}

inline std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.value("name", std::string("?")));
    return names;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps expected warnings off the console while it lives; the lines are kept for checks.
class QuietLog {
public:
    QuietLog() {
        engine::Log::SetSink(&QuietLog::Collect, this);
        engine::Log::SetMinLevel(engine::LogLevel::Error);
    }
    ~QuietLog() {
        engine::Log::SetSink(nullptr, nullptr);
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool Contains(const std::string& text) const {
        for (const auto& line : m_lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    static void Collect(engine::LogLevel, std::string_view message, void* user) {
        static_cast<QuietLog*>(user)->m_lines.emplace_back(message);
    }
    std::vector<std::string> m_lines;
};

}  // namespace servicetest
