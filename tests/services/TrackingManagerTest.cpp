/*
 * Checks how game events travel from the static calls of TrackingManager to an analytics and an
 * attribution service. Events wait in one queue per service until SystemVariable::analyticsReady
 * is set, and then each queue hands over one event per frame, oldest first. Recording services
 * note each call with its frame number, which lets the tests check names, parameters, order and
 * pace. Ad impressions take a different path: attribution gets them at once, analytics through its
 * queue. The last test swaps the recorders for the desktop services and reads the lines they
 * write.
 */
#include "services/TrackingManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ServiceTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/SystemVariable.h"
#include "services/AnalyticsSender.h"
#include "services/IAnalyticsService.h"
#include "services/ImpressionData.h"

using nlohmann::json;
using servicetest::Step;
using servicetest::StepUntil;

namespace {

// Keeps each call with the frame it came in. The two LogEvent overloads are recorded differently,
// so a test can tell an event sent without parameters from one sent with an empty list.
class RecordingAnalytics : public IAnalyticsService {
public:
    struct Call {
        std::string name;
        std::optional<AnalyticsParameters> parameters;
        int64_t frame;
    };
    std::vector<Call> calls;
    void LogEvent(const std::string& name) override {
        calls.push_back({name, std::nullopt, engine::Time::frameCount});
    }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        calls.push_back({name, parameters, engine::Time::frameCount});
    }
};

// Only SendEvent is recorded; the set-up and logging calls do nothing. This service has a single
// form for sending, so an event without parameters arrives with an empty set of values and not as
// a missing one.
class RecordingAttribution : public IAttributionService {
public:
    struct Call {
        std::string name;
        AttributionValues values;
        int64_t frame;
    };
    std::vector<Call> calls;
    void SetIsDebug(bool) override {}
    void InitSDK(const std::string&, const std::string&, IAttributionConversionListener*) override {}
    void StartSDK() override {}
    void SendEvent(const std::string& name, const AttributionValues& values) override {
        calls.push_back({name, values, engine::Time::frameCount});
    }
    void Log(const std::string&, const std::string&) override {}
    json CallbackStringToDictionary(const std::string&) override { return json::object(); }
    void ForgetListener(IAttributionConversionListener*) override {}
};

class TrackingManagerTest : public ::testing::Test {
protected:
    // The world is reset first, which removes the sender object of an earlier test together with
    // its queues. The variables then go back to their starting state, in which nothing is ready.
    // Both URL variables are unset so that a developer's own environment cannot influence the
    // services.
    void SetUp() override {
        engine::World::Get().Reset();
        SystemVariable::ResetToProcessStart();
        m_env.Set("SNAKE_ANALYTICS_URL", std::nullopt);
        m_env.Set("SNAKE_ATTRIBUTION_URL", std::nullopt);
        AnalyticsSender::CloseAll();
        IAnalyticsService::SetCurrent(&m_analytics);
        IAttributionService::SetCurrent(&m_attribution);
    }
    void TearDown() override {
        engine::World::Get().Reset();
        // The current services point at members of this fixture, so they have to be taken back
        // before the fixture is destroyed.
        IAnalyticsService::SetCurrent(nullptr);
        IAttributionService::SetCurrent(nullptr);
        AnalyticsSender::CloseAll();
        SystemVariable::ResetToProcessStart();
    }
    // Steps until both services have had `count` events (or a generous frame bound passes).
    void DrainTo(size_t analytics, size_t attribution) {
        // Each Step hands over at most one event per service, so the number of frames depends on
        // the number of events. The bound makes a lost event end in a failed size check and not in
        // an endless loop.
        for (int i = 0;
             i < 200 && (m_analytics.calls.size() < analytics || m_attribution.calls.size() < attribution);
             ++i)
            Step();
    }

    servicetest::TempDataFolder m_folder;
    servicetest::EnvGuard m_env;
    RecordingAnalytics m_analytics;
    RecordingAttribution m_attribution;
};

