#pragma once
// Starts the install-attribution service when SystemController raises initAttributionEvent, and
// receives its conversion callbacks. Kept across scene changes; the key values are set on the scene
// object, not built into the code. Main thread only.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/IAttributionConversionListener.h"

class AttributionManager : public engine::Component, public IAttributionConversionListener {
public:
    std::string devKey;              // the attribution account's developer key
    std::string appID;               // the app's store identifier for the attribution service
    std::string UWPAppID;            // unused on the platforms built for
    bool isDebug = false;            // service debug logging
    bool getConversionData = false;  // register this object for conversion-data callbacks

    // Keeps its object across scenes and subscribes OnInit. A second one removes itself.
    void Awake() override;
    void OnDestroy() override;

    // Debug switch, init (with this object as listener when getConversionData), start.
    void OnInit();

    // Logged through the service; the data is turned into a dictionary that nothing reads further.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    static AttributionManager* instance() { return s_instance.get(); }

private:
    static inline engine::Ref<AttributionManager> s_instance;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
