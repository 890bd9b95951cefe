#pragma once
// The platform's analytics service, as the game uses it: log an event by name, with or without
// parameters. Its predefined ad-impression event and parameter names are here too.
#include <string>

#include "services/AnalyticsParameter.h"

class IAnalyticsService {
public:
    static constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";
    static constexpr const char* PARAM_AD_PLATFORM = "ad_platform";
    static constexpr const char* PARAM_AD_SOURCE = "ad_source";
    static constexpr const char* PARAM_AD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* PARAM_AD_FORMAT = "ad_format";
    static constexpr const char* PARAM_CURRENCY = "currency";
    static constexpr const char* PARAM_VALUE = "value";
    // The ad-platform value of ad-impression events: this build's ad mediation.
    static constexpr const char* AD_PLATFORM_MEDIATION = "house_ads";

    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;

    // The service the game talks to: the one set, else the desktop service (JSON lines + collector).
    static IAnalyticsService& Current();
    // Not owned; nullptr goes back to the desktop service (tests).
    static void SetCurrent(IAnalyticsService* service);
};
