// The desktop house ad network, alone and under the facade: fill, the countdown and close button,
// the paused game clock, impressions, the banner, reproducible fill.
#include <cstdlib>
#include <memory>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/GameConstant.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdView.h"
#include "services/HouseBannerView.h"
#include "services/HousePromo.h"
#include "services/PromoActions.h"
#include "tests/services/AdsTestKit.h"

using adstest::AdsFixture;
using adstest::Step;
using adstest::StepSeconds;

namespace {

// Runs the desktop house ad network in simulated time, sometimes by direct calls and sometimes
// through the AdsManager or AppOpenAdManager facade. A test installs a network with a chosen fill
// and seed, steps the clock past the init and load delays, shows a card and closes it through its
// button. The card on screen, the engine time scale, RemoteConfig and the served promo actions are
// shared global state, so each scenario sets what it depends on before it shows an ad. Waits are
// built from the network's own constants plus or minus a small margin, which lets them follow a
// change of those constants.
class HouseAds : public AdsFixture {
protected:
    // The same object becomes both the current ad network and the current app-open network. Only
    // raw pointers are handed over, so they are good just as long as the fixture's unique_ptr
    // holds this object. Install it before making a facade.
    void UseHouse(double fill, uint32_t seed = 11) {
        house = std::make_unique<HouseAdNetwork>(fill, seed);
        IAdNetwork::SetCurrent(house.get());
        IAppOpenAdNetwork::SetCurrent(house.get());
    }
    void TearDown() override {
        // The network has to go before the base fixture is torn down. Left to the unique_ptr
        // member, it would live until the fixture object itself is destroyed, after the base
        // TearDown has run.
        house.reset();
        AdsFixture::TearDown();
    }
    // The facade on the house network, its SDK started.
    AdsManager* ReadyAds() {
        AdsManager* ads = MakeAds();
        SystemController::InitAds();
        // The extra 0.05 s moves the clock past the init delay, so ready() is not read right on
        // its edge.
        StepSeconds(HouseAdNetwork::kInitSeconds + 0.05f);
        // EXPECT and not ASSERT, because the fatal gtest macros return without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(ads->ready());
        return ads;
    }
    static engine::Button* CloseButton() {
        HouseAdView* view = HouseAdView::Current();
        // Null when no card is up. Tests that press the result directly must have a card on
        // screen.
        return view ? view->closeButton() : nullptr;
    }
    static bool CloseButtonShown() {
        engine::Button* button = CloseButton();
        // False both without a card and with a hidden button, so a test that expects false should
        // check IsShowing() as well.
        return button && button->gameObject()->activeInHierarchy();
    }

    std::unique_ptr<HouseAdNetwork> house;
};

}  // namespace

TEST_F(HouseAds, NoFillMeansTheToastAndNothingGranted) {
    // With a fill of 0 no request gets an ad.
    UseHouse(0.0);
    AdsManager* ads = ReadyAds();
    // Long enough for load attempts to have come back empty before the availability check.
    StepSeconds(2.0f);
    EXPECT_FALSE(house->IsRewardedVideoAvailable());
    int grants = 0;
    ads->ShowVideoReward([&] { ++grants; });
    // The notice is there without any stepping: a request with no video is answered inside
    // ShowVideoReward, not queued until one loads.
    EXPECT_EQ(notices, std::vector<std::string>{GameConstant::MESSAGE_NO_ADS});
    EXPECT_FALSE(HouseAdNetwork::IsShowing());
    // The network keeps retrying in the background; those failures stay quiet.
    StepSeconds(10.0f);
    // Still the single notice from the player's own request. A background failure that raised a
    // notice would make this 2 or more.
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(grants, 0);
}

