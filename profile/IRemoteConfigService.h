#pragma once
// The platform's remote-configuration service, as the game uses it: a dependency check, registered
// defaults, fetch, activation, and values read as integer, boolean and text. Every answer arrives on a
// later frame on the main thread, never inside the call that asked for it.
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

class IRemoteConfigService {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;
    using DoneCallback = std::function<void(bool success)>;

    virtual ~IRemoteConfigService() = default;

    // Checks (and where it can, repairs) what the service needs; the answer comes on a later frame.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback callback) = 0;
    // Creates the service's default app instance when there is none; idempotent.
    virtual void EnsureDefaultApp() = 0;
    // Replaces the registered defaults with the members of `defaults` (an object of booleans, numbers
    // and texts); they answer for keys the active values lack.
    virtual void SetDefaults(const nlohmann::json& defaults) = 0;
    // Fetches the current values; with a cache expiration of 0 always from the server. Fetched values
    // are not used until ActivateAsync. `callback` gets whether the fetch succeeded.
    virtual void FetchAsync(double cacheExpirationSeconds, DoneCallback callback) = 0;
    // Makes the last fetched values the active ones; `callback` gets whether anything was activated.
    virtual void ActivateAsync(DoneCallback callback) = 0;

    // The active value, else the default, read as the asked type ("7" reads as 7, "false" as false,
    // 1 and 0 as booleans); a value that cannot be read so is logged and the default answers; with
    // neither: 0, false, "".
    virtual int64_t GetLong(const std::string& key) const = 0;
    virtual bool GetBoolean(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;

    // The service the game talks to: the one set, else the platform's (installed by the services
    // floor at start-up), else a stand-in that says "missing" at once and answers every read empty.
    static IRemoteConfigService& Current();
    // Whether Current() is a real service, not the stand-in.
    static bool Installed();
    // Not owned; nullptr goes back to the platform's service (tests).
    static void SetCurrent(IRemoteConfigService* service);
    // Not owned; the service used when none is set (the desktop HTTP service on a desktop).
    static void SetPlatformDefault(IRemoteConfigService* service);
};
