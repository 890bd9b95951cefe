#include "profile/SystemController.h"

#include "profile/SystemVariable.h"

void SystemController::LoadingComplete() {
    SystemVariable::loadFinish = true;
    loadingCompleteEvent.Raise();
}

void SystemController::CancelUpdate() {
    SystemVariable::updateReady = false;
}

void SystemController::ClearAllSubscribers() {
    for (engine::Event<>* event :
         {&initAppOpenEvent, &initBundleEvent, &initAnalyticsEvent, &initAttributionEvent, &initAdsEvent,
          &configLoadedEvt, &lockShowAppOpenOnInitEvent, &loadingCompleteEvent, &doUpdateEvt})
        event->Clear();
}