TEST_F(HouseAds, AVideoWatchedToTheEndGrantsOnCloseWithTheGamePausedMeanwhile) {
    UseHouse(1.0);
    RemoteConfig::showAdBanner = false;  // only the video's impression
    AdsManager* ads = ReadyAds();
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.05f);
    ASSERT_TRUE(house->IsRewardedVideoAvailable());

    int grants = 0;
    ads->ShowVideoReward([&] { ++grants; });
    ASSERT_TRUE(HouseAdNetwork::IsShowing());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // Taken after the card has set the scale to 0. The later comparison can be exact because a
    // stopped clock adds nothing, not even a rounding error.
    const double gameTime = engine::Time::time;
    EXPECT_FALSE(CloseButtonShown());
    // Stops 0.2 s short of the reward. The 0.4 s step below then ends 0.2 s past it, so the two
    // checks bracket the moment it is earned.
    StepSeconds(HouseAdNetwork::kRewardSeconds - 0.2f);
    EXPECT_TRUE(HouseAdNetwork::IsRewardPending());
    EXPECT_FALSE(HouseAdView::Current()->rewardEarned()) << "the card counts on real time";
    StepSeconds(0.4f);
    EXPECT_TRUE(HouseAdView::Current()->rewardEarned());
    // Pending means shown but not yet earned. It turns false here although the grant itself still
    // waits for the close.
    EXPECT_FALSE(HouseAdNetwork::IsRewardPending());
    EXPECT_EQ(grants, 0) << "granted on close only";
    EXPECT_EQ(engine::Time::time, gameTime) << "the game clock stood still";

    ASSERT_TRUE(CloseButtonShown());
    CloseButton()->Press();
    // The grant, the end of the card and the restored time scale all happen within the press; no
    // step is needed in between.
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(HouseAdNetwork::IsShowing());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    DrainEvents();
    EXPECT_EQ(analytics.Count("rewarded_show"), 1);
    EXPECT_EQ(analytics.Count("rewarded_show_complete"), 1);
    // Exactly one, because the banner, which reports an impression of its own, is switched off
    // above.
    EXPECT_EQ(analytics.Count(IAnalyticsService::EVENT_AD_IMPRESSION), 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(HouseAds, ClosingEarlyGrantsNothing) {
    UseHouse(1.0);
    AdsManager* ads = ReadyAds();
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.05f);
    int grants = 0;
    ads->ShowVideoReward([&] { ++grants; });
    // The close wait is shorter than the reward time, which leaves a window where the button is up
    // and the reward is still pending. The test closes inside that window.
    StepSeconds(HouseAdNetwork::kRewardedCloseSeconds + 0.1f);
    ASSERT_TRUE(CloseButtonShown()) << "a rewarded video may be skipped";
    EXPECT_TRUE(HouseAdNetwork::IsRewardPending());
    CloseButton()->Press();
    EXPECT_FALSE(HouseAdNetwork::IsShowing());
    // Gives a late or delayed grant ten seconds to show up before the count is checked.
    StepSeconds(10.0f);
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    DrainEvents();
    EXPECT_EQ(analytics.Count("rewarded_show_complete"), 0);
}

TEST_F(HouseAds, AnInterstitialClosesAfterItsWaitAndTheContinuationFollows) {
    UseHouse(1.0);
    // Before the first interstitial the facade wants the game time to exceed the interval minus
    // one. With 0 that limit is -1, so the interval cannot refuse this request.
    RemoteConfig::intertitialTimes = 0;
    AdsManager* ads = ReadyAds();
    StepSeconds(1.0f + HouseAdNetwork::kLoadSeconds + 0.1f);  // loaded a second after init
    ASSERT_TRUE(house->IsInterstitialReady());
    int runs = 0;
    ads->ShowInterstitial("back", [&] { ++runs; });
    ASSERT_TRUE(HouseAdNetwork::IsShowing());
    EXPECT_EQ(HouseAdView::Current()->kind(), HouseAdView::Kind::Interstitial);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // 0.2 s short of the close wait; the 0.3 s step below ends 0.1 s past it.
    StepSeconds(HouseAdNetwork::kInterstitialCloseSeconds - 0.2f);
    EXPECT_FALSE(CloseButtonShown());
    // Calls the view directly, past the hidden button, to show that Close() itself enforces the
    // wait.
    HouseAdView::Current()->Close();
    EXPECT_TRUE(HouseAdNetwork::IsShowing()) << "too early to close";
    StepSeconds(0.3f);
    ASSERT_TRUE(CloseButtonShown());
    EXPECT_EQ(runs, 0);
    CloseButton()->Press();
    // The continuation runs inside the press, once the card is closed, and not when the
    // interstitial is shown.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // The test asks for no load here; the facade does so on the close, and one load time later the
    // next interstitial is ready.
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    EXPECT_TRUE(house->IsInterstitialReady()) << "the next one loaded after the close";
}

