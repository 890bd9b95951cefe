// Interstitial rules of the ad facade: readiness, the interval, continuation at once, the events.
#include <optional>

#include "tests/services/AdsTestKit.h"

using adstest::AdsFixture;

namespace {

// Checks when the ad facade shows an interstitial and when the caller's continuation runs. The
// facade talks to a fake network whose flags are set and whose callbacks are fired by hand, and
// the game time is mostly assigned directly, so limits can be hit exactly. A table of cases covers
// the showing rules through one parameterised test; separate tests follow the close, repeated
// requests, failures, a missing continuation and loading. In each of them a shown interstitial
// holds the continuation until it closes or fails, while a refused request runs it at once.
struct InterstitialCase {
    const char* name;
    bool sdkReady;                      // the SDK finished its init
    bool loaded;                        // the SDK holds an interstitial
    std::optional<float> lastClosedAt;  // game time of the last close; none: never shown
    int interval;                       // RemoteConfig::intertitialTimes
    double now;                         // game time of the request
    bool removeAds;
    // Also selects the half of the test that applies: false expects the continuation at once, true
    // expects it on the close.
    bool expectShown;
};

// Two limits apply, both strict. Before the first interstitial the time must exceed the interval
// minus one: with 20, 19.0 is refused and 19.5 passes. After a close it must exceed the close time
// plus the full interval: with 100 and 30, 130.0 is refused and 130.5 passes.
const InterstitialCase kCases[] = {
    {"sdk_not_ready", false, true, std::nullopt, 20, 500.0, false, false},
    {"nothing_loaded", true, false, std::nullopt, 20, 500.0, false, false},
    {"first_once_time_exceeds_interval_minus_one", true, true, std::nullopt, 20, 19.5, false, true},
    {"first_too_early", true, true, std::nullopt, 20, 18.9, false, false},
    {"first_exactly_interval_minus_one", true, true, std::nullopt, 20, 19.0, false, false},
    {"too_soon_after_close", true, true, 100.0f, 30, 129.5, false, false},
    {"exactly_interval_after_close", true, true, 100.0f, 30, 130.0, false, false},
    {"just_past_interval", true, true, 100.0f, 30, 130.5, false, true},
    {"remove_ads_does_not_block", true, true, std::nullopt, 20, 500.0, true, true},
};

// Joins the ad fixture with the table's row type. gtest builds a new fixture object for each row.
class InterstitialRules : public AdsFixture, public ::testing::WithParamInterface<InterstitialCase> {};

}  // namespace

TEST_P(InterstitialRules, ShowsOnlyWhenEveryRuleHolds) {
    const InterstitialCase& c = GetParam();
    RemoteConfig::intertitialTimes = c.interval;
    AdsManager* ads = MakeAds();
    SystemController::InitAds();
    if (c.sdkReady) network.CompleteInit();
    // The close time is set up by a real show and close, so the facade stamps it itself.
    if (c.lastClosedAt) {
        network.interstitialReady = true;
        // Opens 40 s before the wanted close. For 100 that is 60, well past the first-show limit
        // of 29, and the gap proves that the close is stamped and not the opening.
        engine::Time::time = *c.lastClosedAt - 40.0;
        ads->ShowInterstitial("back", {});
        engine::Time::time = *c.lastClosedAt;
        network.CloseInterstitial();
        ASSERT_FLOAT_EQ(ads->lastTimeShowInterstitial(), *c.lastClosedAt);
        // Runs out the resume guard left by this close; otherwise the check that a refused request
        // leaves resumeFromAds() false would fail.
        adstest::Step(AdsManager::RESUME_GUARD_FRAMES + 1);
        // Forgets the set-up interstitial, so that the list below holds only the request under
        // test.
        network.interstitialPlacements.clear();
    }
    MainModel::removeAds = c.removeAds;
    network.interstitialReady = c.loaded;
    // Assigned after the stepping above, which would otherwise move the time off the exact value
    // of the case.
    engine::Time::time = c.now;

    int runs = 0;
    ads->ShowInterstitial("back", [&] { ++runs; });

    if (!c.expectShown) {
        EXPECT_TRUE(network.interstitialPlacements.empty());
        EXPECT_EQ(runs, 1) << "no interstitial: the continuation runs at once";
        EXPECT_FALSE(ads->resumeFromAds());
        return;
    }
    ASSERT_EQ(network.interstitialPlacements, std::vector<std::string>{"back"});
    EXPECT_EQ(runs, 0) << "the game waits for the interstitial to close";
    EXPECT_TRUE(ads->resumeFromAds());
    network.CloseInterstitial();
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Ads, InterstitialRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InterstitialCase>& info) {
                             // gtest builds the test name from this, so a new row needs a unique
                             // name made of letters, digits and underscores.
                             return info.param.name;
                         });

