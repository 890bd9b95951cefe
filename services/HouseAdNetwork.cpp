/*
 * Acts as an ad network inside the process: requests wait on a list of timed callbacks, a seeded
 * random roll decides whether a load fills, and a show opens a HouseAdView card. Pump runs once a
 * frame, counts the timers down and calls what is due. Rewarded, interstitial and app-open ads
 * share one card slot, m_showing, which OpenCard claims and OnCardClosed frees together with the
 * saved time scale. Mediation loads need the delayed part of Init to have run; app-open loads do
 * not depend on it.
 */
#include "services/HouseAdNetwork.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "services/HouseBannerView.h"

namespace {

// Handlers may replace the handler set while they run, so each call works on a copy.
template <class F, class... A>
void Call(const F& handler, const A&... args) {
    if (!handler) return;
    F copy = handler;
    copy(args...);
}

const AdError kNoFill{509, "No fill"};
const AdError kNotReady{520, "No ads to show"};
const AdError kBusy{521, "An ad is already showing"};
const AdError kNotInitialised{510, "The ad network is not initialised"};

// One ad handed out by the app-open side; it lives until its card closes or its holder drops it.
class HouseAppOpenAd : public IAppOpenAd, public std::enable_shared_from_this<HouseAppOpenAd> {
public:
    // The weak token stands for the network's lifetime: m_network is a bare pointer and may be
    // used only while the token has not expired.
    HouseAppOpenAd(HouseAdNetwork* network, std::weak_ptr<int> networkAlive, std::string adUnitId)
        : m_network(network), m_networkAlive(std::move(networkAlive)), m_adUnitId(std::move(adUnitId)) {}

    void Show(AppOpenOccasion occasion) override {
        if (m_networkAlive.expired()) {
            Fail("The ad network is gone");
            return;
        }
        if (m_shown) {
            Fail("The ad was shown already");
            return;
        }
        // Set before the card is requested, so an ad object gets one attempt, even if that attempt
        // is turned down because another card is up.
        m_shown = true;
        // The card's callbacks hold this reference, which keeps the ad alive while its card is
        // open even if the holder lets go. It requires the ad to be owned by a shared_ptr.
        std::shared_ptr<HouseAppOpenAd> self = shared_from_this();
        m_network->ShowAppOpenCard(
            m_adUnitId, occasion, [self] { Call(self->onAdFullScreenContentOpened); },
            [self] { Call(self->onAdFullScreenContentClosed); },
            [self](const std::string& error) { self->Fail(error); });
    }

private:
    void Fail(const std::string& error) { Call(onAdFullScreenContentFailed, error); }

