#include "profile/IRemoteConfigService.h"

namespace {

// Stands in before the platform's service is installed: the remote values are simply missing.
class MissingRemoteConfigService final : public IRemoteConfigService {
public:
    // The callback runs before this call returns, so the caller must have its own state ready
    // first.
    void CheckAndFixDependenciesAsync(DependencyCallback callback) override {
        if (callback) callback(DependencyStatus::UnavailableMissing);
    }
    void EnsureDefaultApp() override {}
    void SetDefaults(const nlohmann::json&) override {}
    void FetchAsync(double, DoneCallback callback) override {
        if (callback) callback(false);
    }
    void ActivateAsync(DoneCallback callback) override {
        if (callback) callback(false);
    }
    int64_t GetLong(const std::string&) const override { return 0; }
    bool GetBoolean(const std::string&) const override { return false; }
    std::string GetString(const std::string&) const override { return {}; }
};

IRemoteConfigService* g_current = nullptr;
IRemoteConfigService* g_platform = nullptr;

}  // namespace

IRemoteConfigService& IRemoteConfigService::Current() {
    static MissingRemoteConfigService missing;
    if (g_current) return *g_current;
    if (g_platform) return *g_platform;
    return missing;
}

bool IRemoteConfigService::Installed() {
    return g_current || g_platform;
}

void IRemoteConfigService::SetCurrent(IRemoteConfigService* service) {
    g_current = service;
}

void IRemoteConfigService::SetPlatformDefault(IRemoteConfigService* service) {
    g_platform = service;
}
