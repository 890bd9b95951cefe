// Start-up, banner and return-from-background rules of the ad facade.
#include "tests/services/AdsTestKit.h"

using adstest::AdsFixture;

// Checks how the ad facade starts the SDK, looks after the banner and chooses an ad when the app
// comes back from the background. A fake network records the calls and has its callbacks fired by
// hand, which makes each stage visible: facade made, init requested, init completed, banner
// loaded. SystemController's InitAds, InitAppOpen and LoadConfigSuccess drive the facades, while
// RemoteConfig and MainModel::removeAds hold the global switches. Those switches are set before
// the call that reads them, as several decisions are taken at the moment init completes or the
// configuration arrives.
TEST_F(AdsFixture, InitStartsTheSdkWithTheSettingsAndTurnsOnPauseAfterCompletion) {
    AdsManager* ads = MakeAds();
    EXPECT_EQ(AdsManager::api.get(), ads);
    // Making the facade only publishes it through api; the SDK is left alone until InitAds.
    EXPECT_EQ(network.initCalls, 0);
    SystemController::InitAds();
    EXPECT_EQ(network.initCalls, 1);
    EXPECT_TRUE(network.trackNetworkState);
    EXPECT_EQ(network.appKey, "") << "no app key on a desktop platform";
    EXPECT_EQ(network.units.rewardedVideo, "house_rewarded_video");
    EXPECT_FALSE(ads->ready());
    // The pause option waits for the end of init, so it is still off between the two calls.
    EXPECT_FALSE(network.pauseGame);
    network.CompleteInit();
    EXPECT_TRUE(ads->ready());
    EXPECT_TRUE(network.pauseGame);
    EXPECT_EQ(log.Count("=========ADS:: Sdk initialization completed"), 1);
}

TEST_F(AdsFixture, AdUnitsComeFromTheEnvironment) {
    ::setenv("SNAKE_ADS_INTERSTITIAL_ID", "unit-inter-7", 1);
    // Read while the variable is set; the returned units keep their values after it is removed.
    const AdUnits units = AdsManager::AdUnitsFromSettings();
    ::unsetenv("SNAKE_ADS_INTERSTITIAL_ID");
    EXPECT_EQ(units.interstitial, "unit-inter-7");
    // One variable replaces one unit, and the others keep their defaults.
    EXPECT_EQ(units.banner, "house_banner");
}

TEST_F(AdsFixture, ASecondFacadeRemovesItself) {
    AdsManager* first = MakeAds();
    MakeAds();
    // Gives the second facade a step to go away before InitAds is raised.
    adstest::Step();
    SystemController::InitAds();
    EXPECT_EQ(AdsManager::api.get(), first);
    // A second facade still listening would have made this 2.
    EXPECT_EQ(network.initCalls, 1);
}

TEST_F(AdsFixture, InitCompletionLoadsTheBannerThenAnInterstitialASecondLater) {
    struct Case {
        const char* name;
        bool showAdBanner;
        bool removeAds;
        int banners;
    };
    for (const Case& c : {Case{"banner on", true, false, 1}, Case{"banner off", false, false, 0},
                          Case{"ads removed", true, true, 0}}) {
        SCOPED_TRACE(c.name);
        ResetAll();
        network = adstest::FakeAdNetwork();
        // Set after ResetAll and before MakeReadyAds, because the banner decision is taken when
        // init completes.
        RemoteConfig::showAdBanner = c.showAdBanner;
        MainModel::removeAds = c.removeAds;
        MakeReadyAds();
        EXPECT_EQ(network.loadBannerCalls, c.banners);
        // 0.9 s is just short of the one-second delay, and the 0.2 s below brings the total to 1.1
        // s, just past it.
        adstest::StepSeconds(0.9f);
        EXPECT_EQ(network.loadInterstitialCalls, 0);
        adstest::StepSeconds(0.2f);
        EXPECT_EQ(network.loadInterstitialCalls, 1) << "interstitials load even without a banner";
    }
}

