#pragma once
// Desktop install attribution: events become lines of attribution.jsonl in the data folder (posted to
// $SNAKE_ATTRIBUTION_URL when set) through AnalyticsSender::Attribution(). Every desktop install is
// organic: on start, a registered listener gets conversion data {"status":"organic",
// "is_first_launch":..., "install_time":...} on the next frame; the install time is kept in
// attribution-install.json in the data folder.
#include <string>

#include "services/IAttributionService.h"

class AttributionService : public IAttributionService {
public:
    AttributionService();
    ~AttributionService() override;
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    void SetIsDebug(bool isDebug) override { m_debug = isDebug; }
    void InitSDK(const std::string& devKey, const std::string& appID,
                 IAttributionConversionListener* listener) override;
    // Before InitSDK: logged and ignored.
    void StartSDK() override;
    void SendEvent(const std::string& eventName, const AttributionValues& eventValues) override;
    void Log(const std::string& method, const std::string& text) override;
    nlohmann::json CallbackStringToDictionary(const std::string& text) override;
    void ForgetListener(IAttributionConversionListener* listener) override;

    bool started() const { return m_started; }
    bool isDebug() const { return m_debug; }

private:
    void DeliverConversion();

    bool m_debug = false;
    bool m_initialised = false;
    bool m_started = false;
    bool m_conversionDue = false;
    IAttributionConversionListener* m_listener = nullptr;
};