    HouseAdNetwork* m_network;
    std::weak_ptr<int> m_networkAlive;
    std::string m_adUnitId;
    bool m_shown = false;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork() : HouseAdNetwork(FillFromSettings(), SeedFromSettings()) {}

// Fills and revenues draw from the same generator, so a run repeats only with the same seed and
// the same order of requests and shows.
HouseAdNetwork::HouseAdNetwork(double fill, uint32_t seed)
    : m_fill(std::clamp(fill, 0.0, 1.0)), m_random(seed) {
    engine::World::Get().AddSystem(engine::FramePhase::Tween, this, [this] { Pump(); });
    m_systemInstalled = true;
}

HouseAdNetwork::~HouseAdNetwork() {
    if (m_systemInstalled) engine::World::Get().RemoveSystems(this);
    // The card's close callback captures this network, so the view is cut loose before the network
    // goes.
    if (HouseAdView* view = m_view.get()) view->Detach();
    // With the network gone no close would restore the scale, and the game would stay frozen.
    if (m_timePaused) engine::Time::timeScale = m_savedTimeScale;
}

HouseAdNetwork& HouseAdNetwork::Shared() {
    // Never destroyed: it is reachable from the frame loop until the very end of the process.
    static HouseAdNetwork* shared = new HouseAdNetwork();
    return *shared;
}

double HouseAdNetwork::FillFromSettings() {
    const std::string text = engine::AppInfo::Setting("SNAKE_ADS_FILL");
    if (text.empty()) return 1.0;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // strtod signals overflow through errno, which it does not clear itself, hence the reset
    // above. The other tests refuse text without a number, trailing characters as in "0.5x", and
    // "nan" or "inf", which strtod accepts.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(value)) {
        engine::Log::Warning("SNAKE_ADS_FILL \"" + text + "\" is not a number from 0 to 1; using 1");
        return 1.0;
    }
    // A number out of range is still used, moved to the nearest limit: 1.5 becomes 1 and -0.2
    // becomes 0.
    if (value < 0.0 || value > 1.0) {
        const double clamped = std::clamp(value, 0.0, 1.0);
        engine::Log::Warning("SNAKE_ADS_FILL " + text + " is outside 0 to 1; using " +
                             std::to_string(clamped));
        return clamped;
    }
    return value;
}

uint32_t HouseAdNetwork::SeedFromSettings() {
    const std::string text = engine::AppInfo::Setting("SNAKE_ADS_SEED");
    if (text.empty()) return kDefaultSeed;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps the value round, so a leading one is refused by
    // hand. 4294967295 is the largest seed taken; 4294967296 gives the default.
    if (errno != 0 || end == text.c_str() || *end != '\0' || text[0] == '-' || value > 0xFFFFFFFFull) {
        engine::Log::Warning("SNAKE_ADS_SEED \"" + text +
                             "\" is not a 32-bit unsigned number; using the default");
        return kDefaultSeed;
    }
    return static_cast<uint32_t>(value);
}

bool HouseAdNetwork::IsShowing() {
    return HouseAdView::Current() != nullptr;
}

bool HouseAdNetwork::IsRewardPending() {
    HouseAdView* view = HouseAdView::Current();
    return view && view->closeForfeitsReward();
}

void HouseAdNetwork::SetFill(double fill) {
    m_fill = std::clamp(fill, 0.0, 1.0);
}

bool HouseAdNetwork::bannerVisible() const {
    HouseBannerView* banner = m_banner.get();
    return banner && banner->visible();
}

HouseBannerView* HouseAdNetwork::bannerView() const {
    return m_banner.get();
}

// ---------------- plumbing ----------------

void HouseAdNetwork::After(float seconds, std::function<void()> run) {
    // Even a delay of 0 waits for a later Pump, so a handler queued here does not run inside the
    // call that queued it.
    m_pending.push_back(Pending{seconds, std::move(run)});
}

void HouseAdNetwork::Pump() {
    if (m_showing != Showing::None && !m_view) {
        // The card went without a close (the world was torn down): report it closed, unrewarded.
        std::function<void(bool)> closed = std::move(m_cardClosed);
        // This clears m_cardClosed, which is why the handler was moved out first. The slot is free
        // again by the time the handler runs, so it may open another card.
        OnCardClosed();
        if (closed) closed(false);
    }
    if (m_pending.empty() || m_appPaused) return;  // nothing loads or arrives while the app is away
    // Unscaled, because an open card can set the time scale to 0 and the next ad must still load
    // behind it.
    const float dt = engine::Time::unscaledDeltaTime;
    std::vector<std::function<void()>> due;
    std::vector<Pending> waiting;
    for (Pending& p : m_pending) {
        p.secondsLeft -= dt;
        if (p.secondsLeft <= 0.0f) {
            due.push_back(std::move(p.run));
        } else {
            waiting.push_back(std::move(p));
        }
    }
    // The list is replaced before anything runs, since the callbacks may call After and add to it.
    // Those additions wait for the next Pump, and due callbacks run in the order they were queued.
    m_pending = std::move(waiting);
    for (auto& run : due) run();
}

bool HouseAdNetwork::RollFill() {
    const double roll = static_cast<double>(m_random() >> 5) * (1.0 / 134217728.0);  // [0, 1)
    // The shift leaves 27 bits of a 32-bit draw, and 134217728 is 2 to the 27th, so the roll stays
    // below 1. The strict comparison makes a fill of 1 always succeed and a fill of 0 always fail.
    return roll < m_fill;
}

double HouseAdNetwork::RollRevenue() {
    const double roll = static_cast<double>(m_random() >> 5) * (1.0 / 134217728.0);
    // Spreads the roll evenly over the range: 0 gives the minimum and 0.5 the midpoint.
    return kMinRevenue + roll * (kMaxRevenue - kMinRevenue);
}

const HousePromo& HouseAdNetwork::NextPromo() {
    const auto& promos = HousePromo::All();
    // Cards whose screen does not exist yet wait outside the rotation; with none served at all (a
    // bare test set-up) every card still shows, its button hidden by the view.
    for (size_t tried = 0; tried < promos.size(); ++tried) {
        // The counter carries over between calls and also moves past skipped cards. With three
        // promos and the second out of rotation, successive calls give the first, the third, then
        // the first again.
        const HousePromo& promo = promos[m_promo++ % promos.size()];
        if (promo.InRotation()) return promo;
    }
    // Reached after a full round without a match. The list must not be empty, as the modulo would
    // then divide by zero.
    return promos[m_promo++ % promos.size()];
}

void HouseAdNetwork::ReportImpression(const std::string& adUnit, const std::string& instanceName) {
    ImpressionData data;
    data.adNetwork = NETWORK_NAME;
    data.adUnit = adUnit;
    data.instanceName = instanceName;
    data.precision = "estimated";
    // Takes a number from the shared generator, so each impression shifts the fill rolls that
    // follow.
    data.revenue = RollRevenue();
    Call(m_handlers.onImpressionDataReady, data);
}

bool HouseAdNetwork::OpenCard(HouseAdView::Kind kind, float closeAfterSeconds,
                              std::function<void()> onRewardEarned, std::function<void(bool)> onClosed,
                              AppOpenOccasion occasion) {
    // The slot test comes before any change, so a refused call leaves the time scale and the open
    // card untouched.
    if (m_showing != Showing::None) return false;
    // An app-open card freezes the game regardless of SetPauseGame; the other kinds do so only
    // when it is on.
    if (m_pauseGame || kind == HouseAdView::Kind::AppOpen) {
        // The current scale is kept rather than assumed to be 1: a game running at 0.5 goes back
        // to 0.5.
        m_savedTimeScale = engine::Time::timeScale;
        engine::Time::timeScale = 0.0f;
        m_timePaused = true;
    }
    switch (kind) {
        case HouseAdView::Kind::RewardedVideo:
            m_showing = Showing::RewardedVideo;
            break;
        case HouseAdView::Kind::Interstitial:
            m_showing = Showing::Interstitial;
            break;
        case HouseAdView::Kind::AppOpen:
            m_showing = Showing::AppOpen;
            break;
    }
    HouseAdView::Options options;
    options.kind = kind;
    options.promo = NextPromo();
    options.rewardSeconds = kRewardSeconds;
    options.closeAfterSeconds = closeAfterSeconds;
    options.occasion = occasion;
    // A second copy of the handler, for Pump to call if the card disappears without reporting a
    // close.
    m_cardClosed = onClosed;
    HouseAdView::Callbacks callbacks;
    callbacks.onRewardEarned = std::move(onRewardEarned);
    callbacks.onClosed = [this, onClosed = std::move(onClosed)](bool rewardEarned) {
        // Frees the slot and restores the time scale before the caller hears of the close, so its
        // handler can show another ad straight away.
        OnCardClosed();
        if (onClosed) onClosed(rewardEarned);
    };
    m_view = HouseAdView::Open(options, std::move(callbacks));
    // A card opened while the app is away has to start paused, as the pause call has already
    // passed.
    m_view->SetPaused(m_appPaused);
    return true;
}

void HouseAdNetwork::OnCardClosed() {
    m_showing = Showing::None;
    m_view.reset();
    m_cardClosed = nullptr;
    // The scale is written back only if a card froze it; otherwise an old saved value would
    // overwrite the game's own.
    if (m_timePaused) {
        engine::Time::timeScale = m_savedTimeScale;
        m_timePaused = false;
    }
}

// ---------------- mediation ----------------

void HouseAdNetwork::SetHandlers(AdNetworkHandlers handlers) {
    m_handlers = std::move(handlers);
}

void HouseAdNetwork::SetTrackNetworkState(bool track) {
    m_trackNetworkState = track;
}

void HouseAdNetwork::Init(const std::string& appKey, const AdUnits& adUnits) {
    m_appKey = appKey;
    m_units = adUnits;
    m_initStarted = true;
    engine::Log::Info("house ads: starting (rewarded \"" + adUnits.rewardedVideo + "\", interstitial \"" +
                      adUnits.interstitial + "\", banner \"" + adUnits.banner + "\", fill " +
                      std::to_string(m_fill) + ")");
    After(kInitSeconds, [this] {
        // Must be set before the load below, which returns at once while it is false. Only the
        // rewarded video is loaded unasked; interstitials and banners wait for a request.
        m_initialized = true;
        LoadRewardedVideo(0.0f);
        Call(m_handlers.onInitializationCompleted);
    });
}

void HouseAdNetwork::SetPauseGame(bool pause) {
    m_pauseGame = pause;
}

bool HouseAdNetwork::IsInterstitialReady() {
    return m_initialized && m_interstitialLoaded;
}

void HouseAdNetwork::LoadInterstitial() {
    if (!m_initialized) {
        // The refusal takes as long as a real load, so callers see the same timing for both.
        After(kLoadSeconds, [this] { Call(m_handlers.onInterstitialLoadFailed, kNotInitialised); });
        return;
    }
    // A repeated request is dropped without a handler call; the load in progress or the ad in hand
    // serves it.
    if (m_interstitialLoading || m_interstitialLoaded) return;
    m_interstitialLoading = true;
    ++m_loadRequests;
    After(kLoadSeconds, [this] {
        m_interstitialLoading = false;
        if (RollFill()) {
            // Success calls no handler; it shows through IsInterstitialReady.
            m_interstitialLoaded = true;
        } else {
            Call(m_handlers.onInterstitialLoadFailed, kNoFill);
        }
    });
}

void HouseAdNetwork::ShowInterstitial(const std::string& placementName) {
    if (!IsInterstitialReady() || m_showing != Showing::None) {
        // An ad in hand means another card is in the way, so the error is busy; otherwise there is
        // nothing to show.
        const AdError error = IsInterstitialReady() ? kBusy : kNotReady;
        After(0.0f, [this, error] { Call(m_handlers.onInterstitialShowFailed, error); });
        return;
    }
    // Used up by this show. Unlike the rewarded video, the next interstitial is loaded only on
    // request.
    m_interstitialLoaded = false;
    engine::Log::Debug("house ads: interstitial for \"" + placementName + "\"");
    OpenCard(HouseAdView::Kind::Interstitial, kInterstitialCloseSeconds, {},
             [this](bool) { Call(m_handlers.onInterstitialClosed); });
    Call(m_handlers.onInterstitialOpened);
    ReportImpression("interstitial", m_units.interstitial);
}

void HouseAdNetwork::LoadRewardedVideo(float delaySeconds) {
    if (!m_initialized || m_rewardedLoading || m_rewardedLoaded) return;
    m_rewardedLoading = true;
    ++m_loadRequests;
    // The delay comes on top of the load time, so a retry takes kRewardedRetrySeconds plus
    // kLoadSeconds.
    After(delaySeconds + kLoadSeconds, [this] {
        m_rewardedLoading = false;
        if (RollFill()) {
            m_rewardedLoaded = true;
            return;
        }
        Call(m_handlers.onRewardedVideoLoadFailed, kNoFill);
        // Works only because the loading flag was cleared above. Retries go on until a roll
        // succeeds, so with a fill of 0 they never stop.
        LoadRewardedVideo(kRewardedRetrySeconds);
    });
}

bool HouseAdNetwork::IsRewardedVideoAvailable() {
    return m_initialized && m_rewardedLoaded;
}

void HouseAdNetwork::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable() || m_showing != Showing::None) {
        const AdError error = IsRewardedVideoAvailable() ? kBusy : kNotReady;
        After(0.0f, [this, error] { Call(m_handlers.onRewardedVideoShowFailed, error); });
        return;
    }
    // Cleared before the reload at the end, which would otherwise see an ad in hand and return.
    m_rewardedLoaded = false;
    OpenCard(
        HouseAdView::Kind::RewardedVideo, kRewardedCloseSeconds,
        [this] { Call(m_handlers.onRewardedVideoRewarded); },
        [this](bool) { Call(m_handlers.onRewardedVideoClosed); });
    Call(m_handlers.onRewardedVideoOpened);
    ReportImpression("rewarded_video", m_units.rewardedVideo);
    LoadRewardedVideo(0.0f);  // the next one loads while this one plays
}

