#pragma once
// The platform's install-attribution service, as the game uses it.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

class IAttributionConversionListener;

using AttributionValues = std::map<std::string, std::string>;

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void SetIsDebug(bool isDebug) = 0;
    // `listener` (not owned, may be null) gets the conversion callbacks until ForgetListener.
    virtual void InitSDK(const std::string& devKey, const std::string& appID,
                         IAttributionConversionListener* listener) = 0;
    virtual void StartSDK() = 0;
    // Sends one event at once.
    virtual void SendEvent(const std::string& eventName, const AttributionValues& eventValues) = 0;
    // The service's own log line: `method` and its text.
    virtual void Log(const std::string& method, const std::string& text) = 0;
    // A callback text as a JSON object; malformed text gives an empty object (logged).
    virtual nlohmann::json CallbackStringToDictionary(const std::string& text) = 0;
    // Stops callbacks to `listener` (it is going away).
    virtual void ForgetListener(IAttributionConversionListener* listener) = 0;

    // The service the game talks to: the one set, else the desktop service.
    static IAttributionService& Current();
    // Not owned; nullptr goes back to the desktop service (tests).
    static void SetCurrent(IAttributionService* service);
};
