/*
 * Connects the attribution service to the game: an event from SystemController starts the SDK, and
 * the service's answers come back to this object as its listener. Successful answers are logged
 * and then passed back to the service for parsing, while failures are only logged.
 */
#include "services/AttributionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "profile/SystemController.h"
#include "services/IAttributionService.h"

void AttributionManager::Awake() {
    if (AttributionManager* current = s_instance.get(); current && current != this) {
        engine::Log::Warning("Attribution: a second AttributionManager was created; it removes itself");
        engine::Destroy(this);
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    m_subscriptions += SystemController::initAttributionEvent.Add(this, &AttributionManager::OnInit);
}

void AttributionManager::OnDestroy() {
    // Runs for a duplicate too; it passes its own pointer, so the service does not go on calling a
    // destroyed listener.
    IAttributionService::Current().ForgetListener(this);
    if (s_instance.get() == this) s_instance.reset();
}

void AttributionManager::OnInit() {
    IAttributionService& service = IAttributionService::Current();
    service.SetIsDebug(isDebug);
    // Without getConversionData the service gets a null listener. The debug flag is set before
    // this call, and the SDK starts after it.
    service.InitSDK(devKey, appID, getConversionData ? this : nullptr);
    service.StartSDK();
}

void AttributionManager::onConversionDataSuccess(const std::string& conversionData) {
    IAttributionService& service = IAttributionService::Current();
    service.Log("didReceiveConversionData", conversionData);
    service.CallbackStringToDictionary(conversionData);
}

void AttributionManager::onConversionDataFail(const std::string& error) {
    IAttributionService::Current().Log("didReceiveConversionDataWithError", error);
}

void AttributionManager::onAppOpenAttribution(const std::string& attributionData) {
    IAttributionService& service = IAttributionService::Current();
    service.Log("onAppOpenAttribution", attributionData);
    service.CallbackStringToDictionary(attributionData);
}

void AttributionManager::onAppOpenAttributionFailure(const std::string& error) {
    IAttributionService::Current().Log("onAppOpenAttributionFailure", error);
}