// Names are compared exactly, including their case. ShowInterstitial puts its argument in capitals
// behind a prefix, so "Home_Back" becomes INTERSTITIAL_HOME_BACK. BuyCoinBooster chooses the name
// by its last argument, true giving COIN_ADS_BOOSTER. Sent events are matched with the table by
// position, so the order has to hold as well.
TEST_F(TrackingManagerTest, EveryGameEventHasItsNameAndParametersOnBothServices) {
    struct Case {
        std::function<void()> send;
        std::string name;
        std::optional<AnalyticsParameters> parameters;
        AttributionValues values;
    };
    const std::vector<Case> cases = {
        {[] { TrackingManager::ShowInterstitial("replay"); }, "INTERSTITIAL_REPLAY", std::nullopt, {}},
        {[] { TrackingManager::ShowInterstitial("RANK_PROCESS"); },
         "INTERSTITIAL_RANK_PROCESS",
         std::nullopt,
         {}},
        {[] { TrackingManager::ShowInterstitial("Home_Back"); }, "INTERSTITIAL_HOME_BACK", std::nullopt, {}},
        {&TrackingManager::InterstitialShow, "interstial_show", std::nullopt, {}},
        {&TrackingManager::InterstitialComplete, "interstial_show_completed", std::nullopt, {}},
        {&TrackingManager::VideoRewardShow, "rewarded_show", std::nullopt, {}},
        {&TrackingManager::VideoRewardComplete, "rewarded_show_complete", std::nullopt, {}},
        {&TrackingManager::WatchAdX2RewardInfinity, "WATCH_AD_X2_REWARD_INFINITY", std::nullopt, {}},
        {&TrackingManager::WatchAdX2RewardTreasure, "WATCH_AD_X2_REWARD_TREASURE", std::nullopt, {}},
        {&TrackingManager::WatchAdX2RewardABC, "WATCH_AD_X2_REWARD_ABC", std::nullopt, {}},
        {&TrackingManager::WatchAdPlayModeAlphabet, "WATCH_AD_PLAY_MODE_COLLECT_ALPHABET", std::nullopt, {}},
        {&TrackingManager::WatchAdUpSize, "WATCH_AD_UP_SIZE", std::nullopt, {}},
        {&TrackingManager::WatchAdX2IdleChest, "WATCH_AD_X2_IDLE_CHEST", std::nullopt, {}},
        {&TrackingManager::WatchAdGetBonusCoinMain, "WATCH_AD_GET_500_COIN_MAIN", std::nullopt, {}},
        {&TrackingManager::WatchAdsGetBoosterInGame, "WATCH_AD_GET_BOOSTER_INGAME", std::nullopt, {}},
        {&TrackingManager::WatchAdsCollectStar, "WATCH_AD_COLLECT_STAR", std::nullopt, {}},
        {&TrackingManager::WatchAdsGetNowSkin, "WATCH_AD_GET_NOW_SKIN", std::nullopt, {}},
        {&TrackingManager::WatchAdsGetSkin, "WATCH_AD_GET_SKIN", std::nullopt, {}},
        {&TrackingManager::WatchAdRevive, "WATCH_AD_REVIVE", std::nullopt, {}},
        {&TrackingManager::CompleteModeAlphabet, "ABC_MODE_WIN", std::nullopt, {}},
        {&TrackingManager::CompleteModeInfinityWithTop, "COMPLETE_INFINITY_MODE_TOP", std::nullopt, {}},
        {&TrackingManager::PlayModeInfinity, "PLAY_MODE_INFINITY", std::nullopt, {}},
        {&TrackingManager::PlayModeTreasure, "PLAY_MODE_TREASURE", std::nullopt, {}},
        {&TrackingManager::PlayModeAlphabet, "PLAY_MODE_ABC", std::nullopt, {}},
        {[] { TrackingManager::BuyCoinSkin(12); }, "COIN_SKIN_BUY_INDEX_12", std::nullopt, {}},
        {[] { TrackingManager::BuyCoinSkin(0); }, "COIN_SKIN_BUY_INDEX_0", std::nullopt, {}},
        {&TrackingManager::SwapCoinSkin, "COIN_SKIN_SWAP", std::nullopt, {}},
        {[] { TrackingManager::BuyCoinBooster("Magnet", "3", true); },
         "COIN_ADS_BOOSTER",
         AnalyticsParameters{{"name", "Magnet"}, {"level", "3"}},
         {{"name", "Magnet"}, {"level", "3"}}},
        {[] { TrackingManager::BuyCoinBooster("SpeedUp", "10", false); },
         "COIN_BOOSTER",
         AnalyticsParameters{{"name", "SpeedUp"}, {"level", "10"}},
         {{"name", "SpeedUp"}, {"level", "10"}}},
    };
    SystemVariable::analyticsReady = true;
    for (const Case& c : cases) c.send();
    DrainTo(cases.size(), cases.size());
    // Asserted before the loop, because it indexes both lists up to the length of the table.
    ASSERT_EQ(m_analytics.calls.size(), cases.size());
    ASSERT_EQ(m_attribution.calls.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(m_analytics.calls[i].name, cases[i].name);
        EXPECT_EQ(m_analytics.calls[i].parameters, cases[i].parameters);
        EXPECT_EQ(m_attribution.calls[i].name, cases[i].name);
        EXPECT_EQ(m_attribution.calls[i].values, cases[i].values);
    }
}

