#pragma once
// The start-up notification hub. The loading screen raises the init notifications one per frame; the
// services subscribe on creation and unsubscribe on destruction. Raising with no subscriber does nothing.
// Main thread only.
#include "engine/core/Event.h"

class SystemController {
public:
    static inline engine::Event<> initAppOpenEvent;            // app-open ad service starts
    static inline engine::Event<> initBundleEvent;             // content bundles (no subscriber yet)
    static inline engine::Event<> initAnalyticsEvent;          // analytics with remote configuration
    static inline engine::Event<> initAttributionEvent;        // install attribution
    static inline engine::Event<> initAdsEvent;                // ad service
    static inline engine::Event<> configLoadedEvt;             // remote values have been applied
    static inline engine::Event<> lockShowAppOpenOnInitEvent;  // the loading screen is about to hand over
    static inline engine::Event<> loadingCompleteEvent;        // the loading screen is done
    static inline engine::Event<> doUpdateEvt;                 // never raised by the game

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