TEST_F(AdsFixture, ABannerLoadFailureRetriesEveryHalfSecond) {
    AdsManager* ads = MakeReadyAds();
    ASSERT_EQ(network.loadBannerCalls, 1);
    network.BannerLoadFailed();
    EXPECT_EQ(log.Count("=========ADS:: BANNER LOAD FAIL::No fill"), 1);
    // 0.4 s is inside the half-second pause; with the next 0.2 s the total is 0.6 s and the retry
    // has gone out.
    adstest::StepSeconds(0.4f);
    EXPECT_EQ(network.loadBannerCalls, 1);
    adstest::StepSeconds(0.2f);
    EXPECT_EQ(network.loadBannerCalls, 2);
    network.BannerLoaded();
    EXPECT_TRUE(ads->bannerReady());
    // With a banner ready, a further request is dropped by the facade and does not reach the
    // network.
    ads->LoadBanner();
    EXPECT_EQ(network.loadBannerCalls, 2) << "one banner is enough";
    EXPECT_EQ(network.displayBannerCalls, 0) << "loading never displays by itself";
}

TEST_F(AdsFixture, RemoteConfigArrivalLoadsShowsOrHidesTheBanner) {
    AdsManager* ads = MakeAds();
    SystemController::InitAds();
    // Configuration may arrive before the SDK is ready. Nothing is lost, since init completion
    // makes its own banner decision.
    SystemController::LoadConfigSuccess();
    EXPECT_EQ(network.loadBannerCalls, 0) << "SDK not ready: nothing";

    network.CompleteInit();
    ASSERT_EQ(network.loadBannerCalls, 1);
    SystemController::LoadConfigSuccess();
    // The first request has not been answered yet, so the banner is not ready and the arrival asks
    // again.
    EXPECT_EQ(network.loadBannerCalls, 2) << "no banner yet: load one";

    network.BannerLoaded();
    ASSERT_TRUE(ads->bannerReady());
    SystemController::LoadConfigSuccess();
    EXPECT_EQ(network.displayBannerCalls, 1);
    RemoteConfig::showAdBanner = false;
    SystemController::LoadConfigSuccess();
    EXPECT_EQ(network.hideBannerCalls, 1);
    RemoteConfig::showAdBanner = true;
    // showAdBanner is on again here, which leaves removeAds as the only reason to hide the banner.
    MainModel::removeAds = true;
    SystemController::LoadConfigSuccess();
    EXPECT_EQ(network.displayBannerCalls, 1) << "bought removeAds: the banner stays away";
    // The arrival hides the banner actively and does not merely skip showing it, so one already on
    // screen goes away after a purchase.
    EXPECT_EQ(network.hideBannerCalls, 2);
}

TEST_F(AdsFixture, ShowAndHideBannerActOnlyWithShowAdBanner) {
    AdsManager* ads = MakeReadyAds();
    ads->ShowBanner();
    ads->HideBanner();
    EXPECT_EQ(network.displayBannerCalls, 1);
    EXPECT_EQ(network.hideBannerCalls, 1);
    RemoteConfig::showAdBanner = false;
    ads->ShowBanner();
    // With showAdBanner off even the hide is ignored. The arrival of a configuration, by contrast,
    // hides the banner with the same switch off, so switching it off and then calling HideBanner()
    // is no substitute.
    ads->HideBanner();
    EXPECT_EQ(network.displayBannerCalls, 1);
    EXPECT_EQ(network.hideBannerCalls, 1);
}

