/*
 * Decides when ads may show and carries each ad's outcome back to the game. Awake subscribes to
 * the start-up events, Init hands the network its callbacks, and the completion callback sets
 * m_ready, without which no full-screen ad is loaded or shown. A full-screen request stores its
 * continuation, its kind and a not-yet-opened mark together; the opened, closed and failed
 * callbacks then settle them. m_resumeFromAds spans the show and a few frames after the close, so
 * OnApplicationPause can tell an ad's own return from the player's.
 */
#include "services/AdsManager.h"

#include <utility>

#include "engine/app/AppInfo.h"
#include "engine/app/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "hubs/MainController.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"
#include "services/AppOpenAdManager.h"
#include "services/TrackingManager.h"

AdsManager::AdsManager()
    : m_androidAppKey(engine::AppInfo::Setting("SNAKE_ADS_ANDROID_APP_KEY")),
      m_iOSAppKey(engine::AppInfo::Setting("SNAKE_ADS_IOS_APP_KEY")) {}

void AdsManager::Awake() {
    // A duplicate leaves before it subscribes to anything, so no start-up event can reach it and
    // run Init a second time.
    if (AdsManager* existing = api.get(); existing && existing != this) {
        engine::Log::Warning("AdsManager: one is running already; the new one removes itself");
        engine::Destroy(this);
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    api = this;
    m_subscriptions += SystemController::initAdsEvent.Add(this, &AdsManager::OnInit);
    m_subscriptions += SystemController::configLoadedEvt.Add(this, &AdsManager::OnLoadConfigSuccess);
    m_subscriptions += engine::Runner::onBackground.Add(this, &AdsManager::OnBackground);
    m_subscriptions += engine::Runner::onForeground.Add(this, &AdsManager::OnForeground);
    // With the stamp at -1 and a limit of 30, the first interstitial must wait until the game
    // clock is past 29: at exactly 29 the difference is 30, and the test in ShowInterstitial is
    // strict.
    m_lastTimeShowInterstitial = -1.0f;
}

void AdsManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; the check keeps it from clearing the
    // running manager's registration.
    if (api.get() == this) api.reset();
}

// Init passes the result on unchecked, so on other platforms the network is still started, with an
// empty key.
std::string AdsManager::AppKey() const {
    const std::string platform = engine::AppInfo::Platform();
    if (platform == "iOS") return m_iOSAppKey;
    if (platform == "Android") return m_androidAppKey;
    return "";
}

AdUnits AdsManager::AdUnitsFromSettings() {
    AdUnits units;
    units.rewardedVideo = engine::AppInfo::Setting("SNAKE_ADS_REWARDED_ID", "house_rewarded_video");
    units.interstitial = engine::AppInfo::Setting("SNAKE_ADS_INTERSTITIAL_ID", "house_interstitial");
    units.banner = engine::AppInfo::Setting("SNAKE_ADS_BANNER_ID", "house_banner");
    return units;
}

void AdsManager::ShowNotice(const std::string& message) {
    // What MainController::ShowNotice does, raised from the header alone: linking the menu's hub into
    // the services pulls the whole menu layer into every program that only wants ads.
    MainController::noticeEvent.Raise(message);
}

float AdsManager::GameTime() {
    return static_cast<float>(engine::Time::time);
}

// ---------------- start-up ----------------

void AdsManager::OnInit() {
    Init();
}