void HouseAdNetwork::LoadBanner(BannerSize /*size*/, BannerPosition position) {
    if (!m_initialized) {
        After(kLoadSeconds, [this] { Call(m_handlers.onBannerLoadFailed, kNotInitialised); });
        return;
    }
    // Only a load in progress blocks a new one. A banner already loaded can be loaded again, which
    // gives it the next promo line.
    if (m_bannerLoading) return;
    m_bannerLoading = true;
    m_bannerPosition = position;
    ++m_loadRequests;
    After(kLoadSeconds, [this] {
        m_bannerLoading = false;
        if (!RollFill()) {
            Call(m_handlers.onBannerLoadFailed, kNoFill);
            return;
        }
        m_bannerLoaded = true;
        if (!m_banner) m_banner = HouseBannerView::Create(m_bannerPosition);
        const auto& lines = HousePromo::BannerLines();
        // The counter wraps round the list and is shared with DisplayBanner: with three lines, the
        // fourth banner shows the first line again.
        m_banner->SetPromoLine(lines[m_bannerLine++ % lines.size()]);
        // Like the mobile mediation, a loaded banner shows at once.
        m_banner->SetVisible(true);
        Call(m_handlers.onBannerLoaded);
        // Counted once per filled load; hiding the banner and displaying it again adds no
        // impression.
        ReportImpression("banner", m_units.banner);
    });
}

