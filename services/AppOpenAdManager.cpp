/*
 * Starts the ad SDK, then keeps at most one app-open ad in hand, replacing it after it closes or
 * fails to show. SystemController events drive the start: one leads to OnInit, and the other two
 * end the chance to show an ad during opening. SDK answers arrive through callbacks and lead from
 * OnSdkInitialized to LoadAOA to OnAdLoaded, which either holds the ad, shows it or tries the next
 * tier. The flags for initialising, loading and showing keep these steps from overlapping.
 */
#include "services/AppOpenAdManager.h"

#include <utility>

#include "engine/app/AppInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"

namespace {
AppOpenAdManager::Clock& ClockSlot() {
    static AppOpenAdManager::Clock clock;
    return clock;
}
}  // namespace

std::string AppOpenAdManager::ID_TIER_1() {
    return engine::AppInfo::Setting("SNAKE_ADS_APP_OPEN_TIER_1", "house_app_open_tier_1");
}
std::string AppOpenAdManager::ID_TIER_2() {
    return engine::AppInfo::Setting("SNAKE_ADS_APP_OPEN_TIER_2", "house_app_open_tier_2");
}
std::string AppOpenAdManager::ID_TIER_3() {
    return engine::AppInfo::Setting("SNAKE_ADS_APP_OPEN_TIER_3", "house_app_open_tier_3");
}

AppOpenAdManager::TimePoint AppOpenAdManager::Now() {
    const Clock& clock = ClockSlot();
    return clock ? clock() : std::chrono::system_clock::now();
}

void AppOpenAdManager::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

void AppOpenAdManager::Awake() {
    // A duplicate returns before subscribing, so hub events reach one manager and no ad is
    // requested twice.
    if (AppOpenAdManager* existing = instance.get(); existing && existing != this) {
        engine::Log::Warning("AppOpenAdManager: one is running already; the new one removes itself");
        engine::Destroy(this);
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    instance = this;
    m_subscriptions += SystemController::initAppOpenEvent.Add(this, &AppOpenAdManager::OnInit);
    m_subscriptions += SystemController::loadingCompleteEvent.Add(this, &AppOpenAdManager::OnLoadingComplete);
    m_subscriptions +=
        SystemController::lockShowAppOpenOnInitEvent.Add(this, &AppOpenAdManager::LockShowAppOpenOnInit);
}

void AppOpenAdManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live manager.
    if (instance.get() == this) instance.reset();
}

void AppOpenAdManager::OnInit() {
    if (MainModel::removeAds || !RemoteConfig::showAppOpen) return;
    if (m_initialising) return;
    m_initialising = true;
    // The answer may come after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<AppOpenAdManager> self(this);
    IAppOpenAdNetwork::Current().Initialize([self] {
        if (AppOpenAdManager* manager = self.get()) manager->OnSdkInitialized();
    });
}

void AppOpenAdManager::OnSdkInitialized() {
    engine::Log::Info("Mobile Ads --> Init Complete");
    m_initialising = false;
    m_initStatus = true;
    LoadAOA();
}

std::string AppOpenAdManager::CurrentTierUnit() const {
    switch (tierIndex) {
        case 2:
            return ID_TIER_2();
        case 3:
            return ID_TIER_3();
        default:
            return ID_TIER_1();
    }
}

void AppOpenAdManager::LoadAOA() {
    // A second call during a chain would otherwise request the same tier again and let two answers
    // both advance tierIndex.
    if (m_loading) return;  // the chain under way ends with an ad or after tier 3
    m_loading = true;
    engine::Log::Info("Start request Open App Ads Tier " + std::to_string(tierIndex));
    IAppOpenAdNetwork& network = IAppOpenAdNetwork::Current();
    const AdRequest request = network.BuildRequest();
    engine::Ref<AppOpenAdManager> self(this);
    network.LoadAppOpenAd(CurrentTierUnit(), ScreenOrientation::LandscapeLeft, request,
                          [self](std::shared_ptr<IAppOpenAd> loaded, const std::string& error) {
                              if (AppOpenAdManager* manager = self.get())
                                  manager->OnAdLoaded(std::move(loaded), error);
                          });
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<IAppOpenAd> loaded, const std::string& error) {
    // Cleared before anything else, because the LoadAOA call for the next tier would return at its
    // guard while this is still set.
    m_loading = false;
    if (!loaded) {
        engine::Log::Info(
            "Failed to load the ad. (reason: " + (error.empty() ? std::string("no ad") : error) + "), tier " +
            std::to_string(tierIndex));
        // With no ad from any tier the index goes 1, 2, 3, 4; at 4 it is put back to 1 and the
        // chain ends without a new request.
        ++tierIndex;
        if (tierIndex > 3) {
            tierIndex = 1;
            return;
        }
        LoadAOA();
        return;
    }
    ad = std::move(loaded);
    tierIndex = 1;
    // Must be set before the show below: IsAdAvailable measures age from it, and the default or an
    // older ad's time could make this fresh ad look expired.
    loadTime = Now();
    if (!showFirstOpen && configOpenApp) ShowAdIfAvailable(AppOpenOccasion::AppOpening);
    showFirstOpen = true;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The limit is exclusive: an ad aged 3 h 59 min passes, one aged exactly 4 h does not.
    return ad != nullptr && Now() - loadTime < AD_LIFETIME;
}

void AppOpenAdManager::ShowAdIfAvailable(AppOpenOccasion occasion) {
    if (!m_initStatus) {
        // This request to show is not remembered; a later ad appears by itself only if the
        // first-opening chance is still open.
        OnInit();
        return;
    }
    if (!IsAdAvailable() || isShowingAd || MainModel::removeAds) return;

    // This local copy keeps the ad alive through Show even if a notification during the call
    // clears the member.
    std::shared_ptr<IAppOpenAd> shown = ad;
    engine::Ref<AppOpenAdManager> self(this);
    // Dropping the ad inside its own notification must not free it mid-call.
    std::weak_ptr<IAppOpenAd> weak = shown;
    // The handlers are stored in the ad itself, so capturing a shared_ptr to it would make the ad
    // own itself and never be freed; hence the weak pointer.
    shown->onAdFullScreenContentOpened = [self] {
        engine::Log::Info("AOA - App open ad full screen content opened.");
        if (AppOpenAdManager* manager = self.get()) manager->isShowingAd = true;
    };
    shown->onAdFullScreenContentClosed = [self, weak] {
        std::shared_ptr<IAppOpenAd> keep = weak.lock();
        engine::Log::Info("AOA - App open ad full screen content closed.");
        if (AppOpenAdManager* manager = self.get()) {
            // The old ad is dropped before LoadAOA, so clearing the member cannot throw away a new
            // one.
            manager->ad = nullptr;
            manager->isShowingAd = false;
            manager->LoadAOA();
        }
    };
    shown->onAdFullScreenContentFailed = [self, weak](const std::string& message) {
        std::shared_ptr<IAppOpenAd> keep = weak.lock();
        engine::Log::Error("AOA - App open ad failed to open full screen content with error : " + message);
        if (AppOpenAdManager* manager = self.get()) {
            manager->ad = nullptr;
            manager->isShowingAd = false;
            manager->LoadAOA();
        }
    };
    shown->Show(occasion);
}

void AppOpenAdManager::OnLoadingComplete() {
    showFirstOpen = true;
}

void AppOpenAdManager::LockShowAppOpenOnInit() {
    showFirstOpen = true;
}
