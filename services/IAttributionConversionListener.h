#pragma once
// Receives the install-attribution service's callbacks; each argument is the service's text (JSON for
// the data callbacks). Called on the main thread.
#include <string>

class IAttributionConversionListener {
public:
    virtual ~IAttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};