TEST_F(HouseAds, WithoutThePauseOptionTheGameClockRuns) {
    UseHouse(1.0);
    // Started directly and not through the facade, which would turn the pause option on as soon as
    // init completes.
    house->Init("", AdUnits{"r", "i", "b"});
    StepSeconds(HouseAdNetwork::kInitSeconds + 0.05f);
    // Interstitials are loaded on request. Rewarded videos, by contrast, load by themselves after
    // init, as the next test relies on.
    house->LoadInterstitial();
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.05f);
    // Neither 0 nor 1, so that putting back the earlier scale can be told apart from simply
    // setting it to 1.
    engine::Time::timeScale = 0.5f;
    house->ShowInterstitial("play");
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
    // Switched on while the first card is still up. Closing that card must leave 0.5 alone: if it
    // changed the scale, the second card would save and restore the wrong value and the last check
    // would fail.
    house->SetPauseGame(true);
    StepSeconds(HouseAdNetwork::kInterstitialCloseSeconds + 0.1f);
    CloseButton()->Press();
    house->LoadInterstitial();
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.05f);
    house->ShowInterstitial("play");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    StepSeconds(HouseAdNetwork::kInterstitialCloseSeconds + 0.1f);
    CloseButton()->Press();
    EXPECT_EQ(engine::Time::timeScale, 0.5f) << "put back as it was";
}

TEST_F(HouseAds, OneFullScreenAdAtATime) {
    UseHouse(1.0);
    house->Init("", AdUnits{"r", "i", "b"});
    int showFailures = 0;
    AdNetworkHandlers handlers;
    // Counts refused shows. The handler holds a reference to the local counter, so it is meant for
    // use within this test body.
    handlers.onRewardedVideoShowFailed = [&](const AdError&) { ++showFailures; };
    house->SetHandlers(handlers);
    // Init and the first video load run one after the other, so both delays have to be covered.
    StepSeconds(HouseAdNetwork::kInitSeconds + HouseAdNetwork::kLoadSeconds + 0.1f);
    house->ShowRewardedVideo();
    ASSERT_TRUE(HouseAdNetwork::IsShowing());
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);  // the next video is loaded meanwhile
    ASSERT_TRUE(house->IsRewardedVideoAvailable());
    // A video is loaded, so the only thing in the way is the card already on screen. The network
    // answers with a show failure instead of stacking a second card.
    house->ShowRewardedVideo();
    // Checked one step later, which also covers a failure that is reported on the next frame.
    Step();
    EXPECT_EQ(showFailures, 1);
}

TEST_F(HouseAds, AppOpenCardsPauseTheGameAndCloseAfterTheirWait) {
    UseHouse(1.0);
    AppOpenAdManager* manager = MakeAppOpen();
    SystemController::InitAppOpen();
    // No show call follows: the manager puts up the first ad by itself as soon as it has loaded
    // during the opening.
    StepSeconds(HouseAdNetwork::kInitSeconds + HouseAdNetwork::kLoadSeconds + 0.1f);
    ASSERT_TRUE(HouseAdNetwork::IsShowing()) << "first ad while the app opens";
    EXPECT_TRUE(manager->isShowingAd);
    EXPECT_EQ(HouseAdView::Current()->kind(), HouseAdView::Kind::AppOpen);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    StepSeconds(HouseAdNetwork::kAppOpenCloseSeconds + 0.1f);
    CloseButton()->Press();
    EXPECT_FALSE(manager->isShowingAd);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    // Time for the follow-up ad to load. The opening is over by now, so that ad is held for a
    // later return instead of being shown.
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    EXPECT_TRUE(manager->IsAdAvailable()) << "the next one loaded and waits";
    EXPECT_FALSE(HouseAdNetwork::IsShowing());
}