void AdsManager::Init() {
    // The callbacks look the component up through this Ref on each call and do nothing when it
    // comes back null, so one that arrives after the manager is gone is harmless.
    engine::Ref<AdsManager> self(this);
    auto bind = [self](void (AdsManager::*method)()) {
        return [self, method] {
            if (AdsManager* ads = self.get()) (ads->*method)();
        };
    };
    // Load and show failures share one method per ad type; the flag fixed here tells it which of
    // the two happened.
    auto bindFailure = [self](bool loadFailure, void (AdsManager::*method)(const AdError&, bool)) {
        return [self, method, loadFailure](const AdError& error) {
            if (AdsManager* ads = self.get()) (ads->*method)(error, loadFailure);
        };
    };
    AdNetworkHandlers handlers;
    handlers.onInitializationCompleted = bind(&AdsManager::OnSdkInitCompleted);
    handlers.onImpressionDataReady = [self](const ImpressionData& data) {
        if (AdsManager* ads = self.get()) ads->OnImpressionDataReady(data);
    };
    handlers.onRewardedVideoRewarded = bind(&AdsManager::OnRewardedVideoRewarded);
    handlers.onRewardedVideoOpened = bind(&AdsManager::OnRewardedVideoOpened);
    handlers.onRewardedVideoClosed = bind(&AdsManager::OnRewardedVideoClosed);
    handlers.onRewardedVideoLoadFailed = bindFailure(true, &AdsManager::OnRewardedVideoFailed);
    handlers.onRewardedVideoShowFailed = bindFailure(false, &AdsManager::OnRewardedVideoFailed);
    handlers.onInterstitialOpened = bind(&AdsManager::OnInterstitialOpened);
    handlers.onInterstitialClosed = bind(&AdsManager::OnInterstitialClosed);
    handlers.onInterstitialLoadFailed = bindFailure(true, &AdsManager::OnInterstitialFailed);
    handlers.onInterstitialShowFailed = bindFailure(false, &AdsManager::OnInterstitialFailed);
    handlers.onBannerLoaded = bind(&AdsManager::OnBannerLoaded);
    handlers.onBannerLoadFailed = [self](const AdError& error) {
        if (AdsManager* ads = self.get()) ads->OnBannerLoadFailed(error);
    };

    IAdNetwork& network = IAdNetwork::Current();
    network.SetHandlers(std::move(handlers));
    network.SetTrackNetworkState(true);
    // Both flags are reset before the network starts. A completion reported from inside Init would
    // otherwise be wiped out again.
    m_ready = false;
    m_bannerReady = false;
    network.Init(AppKey(), AdUnitsFromSettings());
}

void AdsManager::OnSdkInitCompleted() {
    engine::Log::Info("=========ADS:: Sdk initialization completed");
    m_ready = true;
    IAdNetwork::Current().SetPauseGame(true);
    StartRoutine(AfterSdkInit());
}

// The banner is requested at once and the first interstitial a second later, so the two loads do
// not start together.
engine::Routine AdsManager::AfterSdkInit() {
    if (RemoteConfig::showAdBanner && !MainModel::removeAds) LoadBanner();
    co_await engine::Wait::Seconds(1.0f);
    LoadInterstitial();
}

void AdsManager::OnLoadConfigSuccess() {
    // A configuration that arrives this early is not lost: AfterSdkInit reads the same settings
    // once the SDK is ready.
    if (!m_ready) return;
    if (!m_bannerReady) {
        LoadBanner();
        return;
    }
    // A banner loaded before removeAds was bought stays hidden too.
    if (RemoteConfig::showAdBanner && !MainModel::removeAds) {
        IAdNetwork::Current().DisplayBanner();
    } else {
        IAdNetwork::Current().HideBanner();
    }
}

// ---------------- banner ----------------

void AdsManager::LoadBanner() {
    // Callers can ask freely, because the conditions are checked again on each call.
    if (m_bannerReady || !RemoteConfig::showAdBanner || MainModel::removeAds) return;
    engine::Log::Info("=========ADS:: BANNER LOADING...");
    IAdNetwork::Current().LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
}

void AdsManager::ShowBanner() {
    if (!RemoteConfig::showAdBanner || MainModel::removeAds) return;
    IAdNetwork::Current().DisplayBanner();
}

void AdsManager::HideBanner() {
    // Unlike ShowBanner, this does not test removeAds: a banner already on screen must still be
    // hideable after the purchase.
    if (!RemoteConfig::showAdBanner) return;
    IAdNetwork::Current().HideBanner();
}

