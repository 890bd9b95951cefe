// Rewarded videos through the facade: the grant waits for the close after the reward, skips and
// failures grant nothing, a new request replaces the kept continuation, and background load failures
// leave the player's pending reward alone.
#include "profile/GameConstant.h"
#include "tests/services/AdsTestKit.h"

using adstest::AdsFixture;

// Drives one video through its events in order: request, reward, close, then a second close. The
// grant count is read after each event, so an early or double grant fails at the step that caused
// it.
TEST_F(AdsFixture, RewardIsGrantedOnTheCloseAfterTheRewardNotification) {
    AdsManager* ads = MakeReadyAds();
    network.rewardedAvailable = true;
    int grants = 0;
    ads->ShowVideoReward([&] { ++grants; });
    ASSERT_EQ(network.showRewardedCalls, 1);
    // The fake fires the opened handler from inside ShowRewardedVideo, so whatever the facade does
    // on opening has already happened when ShowVideoReward returns.
    EXPECT_TRUE(ads->resumeFromAds());

    network.Rewarded();
    EXPECT_EQ(grants, 0) << "never at the reward notification itself";
    network.CloseRewarded();
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(ads->hasPendingAction());
    // A repeated close must find no continuation left to run; if the first close kept it, the
    // count would become 2.
    network.CloseRewarded();
    EXPECT_EQ(grants, 1);

    // Events wait in the tracking queue and reach the recorder only while the world steps, so
    // names can be compared only after draining.
    DrainEvents();
    EXPECT_EQ(analytics.names, (std::vector<std::string>{"rewarded_show", "rewarded_show_complete"}));
    EXPECT_TRUE(notices.empty());
}

TEST_F(AdsFixture, ClosingWithoutTheRewardGrantsNothingAndSendsNoCompletion) {
    AdsManager* ads = MakeReadyAds();
    network.rewardedAvailable = true;
    int first = 0;
    ads->ShowVideoReward([&] { ++first; });
    network.CloseRewarded();
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(ads->hasPendingAction());

    // A later interstitial that fails must not run the skipped reward either.
    network.interstitialReady = true;
    engine::Time::time = 500.0;
    int next = 0;
    ads->ShowInterstitial("back", [&] { ++next; });
    // A failed interstitial still runs its own continuation, unlike a failed video, so next
    // becomes 1. If the close above had left the skipped reward in place, first would show it
    // here.
    network.InterstitialShowFailed();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(next, 1);

    // The next video stands on its own.
    int second = 0;
    ads->ShowVideoReward([&] { ++second; });
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    DrainEvents();
    // Two videos were shown but one was rewarded before its close, so exactly one completion is
    // expected. Counting by name leaves the other queued events out of the check.
    EXPECT_EQ(analytics.Count("rewarded_show_complete"), 1);
}

TEST_F(AdsFixture, ASecondRequestWhileOneShowsReplacesTheContinuation) {
    AdsManager* ads = MakeReadyAds();
    network.rewardedAvailable = true;
    int first = 0;
    int second = 0;
    ads->ShowVideoReward([&] { ++first; });
    // The reward for the first video arrives before the second request, so the replacing request
    // has to clear that state as well as the continuation. Otherwise the next close could grant
    // second for a video nobody finished.
    network.Rewarded();
    ads->ShowVideoReward([&] { ++second; });
    EXPECT_FALSE(ads->rewarded()) << "the new request waits for its own reward";
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsFixture, NoVideoShowsTheToastAndGrantsNothing) {
    struct Case {
        const char* name;
        bool sdkReady;
        bool available;
    };
    // Each case takes away one condition and leaves the other true, so neither check can hide
    // behind the other.
    for (const Case& c : {Case{"sdk not ready", false, true}, Case{"no video loaded", true, false}}) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // ResetAll leaves the fakes alone, so counters and handlers are cleared by assigning a new
        // fake in place; the address registered in SetUp stays valid. This must come before
        // MakeAds, because a later assignment would wipe the handlers the manager has registered.
        network = adstest::FakeAdNetwork();
        notices.clear();
        AdsManager* ads = MakeAds();
        SystemController::InitAds();
        if (c.sdkReady) network.CompleteInit();
        network.rewardedAvailable = c.available;
        int grants = 0;
        ads->ShowVideoReward([&] { ++grants; });
        EXPECT_EQ(network.showRewardedCalls, 0);
        EXPECT_EQ(notices, std::vector<std::string>{GameConstant::MESSAGE_NO_ADS});
        EXPECT_EQ(std::string(GameConstant::MESSAGE_NO_ADS), "No Video ads are available at the moment");
        EXPECT_FALSE(ads->hasPendingAction());
        EXPECT_FALSE(ads->resumeFromAds());
        // The handlers are registered even though the request was dropped, so a stray reward and
        // close still reach the facade and must find nothing to grant.
        network.Rewarded();
        network.CloseRewarded();
        EXPECT_EQ(grants, 0);
    }
}

