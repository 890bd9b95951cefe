/*
 * Gives the ad tests an environment where SDK events occur when the test asks for them. AdsFixture
 * registers the fakes as the current services, creates the managers as components and starts them
 * through SystemController, after which the fakes hold the managers' callbacks. Control then runs
 * the other way: the test calls a helper on a fake, and the stored callback runs before that
 * helper returns. Analytics events are queued instead, so the world has to step before
 * RecordingAnalytics sees them. A manager must therefore exist and be started before SDK events
 * are fired, and events must be drained before they are compared.
 */
#pragma once
// Shared pieces of the ad tests: scriptable mediation and app-open SDKs, analytics that records the
// event names, a clock the test moves, and a fixture that resets everything the ads touch.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "hubs/MainController.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/GlobalsTestKit.h"
#include "services/IAdNetwork.h"
#include "services/IAnalyticsService.h"
#include "services/IAppOpenAdNetwork.h"
#include "services/IAttributionService.h"
#include "services/TrackingManager.h"

namespace adstest {

// A mediation SDK the test drives by hand. Show* consumes the ad and reports "opened" at once, as the
// real ones do; everything else happens when the test calls the matching Fire/Complete helper.
class FakeAdNetwork : public IAdNetwork {
public:
    // Empty until the manager calls SetHandlers. It is public so that a test can also call a
    // handler that has no helper below.
    AdNetworkHandlers handlers;
    bool interstitialReady = false;
    bool rewardedAvailable = false;
    bool trackNetworkState = false;
    bool pauseGame = false;
    // A starting value other than empty lets a test tell "Init was never called" from "Init was
    // called with an empty key".
    std::string appKey = "unset";
    AdUnits units;
    int initCalls = 0;
    int loadInterstitialCalls = 0;
    int loadBannerCalls = 0;
    int displayBannerCalls = 0;
    int hideBannerCalls = 0;
    int showRewardedCalls = 0;
    std::vector<std::string> interstitialPlacements;
    std::vector<bool> appPauses;

    void SetHandlers(AdNetworkHandlers h) override { handlers = std::move(h); }
    void SetTrackNetworkState(bool track) override { trackNetworkState = track; }
    void Init(const std::string& key, const AdUnits& adUnits) override {
        ++initCalls;
        appKey = key;
        units = adUnits;
    }
    void SetPauseGame(bool pause) override { pauseGame = pause; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void LoadInterstitial() override { ++loadInterstitialCalls; }
    void ShowInterstitial(const std::string& placementName) override {
        interstitialPlacements.push_back(placementName);
        // Cleared before the opened handler runs, so code that asks for readiness from inside that
        // handler already sees the ad as used. A test has to set it again before another
        // interstitial can be ready.
        interstitialReady = false;
        if (handlers.onInterstitialOpened) handlers.onInterstitialOpened();
    }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowRewardedVideo() override {
        // Counts the request even when opening is held back. Availability stays as the test set
        // it, so two videos can be requested in a row without setting it again.
        ++showRewardedCalls;
        if (openRewardedOnShow && handlers.onRewardedVideoOpened) handlers.onRewardedVideoOpened();
    }
    void LoadBanner(BannerSize, BannerPosition) override { ++loadBannerCalls; }
    void DisplayBanner() override { ++displayBannerCalls; }
    void HideBanner() override { ++hideBannerCalls; }
    void OnApplicationPause(bool isPaused) override { appPauses.push_back(isPaused); }

    // Set to false to keep a requested video from opening; the test can then call OpenRewarded
    // itself or fail the request first.
    bool openRewardedOnShow = true;

    void CompleteInit() { Fire(handlers.onInitializationCompleted); }
    void Rewarded() { Fire(handlers.onRewardedVideoRewarded); }
    void OpenRewarded() { Fire(handlers.onRewardedVideoOpened); }
    void CloseRewarded() { Fire(handlers.onRewardedVideoClosed); }
    void RewardedLoadFailed() { Fire(handlers.onRewardedVideoLoadFailed, AdError{509, "No fill"}); }
    void RewardedShowFailed() { Fire(handlers.onRewardedVideoShowFailed, AdError{520, "No ads to show"}); }
    void CloseInterstitial() { Fire(handlers.onInterstitialClosed); }
    void InterstitialLoadFailed() { Fire(handlers.onInterstitialLoadFailed, AdError{509, "No fill"}); }
    void InterstitialShowFailed() { Fire(handlers.onInterstitialShowFailed, AdError{520, "No ads to show"}); }
    void BannerLoaded() { Fire(handlers.onBannerLoaded); }
    void BannerLoadFailed() { Fire(handlers.onBannerLoadFailed, AdError{509, "No fill"}); }

private:
    template <class F, class... A>
    static void Fire(const F& handler, const A&... args) {
        // A missing handler fails the test instead of passing as an event that had no effect.
        // ASSERT returns from Fire only, so the calling test carries on, already marked as failed.
        ASSERT_TRUE(static_cast<bool>(handler)) << "no handler registered";
        // The call goes through a copy because the handler may lead to SetHandlers, which would
        // replace the stored function while it is still running.
        F copy = handler;
        copy(args...);
    }
};

// One app-open ad the test opens, closes or fails by hand.
class FakeAppOpenAd : public IAppOpenAd {
public:
    int showCalls = 0;
    std::vector<AppOpenOccasion> occasions;  // of each Show
    // Only records the request. Unlike the mediation fake, nothing opens until the test calls
    // Open, so the time between Show and opening can be tested too.
    void Show(AppOpenOccasion occasion) override {
        ++showCalls;
        occasions.push_back(occasion);
    }
    void Open() {
        if (onAdFullScreenContentOpened) onAdFullScreenContentOpened();
    }
    void Close() {
        // Copied before the call, since the manager may clear or replace the ad's handler while
        // reacting to the close. An unset handler is skipped without failing the test.
        auto handler = onAdFullScreenContentClosed;
        if (handler) handler();
    }
    void FailToShow(const std::string& error) {
        auto handler = onAdFullScreenContentFailed;
        if (handler) handler(error);
    }
};

// App-open SDK: init and loads wait until the test answers them.
class FakeAppOpenNetwork : public IAppOpenAdNetwork {
public:
    struct Load {
        std::string adUnitId;
        ScreenOrientation orientation;
        LoadCallback callback;
    };
    int initializeCalls = 0;
    std::function<void()> pendingInit;
    // Entries stay after being answered, so a test can inspect the unit and orientation of earlier
    // requests.
    std::vector<Load> loads;  // every request, answered or not
    // Also the index of the oldest unanswered load, never above loads.size(). With three loads and
    // answered at 1, the next answer goes to loads[1].
    size_t answered = 0;