void HouseAdNetwork::DisplayBanner() {
    if (!m_bannerLoaded) return;
    // The view can be gone although the banner counts as loaded, so it is rebuilt from the stored
    // position without a new fill roll.
    if (!m_banner) {
        m_banner = HouseBannerView::Create(m_bannerPosition);
        const auto& lines = HousePromo::BannerLines();
        m_banner->SetPromoLine(lines[m_bannerLine++ % lines.size()]);
    }
    m_banner->SetVisible(true);
}

void HouseAdNetwork::HideBanner() {
    if (HouseBannerView* banner = m_banner.get()) banner->SetVisible(false);
}

void HouseAdNetwork::OnApplicationPause(bool isPaused) {
    // Pump reads this flag and leaves the timers as they are, so a load with one second left still
    // has it when the app returns.
    m_appPaused = isPaused;
    if (HouseAdView* view = m_view.get()) view->SetPaused(isPaused);
}

// ---------------- app-open ----------------

void HouseAdNetwork::Initialize(std::function<void()> onComplete) {
    // Leaves m_initialized alone: that flag belongs to Init and the mediation calls.
    After(kInitSeconds, [onComplete = std::move(onComplete)] { Call(onComplete); });
}

void HouseAdNetwork::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation /*orientation*/,
                                   const AdRequest& /*request*/, LoadCallback callback) {
    ++m_loadRequests;
    // There is no loading flag here, so several requests can wait at once and each is answered
    // with its own roll.
    After(kLoadSeconds, [this, adUnitId, callback = std::move(callback)] {
        // Returns before the roll, so a request without a callback takes nothing from the random
        // sequence.
        if (!callback) return;
        if (RollFill()) {
            // The ad may outlive the network, so it gets the lifetime token along with the
            // pointer.
            callback(std::make_shared<HouseAppOpenAd>(this, m_alive, adUnitId), "");
        } else {
            callback(nullptr, kNoFill.description);
        }
    });
}

void HouseAdNetwork::ShowAppOpenCard(const std::string& adUnitId, AppOpenOccasion occasion,
                                     std::function<void()> onOpened, std::function<void()> onClosed,
                                     std::function<void(const std::string&)> onFailed) {
    if (m_showing != Showing::None) {
        // Reported from a later Pump, not from inside Show.
        After(0.0f, [onFailed = std::move(onFailed)] { Call(onFailed, kBusy.description); });
        return;
    }
    engine::Log::Debug("house ads: app-open ad \"" + adUnitId + "\"");
    OpenCard(
        HouseAdView::Kind::AppOpen, kAppOpenCloseSeconds, {},
        [onClosed = std::move(onClosed)](bool) { Call(onClosed); }, occasion);
    // Unlike the busy failure, the opening is reported before Show returns, once the card holds
    // the slot.
    Call(onOpened);
}