TEST_F(AdsFixture, AFailureOfTheRequestItselfDropsItWithTheToast) {
    struct Case {
        const char* name;
        bool openedFirst;
        // A pointer to member lets the table choose which event ends the request, while the rest
        // of the body stays the same for both cases.
        void (adstest::FakeAdNetwork::*fail)();
    };
    for (const Case& c :
         {Case{"show failed", true, &adstest::FakeAdNetwork::RewardedShowFailed},
          Case{"load failed before it opened", false, &adstest::FakeAdNetwork::RewardedLoadFailed}}) {
        SCOPED_TRACE(c.name);
        ResetAll();
        network = adstest::FakeAdNetwork();
        notices.clear();
        AdsManager* ads = MakeReadyAds();
        network.rewardedAvailable = true;
        // With this false the fake counts the show but never reports it as opened, so the load
        // failure arrives while the request is still waiting. The same failure after opening
        // belongs to a background load and leaves the request standing.
        network.openRewardedOnShow = c.openedFirst;
        int grants = 0;
        ads->ShowVideoReward([&] { ++grants; });
        (network.*c.fail)();
        EXPECT_EQ(notices, std::vector<std::string>{GameConstant::MESSAGE_NO_ADS});
        EXPECT_FALSE(ads->hasPendingAction());
        EXPECT_FALSE(ads->resumeFromAds());
        network.Rewarded();
        network.CloseRewarded();
        EXPECT_EQ(grants, 0);
    }
}

TEST_F(AdsFixture, BackgroundLoadFailuresLeaveThePendingRewardAndShowNoToast) {
    AdsManager* ads = MakeReadyAds();
    // Nothing asked for: a preload failing is nobody's business.
    network.RewardedLoadFailed();
    network.InterstitialLoadFailed();
    EXPECT_TRUE(notices.empty());

    network.rewardedAvailable = true;
    int grants = 0;
    ads->ShowVideoReward([&] { ++grants; });
    // The next video and an interstitial preload fail while this one plays.
    network.RewardedLoadFailed();
    network.InterstitialLoadFailed();
    EXPECT_TRUE(ads->hasPendingAction());
    EXPECT_TRUE(ads->resumeFromAds()) << "the video is still on screen";
    EXPECT_EQ(grants, 0) << "an interstitial failure must not run the reward";
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(notices.empty());
}

TEST_F(AdsFixture, AnInterstitialClosingDoesNotRunARewardThatReplacedIt) {
    AdsManager* ads = MakeReadyAds();
    network.interstitialReady = true;
    network.rewardedAvailable = true;
    engine::Time::time = 500.0;
    int interstitialRuns = 0;
    int grants = 0;
    ads->ShowInterstitial("back", [&] { ++interstitialRuns; });
    ads->ShowVideoReward([&] { ++grants; });
    // The video request took over the kept continuation while the interstitial was still open.
    // This close therefore meets a continuation that belongs to another ad and must leave it for
    // the video's own close.
    network.CloseInterstitial();
    EXPECT_EQ(interstitialRuns, 0) << "replaced";
    EXPECT_EQ(grants, 0) << "not watched";
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(grants, 1);
}

TEST_F(AdsFixture, ImpressionsReachTheRevenueReport) {
    MakeReadyAds();
    ImpressionData data;
    data.adNetwork = "house";
    data.adUnit = "rewarded_video";
    data.instanceName = "house_rewarded_video";
    data.precision = "estimated";
    data.revenue = 0.0125;
    // The handler is called directly because the fake has no helper for impressions. One
    // impression is expected to produce two events, in the order checked below.
    network.handlers.onImpressionDataReady(data);
    DrainEvents();
    ASSERT_EQ(analytics.names,
              (std::vector<std::string>{IAnalyticsService::EVENT_AD_IMPRESSION, "ad_impression_qevn"}));
    // Without this flag the loop would pass silently if the value parameter were missing
    // altogether.
    bool sawValue = false;
    // The recorder adds to names and parameters together, so index 0 holds the parameters of the
    // first name; the ASSERT above guarantees that the entry exists.
    for (const auto& p : analytics.parameters[0])
        if (p.name == IAnalyticsService::PARAM_VALUE) {
            sawValue = true;
            EXPECT_DOUBLE_EQ(std::get<double>(p.value), 0.0125);
        }
    EXPECT_TRUE(sawValue);
}

TEST_F(AdsFixture, TheEntryPointSaysWhetherTheRequestStandsAndToastsWithoutAService) {
    struct Case {
        const char* name;
        bool service;
        bool available;
        bool stands;
    };
    for (const Case& c : {Case{"no ad service", false, true, false}, Case{"no video", true, false, false},
                          Case{"a video", true, true, true}}) {
        SCOPED_TRACE(c.name);
        ResetAll();
        network = adstest::FakeAdNetwork();
        notices.clear();
        if (c.service) MakeReadyAds();
        network.rewardedAvailable = c.available;
        int grants = 0;
        EXPECT_EQ(AdsManager::RequestVideoReward([&] { ++grants; }), c.stands);
        EXPECT_EQ(notices.size(), c.stands ? 0u : 1u);
        // Without a manager no handlers are registered on the new fake, and firing an event would
        // trip the assertion in Fire. In the "no video" case the events are fired and must still
        // grant nothing.
        if (c.service) {
            network.Rewarded();
            network.CloseRewarded();
        }
        EXPECT_EQ(grants, c.stands ? 1 : 0);
    }
}
