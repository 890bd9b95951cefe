#pragma once
// The game's ad facade over the mediation SDK (IAdNetwork): rewarded videos, rate-limited
// interstitials, the bottom banner, and the bookkeeping that keeps an ad's own pause and resume from
// counting as a return from the background. Callers pass the reward or the continuation; the facade
// only decides whether and when it runs. Made in the loading scene, kept across scene changes; every
// caller goes through `api`. Main thread only.
//
// One full-screen ad at a time: the continuation of the ad now showing is kept, and a new request
// replaces it. A failure only touches the request it belongs to: a background load failing while a
// video plays (or while nothing was asked for) neither drops the pending reward nor shows a toast.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/IAdNetwork.h"

class AdsManager : public engine::Component {
public:
    // The facade every caller uses: the first AdsManager created. Empty until then; check before use.
    static inline engine::Ref<AdsManager> api;

    // The one way the game asks for a rewarded video: `api`'s ShowVideoReward, and with no ad service
    // running the same "no video" toast (logged). True while the request stands (the video is showing
    // or waiting to pay); false when no video was asked for and `doAction` is dropped.
    static bool RequestVideoReward(std::function<void()> doAction);
    // The ad service still holds a full-screen ad's continuation: the video asked for is showing or
    // waiting to pay (callers pair it with their own "I asked" flag). False without the service.
    static bool IsVideoPending();

    // Rewarded video. `doAction` runs once the video closes after it granted its reward, and never
    // otherwise. No video (SDK not ready or none available): the toast "No Video ads are available at
    // the moment" (MainController::ShowNotice) and `doAction` is dropped.
    void ShowVideoReward(std::function<void()> doAction);
    // Interstitial for the placement `localtion` when the SDK is ready, has one, and more than
    // RemoteConfig::intertitialTimes seconds of game (scaled) time passed since the last one closed.
    // `doAction` (may be empty) runs after it closes or fails, or at once when none is shown.
    void ShowInterstitial(const std::string& localtion, std::function<void()> doAction = {});

    void LoadInterstitial();
    // Nothing when a banner is loaded, RemoteConfig::showAdBanner is off or the profile has removeAds.
    void LoadBanner();
    // Act only when RemoteConfig::showAdBanner is set.
    void ShowBanner();
    void HideBanner();

    // SystemController::initAdsEvent: Init.
    void OnInit();
    // Registers the SDK handlers and starts the SDK with this platform's app key and the ad units.
    void Init();
    // SystemController::configLoadedEvt: load the banner, or show / hide the loaded one.
    void OnLoadConfigSuccess();
    // The app went to (true) or came back from (false) the background (engine::Runner::onBackground
    // and onForeground). The ad network hears both. On a return, unless removeAds or an ad of ours
    // caused it: an app-open ad (AppOpenAdManager::ConfigResumeApp) or a "resume" interstitial.
    void OnApplicationPause(bool isPaused);

    // The app key of this platform ("" on desktop) and the ad units, from the settings.
    std::string AppKey() const;
    static AdUnits AdUnitsFromSettings();

    // State, for diagnostics and tests.
    bool ready() const { return m_ready; }
    bool bannerReady() const { return m_bannerReady; }
    bool rewarded() const { return m_rewarded; }
    bool resumeFromAds() const { return m_resumeFromAds; }
    bool hasPendingAction() const { return static_cast<bool>(m_doAction); }
    float lastTimeShowInterstitial() const { return m_lastTimeShowInterstitial; }

    static constexpr int RESUME_GUARD_FRAMES = 5;

    AdsManager();
    // Keeps its object across scenes, becomes `api` when there is none and subscribes to the start-up
    // notifications. A second AdsManager removes itself, so the SDK is set up once.
    void Awake() override;
    void OnDestroy() override;

private:
    // The full-screen request the kept continuation belongs to.
    enum class Request { None, Interstitial, RewardedVideo };

    void OnSdkInitCompleted();
    void OnImpressionDataReady(const ImpressionData& data);
    void OnRewardedVideoRewarded();
    void OnRewardedVideoOpened();
    void OnRewardedVideoClosed();
    void OnRewardedVideoFailed(const AdError& error, bool loadFailure);
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialFailed(const AdError& error, bool loadFailure);
    void OnBannerLoaded();
    void OnBannerLoadFailed(const AdError& error);
    void OnBackground();
    void OnForeground();

    void StartResumeGuard();
    void RunPendingAction();
    static void ShowNotice(const std::string& message);
    static float GameTime();

    engine::Routine AfterSdkInit();
    engine::Routine ResumeGuard();
    engine::Routine RetryBanner();

    std::string m_androidAppKey;
    std::string m_iOSAppKey;
    bool m_ready = false;
    bool m_rewarded = false;
    std::function<void()> m_doAction;
    bool m_resumeFromAds = false;
    float m_lastTimeShowInterstitial = -1.0f;
    bool m_bannerReady = false;

    Request m_request = Request::None;
    bool m_requestOpened = false;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
    engine::RoutineHandle m_resumeGuard;
};