TEST_F(HouseAds, ImpressionsCarryASmallRevenue) {
    UseHouse(1.0);
    // Three different ids, so that instanceName shows which unit an impression was reported for.
    house->Init("", AdUnits{"r-unit", "i-unit", "b-unit"});
    std::vector<ImpressionData> impressions;
    AdNetworkHandlers handlers;
    handlers.onImpressionDataReady = [&](const ImpressionData& data) { impressions.push_back(data); };
    house->SetHandlers(handlers);
    StepSeconds(HouseAdNetwork::kInitSeconds + HouseAdNetwork::kLoadSeconds + 0.1f);
    // Requested before the video is shown but reported after it: the banner still has to load,
    // while the video is already there.
    house->LoadBanner(BannerSize::Banner, BannerPosition::Bottom);
    house->ShowRewardedVideo();
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    // A further video loads during this wait too, but loading alone makes no impression. Fatal,
    // because the checks below index the first two entries.
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[0].adUnit, "rewarded_video");
    EXPECT_EQ(impressions[0].instanceName, "r-unit");
    EXPECT_EQ(impressions[1].adUnit, "banner");
    for (const auto& data : impressions) {
        EXPECT_EQ(data.adNetwork, HouseAdNetwork::NETWORK_NAME);
        // Fatal, since the next lines dereference the optional.
        ASSERT_TRUE(data.revenue.has_value());
        EXPECT_GE(*data.revenue, HouseAdNetwork::kMinRevenue);
        EXPECT_LE(*data.revenue, HouseAdNetwork::kMaxRevenue);
    }
}

TEST_F(HouseAds, TheBannerIsAThinBarAtTheBottomThatShowsAndHides) {
    UseHouse(1.0);
    AdsManager* ads = ReadyAds();
    // The facade asked for the banner when init completed, so only the load time is left to wait.
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    ASSERT_TRUE(ads->bannerReady());
    HouseBannerView* banner = house->bannerView();
    ASSERT_NE(banner, nullptr);
    // Visible without a ShowBanner call: this network puts the bar up when it has loaded.
    EXPECT_TRUE(house->bannerVisible());
    EXPECT_FALSE(banner->promoLine().empty());
    ads->HideBanner();
    EXPECT_FALSE(house->bannerVisible());
    ads->ShowBanner();
    EXPECT_TRUE(house->bannerVisible());
}

TEST_F(HouseAds, NoFillBannerKeepsRetrying) {
    UseHouse(0.0);
    AdsManager* ads = ReadyAds();
    StepSeconds(5.0f);
    EXPECT_FALSE(ads->bannerReady());
    // A lower bound, so the check does not hang on the exact length of a cycle, which is the
    // facade's half-second pause plus the network's own answer time.
    EXPECT_GE(log.Count("=========ADS:: BANNER LOAD FAIL::No fill"), 4);
    house->SetFill(1.0);
    // Room for the failure still under way, the retry pause and one load with the new fill. Nobody
    // asks again by hand, so success here proves the retries were still running.
    StepSeconds(1.1f);
    EXPECT_TRUE(ads->bannerReady());
}

TEST_F(HouseAds, FillIsReproducibleAndLeavesTheGameRandomAlone) {
    engine::Random::InitState(99);
    // Saved before any network is made and compared at the end, so a single draw from the game's
    // generator by the ads would be noticed.
    const engine::Random::State before = engine::Random::GetState();
    // Each call builds its own network from the seed and puts 40 requests in before the clock
    // moves. The network stays in scope while the time is stepped, because the answers arrive then
    // and write into the local vector.
    auto outcomes = [](uint32_t seed) {
        HouseAdNetwork network(0.5, seed);
        std::vector<bool> filled;
        for (int i = 0; i < 40; ++i)
            network.LoadAppOpenAd(
                "u", ScreenOrientation::LandscapeLeft, AdRequest{},
                [&](std::shared_ptr<IAppOpenAd> ad, const std::string&) { filled.push_back(ad != nullptr); });
        StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
        return filled;
    };
    const std::vector<bool> first = outcomes(7);
    // One answer for each request, filled or not.
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(outcomes(8), first);
    const auto fills = std::count(first.begin(), first.end(), true);
    // A fill of 0.5 gives about 20 of 40. The wide limits of 5 and 35 only rule out a network that
    // fills nearly none or nearly all, and the fixed seed keeps the result the same on each run.
    EXPECT_GT(fills, 5);
    EXPECT_LT(fills, 35);
    const engine::Random::State after = engine::Random::GetState();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after.s[i], before.s[i]);
}

