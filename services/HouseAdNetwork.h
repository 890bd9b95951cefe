#pragma once
// The desktop ad network: serves the game's own promotion cards as rewarded videos, interstitials,
// app-open ads and a bottom banner, and reports them the way a mediation SDK does (opened, rewarded,
// closed, load and show failures, impressions with a small made-up revenue).
//
// Fill: every load request fills with probability $SNAKE_ADS_FILL (0 to 1, default 1), rolled on a
// generator of its own seeded with $SNAKE_ADS_SEED, so the ads never touch the game's engine::Random
// and a run is reproducible. Rewarded videos load by themselves after init and after each show (a
// no-fill retries after kRewardedRetrySeconds); interstitials and banners load when asked.
//
// Timing: loads and init complete kLoadSeconds / kInitSeconds of real time later, delivered from the
// frame's routine phase. A full-screen ad opens at once and reports "opened" before Show* returns;
// closing it (its close button) reports "closed" right away. Only one full-screen ad shows at a time;
// asking for a second one is a show failure. While one shows the game's scaled clock is stopped
// (Time::timeScale 0, put back on close) when SetPauseGame is on, and always for app-open ads, whose
// screen covers the app the way the platform's ad screen does. While the app is away
// (OnApplicationPause(true)) nothing counts: not the card on screen, not a load or init under way.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/HouseAdView.h"
#include "services/IAdNetwork.h"
#include "services/IAppOpenAdNetwork.h"

class HouseBannerView;

class HouseAdNetwork : public IAdNetwork, public IAppOpenAdNetwork {
public:
    static constexpr const char* NETWORK_NAME = "house";
    static constexpr float kInitSeconds = 0.25f;
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kRewardedRetrySeconds = 3.0f;
    static constexpr float kRewardSeconds = 5.0f;         // watch this long for the reward
    static constexpr float kRewardedCloseSeconds = 1.0f;  // rewarded close button (skipping) from here
    static constexpr float kInterstitialCloseSeconds = 3.0f;
    static constexpr float kAppOpenCloseSeconds = 2.0f;
    static constexpr double kMinRevenue = 0.002;  // US dollars per impression
    static constexpr double kMaxRevenue = 0.02;
    static constexpr uint32_t kDefaultSeed = 20240611u;

    // Fill and seed from the settings.
    HouseAdNetwork();
    HouseAdNetwork(double fill, uint32_t seed);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // The process's network (never destroyed).
    static HouseAdNetwork& Shared();
    // $SNAKE_ADS_FILL clamped to 0..1; unreadable: 1, logged.
    static double FillFromSettings();
    // $SNAKE_ADS_SEED; unset or unreadable: kDefaultSeed (logged when unreadable).
    static uint32_t SeedFromSettings();

    // A full-screen house ad is on screen (for the autoplay bot: tap HouseAdView::Current()->closeButton()).
    static bool IsShowing();
    // Closing the ad on screen now would lose a reward still counting down.
    static bool IsRewardPending();

    double fill() const { return m_fill; }
    void SetFill(double fill);
    bool initialized() const { return m_initialized; }
    bool pauseGame() const { return m_pauseGame; }
    bool trackNetworkState() const { return m_trackNetworkState; }
    const std::string& appKey() const { return m_appKey; }
    const AdUnits& adUnits() const { return m_units; }
    bool bannerLoaded() const { return m_bannerLoaded; }
    bool bannerVisible() const;
    HouseBannerView* bannerView() const;
    // Load requests made so far (all formats, app-open included).
    int loadRequests() const { return m_loadRequests; }

    // IAdNetwork
    void SetHandlers(AdNetworkHandlers handlers) override;
    void SetTrackNetworkState(bool track) override;
    void Init(const std::string& appKey, const AdUnits& adUnits) override;
    void SetPauseGame(bool pause) override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void OnApplicationPause(bool isPaused) override;

    // IAppOpenAdNetwork
    void Initialize(std::function<void()> onComplete) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       LoadCallback callback) override;

    // Opens an app-open card worded for `occasion` (what the app-open ads of this network do on
    // Show). With a full-screen ad already up, `onFailed` runs on a later frame instead.
    void ShowAppOpenCard(const std::string& adUnitId, AppOpenOccasion occasion,
                         std::function<void()> onOpened, std::function<void()> onClosed,
                         std::function<void(const std::string&)> onFailed);

private:
    struct Pending {
        float secondsLeft;
        std::function<void()> run;
    };
    enum class Showing { None, RewardedVideo, Interstitial, AppOpen };

    void After(float seconds, std::function<void()> run);
    void Pump();
    bool RollFill();
    double RollRevenue();
    const HousePromo& NextPromo();
    void LoadRewardedVideo(float delaySeconds);
    bool OpenCard(HouseAdView::Kind kind, float closeAfterSeconds, std::function<void()> onRewardEarned,
                  std::function<void(bool)> onClosed,
                  AppOpenOccasion occasion = AppOpenOccasion::ReturnFromBackground);
    void OnCardClosed();
    void ReportImpression(const std::string& adUnit, const std::string& instanceName);

    double m_fill;
    std::mt19937 m_random;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // watched by the app-open ads handed out
    std::vector<Pending> m_pending;
    bool m_systemInstalled = false;
    AdNetworkHandlers m_handlers;
    std::string m_appKey;
    AdUnits m_units;
    bool m_initStarted = false;
    bool m_initialized = false;
    bool m_trackNetworkState = false;
    bool m_pauseGame = false;
    bool m_appPaused = false;
    bool m_rewardedLoaded = false;
    bool m_rewardedLoading = false;
    bool m_interstitialLoaded = false;
    bool m_interstitialLoading = false;
    bool m_bannerLoading = false;
    bool m_bannerLoaded = false;
    BannerPosition m_bannerPosition = BannerPosition::Bottom;
    engine::Ref<HouseBannerView> m_banner;
    size_t m_bannerLine = 0;
    size_t m_promo = 0;
    int m_loadRequests = 0;
    Showing m_showing = Showing::None;
    engine::Ref<HouseAdView> m_view;
    std::function<void(bool)> m_cardClosed;  // reported if the card vanishes without a close
    bool m_timePaused = false;
    float m_savedTimeScale = 1.0f;
};