// Three events go to both services and the fourth only to analytics. The queues run side by side:
// both start in the same frame and each hands over one event in every following frame, so the
// extra analytics event does not hold up attribution.
TEST_F(TrackingManagerTest, OneEventPerServicePerFrameInOrder) {
    SystemVariable::analyticsReady = true;
    TrackingManager::PlayModeInfinity();
    TrackingManager::PlayModeTreasure();
    TrackingManager::PlayModeAlphabet();
    TrackingManager::AnalyticsLogEvent("only_analytics");
    Step(6);
    ASSERT_EQ(m_analytics.calls.size(), 4u);
    ASSERT_EQ(m_attribution.calls.size(), 3u);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(m_analytics.calls[i].frame, m_analytics.calls[i - 1].frame + 1);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(m_attribution.calls[i].frame, m_attribution.calls[i - 1].frame + 1);
    EXPECT_EQ(m_analytics.calls[0].frame, m_attribution.calls[0].frame);
    EXPECT_EQ(m_analytics.calls[0].name, "PLAY_MODE_INFINITY");
    EXPECT_EQ(m_analytics.calls[2].name, "PLAY_MODE_ABC");
    EXPECT_EQ(m_analytics.calls[3].name, "only_analytics");
    EXPECT_EQ(m_attribution.calls[2].name, "PLAY_MODE_ABC");
}

// The events are sent in different frames and kept over a long wait, which shows that they neither
// expire nor get lost. Attribution waits for the same ready flag as analytics.
TEST_F(TrackingManagerTest, NothingLeavesBeforeTheServiceIsReadyThenAllOldestFirst) {
    TrackingManager::WatchAdRevive();
    Step(3);
    TrackingManager::WatchAdUpSize();
    Step(30);
    EXPECT_TRUE(m_analytics.calls.empty());
    EXPECT_TRUE(m_attribution.calls.empty());
    EXPECT_EQ(TrackingManager::Instance()->analyticsQueueCount(), 2u);
    EXPECT_EQ(TrackingManager::Instance()->attributionQueueCount(), 2u);

    SystemVariable::analyticsReady = true;
    // Two frames are just enough for two waiting events at one per frame, so no frame may be lost
    // once the flag is set.
    Step(2);
    ASSERT_EQ(m_analytics.calls.size(), 2u);
    EXPECT_EQ(m_analytics.calls[0].name, "WATCH_AD_REVIVE");
    EXPECT_EQ(m_analytics.calls[1].name, "WATCH_AD_UP_SIZE");
    ASSERT_EQ(m_attribution.calls.size(), 2u);
    EXPECT_EQ(TrackingManager::Instance()->analyticsQueueCount(), 0u);
}

// One impression becomes two analytics events, the full one and a short one with only currency and
// value. Analytics receives the revenue as a number, while attribution receives it as text, here
// "0.0125".
TEST_F(TrackingManagerTest, AdRevenueGoesToAnalyticsQueuedAndToAttributionAtOnce) {
    ImpressionData data;
    data.adNetwork = "house";
    data.adUnit = "rewarded_video";
    data.instanceName = "Bidding";
    data.precision = "exact";
    data.revenue = 0.0125;
    TrackingManager::AdsImpression(&data);
    ASSERT_EQ(m_attribution.calls.size(), 1u) << "sent to attribution at once, ready or not";
    EXPECT_EQ(m_attribution.calls[0].name, "ad_impression");
    EXPECT_EQ(m_attribution.calls[0].values,
              (AttributionValues{{"ad_platform", IAnalyticsService::AD_PLATFORM_MEDIATION},
                                 {"ad_source", "house"},
                                 {"ad_unit_name", "rewarded_video"},
                                 {"ad_format", "Bidding"},
                                 {"currency", "USD"},
                                 {"value", "0.0125"},
                                 {"precision", "exact"}}));

    SystemVariable::analyticsReady = true;
    // Two frames deliver the two analytics events; the third leaves room for a queued attribution
    // copy to appear if there were one.
    Step(3);
    ASSERT_EQ(m_analytics.calls.size(), 2u);
    EXPECT_EQ(m_analytics.calls[0].name, "ad_impression");
    EXPECT_EQ(m_analytics.calls[0].parameters,
              (AnalyticsParameters{{"ad_platform", IAnalyticsService::AD_PLATFORM_MEDIATION},
                                   {"ad_source", "house"},
                                   {"ad_unit_name", "rewarded_video"},
                                   {"ad_format", "Bidding"},
                                   {"currency", "USD"},
                                   {"value", 0.0125},
                                   {"precision", "exact"}}));
    EXPECT_EQ(m_analytics.calls[1].name, "ad_impression_qevn");
    EXPECT_EQ(m_analytics.calls[1].parameters, (AnalyticsParameters{{"currency", "USD"}, {"value", 0.0125}}));
    EXPECT_EQ(m_attribution.calls.size(), 1u) << "no queued attribution copy";
}