TEST_F(AdsFixture, ReturnFromTheBackgroundShowsTheAppOpenAd) {
    AdsManager* ads = MakeReadyAds();
    AppOpenAdManager* appOpen = MakeInitialisedAppOpen();
    auto ad = appOpenNetwork.Fill();  // shown at once while opening: close it
    ASSERT_EQ(ad->showCalls, 1);
    // Opened and closed in full, so that no ad counts as showing when the next one arrives.
    ad->Open();
    ad->Close();
    // The opening has had its ad, so this one is kept for the return.
    auto second = appOpenNetwork.Fill();
    ASSERT_TRUE(appOpen->IsAdAvailable());

    ads->OnApplicationPause(true);
    EXPECT_EQ(second->showCalls, 0);
    ads->OnApplicationPause(false);
    EXPECT_EQ(second->showCalls, 1);
    // Both calls reach the network as well, in order, whether or not an ad is shown.
    EXPECT_EQ(network.appPauses, (std::vector<bool>{true, false}));
}

TEST_F(AdsFixture, NoResumeAdWithinFiveFramesOfAnAdClosing) {
    AdsManager* ads = MakeReadyAds();
    AppOpenAdManager* appOpen = MakeInitialisedAppOpen();
    // Keeps the filled ad from being used up by the opening, so that it is still there for the
    // resume checks.
    appOpen->configOpenApp = false;
    auto ad = appOpenNetwork.Fill();
    network.rewardedAvailable = true;
    ads->ShowVideoReward([] {});
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    EXPECT_EQ(ad->showCalls, 0) << "the video itself paused the app";
    network.Rewarded();
    network.CloseRewarded();
    // One frame short of the guard; the single step below completes it. With the constant at 5
    // that is four frames and then the fifth.
    adstest::Step(AdsManager::RESUME_GUARD_FRAMES - 1);
    ads->OnApplicationPause(false);
    EXPECT_EQ(ad->showCalls, 0) << "still inside the guard";
    adstest::Step(1);
    EXPECT_FALSE(ads->resumeFromAds());
    // The same call with the same ad as before; only the guard has run out, so it alone held the
    // ad back.
    ads->OnApplicationPause(false);
    EXPECT_EQ(ad->showCalls, 1);
}

TEST_F(AdsFixture, ResumeWithConfigResumeAppOffShowsTheResumeInterstitial) {
    AdsManager* ads = MakeReadyAds();
    AppOpenAdManager* appOpen = MakeInitialisedAppOpen();
    // With this switch off a return asks for an interstitial under the placement "resume" instead
    // of an app-open ad.
    appOpen->ConfigResumeApp = false;
    network.interstitialReady = true;
    // Far enough into the game for the rule on the first interstitial to pass.
    engine::Time::time = 500.0;
    ads->OnApplicationPause(false);
    EXPECT_EQ(network.interstitialPlacements, std::vector<std::string>{"resume"});
}

TEST_F(AdsFixture, RemoveAdsStopsBannerAppOpenAndResumeAdsButNotTheOthers) {
    // Set before the facades start, because both the banner and the app-open start-up look at it
    // then.
    MainModel::removeAds = true;
    AdsManager* ads = MakeReadyAds();
    AppOpenAdManager* appOpen = MakeAppOpen();
    SystemController::InitAppOpen();
    EXPECT_EQ(appOpenNetwork.initializeCalls, 0) << "no app-open ads";
    EXPECT_EQ(network.loadBannerCalls, 0) << "no banner";
    // The same conditions under which the previous test gets its resume interstitial, so removeAds
    // is the only thing that can stop it here.
    appOpen->ConfigResumeApp = false;
    network.interstitialReady = true;
    engine::Time::time = 500.0;
    ads->OnApplicationPause(false);
    EXPECT_TRUE(network.interstitialPlacements.empty()) << "no resume ad";

    // Time and loaded interstitial are unchanged since the refused resume, so an ad the game
    // itself asks for is exempt from removeAds.
    ads->ShowInterstitial("play", {});
    EXPECT_EQ(network.interstitialPlacements, std::vector<std::string>{"play"});
    network.CloseInterstitial();
    network.rewardedAvailable = true;
    int grants = 0;
    ads->ShowVideoReward([&] { ++grants; });
    network.Rewarded();
    network.CloseRewarded();
    // Rewarded videos still work and still grant after the purchase.
    EXPECT_EQ(grants, 1);
}