TEST_F(AdsFixture, InterstitialCloseRunsTheContinuationStampsTheTimeAndLoadsTheNext) {
    AdsManager* ads = MakeReadyAds();
    // The facade's own first load comes one second after init. It is let through here so that the
    // later count of 2 means one more load, caused by the close.
    adstest::StepSeconds(1.2f);  // the first load after init
    ASSERT_EQ(network.loadInterstitialCalls, 1);
    network.interstitialReady = true;
    engine::Time::time = 300.0;

    int runs = 0;
    ads->ShowInterstitial("replay", [&] { ++runs; });
    // Twelve seconds after the show, so that the stamp of 312 can only come from the close.
    engine::Time::time = 312.0;
    network.CloseInterstitial();

    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(ads->lastTimeShowInterstitial(), 312.0f);
    EXPECT_EQ(network.loadInterstitialCalls, 2);
    EXPECT_FALSE(ads->hasPendingAction());
    DrainEvents();
    // The middle event is made from the placement: "replay" becomes INTERSTITIAL_REPLAY.
    EXPECT_EQ(analytics.names, (std::vector<std::string>{"interstial_show", "INTERSTITIAL_REPLAY",
                                                         "interstial_show_completed"}));
}

TEST_F(AdsFixture, TheIntervalBlocksEveryRequestUntilItHasPassed) {
    RemoteConfig::intertitialTimes = 30;
    AdsManager* ads = MakeReadyAds();
    network.interstitialReady = true;
    engine::Time::time = 90.0;
    ads->ShowInterstitial("play", {});
    // Closing at 100 with an interval of 30 blocks requests up to and including 130.
    engine::Time::time = 100.0;
    network.CloseInterstitial();
    // Marked as loaded again, so that the interval is the only reason left to refuse.
    network.interstitialReady = true;

    int runs = 0;
    for (double t : {101.0, 115.0, 129.9}) {
        engine::Time::time = t;
        ads->ShowInterstitial("win", [&] { ++runs; });
    }
    // Three refusals, each running its continuation at once.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(network.interstitialPlacements.size(), 1u);
    // Passes because the refused requests did not move the stamp. Had the one at 129.9 done so,
    // the next show would have to wait until after 159.9.
    engine::Time::time = 130.1;
    ads->ShowInterstitial("lose", [&] { ++runs; });
    // Unchanged, since this interstitial was shown and its continuation waits for a close.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(network.interstitialPlacements.back(), "lose");
}

TEST_F(AdsFixture, AFailedInterstitialRunsTheContinuationAtOnceAndLoadsAgain) {
    struct Case {
        const char* name;
        // The fake's callback to fire, as a member pointer, so both failures go through the same
        // steps.
        void (adstest::FakeAdNetwork::*fail)();
    };
    for (const Case& c :
         {Case{"show failed", &adstest::FakeAdNetwork::InterstitialShowFailed},
          Case{"load failed before it opened", &adstest::FakeAdNetwork::InterstitialLoadFailed}}) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // A fresh fake brings the call counts back to their start; it has to be in place before
        // the new facade is made.
        network = adstest::FakeAdNetwork();
        AdsManager* ads = MakeReadyAds();
        network.interstitialReady = true;
        engine::Time::time = 500.0;
        // The request has not opened yet, so a load failure belongs to it.
        network.handlers.onInterstitialOpened = nullptr;
        int runs = 0;
        ads->ShowInterstitial("back", [&] { ++runs; });
        ASSERT_EQ(runs, 0);
        // Taken just before the failure, so that only the load caused by it is counted.
        const int loadsBefore = network.loadInterstitialCalls;
        (network.*c.fail)();
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(ads->resumeFromAds());
        EXPECT_EQ(network.loadInterstitialCalls, loadsBefore + 1);
        (network.*c.fail)();
        // The second failure finds no continuation left, as the first one used it up.
        EXPECT_EQ(runs, 1) << "a continuation runs once";
    }
}

TEST_F(AdsFixture, NoContinuationIsFine) {
    AdsManager* ads = MakeReadyAds();
    network.interstitialReady = true;
    engine::Time::time = 500.0;
    // Called without a continuation. Both ways that would run one, the close and the refusal, have
    // to cope with its absence.
    ads->ShowInterstitial("back");
    network.CloseInterstitial();
    ads->ShowInterstitial("back");  // too soon now: nothing to run, nothing shown
    EXPECT_EQ(network.interstitialPlacements.size(), 1u);
}

TEST_F(AdsFixture, LoadInterstitialAsksOnlyWhenReadyAndNothingIsLoaded) {
    AdsManager* ads = MakeAds();
    SystemController::InitAds();
    ads->LoadInterstitial();
    EXPECT_EQ(network.loadInterstitialCalls, 0) << "SDK not ready";
    network.CompleteInit();
    network.interstitialReady = true;
    ads->LoadInterstitial();
    EXPECT_EQ(network.loadInterstitialCalls, 0) << "one is loaded";
    network.interstitialReady = false;
    // No time is stepped in this test, so the facade's own load one second after init cannot add
    // to the count.
    ads->LoadInterstitial();
    EXPECT_EQ(network.loadInterstitialCalls, 1);
}
