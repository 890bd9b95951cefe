#pragma once
// The start-up notification hub. The loading screen raises the init notifications one per frame; the
// services subscribe on creation and keep the subscriptions, which unsubscribe them on destruction.
// Raising with no subscriber does nothing. Main thread only.
#include "engine/core/EventRegistry.h"

class SystemController {
public:
    // Every notification, enlisted by its declaration below.
    static engine::EventRegistry& Events();
    template <class... Args>
    using HubEvent = engine::ListedEvent<SystemController, Args...>;

    static inline HubEvent<> initAppOpenEvent;            // app-open ad service starts
    static inline HubEvent<> initBundleEvent;             // content bundles (no subscriber yet)
    static inline HubEvent<> initAnalyticsEvent;          // analytics with remote configuration
    static inline HubEvent<> initAttributionEvent;        // install attribution
    static inline HubEvent<> initAdsEvent;                // ad service
    static inline HubEvent<> configLoadedEvt;             // remote values have been applied
    static inline HubEvent<> lockShowAppOpenOnInitEvent;  // the loading screen is about to hand over
    static inline HubEvent<> loadingCompleteEvent;        // the loading screen is done
    static inline HubEvent<> doUpdateEvt;                 // never raised by the game

    static void InitAppOpen() { initAppOpenEvent.Raise(); }
    static void InitBundle() { initBundleEvent.Raise(); }
    static void InitAnalytics() { initAnalyticsEvent.Raise(); }
    static void InitAttribution() { initAttributionEvent.Raise(); }
    static void InitAds() { initAdsEvent.Raise(); }
    // Called by RemoteConfig once the remote values are applied.
    static void LoadConfigSuccess() { configLoadedEvt.Raise(); }
    static void LockShowAppOpenOnInit() { lockShowAppOpenOnInitEvent.Raise(); }
    // Sets SystemVariable::loadFinish first, then raises loadingCompleteEvent.
    static void LoadingComplete();
    static void DoUpdate() { doUpdateEvt.Raise(); }
    // Clears SystemVariable::updateReady; raises nothing.
    static void CancelUpdate();

    // Drops every subscriber of every notification (tests, a fresh start).
    static void ClearAllSubscribers();
};