TEST_F(HouseAds, FillSettingIsReadCarefully) {
    struct Case {
        const char* text;
        double fill;
        bool warns;
    };
    // Values outside 0 to 1 end at a limit with a warning: -1 gives 0 and 2 gives 1. Text that is
    // not wholly a number, such as 0.5x, gives 1 with a warning, and so does nan, which an
    // ordinary range comparison would let through.
    for (const Case& c : {Case{"", 1.0, false}, Case{"0.25", 0.25, false}, Case{"0", 0.0, false},
                          Case{"1", 1.0, false}, Case{"abc", 1.0, true}, Case{"0.5x", 1.0, true},
                          Case{"2", 1.0, true}, Case{"-1", 0.0, true}, Case{"nan", 1.0, true}}) {
        SCOPED_TRACE(c.text);
        ::setenv("SNAKE_ADS_FILL", c.text, 1);
        // The log keeps growing over the cases, so a warning is recognised by the count going up,
        // not by its being above zero.
        const int warningsBefore = log.Count("SNAKE_ADS_FILL");
        EXPECT_DOUBLE_EQ(HouseAdNetwork::FillFromSettings(), c.fill);
        EXPECT_EQ(log.Count("SNAKE_ADS_FILL") > warningsBefore, c.warns);
    }
    ::unsetenv("SNAKE_ADS_FILL");
    ::setenv("SNAKE_ADS_SEED", "12345", 1);
    EXPECT_EQ(HouseAdNetwork::SeedFromSettings(), 12345u);
    ::setenv("SNAKE_ADS_SEED", "seven", 1);
    // Text that is no number falls back to the default seed, so the fill stays reproducible even
    // with a bad setting.
    EXPECT_EQ(HouseAdNetwork::SeedFromSettings(), HouseAdNetwork::kDefaultSeed);
    ::unsetenv("SNAKE_ADS_SEED");
}

TEST_F(HouseAds, ACardTornDownWithTheWorldCountsAsClosedAndRestoresTheClock) {
    UseHouse(1.0);
    house->Init("", AdUnits{});
    int closes = 0;
    AdNetworkHandlers handlers;
    handlers.onRewardedVideoClosed = [&] { ++closes; };
    house->SetHandlers(handlers);
    // Set by hand, as no facade takes part here. Without it the clock would not be stopped and the
    // last check would prove nothing.
    house->SetPauseGame(true);
    StepSeconds(HouseAdNetwork::kInitSeconds + HouseAdNetwork::kLoadSeconds + 0.1f);
    house->ShowRewardedVideo();
    ASSERT_TRUE(HouseAdNetwork::IsShowing());
    // Destroys the card without a Close() call or a button press. The network must still report
    // the close once and put the time scale back, or the game would stay frozen.
    engine::World::Get().Reset();
    Step();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(HouseAdNetwork::IsShowing());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(HouseAds, WhileTheAppIsAwayNothingCountsDown) {
    UseHouse(1.0);
    RemoteConfig::showAdBanner = false;
    AdsManager* ads = ReadyAds();
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.05f);
    ASSERT_TRUE(house->IsRewardedVideoAvailable());
    int grants = 0;
    ads->ShowVideoReward([&] { ++grants; });
    ASSERT_TRUE(HouseAdNetwork::IsShowing());
    // Half a load time, so that the next video is caught in the middle of its load when the app
    // goes away.
    StepSeconds(HouseAdNetwork::kLoadSeconds * 0.5f);
    const float watched = HouseAdView::Current()->elapsedSeconds();
    ASSERT_FALSE(house->IsRewardedVideoAvailable()) << "the next video is still loading";

    ads->OnApplicationPause(true);
    // Three times the reward time would finish both the card and the pending load if either kept
    // counting.
    StepSeconds(HouseAdNetwork::kRewardSeconds * 3);
    EXPECT_FLOAT_EQ(HouseAdView::Current()->elapsedSeconds(), watched) << "the video stood still";
    EXPECT_FALSE(HouseAdView::Current()->rewardEarned());
    EXPECT_FALSE(house->IsRewardedVideoAvailable()) << "no load finishes while away";

    ads->OnApplicationPause(false);
    // Only the unwatched rest plus 0.2 s. A countdown that started over on return would not reach
    // the reward in this time.
    StepSeconds(HouseAdNetwork::kRewardSeconds - watched + 0.2f);
    EXPECT_TRUE(HouseAdView::Current()->rewardEarned()) << "it goes on from where it stood";
    EXPECT_TRUE(house->IsRewardedVideoAvailable());
    CloseButton()->Press();
    EXPECT_EQ(grants, 1);
}