// Null data is dropped before anything is sent or queued. If it had queued analytics events, the
// count of two further down would be higher, since that queue is only emptied after the second
// call.
TEST_F(TrackingManagerTest, ImpressionWithoutRevenueReportsZeroAndNoDataReportsNothing) {
    TrackingManager::AdsImpression(nullptr);
    EXPECT_TRUE(m_attribution.calls.empty());

    ImpressionData data;
    data.adNetwork = "house";
    // The revenue was never set, but the value is still sent as zero and not left out, so both
    // services always find the field.
    TrackingManager::AdsImpression(&data);
    ASSERT_EQ(m_attribution.calls.size(), 1u);
    EXPECT_EQ(m_attribution.calls[0].values.at("value"), "0");
    SystemVariable::analyticsReady = true;
    Step(3);
    ASSERT_EQ(m_analytics.calls.size(), 2u);
    for (const auto& call : m_analytics.calls) {
        SCOPED_TRACE(call.name);
        ASSERT_TRUE(call.parameters.has_value());
        // The parameters are searched by name, and the flag catches an event in which the value is
        // missing altogether.
        bool found = false;
        for (const AnalyticsParameter& p : *call.parameters)
            if (p.name == "value") {
                found = true;
                // The expected zero is wrapped in an AnalyticsParameter so that both sides are
                // compared as the same kind of value, a floating-point number.
                EXPECT_EQ(p.value, (AnalyticsParameter{"value", 0.0}.value));
            }
        EXPECT_TRUE(found);
    }
}

// The sender object does not exist until the first event creates it. It goes into the persistent
// scene, so events that are still waiting are not lost with the scene that sent them. The ready
// flag stays off here, which keeps the event in the queue.
TEST_F(TrackingManagerTest, SenderObjectIsMadeOnceAndSurvivesSceneChanges) {
    EXPECT_EQ(engine::GameObject::Find("tracking"), nullptr);
    TrackingManager::SwapCoinSkin();
    TrackingManager* sender = TrackingManager::Instance();
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->gameObject()->name, "tracking");
    EXPECT_EQ(sender->gameObject()->scene(), engine::World::Get().persistentScene());
    engine::World::Get().SwitchScene("Next", nullptr);
    Step();
    EXPECT_EQ(TrackingManager::Instance(), sender);
    EXPECT_EQ(sender->analyticsQueueCount(), 1u) << "the queue survives too";
}

// The desktop services: the events as they land in the data folder.
TEST_F(TrackingManagerTest, DesktopServicesWriteOneJsonLinePerEvent) {
    IAnalyticsService::SetCurrent(nullptr);
    IAttributionService::SetCurrent(nullptr);
    TrackingManager::BuyCoinBooster("Zoom", "2", false);
    TrackingManager::ShowInterstitial("replay");
    Step(5);
    // The frames before this have given the queues time to run, so a file here would mean that the
    // ready flag had been passed over.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("analytics.jsonl"))) << "nothing before ready";

    SystemVariable::analyticsReady = true;
    Step(3);
    const auto analytics = servicetest::ReadJsonLines(m_folder.File("analytics.jsonl"));
    const auto attribution = servicetest::ReadJsonLines(m_folder.File("attribution.jsonl"));
    ASSERT_EQ(analytics.size(), 2u);
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(analytics[0]["name"], "COIN_BOOSTER");
    EXPECT_EQ(analytics[0]["params"], (json{{"name", "Zoom"}, {"level", "2"}}));
    EXPECT_EQ(analytics[1]["name"], "INTERSTITIAL_REPLAY");
    // An event without parameters is written with an empty object, so a reader of the file always
    // finds the params field.
    EXPECT_EQ(analytics[1]["params"], json::object());
    EXPECT_EQ(attribution[0]["params"], (json{{"name", "Zoom"}, {"level", "2"}}));
    EXPECT_NE(analytics[0]["id"], analytics[1]["id"]);
    for (const auto& line : analytics) {
        // The four fields are name, params, id and time.
        EXPECT_EQ(line.size(), 4u) << line.dump();
        EXPECT_TRUE(line["id"].is_string()) << line.dump();
        // Asserted because the conversion to a string below would throw for any other JSON type.
        ASSERT_TRUE(line["time"].is_string());
        const std::string time = line["time"];
        // 10 characters for the date, the T, 12 for the time with milliseconds and the closing Z
        // make 24.
        EXPECT_EQ(time.size(), 24u) << time;  // 2024-05-01T12:00:00.123Z
        EXPECT_EQ(time.back(), 'Z');
    }
}

}  // namespace
