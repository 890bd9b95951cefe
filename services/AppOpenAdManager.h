#pragma once
// App-open ads through the app-open-ad SDK (IAppOpenAdNetwork): loaded from three ad units tried in
// tier order, shown once while the app is still opening and then on returns from the background. A
// loaded ad is good for 4 hours. Kept across scene changes. Main thread only.
//
//   idle -> (OnInit) initialising -> loading tier 1, 2, 3 -> holding an ad -> showing -> loading again
// After all three tiers fail it rests until LoadAOA or OnInit is called again.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/IAppOpenAdNetwork.h"

class AppOpenAdManager : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    static constexpr std::chrono::hours AD_LIFETIME{4};

    // The app-open ad units of the account, tier 1 first ($SNAKE_ADS_APP_OPEN_TIER_1..3).
    static std::string ID_TIER_1();
    static std::string ID_TIER_2();
    static std::string ID_TIER_3();

    // The live manager (the first one made; a second removes itself).
    static inline engine::Ref<AppOpenAdManager> instance;

    std::shared_ptr<IAppOpenAd> ad;  // loaded, not shown yet
    TimePoint loadTime{};            // UTC, when `ad` loaded
    bool isShowingAd = false;
    bool showFirstOpen = false;  // the first-opening chance is used up or over
    bool configOpenApp = true;   // show the first ad that loads while the app is opening
    bool ConfigResumeApp =
        true;           // on a return from the background: app-open ad (true) or a "resume" interstitial
    int tierIndex = 1;  // tier of the next load, 1 to 3

    // An ad is held and it loaded less than 4 hours ago (by Now()).
    bool IsAdAvailable() const;
    // Not initialised yet: OnInit and stop. No ad available, one showing, or removeAds: nothing.
    // Otherwise shows the ad; when it closes or fails it is dropped and the next one loads. Callers
    // show on a return from the background; the show while the app opens is the manager's own.
    void ShowAdIfAvailable(AppOpenOccasion occasion = AppOpenOccasion::ReturnFromBackground);
    // Requests an ad for the current tier; a failure moves to the next tier at once, and after tier 3
    // the chain stops with tierIndex back at 1.
    void LoadAOA();
    void LoadAd() { LoadAOA(); }

    // SystemController::initAppOpenEvent: starts the SDK (not with removeAds or showAppOpen off), then
    // LoadAOA.
    void OnInit();
    // SystemController::loadingCompleteEvent and lockShowAppOpenOnInitEvent: the first opening is over.
    void OnLoadingComplete();
    void LockShowAppOpenOnInit();

    bool initStatus() const { return m_initStatus; }

    // UTC now; tests put in a clock of their own (empty: the system clock).
    static TimePoint Now();
    static void SetClock(Clock clock);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void OnAdLoaded(std::shared_ptr<IAppOpenAd> loaded, const std::string& error);
    std::string CurrentTierUnit() const;

    bool m_initStatus = false;
    bool m_initialising = false;            // one SDK start at a time
    bool m_loading = false;                 // one load chain at a time
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
