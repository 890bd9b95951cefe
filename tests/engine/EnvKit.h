#pragma once
// Environment settings for one test: set or cleared, and put back as they were afterwards.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class EnvGuard {
public:
    EnvGuard() = default;
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;
    ~EnvGuard() {
        for (const auto& [name, value] : m_saved) Apply(name, value);
    }
    // nullopt clears the variable.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        Apply(name, value);
    }

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};

// One variable for the life of the object; a null value clears it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) {
        m_guard.Set(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

private:
    EnvGuard m_guard;
};
