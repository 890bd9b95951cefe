// Going to the background and coming back, as the platform reports it: SDL window and app events
// read by the window runner's event pump, heard by the ad facade through the runner's events.
#include <string>
#include <vector>

#include "engine/WindowEventKit.h"
#include "engine/app/Runner.h"
#include "engine/app/RunnerOptions.h"
#include "tests/services/AdsTestKit.h"

using adstest::AdsFixture;

namespace {

class AdsBackground : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);  // ctest sets it; a bare run gets it too
        RemoteConfig::intertitialTimes = 0;       // the resume interstitial is not held back by time
    }

    // A window run of a few frames whose script sends the app away and back.
    void RunWith(const std::vector<windowevents::Push>& script) {
        engine::RunnerOptions options;
        options.frames = 14;
        ASSERT_EQ(engine::Runner::Run(options,
                                      [&script] {
                                          engine::GameObject::Create("platform")
                                              ->AddComponent<windowevents::ScriptedEvents>()
                                              ->script = script;
                                      }),
                  0);
    }

    // Facade and app-open ads as after the loading screen: the opening's ad was shown and closed,
    // and the next one waits.
    std::shared_ptr<adstest::FakeAppOpenAd> AdsAfterOpening() {
        MakeReadyAds();
        MakeInitialisedAppOpen();
        openingAd = appOpenNetwork.Fill();
        openingAd->Open();
        openingAd->Close();
        SystemController::LoadingComplete();
        auto waiting = appOpenNetwork.Fill();
        EXPECT_TRUE(AppOpenAdManager::instance->IsAdAvailable());
        network.interstitialReady = true;
        return waiting;
    }

    std::shared_ptr<adstest::FakeAppOpenAd> openingAd;
};

TEST_F(AdsBackground, ComingBackShowsTheResumeAdByTheRules) {
    struct Case {
        const char* what;
        std::vector<windowevents::Push> script;
        bool configResumeApp;
        bool removeAds;
        int appOpenShows;
        std::vector<std::string> interstitials;
    };
    const std::vector<Case> cases = {
        {"minimised and restored: the app-open ad",
         windowevents::MinimiseAndRestore(3, 7),
         true,
         false,
         1,
         {}},
        {"alt-tab: the app-open ad", windowevents::FocusAwayAndBack(3, 7), true, false, 1, {}},
        {"a phone: the app-open ad", windowevents::PhoneBackgroundAndBack(3, 7), true, false, 1, {}},
        {"app-open on resume off: the resume interstitial",
         windowevents::MinimiseAndRestore(3, 7),
         false,
         false,
         0,
         {"resume"}},
        {"ads removed: nothing", windowevents::MinimiseAndRestore(3, 7), true, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAll();
        network = adstest::FakeAdNetwork();
        appOpenNetwork = adstest::FakeAppOpenNetwork();
        RemoteConfig::intertitialTimes = 0;
        auto waiting = AdsAfterOpening();
        AppOpenAdManager::instance->ConfigResumeApp = c.configResumeApp;
        MainModel::removeAds = c.removeAds;

        RunWith(c.script);

        EXPECT_EQ(network.appPauses, (std::vector<bool>{true, false})) << "one pause, then one resume";
        EXPECT_EQ(waiting->showCalls, c.appOpenShows);
        if (c.appOpenShows > 0) {
            EXPECT_EQ(waiting->occasions,
                      std::vector<AppOpenOccasion>{AppOpenOccasion::ReturnFromBackground});
        }
        EXPECT_EQ(network.interstitialPlacements, c.interstitials);
        EXPECT_EQ(openingAd->occasions, std::vector<AppOpenOccasion>{AppOpenOccasion::AppOpening});
    }
}

TEST_F(AdsBackground, StayingAwayShowsNothing) {
    auto waiting = AdsAfterOpening();
    RunWith({windowevents::Window(3, SDL_WINDOWEVENT_FOCUS_LOST),
             windowevents::Window(4, SDL_WINDOWEVENT_MINIMIZED),
             windowevents::Window(6, SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(network.appPauses, std::vector<bool>{true}) << "restored without the focus is still away";
    EXPECT_EQ(waiting->showCalls, 0);
    EXPECT_TRUE(network.interstitialPlacements.empty());
}

}  // namespace