    void Initialize(std::function<void()> onComplete) override {
        ++initializeCalls;
        pendingInit = std::move(onComplete);
    }
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest&,
                       LoadCallback callback) override {
        loads.push_back(Load{adUnitId, orientation, std::move(callback)});
    }

    void CompleteInit() {
        ASSERT_TRUE(static_cast<bool>(pendingInit));
        // Moved out and cleared before the call: a second CompleteInit without a new Initialize
        // then fails the assertion, and an Initialize made from inside the callback is not
        // overwritten. The explicit nullptr is needed because a moved-from std::function has no
        // guaranteed state.
        auto done = std::move(pendingInit);
        pendingInit = nullptr;
        done();
    }
    bool HasUnansweredLoad() const { return answered < loads.size(); }
    // Answers the oldest open load with a fresh ad.
    std::shared_ptr<FakeAppOpenAd> Fill() {
        // The test gets the same object the callback receives, so calling Open or Close on it
        // drives the manager's ad.
        auto ad = std::make_shared<FakeAppOpenAd>();
        Answer(ad, "");
        return ad;
    }
    void NoFill(const std::string& error = "No fill") { Answer(nullptr, error); }

private:
    void Answer(std::shared_ptr<IAppOpenAd> ad, const std::string& error) {
        ASSERT_TRUE(HasUnansweredLoad()) << "no load to answer";
        // The callback is copied and the index advanced before the call, because the callback may
        // request another load. That push can reallocate the vector, and a nested answer must go
        // to the next entry, not to this one again.
        LoadCallback callback = loads[answered++].callback;
        callback(std::move(ad), error);
    }
};

class RecordingAnalytics : public IAnalyticsService {
public:
    std::vector<std::string> names;
    std::vector<AnalyticsParameters> parameters;
    void LogEvent(const std::string& name) override {
        names.push_back(name);
        // An empty entry keeps names and parameters the same length, so one index refers to the
        // same event in both.
        parameters.emplace_back();
    }
    void LogEvent(const std::string& name, const AnalyticsParameters& params) override {
        names.push_back(name);
        parameters.push_back(params);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& each : names) n += each == name ? 1 : 0;
        return n;
    }
};