TEST_F(HouseAds, TheAppOpenCardIsWordedForItsOccasion) {
    struct Case {
        AppOpenOccasion occasion;
        const char* title;
        const char* waiting;
        const char* closable;
    };
    for (const Case& c : {Case{AppOpenOccasion::AppOpening, "Let's play!", "Start in 2", "Tap X to start"},
                          Case{AppOpenOccasion::ReturnFromBackground, "Welcome back!", "Continue in 2",
                               "Tap X to continue"}}) {
        SCOPED_TRACE(c.title);
        // Clears what the previous case left before a new network is installed, so the order of
        // these two calls matters.
        ResetAll();
        UseHouse(1.0);
        bool closed = false;
        // Puts the card up directly with no init or load, which keeps the case down to the
        // wording.
        house->ShowAppOpenCard("unit", c.occasion, {}, [&] { closed = true; }, {});
        HouseAdView* view = HouseAdView::Current();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->titleLabel()->text, c.title);
        Step();
        // The title is checked right after the show, the countdown only after a step has updated
        // the card.
        EXPECT_EQ(view->countdownLabel()->text, c.waiting);
        StepSeconds(HouseAdNetwork::kAppOpenCloseSeconds + 0.1f);
        // The same label changes from the countdown to the closing hint once the wait is over.
        EXPECT_EQ(view->countdownLabel()->text, c.closable);
        CloseButton()->Press();
        EXPECT_TRUE(closed);
    }
}

TEST_F(HouseAds, TheFirstAppOpenAdGreetsTheOpeningAndLaterOnesTheReturn) {
    UseHouse(1.0);
    AppOpenAdManager* manager = MakeAppOpen();
    SystemController::InitAppOpen();
    StepSeconds(HouseAdNetwork::kInitSeconds + HouseAdNetwork::kLoadSeconds + 0.1f);
    ASSERT_TRUE(HouseAdNetwork::IsShowing()) << "first ad while the app opens";
    EXPECT_EQ(HouseAdView::Current()->titleLabel()->text, "Let's play!");
    StepSeconds(HouseAdNetwork::kAppOpenCloseSeconds + 0.1f);
    CloseButton()->Press();
    // Loads the ad that the return will use. It has to be waiting by then, since the return itself
    // is not followed by any step.
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    ASSERT_TRUE(manager->IsAdAvailable());

    // The facade is needed for the second half only: it receives the pause calls and passes the
    // return on to the app-open manager.
    AdsManager* ads = ReadyAds();
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    ASSERT_TRUE(HouseAdNetwork::IsShowing());
    EXPECT_EQ(HouseAdView::Current()->titleLabel()->text, "Welcome back!");
}

