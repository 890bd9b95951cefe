#pragma once
// Collects the log lines (with their level) written while it lives, and keeps them off the console.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

class ContentLogCapture {
public:
    ContentLogCapture() {
        engine::Log::SetSink(&ContentLogCapture::Collect, this);
        engine::Log::SetMinLevel(engine::LogLevel::Error);
    }
    ~ContentLogCapture() {
        engine::Log::SetSink(nullptr, nullptr);
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    ContentLogCapture(const ContentLogCapture&) = delete;
    ContentLogCapture& operator=(const ContentLogCapture&) = delete;

    // Lines at Warning or above.
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& [level, text] : m_lines)
            if (level >= engine::LogLevel::Warning) out.push_back(text);
        return out;
    }
    // Lines of any level containing `part`.
    size_t Count(std::string_view part) const {
        return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const auto& line) {
            return line.second.find(part) != std::string::npos;
        }));
    }
    void Clear() { m_lines.clear(); }

private:
    static void Collect(engine::LogLevel level, std::string_view message, void* user) {
        static_cast<ContentLogCapture*>(user)->m_lines.emplace_back(level, std::string(message));
    }
    std::vector<std::pair<engine::LogLevel, std::string>> m_lines;
};