void AdsManager::OnBannerLoaded() {
    engine::Log::Info("=========ADS:: BANNER LOADED");
    m_bannerReady = true;
}

void AdsManager::OnBannerLoadFailed(const AdError& error) {
    engine::Log::Info("=========ADS:: BANNER LOAD FAIL::" + error.description);
    StartRoutine(RetryBanner());
}

// Each failed load schedules another try, with no limit on their number. The chain ends when a
// load succeeds or when LoadBanner finds the banner switched off or ads removed.
engine::Routine AdsManager::RetryBanner() {
    co_await engine::Wait::Seconds(0.5f);
    LoadBanner();
}

// ---------------- interstitials ----------------

void AdsManager::LoadInterstitial() {
    IAdNetwork& network = IAdNetwork::Current();
    if (m_ready && !network.IsInterstitialReady()) network.LoadInterstitial();
}

void AdsManager::ShowInterstitial(const std::string& localtion, std::function<void()> doAction) {
    IAdNetwork& network = IAdNetwork::Current();
    const bool shown =
        m_ready && network.IsInterstitialReady() &&
        GameTime() - m_lastTimeShowInterstitial > static_cast<float>(RemoteConfig::intertitialTimes);
    // A refused request runs its own continuation at once and leaves the stored one alone, so it
    // cannot disturb an ad already showing.
    if (!shown) {
        if (doAction) doAction();
        return;
    }
    // The whole request is recorded before the network is called, so a callback fired from inside
    // the show call already finds it.
    m_doAction = std::move(doAction);
    m_request = Request::Interstitial;
    m_requestOpened = false;
    m_resumeFromAds = true;
    StopRoutine(m_resumeGuard);  // a guard left from the last ad must not clear the flag mid-show
    network.ShowInterstitial(localtion);
    TrackingManager::ShowInterstitial(localtion);
}

void AdsManager::OnInterstitialOpened() {
    if (m_request == Request::Interstitial) m_requestOpened = true;
    TrackingManager::InterstitialShow();
}

// The order matters because the continuation may ask for another ad. The time stamp is already
// fresh, so the rate limit applies to that request, and the guard already runs, so a new video can
// stop it. A guard started afterwards would clear m_resumeFromAds in the middle of that video.
void AdsManager::OnInterstitialClosed() {
    m_lastTimeShowInterstitial = GameTime();
    StartResumeGuard();
    if (m_request == Request::Interstitial) RunPendingAction();
    TrackingManager::InterstitialComplete();
    LoadInterstitial();
}

void AdsManager::OnInterstitialFailed(const AdError& error, bool loadFailure) {
    // A show failure belongs to the pending interstitial. A load failure does so only until the ad
    // has opened; after that it concerns a background load, and the continuation must wait for the
    // close.
    const bool current = m_request == Request::Interstitial && (!loadFailure || !m_requestOpened);
    if (current) {
        // Cleared before the continuation runs, since an ad started from there sets the flag
        // again.
        m_resumeFromAds = false;
        RunPendingAction();
    } else {
        engine::Log::Debug("ads: interstitial " + std::string(loadFailure ? "load" : "show") +
                           " failed in the background: " + error.description);
    }
    LoadInterstitial();
}

// ---------------- rewarded videos ----------------

bool AdsManager::RequestVideoReward(std::function<void()> doAction) {
    AdsManager* ads = api.get();
    if (!ads) {
        engine::Log::Warning("ads: no ad service runs; no rewarded video");
        ShowNotice(GameConstant::MESSAGE_NO_ADS);
        return false;
    }
    ads->ShowVideoReward(std::move(doAction));
    // The answer comes from the stored continuation, so a video that fails inside the call gives
    // false. Pass a non-empty `doAction`: an empty one reads as no request even while its video
    // plays.
    return ads->hasPendingAction();
}

bool AdsManager::IsVideoPending() {
    AdsManager* ads = api.get();
    return ads && ads->hasPendingAction();
}