namespace {
// The actions of the next `count` cards the network shows, each closed as soon as it may be.
std::vector<PromoAction> ShownActions(AdsManager* ads, int count) {
    std::vector<PromoAction> actions;
    for (int i = 0; i < count; ++i) {
        // Each round uses up the loaded video, so the next one needs a load time first.
        StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
        ads->ShowVideoReward([] {});
        HouseAdView* view = HouseAdView::Current();
        if (!view) {
            // Reports the missing card and leaves the loop, as a fatal assert is not possible in a
            // function with a return value. The caller then gets a shorter list.
            ADD_FAILURE() << "no card " << i;
            break;
        }
        // Read before the close, after which the view should no longer be used.
        actions.push_back(view->options().promo.action);
        // Close() is refused before this wait has passed, and the card would then block the next
        // round.
        StepSeconds(HouseAdNetwork::kRewardedCloseSeconds + 0.1f);
        view->Close();
    }
    return actions;
}
}  // namespace

TEST_F(HouseAds, OnlyCardsWhoseActionIsServedRotate) {
    UseHouse(1.0);
    RemoteConfig::showAdBanner = false;
    AdsManager* ads = ReadyAds();
    PromoActions::Serve(PromoAction::PlayTreasure, [] {});
    PromoActions::Serve(PromoAction::PlayCollection, [] {});
    // Four cards with two actions served make two full turns, which shows both the order and the
    // wrap-around.
    const std::vector<PromoAction> two = ShownActions(ads, 4);
    EXPECT_EQ(two, (std::vector<PromoAction>{PromoAction::PlayTreasure, PromoAction::PlayCollection,
                                             PromoAction::PlayTreasure, PromoAction::PlayCollection}));

    // A screen that lands later joins the rotation in its place.
    int opened = 0;
    // Served last, yet it appears between the other two below: the order comes from the promo list
    // and not from the order of the Serve calls.
    PromoActions::Serve(PromoAction::OpenStore, [&] { ++opened; });
    const std::vector<PromoAction> three = ShownActions(ads, 3);
    EXPECT_EQ(three, (std::vector<PromoAction>{PromoAction::PlayTreasure, PromoAction::OpenStore,
                                               PromoAction::PlayCollection}));

    // Its button leads there: the ad closes, then the action runs.
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    ads->ShowVideoReward([] {});
    HouseAdView* view = HouseAdView::Current();
    ASSERT_NE(view, nullptr);
    // The previous turn ended with PlayCollection, so PlayTreasure comes first again. This card is
    // closed only to reach the OpenStore card after it.
    ASSERT_EQ(view->options().promo.action, PromoAction::PlayTreasure);
    StepSeconds(HouseAdNetwork::kRewardedCloseSeconds + 0.1f);
    view->Close();
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    ads->ShowVideoReward([] {});
    view = HouseAdView::Current();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->options().promo.action, PromoAction::OpenStore);
    ASSERT_TRUE(view->callToActionButton()->gameObject()->activeInHierarchy());
    // Pressed right after the show, before the close button is due: the action button does not
    // have to wait for the countdown.
    view->callToActionButton()->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(HouseAdNetwork::IsShowing());
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the game clock runs again";
}

TEST_F(HouseAds, WithNoActionServedEveryCardShowsWithoutItsButton) {
    UseHouse(1.0);
    RemoteConfig::showAdBanner = false;
    AdsManager* ads = ReadyAds();
    // One full turn through the list. With no action served the rotation falls back to all the
    // cards in list order instead of showing nothing.
    const std::vector<PromoAction> shown = ShownActions(ads, static_cast<int>(HousePromo::All().size()));
    // Fatal, because the loop below uses the same index for both lists.
    ASSERT_EQ(shown.size(), HousePromo::All().size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], HousePromo::All()[i].action);
    StepSeconds(HouseAdNetwork::kLoadSeconds + 0.1f);
    ads->ShowVideoReward([] {});
    ASSERT_NE(HouseAdView::Current(), nullptr);
    EXPECT_FALSE(HouseAdView::Current()->callToActionButton()->gameObject()->activeSelf());
}
