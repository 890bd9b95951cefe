#pragma once
// Desktop remote configuration: GET of a JSON object of key/values from $SNAKE_REMOTE_CONFIG_URL over
// engine::WebRequest. Values may be texts, numbers or booleans; "7" reads as 7 and "false" as false.
// With no address the fetch fails on the next frame and the registered defaults keep answering.
// Answers are delivered from the frame loop's input phase (a World system), so Step must run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "profile/IRemoteConfigService.h"

namespace engine {
class WebRequest;
}

class RemoteConfigService : public IRemoteConfigService {
public:
    // Reads the address from $SNAKE_REMOTE_CONFIG_URL.
    RemoteConfigService();
    // Drops a fetch in flight; its callback never runs.
    ~RemoteConfigService() override;
    RemoteConfigService(const RemoteConfigService&) = delete;
    // Makes one process-wide desktop service the platform's default; calling it again changes nothing.
    static void InstallDesktop();
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // An empty address makes every fetch fail.
    void SetUrl(std::string url) { m_url = std::move(url); }
    const std::string& url() const { return m_url; }
    // Bound of one fetch, seconds; a fetch running longer fails.
    double fetchTimeoutSeconds = 10.0;
    // A set of remote values is a few kilobytes; a longer answer is cut off and the fetch fails.
    static constexpr int64_t kMaxReplyBytes = int64_t{256} << 10;

    // Available when the data folder (where analytics and the local cache live) can be written.
    void CheckAndFixDependenciesAsync(DependencyCallback callback) override;
    void EnsureDefaultApp() override { m_appCreated = true; }
    void SetDefaults(const nlohmann::json& defaults) override;
    // A second fetch while one runs shares its answer.
    void FetchAsync(double cacheExpirationSeconds, DoneCallback callback) override;
    void ActivateAsync(DoneCallback callback) override;
    int64_t GetLong(const std::string& key) const override;
    bool GetBoolean(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;

    bool defaultAppCreated() const { return m_appCreated; }
    bool fetching() const { return m_request != nullptr; }
    // Forgets defaults, fetched and active values and drops a fetch in flight (tests, a fresh start).
    void Reset();

    // The reading rules on one value; false when it cannot be read as the type (out left as it was).
    // Integers: integer numbers, finite numbers truncated, booleans as 1/0, decimal texts ("7", " -3",
    // "7.9" reads 7). Booleans: booleans, numbers 1 and 0, texts true/false, t/f, yes/no, y/n, on/off,
    // 1/0 in any case. Texts: texts as they are, numbers in decimal, booleans as "true"/"false",
    // objects and arrays as their JSON text.
    static bool ReadLong(const nlohmann::json& value, int64_t& out);
    static bool ReadBoolean(const nlohmann::json& value, bool& out);
    static bool ReadString(const nlohmann::json& value, std::string& out);

private:
    template <class T>
    T Read(const std::string& key, bool (*reader)(const nlohmann::json&, T&), const char* type, T none) const;
    void Later(std::function<void()> work);
    void RunDue();
    void FinishFetch(bool success, nlohmann::json values);

    std::string m_url;
    bool m_appCreated = false;
    nlohmann::json m_defaults = nlohmann::json::object();
    nlohmann::json m_active = nlohmann::json::object();
    nlohmann::json m_fetched;
    bool m_hasFetched = false;    // fetched values wait for activation
    double m_lastFetchTime = -1;  // unscaled seconds of the last successful fetch
    std::shared_ptr<engine::WebRequest> m_request;
    std::vector<DoneCallback> m_fetchWaiters;
    std::vector<std::function<void()>> m_due;  // answers for the next frame
};