void AdsManager::ShowVideoReward(std::function<void()> doAction) {
    IAdNetwork& network = IAdNetwork::Current();
    if (!m_ready || !network.IsRewardedVideoAvailable()) {
        ShowNotice(GameConstant::MESSAGE_NO_ADS);
        return;
    }
    m_doAction = std::move(doAction);
    m_request = Request::RewardedVideo;
    m_requestOpened = false;
    m_resumeFromAds = true;
    // A grant left over from an earlier video must not pay for this one.
    m_rewarded = false;
    StopRoutine(m_resumeGuard);
    network.ShowRewardedVideo();
}

// The grant only raises a flag; the reward is paid in OnRewardedVideoClosed, when the video no
// longer covers the game.
void AdsManager::OnRewardedVideoRewarded() {
    m_rewarded = true;
}

void AdsManager::OnRewardedVideoOpened() {
    if (m_request == Request::RewardedVideo) m_requestOpened = true;
    TrackingManager::VideoRewardShow();
}

void AdsManager::OnRewardedVideoClosed() {
    StartResumeGuard();
    if (m_rewarded) {
        m_rewarded = false;  // that video's reward is spent
        if (m_request == Request::RewardedVideo) RunPendingAction();
        TrackingManager::VideoRewardComplete();
    } else if (m_request == Request::RewardedVideo) {
        // Skipped: the reward is gone for good, so nothing later may run it by mistake.
        m_doAction = nullptr;
        m_request = Request::None;
    }
}

void AdsManager::OnRewardedVideoFailed(const AdError& error, bool loadFailure) {
    // The same rule as for interstitials, but a failure that belongs to the request drops the
    // continuation instead of running it, because no reward was earned.
    const bool current = m_request == Request::RewardedVideo && (!loadFailure || !m_requestOpened);
    if (!current) {
        engine::Log::Debug("ads: rewarded video " + std::string(loadFailure ? "load" : "show") +
                           " failed in the background: " + error.description);
        return;
    }
    m_doAction = nullptr;
    m_request = Request::None;
    m_resumeFromAds = false;
    ShowNotice(GameConstant::MESSAGE_NO_ADS);
}

// The continuation is moved out and the request cleared before the call. An action that asks for
// the next ad stores a new request, which clearing afterwards would erase.
void AdsManager::RunPendingAction() {
    std::function<void()> action = std::move(m_doAction);
    m_doAction = nullptr;
    m_request = Request::None;
    if (action) action();
}

// ---------------- resume ----------------

void AdsManager::StartResumeGuard() {
    StopRoutine(m_resumeGuard);
    m_resumeGuard = StartRoutine(ResumeGuard());
}

// The return an ad causes may be reported shortly after its close. If the ad closes in frame 100,
// a return reported in frame 102 still finds the flag set and brings up no further ad.
engine::Routine AdsManager::ResumeGuard() {
    co_await engine::Wait::Frames(RESUME_GUARD_FRAMES);
    m_resumeFromAds = false;
}

void AdsManager::OnBackground() {
    OnApplicationPause(true);
}

void AdsManager::OnForeground() {
    OnApplicationPause(false);
}

void AdsManager::OnApplicationPause(bool isPaused) {
    // The network is told before the early return, so it hears of pauses and returns that show no
    // ad as well.
    IAdNetwork::Current().OnApplicationPause(isPaused);
    if (isPaused || MainModel::removeAds || m_resumeFromAds) return;
    AppOpenAdManager* appOpen = AppOpenAdManager::instance.get();
    if (appOpen && appOpen->ConfigResumeApp) {
        appOpen->ShowAdIfAvailable(AppOpenOccasion::ReturnFromBackground);
    } else if (appOpen) {
        // This goes through the usual rate limit, so a quick second return shows nothing.
        ShowInterstitial("resume", {});
    } else {
        engine::Log::Debug("ads: back from the background, but no app-open service runs");
    }
}

// Touches no request state, so impression data may arrive at any point of an ad's life.
void AdsManager::OnImpressionDataReady(const ImpressionData& data) {
    TrackingManager::AdsImpression(&data);
}
