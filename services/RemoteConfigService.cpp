/*
 * Fetches a JSON object of settings from a web address and answers typed reads from it, with
 * registered defaults behind. Values pass through two stages: a successful fetch fills m_fetched,
 * and reads see them only once ActivateAsync has moved them to m_active. The order is therefore
 * fetch, wait for the callback, activate, read; a read before activation sees the earlier active
 * values or the defaults. Callbacks queued with Later run in a frame's Input phase, not inside the
 * call that asked for them. Top-level null values are dropped on the way in and count as missing.
 */
#include "services/RemoteConfigService.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/app/AppInfo.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"

namespace {

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// 2^63 as a double: the first value a truncation to int64 cannot hold.
constexpr double kInt64Bound = 9223372036854775808.0;

// Truncates towards zero: 7.9 gives 7 and -7.9 gives -7. The range test comes first because
// casting a double that does not fit is undefined behaviour; -2^63 is exactly representable and
// passes, 2^63 does not.
bool TruncateToLong(double value, int64_t& out) {
    if (!std::isfinite(value) || value >= kInt64Bound || value < -kInt64Bound) return false;
    out = static_cast<int64_t>(value);
    return true;
}

// to_chars without a precision gives the shortest text that reads back as the same double. It
// writes no terminator, hence the explicit end.
std::string Shortest(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void RemoteConfigService::InstallDesktop() {
    static RemoteConfigService desktop;
    IRemoteConfigService::SetPlatformDefault(&desktop);
}

RemoteConfigService::RemoteConfigService() : m_url(engine::AppInfo::Setting("SNAKE_REMOTE_CONFIG_URL")) {
    engine::WebRequests::InstallFrameHook();
    // Registered under `this`, the key by which the destructor removes it.
    engine::World::Get().AddSystem(engine::FramePhase::Input, this, [this] { RunDue(); });
}

RemoteConfigService::~RemoteConfigService() {
    engine::World::Get().RemoveSystems(this);
    if (m_request) {
        // The handler captures `this`, so it is detached before Abort; a completion reported by
        // the abort then cannot reach a dying object.
        m_request->SetOnComplete(nullptr);
        m_request->Abort();
    }
}

// Drops waiting fetch callbacks and the work in m_due without calling them; the address and the
// frame system stay in place.
void RemoteConfigService::Reset() {
    if (m_request) {
        m_request->SetOnComplete(nullptr);
        m_request->Abort();
        m_request.reset();
    }
    m_appCreated = false;
    m_defaults = nlohmann::json::object();
    m_active = nlohmann::json::object();
    m_fetched = nullptr;
    m_hasFetched = false;
    m_lastFetchTime = -1;
    m_fetchWaiters.clear();
    m_due.clear();
}

void RemoteConfigService::Later(std::function<void()> work) {
    m_due.push_back(std::move(work));
}

void RemoteConfigService::RunDue() {
    if (m_due.empty()) return;
    std::vector<std::function<void()>> due;
    // Swapped out first: work that calls Later adds to the emptied m_due and runs on the next
    // pass, and the vector being walked does not change.
    due.swap(m_due);
    for (auto& work : due) work();
}

// Tests whether the data folder is writable and repairs nothing. The status is taken now; the
// callback gets it on a later RunDue.
void RemoteConfigService::CheckAndFixDependenciesAsync(DependencyCallback callback) {
    const std::string& folder = engine::AppInfo::DataFolder();
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    if (!writable)
        engine::Log::Warning("Remote config: data folder '" + folder +
                             "' cannot be written; analytics and remote values are off");
    DependencyStatus status = writable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    Later([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

void RemoteConfigService::SetDefaults(const nlohmann::json& defaults) {
    m_defaults = nlohmann::json::object();
    if (!defaults.is_object()) {
        engine::Log::Warning("Remote config: defaults must be an object; none registered");
        return;
    }
    for (const auto& [key, value] : defaults.items())
        if (!value.is_null()) m_defaults[key] = value;
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, DoneCallback callback) {
    // Queued before the checks below, so calls made while a request is running share its answer.
    m_fetchWaiters.push_back(std::move(callback));
    if (m_request) return;
    // m_lastFetchTime is -1 until a fetch succeeds, and an expiration of 0 or less skips the
    // cache. With a fetch at 100 s and an expiration of 3600, a call at 500 s sends no request,
    // since 400 < 3600.
    if (cacheExpirationSeconds > 0 && m_lastFetchTime >= 0 &&
        engine::Time::unscaledTime - m_lastFetchTime < cacheExpirationSeconds) {
        // Recent enough: the values fetched last time stand.
        Later([this] { FinishFetch(true, m_active); });
        return;
    }
    if (m_url.empty()) {
        engine::Log::Info("Remote config: no address set ($SNAKE_REMOTE_CONFIG_URL); built-in values stay");
        Later([this] { FinishFetch(false, nullptr); });
        return;
    }
    m_request = engine::WebRequest::Get(m_url, fetchTimeoutSeconds);
    m_request->SetMaxBodyBytes(kMaxReplyBytes);
    m_request->SetOnComplete([this](engine::WebRequest& request) {
        // Cleared before the waiters run, so one that calls FetchAsync again can start a new
        // request.
        m_request.reset();
        if (!request.ok()) {
            engine::Log::Warning("Remote config: fetch from '" + request.url() +
                                 "' failed: " + request.error());
            FinishFetch(false, nullptr);
            return;
        }
        nlohmann::json parsed;
        std::string why;
        if (!engine::ParseJson(request.body(), parsed, &why)) {
            engine::Log::Warning("Remote config: answer from '" + request.url() + "' is not JSON (" + why +
                                 ")");
            FinishFetch(false, nullptr);
            return;
        }
        if (!parsed.is_object()) {
            engine::Log::Warning("Remote config: answer from '" + request.url() + "' is not a JSON object");
            FinishFetch(false, nullptr);
            return;
        }
        FinishFetch(true, std::move(parsed));
    });
}

// A failure leaves m_fetched and the last fetch time alone, so a failed try does not count as
// recent. The waiters are swapped out before they are called, because one may call FetchAsync,
// which appends to m_fetchWaiters.
void RemoteConfigService::FinishFetch(bool success, nlohmann::json values) {
    if (success) {
        m_fetched = nlohmann::json::object();
        for (const auto& [key, value] : values.items())
            if (!value.is_null()) m_fetched[key] = value;
        m_hasFetched = true;
        m_lastFetchTime = engine::Time::unscaledTime;
    }
    std::vector<DoneCallback> waiters;
    waiters.swap(m_fetchWaiters);
    for (auto& waiter : waiters)
        if (waiter) waiter(success);
}

void RemoteConfigService::ActivateAsync(DoneCallback callback) {
    bool activated = false;
    if (m_hasFetched) {
        // Compared before the move, which gives m_fetched's content away. The callback gets true
        // only when the values differ; activating again without a new fetch reports false.
        activated = m_active != m_fetched;
        m_active = std::move(m_fetched);
        m_fetched = nullptr;
        m_hasFetched = false;
    }
    Later([callback = std::move(callback), activated] {
        if (callback) callback(activated);
    });
}

// Tries the active value, then the default, then `none`: with "abc" active and 5 as default,
// GetLong logs a warning and returns 5. `out` is put back to `none` after a failed read, so
// nothing a reader left there gets through.
template <class T>
T RemoteConfigService::Read(const std::string& key, bool (*reader)(const nlohmann::json&, T&),
                            const char* type, T none) const {
    T out = none;
    if (auto it = m_active.find(key); it != m_active.end()) {
        if (reader(*it, out)) return out;
        engine::Log::Warning("Remote config: value of '" + key + "' cannot be read as " + type + " (" +
                             engine::JsonToText(*it) + "); using its default");
        out = none;
    }
    if (auto it = m_defaults.find(key); it != m_defaults.end()) {
        if (reader(*it, out)) return out;
        out = none;
    }
    return out;
}

int64_t RemoteConfigService::GetLong(const std::string& key) const {
    return Read<int64_t>(key, &ReadLong, "an integer", 0);
}

bool RemoteConfigService::GetBoolean(const std::string& key) const {
    return Read<bool>(key, &ReadBoolean, "a boolean", false);
}

std::string RemoteConfigService::GetString(const std::string& key) const {
    return Read<std::string>(key, &ReadString, "a text", std::string());
}

bool RemoteConfigService::ReadLong(const nlohmann::json& value, int64_t& out) {
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    }
    // Tested before is_number_integer, which is also true for unsigned values and would let one
    // above the int64 maximum wrap to a negative number.
    if (value.is_number_unsigned()) {
        const uint64_t raw = value.get<uint64_t>();
        if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(raw);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) return TruncateToLong(value.get<double>(), out);
    if (!value.is_string()) return false;

    std::string_view text = Trim(value.get_ref<const std::string&>());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int64_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc() && end == text.data() + text.size()) {
        out = parsed;
        return true;
    }
    // Digits beyond the int64 range are refused here instead of being rounded through a double.
    if (error == std::errc::result_out_of_range) return false;
    // A decimal such as "7.9" or "1e3": read it as a number and truncate.
    const std::string copy(text);
    char* stop = nullptr;
    const double number = std::strtod(copy.c_str(), &stop);
    // from_chars stops at the dot in "7.9", so such a text gets this far. strtod must use all of
    // it, which refuses "7.9kg".
    if (stop != copy.c_str() + copy.size()) return false;
    const std::string lowered = Lower(copy);
    // strtod also accepts infinity, NaN and hexadecimal such as "0x10"; these are refused by their
    // letters. An overflow such as "1e999" has none of them and fails in TruncateToLong.
    if (lowered.find("inf") != std::string::npos || lowered.find("nan") != std::string::npos ||
        lowered.find('x') != std::string::npos)
        return false;
    return TruncateToLong(number, out);
}

// Numbers count only when exactly 0 or 1; 2 is refused, so Read goes on to the default. Text is
// trimmed and lowered first, so " Yes " reads as true.
bool RemoteConfigService::ReadBoolean(const nlohmann::json& value, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (value.is_number()) {
        const double number = value.get<double>();
        if (number != 0.0 && number != 1.0) return false;
        out = number == 1.0;
        return true;
    }
    if (!value.is_string()) return false;
    const std::string text = Lower(Trim(value.get_ref<const std::string&>()));
    for (const char* yes : {"true", "t", "yes", "y", "on", "1"})
        if (text == yes) {
            out = true;
            return true;
        }
    for (const char* no : {"false", "f", "no", "n", "off", "0"})
        if (text == no) {
            out = false;
            return true;
        }
    return false;
}

// Gives scalars their plain text, so true becomes "true" and 42 becomes "42", and arrays and
// objects their JSON text. The unsigned test precedes the integer one so that values above the
// int64 maximum keep their digits.
bool RemoteConfigService::ReadString(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
        out = value.get<std::string>();
    } else if (value.is_boolean()) {
        out = value.get<bool>() ? "true" : "false";
    } else if (value.is_number_unsigned()) {
        out = std::to_string(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        out = std::to_string(value.get<int64_t>());
    } else if (value.is_number_float()) {
        out = Shortest(value.get<double>());
    } else if (value.is_object() || value.is_array()) {
        out = engine::JsonToText(value);
    } else {
        return false;
    }
    return true;
}