class SilentAttribution : public IAttributionService {
public:
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string&, const std::string&, IAttributionConversionListener*) override {}
    void StartSDK() override {}
    void SendEvent(const std::string&, const AttributionValues&) override {}
    void Log(const std::string&, const std::string&) override {}
    nlohmann::json CallbackStringToDictionary(const std::string&) override {
        // An empty object rather than a null value, so callers can look up keys in the result.
        return nlohmann::json::object();
    }
    void ForgetListener(IAttributionConversionListener*) override {}
};

// Keeps the expected lines off the console; they stay readable for checks.
class LogLines {
public:
    LogLines() {
        // The sink is process-wide and keeps a raw pointer to this object. That is why copying is
        // deleted and why the destructor must detach the sink.
        engine::Log::SetSink(&LogLines::Collect, this);
        engine::Log::SetMinLevel(engine::LogLevel::Error);
    }
    ~LogLines() {
        // Puts back fixed values rather than the earlier ones, so only one LogLines should be
        // alive at a time.
        engine::Log::SetSink(nullptr, nullptr);
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    static void Collect(engine::LogLevel, std::string_view message, void* user) {
        // The view is copied into a string because the text belongs to the caller and may be gone
        // once this returns.
        static_cast<LogLines*>(user)->lines.emplace_back(message);
    }
};

inline void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
}
inline void StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame. If a division that should give 50 came out as
    // 49.9999, plain truncation would run 49 frames; with the half added it runs 50.
    Step(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f));
}

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetServiceGlobalsForTests();
        IAdNetwork::SetCurrent(&network);
        IAppOpenAdNetwork::SetCurrent(&appOpenNetwork);
        IAnalyticsService::SetCurrent(&analytics);
        IAttributionService::SetCurrent(&attribution);
        SystemVariable::analyticsReady = true;
        m_noticeListening = MainController::noticeEvent.Add(
            [this](const std::string& message) { notices.push_back(message); });
        // The lambda reads the member on each call, so changing now in a test moves the manager's
        // clock at once.
        AppOpenAdManager::SetClock([this] { return now; });
    }
    void TearDown() override {
        // Unsubscribed before the reset, so no notice raised from here on can reach the lambda,
        // which captures this fixture.
        m_noticeListening.Reset();
        ResetServiceGlobalsForTests();
    }
    // Between the cases of one test: the world, tweens, start-up state and ad flags, keeping the fakes.
    static void ResetAll() {
        // Being static, this cannot touch the fixture's members. A test that loops over cases
        // clears notices and replaces the fakes it uses on its own.
        engine::World::Get().Reset();
        engine::Tweens::Clear();
        SystemController::ClearAllSubscribers();
        SystemVariable::ResetToProcessStart();
        RemoteConfig::ResetToProcessStart();
        MainModel::removeAds = false;
        engine::Time::timeScale = 1.0f;
    }

    // A facade as the loading scene makes it, started and with its SDK ready.
    AdsManager* MakeReadyAds() {
        AdsManager* ads = MakeAds();
        SystemController::InitAds();
        // Comes last because it asserts that the manager has already registered its handler. Tests
        // that need an SDK still starting up make the first two calls themselves.
        network.CompleteInit();
        return ads;
    }
    AdsManager* MakeAds() {
        auto* object = engine::GameObject::Create("ads");
        return object->AddComponent<AdsManager>();
    }
    AppOpenAdManager* MakeAppOpen() {
        auto* object = engine::GameObject::Create("app-open");
        return object->AddComponent<AppOpenAdManager>();
    }
    // An app-open manager whose SDK finished its start.
    AppOpenAdManager* MakeInitialisedAppOpen() {
        AppOpenAdManager* manager = MakeAppOpen();
        SystemController::InitAppOpen();
        appOpenNetwork.CompleteInit();
        return manager;
    }
    // Every queued analytics event sent to `analytics`.
    void DrainEvents() {
        // The limit of 200 frames turns a queue that never empties into a failed expectation in
        // the test rather than an endless loop.
        for (int i = 0; i < 200 && TrackingManager::Instance()->analyticsQueueCount() > 0; ++i) Step();
    }

    FakeAdNetwork network;
    FakeAppOpenNetwork appOpenNetwork;
    RecordingAnalytics analytics;
    SilentAttribution attribution;
    std::vector<std::string> notices;
    engine::Subscription m_noticeListening;
    // A fixed start of 24 * 365 * 50 = 438000 hours after the clock's epoch, so results do not
    // depend on the machine's date and tests can move to either side of it.
    std::chrono::system_clock::time_point now =
        std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    // As a member it is built before SetUp and outlives TearDown, so error lines from both are
    // collected too.
    LogLines log;
};

}  // namespace adstest
