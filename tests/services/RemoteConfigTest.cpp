/*
 * Drives RemoteConfig through simulated game starts and checks its static fields, the integers and
 * text cached in the store, and how often configLoadedEvt is raised. A typical test puts a
 * loopback server behind the service, creates the component, raises InitAnalytics and steps frames
 * until the loaded event arrives. World, events, settings, the current service and the store
 * pointer are process-wide, so the fixture resets them around each of its tests, and again when it
 * imitates a new process. A scripted service replaces the real one where a test must choose when
 * the dependency check is answered or count the calls. The tests at the end need no fixture,
 * because they exercise text parsing and rank lookup alone.
 */
#include "profile/RemoteConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "profile/MainModel.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "profile/TempStore.h"
#include "services/RemoteConfigService.h"
#include "services/ServiceTestKit.h"

using servicetest::LoopbackServer;
using servicetest::StepUntil;

namespace {

// A service whose dependency answer the test gives by hand.
class ScriptedService : public IRemoteConfigService {
public:
    int checks = 0;
    int fetches = 0;
    // Held until Answer() is called, so the test decides how many frames pass between the question
    // and the reply.
    DependencyCallback pending;
    void CheckAndFixDependenciesAsync(DependencyCallback callback) override {
        ++checks;
        pending = std::move(callback);
    }
    void Answer(DependencyStatus status) {
        // Moved out before the call, so a callback that asks for another check can store a new one
        // in pending without replacing the function that is still running.
        auto callback = std::move(pending);
        if (callback) callback(status);
    }
    void EnsureDefaultApp() override {}
    void SetDefaults(const nlohmann::json&) override {}
    // The done callback is dropped, so a fetch through this service never completes; the counter
    // alone shows whether start-up got that far.
    void FetchAsync(double, DoneCallback) override { ++fetches; }
    void ActivateAsync(DoneCallback) override {}
    int64_t GetLong(const std::string&) const override { return 0; }
    bool GetBoolean(const std::string&) const override { return false; }
    std::string GetString(const std::string&) const override { return ""; }
};

// Owns the store, the service and the server, while MainModel and IRemoteConfigService receive
// bare pointers to them. Those pointers have to be replaced or cleared before the objects behind
// them go away.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        SystemController::ClearAllSubscribers();
        SystemVariable::ResetToProcessStart();
        RemoteConfig::ResetToProcessStart();
        m_temp = std::make_unique<TempStore>();
        MainModel::SetStore(&m_temp->store());
        m_service = std::make_unique<RemoteConfigService>();
        m_service->SetUrl("");
        IRemoteConfigService::SetCurrent(m_service.get());
        // Has to follow ClearAllSubscribers(), which would otherwise remove this listener as well.
        WatchLoaded();
    }
    void TearDown() override {
        // Frees a /slow handler that is still waiting. Without it, stopping the server below would
        // have to wait for the handler's loop to run out.
        m_release = true;
        engine::World::Get().Reset();
        // Cleared before the service is destroyed, so the process-wide pointer does not outlive
        // its object.
        IRemoteConfigService::SetCurrent(nullptr);
        m_service.reset();
        m_server.reset();
        MainModel::SetStore(nullptr);
        SystemController::ClearAllSubscribers();
        SystemVariable::ResetToProcessStart();
        RemoteConfig::ResetToProcessStart();
    }

    // Counts the events instead of setting a flag, so a test can tell a single raise from a
    // repeated one. Restart() calls it again because clearing the subscribers also drops this
    // listener.
    void WatchLoaded() {
        m_loadedListening = SystemController::configLoadedEvt.Add([this] { ++m_loaded; });
    }

    // Cached values are already in the static fields when this returns: tests read them straight
    // afterwards without stepping a frame. Remote values need InitAnalytics and further frames.
    static RemoteConfig* CreateConfig() {
        return engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    }

    // The config answers GET /config with `body` (and `status`).
    void Serve(const std::string& body, int status = 200) {
        // Assigning replaces an earlier server, whose destructor stops it and joins its thread.
        m_server = std::make_unique<LoopbackServer>();
        // The body and status are captured by value because the handler runs on a server thread
        // after Serve() has returned.
        m_server->server().Get("/config", [body, status](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
        m_server->server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply for up to 2000 x 5 ms, about 10 seconds, or until TearDown sets
            // m_release. The handler reads the fixture through this, so the server must be gone
            // before the fixture is.
            for (int i = 0; i < 2000 && !m_release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("{}", "application/json");
        });
        // Must come after the routes are registered and before Url() is used, since the port is
        // only known once the server is bound.
        m_server->Start();
        m_service->SetUrl(m_server->Url("/config"));
    }

    // A start of the game up to the applied remote values.
    void Boot() {
        // The component comes first because it listens for the event that InitAnalytics raises; in
        // the opposite order there would be nobody to start the fetch.
        CreateConfig();
        SystemController::InitAnalytics();
        // Relies on m_loaded being zero beforehand. A failed assertion here returns from Boot()
        // only, and the calling test carries on with its own checks.
        ASSERT_TRUE(StepUntil([this] { return m_loaded > 0; })) << "configLoadedEvt never came";
    }

    // The next process start on what the store holds on disk.
    void Restart() {
        // Keeps the service object but resets it, and leaves the server alone. Static fields
        // return to their built-in values, so whatever a test sees after the next CreateConfig()
        // was read from the store.
        engine::World::Get().Reset();
        SystemController::ClearAllSubscribers();
        SystemVariable::ResetToProcessStart();
        RemoteConfig::ResetToProcessStart();
        m_service->Reset();
        // Points MainModel at the reopened store. Writes that were never flushed are lost here,
        // which also keeps the cases of the table tests from inheriting each other's cached
        // values.
        MainModel::SetStore(&m_temp->Reopen());
        // Zeroed so that the next Boot() waits for a new event instead of being satisfied by the
        // previous start's count.
        m_loaded = 0;
        WatchLoaded();
    }

    std::unique_ptr<TempStore> m_temp;
    std::unique_ptr<RemoteConfigService> m_service;
    std::unique_ptr<LoopbackServer> m_server;
    // Atomic because the test thread sets it while a server thread polls it.
    std::atomic<bool> m_release{false};
    int m_loaded = 0;
    engine::Subscription m_loadedListening;
};

void ExpectBuiltInRankList(const StoneProcessRankJSON& list) {
    // Asserted before the loop, so a shorter list ends the helper instead of being indexed past
    // its end.
    ASSERT_EQ(list.data.size(), 4u);
    const int ranks[] = {8, 7, 5, 3};
    const bool inter[] = {false, true, false, true};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.data[i].rank, ranks[i]);
        EXPECT_EQ(list.data[i].isShowInter, inter[i]);
    }
}

TEST_F(RemoteConfigTest, FirstStartWithoutAddressKeepsTheBuiltInValues) {
    CreateConfig();
    EXPECT_TRUE(RemoteConfig::stoneProcessRankInGameJson.data.empty()) << "no rank list before the check";
    SystemController::InitAnalytics();
    // InitAnalytics returns before the dependency answer is handled, so the flag must still be
    // false until frames are stepped.
    EXPECT_FALSE(SystemVariable::analyticsReady) << "the answer comes on a later frame";
    ASSERT_TRUE(StepUntil([this] { return m_loaded > 0; }));

    EXPECT_TRUE(SystemVariable::analyticsReady);
    EXPECT_EQ(m_loaded, 1);
    EXPECT_TRUE(RemoteConfig::showAppOpen);
    EXPECT_EQ(RemoteConfig::difficultyRank, 5);
    EXPECT_EQ(RemoteConfig::timeDifficultyRank, 10);
    EXPECT_EQ(RemoteConfig::timePlayModeAlphabet, 60);
    EXPECT_EQ(RemoteConfig::intertitialStartAfter, 999);
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 3);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 5);
    EXPECT_TRUE(RemoteConfig::stoneProcessRankInGame.empty());
    EXPECT_TRUE(RemoteConfig::showAdBanner);
    EXPECT_EQ(RemoteConfig::intertitialTimes, 20);
    ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson);
    EXPECT_EQ(RemoteConfig::stoneProcessRankJsonString(), "");
    // The fallback of -1 is none of the expected values, so a match proves the key was really
    // written. Built-in values therefore reach the cache even without remote ones, with the flag
    // stored as 1.
    EXPECT_EQ(m_temp->store().GetInt("SHOW_APP_OPEN", -1), 1);
    EXPECT_EQ(m_temp->store().GetInt("OPEN_CHOOSE_MODE_BY_LOSE_TIMES", -1), 3);
    EXPECT_EQ(m_temp->store().GetInt("OPEN_CUSTOMIZE_BY_LOSE_TIMES", -1), 5);
}

TEST_F(RemoteConfigTest, RemoteValuesAreAppliedAndTheCacheIsReadByTheNextStart) {
    // Mixes the accepted forms: numbers bare or quoted, a flag as text, and 2.0 for an integer,
    // which reads as 2. In "10,20,,30" the empty piece is skipped and the order reversed, giving
    // 30, 20, 10.
    Serve(R"({"SHOW_APP_OPEN":"false","DIFFICULTY_RANK":"7","INCREASE_DIFFICULTY_RANK_TIME":15,
              "TIME_PLAY_ABC_MODE":"90","INTERSTITIAL_START_AFTER":2.0,"RANK_PROCESS_POINT":"10,20,,30",
              "OPEN_CHOOSE_MODE_BY_LOSE_TIMES":"4","OPEN_CUSTOMIZE_BY_LOSE_TIMES":6,
              "RANK_PROCESS_POINT_NEW":"{\"data\":[{\"rank\":6,\"isShowInter\":true},{\"rank\":2}]}"})");
    Boot();

    EXPECT_FALSE(RemoteConfig::showAppOpen);
    EXPECT_EQ(RemoteConfig::difficultyRank, 7);
    EXPECT_EQ(RemoteConfig::timeDifficultyRank, 15);
    EXPECT_EQ(RemoteConfig::timePlayModeAlphabet, 90);
    EXPECT_EQ(RemoteConfig::intertitialStartAfter, 2);
    EXPECT_EQ(RemoteConfig::stoneProcessRankInGame, (std::vector<int32_t>{30, 20, 10}));
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 4);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 6);
    ASSERT_EQ(RemoteConfig::stoneProcessRankInGameJson.data.size(), 2u);
    EXPECT_EQ(RemoteConfig::stoneProcessRankInGameJson.data[0].rank, 6);
    EXPECT_TRUE(RemoteConfig::stoneProcessRankInGameJson.data[0].isShowInter);
    EXPECT_EQ(RemoteConfig::stoneProcessRankInGameJson.data[1].rank, 2);
    EXPECT_FALSE(RemoteConfig::stoneProcessRankInGameJson.data[1].isShowInter)
        << "missing member reads false";
    EXPECT_EQ(m_temp->store().GetString("RANK_PROCESS_POINT_NEW"),
              RemoteConfig::stoneProcessRankJsonString());

    // The fetched values have only reached the store in memory so far; without this flush
    // Restart() would discard them.
    ASSERT_TRUE(MainModel::Store().Flush());  // the profile's next save
    Restart();
    // InitAnalytics is deliberately not called, so no fetch can supply the values checked below;
    // they come from the cache or are built in.
    CreateConfig();
    EXPECT_FALSE(RemoteConfig::showAppOpen) << "the next loading screen sees the fetched value";
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 4);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 6);
    EXPECT_EQ(RemoteConfig::difficultyRank, 5) << "not cached";
    EXPECT_TRUE(RemoteConfig::stoneProcessRankInGameJson.data.empty()) << "the rank text is not read back";
}

TEST_F(RemoteConfigTest, CacheWritesWaitForTheStoresFlush) {
    // Both values differ from the built-in true and 3, so the checks after the restart would
    // expose a write that had reached the disk early.
    Serve(R"({"SHOW_APP_OPEN":false,"OPEN_CHOOSE_MODE_BY_LOSE_TIMES":9})");
    Boot();
    Restart();  // no flush in between
    CreateConfig();
    EXPECT_TRUE(RemoteConfig::showAppOpen);
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 3);
}

TEST_F(RemoteConfigTest, CachedValuesStandWhenTheFetchFails) {
    // Set in the live store, with no flush needed because no restart follows. All three differ
    // from the built-in values, so a fallback to those would show.
    m_temp->store().SetInt("SHOW_APP_OPEN", 0);
    m_temp->store().SetInt("OPEN_CHOOSE_MODE_BY_LOSE_TIMES", 7);
    m_temp->store().SetInt("OPEN_CUSTOMIZE_BY_LOSE_TIMES", 8);
    servicetest::QuietLog quiet;
    Serve("{}", 503);
    Boot();
    EXPECT_FALSE(RemoteConfig::showAppOpen);
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 7);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 8);
    EXPECT_EQ(m_temp->store().GetInt("SHOW_APP_OPEN", -1), 0);
}

TEST_F(RemoteConfigTest, MissingValuesKeepTheirDefaults) {
    // One known key and one unknown key: the unknown one is ignored, and fields without a key keep
    // what they had.
    Serve(R"({"DIFFICULTY_RANK":3,"SOME_OTHER_KEY":"x"})");
    Boot();
    EXPECT_EQ(RemoteConfig::difficultyRank, 3);
    EXPECT_TRUE(RemoteConfig::showAppOpen);
    EXPECT_EQ(RemoteConfig::timeDifficultyRank, 10);
    EXPECT_EQ(RemoteConfig::timePlayModeAlphabet, 60);
    EXPECT_EQ(RemoteConfig::intertitialStartAfter, 999);
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 3);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 5);
    ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson);
}

TEST_F(RemoteConfigTest, UnusableAnswersLeaveTheDefaultsAndStillReportLoaded) {
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // Several bodies carry a readable SHOW_APP_OPEN of false, so showAppOpen staying true proves
    // the whole answer was refused. With 500 and 404 the status decides despite valid JSON, and
    // the cut-short text shows that nothing is applied from the part before the break.
    const std::vector<Case> cases = {
        {"not JSON", "SHOW_APP_OPEN=false", 200},
        {"an array", R"([{"SHOW_APP_OPEN":false}])", 200},
        {"empty body", "", 200},
        {"cut short", R"({"SHOW_APP_OPEN":false,"DIFFICULTY_RANK":)", 200},
        {"server error", R"({"SHOW_APP_OPEN":false})", 500},
        {"not found", R"({"SHOW_APP_OPEN":false})", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        servicetest::QuietLog quiet;
        Serve(c.body, c.status);
        Boot();
        EXPECT_EQ(m_loaded, 1);
        EXPECT_TRUE(RemoteConfig::showAppOpen);
        EXPECT_EQ(RemoteConfig::difficultyRank, 5);
        ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson);
        m_server.reset();
        // Returns the static fields and the event count to their starting state, so each case is a
        // separate process start.
        Restart();
    }
}

TEST_F(RemoteConfigTest, ABadValueKeepsItsFieldAndTheRestStillApply) {
    struct Case {
        const char* what;
        std::string body;
        // Run after the load, and where the body also holds a good value it checks that this one
        // was applied beside the refused one.
        std::function<void()> check;
    };
    // Rank list text that fails to parse, or has the wrong shape, leaves the built-in four
    // entries. An object without data is accepted and yields an empty list, and a list sent as
    // plain JSON is read like its text form.
    const std::vector<Case> cases = {
        {"integer as words", R"({"DIFFICULTY_RANK":"seven","TIME_PLAY_ABC_MODE":"90"})",
         [] {
             EXPECT_EQ(RemoteConfig::difficultyRank, 5);
             EXPECT_EQ(RemoteConfig::timePlayModeAlphabet, 90);
         }},
        {"integer past 32 bits", R"({"DIFFICULTY_RANK":99999999999,"INTERSTITIAL_START_AFTER":"4"})",
         [] {
             // 99999999999 is above the 32-bit maximum of 2147483647; it must be refused, not
             // wrapped or clamped into some other rank.
             EXPECT_EQ(RemoteConfig::difficultyRank, 5);
             EXPECT_EQ(RemoteConfig::intertitialStartAfter, 4);
         }},
        {"flag as words", R"({"SHOW_APP_OPEN":"maybe","OPEN_CHOOSE_MODE_BY_LOSE_TIMES":8})",
         [] {
             EXPECT_TRUE(RemoteConfig::showAppOpen);
             EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 8);
         }},
        {"rank piece not an integer",
         R"({"RANK_PROCESS_POINT":"1,x,3","SHOW_APP_OPEN":false,"OPEN_CUSTOMIZE_BY_LOSE_TIMES":9,
             "RANK_PROCESS_POINT_NEW":"{\"data\":[{\"rank\":4,\"isShowInter\":true}]}"})",
         [] {
             // A single bad piece rejects the whole text: the 1 and 3 around the "x" are not kept,
             // while the other keys of the same answer still apply.
             EXPECT_TRUE(RemoteConfig::stoneProcessRankInGame.empty());
             EXPECT_FALSE(RemoteConfig::showAppOpen);
             EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 9);
             ASSERT_EQ(RemoteConfig::stoneProcessRankInGameJson.data.size(), 1u);
             EXPECT_EQ(RemoteConfig::stoneProcessRankInGameJson.data[0].rank, 4);
         }},
        {"rank list cut short", R"({"RANK_PROCESS_POINT_NEW":"{\"data\":[{\"rank\":"})",
         [] { ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson); }},
        {"rank list not an object", R"({"RANK_PROCESS_POINT_NEW":"[1,2]"})",
         [] { ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson); }},
        {"rank list data not a list", R"({"RANK_PROCESS_POINT_NEW":"{\"data\":\"oops\"}"})",
         [] { ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson); }},
        {"rank list of numbers", R"({"RANK_PROCESS_POINT_NEW":"{\"data\":[1,2]}"})",
         [] { ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson); }},
        {"rank list empty text", R"({"RANK_PROCESS_POINT_NEW":""})",
         [] { ExpectBuiltInRankList(RemoteConfig::stoneProcessRankInGameJson); }},
        {"rank list sent as JSON, not text",
         R"({"RANK_PROCESS_POINT_NEW":{"data":[{"rank":9,"isShowInter":true}]}})",
         [] {
             ASSERT_EQ(RemoteConfig::stoneProcessRankInGameJson.data.size(), 1u);
             EXPECT_EQ(RemoteConfig::stoneProcessRankInGameJson.data[0].rank, 9);
         }},
        {"rank list without data", R"({"RANK_PROCESS_POINT_NEW":"{}"})",
         [] { EXPECT_TRUE(RemoteConfig::stoneProcessRankInGameJson.data.empty()); }},
        {"nulls", R"({"DIFFICULTY_RANK":null,"SHOW_APP_OPEN":null,"RANK_PROCESS_POINT":null})",
         [] {
             EXPECT_EQ(RemoteConfig::difficultyRank, 5);
             EXPECT_TRUE(RemoteConfig::showAppOpen);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        servicetest::QuietLog quiet;
        Serve(c.body);
        Boot();
        EXPECT_EQ(m_loaded, 1) << "configLoadedEvt is raised after a bad value too";
        c.check();
        m_server.reset();
        Restart();
    }
}

TEST_F(RemoteConfigTest, AValueOutOfItsRangeIsRefusedAndTheDefaultStays) {
    struct Case {
        const char* key;
        int64_t value;
        // Points at a static field, so the address stays valid through the restarts between cases.
        int32_t* field;
        int32_t kept;  // the built-in value
    };
    // Many of these sit one step outside a bound that is checked as accepted after the loop: -1
    // against 0 and 3601 against 3600, for example, or 9 against 10 for TIME_PLAY_ABC_MODE.
    const std::vector<Case> cases = {
        {"DIFFICULTY_RANK", -1, &RemoteConfig::difficultyRank, 5},
        {"DIFFICULTY_RANK", 11, &RemoteConfig::difficultyRank, 5},
        {"INCREASE_DIFFICULTY_RANK_TIME", 0, &RemoteConfig::timeDifficultyRank, 10},
        {"INCREASE_DIFFICULTY_RANK_TIME", -5, &RemoteConfig::timeDifficultyRank, 10},
        {"INCREASE_DIFFICULTY_RANK_TIME", 3601, &RemoteConfig::timeDifficultyRank, 10},
        {"TIME_PLAY_ABC_MODE", 0, &RemoteConfig::timePlayModeAlphabet, 60},
        {"TIME_PLAY_ABC_MODE", 9, &RemoteConfig::timePlayModeAlphabet, 60},
        {"TIME_PLAY_ABC_MODE", 1000000000, &RemoteConfig::timePlayModeAlphabet, 60},
        {"INTERSTITIAL_START_AFTER", -1, &RemoteConfig::intertitialStartAfter, 999},
        {"INTERSTITIAL_START_AFTER", 1000001, &RemoteConfig::intertitialStartAfter, 999},
        {"OPEN_CHOOSE_MODE_BY_LOSE_TIMES", 0, &RemoteConfig::openChooseModeByLoseTimes, 3},
        {"OPEN_CHOOSE_MODE_BY_LOSE_TIMES", -3, &RemoteConfig::openChooseModeByLoseTimes, 3},
        {"OPEN_CUSTOMIZE_BY_LOSE_TIMES", 0, &RemoteConfig::openCustomizeByLoseTimes, 5},
        {"OPEN_CUSTOMIZE_BY_LOSE_TIMES", 2000000, &RemoteConfig::openCustomizeByLoseTimes, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        // Created anew for each case, so the search for the refusal cannot match a line logged by
        // an earlier case.
        servicetest::QuietLog quiet;
        // The value beside one in range, which still applies.
        Serve(nlohmann::json{{c.key, c.value}, {"SHOW_APP_OPEN", false}}.dump());
        Boot();
        EXPECT_EQ(m_loaded, 1);
        EXPECT_EQ(*c.field, c.kept);
        EXPECT_FALSE(RemoteConfig::showAppOpen);
        // For the second case the expected text is "'DIFFICULTY_RANK' = 11 is out of its range".
        EXPECT_TRUE(quiet.Contains(std::string("'") + c.key + "' = " + std::to_string(c.value) +
                                   " is out of its range"))
            << "the refusal names the key and the value";
        m_server.reset();
        Restart();
    }
    // The bounds themselves are values like any other.
    Serve(R"({"DIFFICULTY_RANK":0,"INCREASE_DIFFICULTY_RANK_TIME":3600,"TIME_PLAY_ABC_MODE":10,
              "INTERSTITIAL_START_AFTER":1000000,"OPEN_CHOOSE_MODE_BY_LOSE_TIMES":1,
              "OPEN_CUSTOMIZE_BY_LOSE_TIMES":1000000})");
    Boot();
    EXPECT_EQ(RemoteConfig::difficultyRank, 0);
    EXPECT_EQ(RemoteConfig::timeDifficultyRank, 3600);
    EXPECT_EQ(RemoteConfig::timePlayModeAlphabet, 10);
    EXPECT_EQ(RemoteConfig::intertitialStartAfter, 1000000);
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 1);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 1000000);
}

TEST_F(RemoteConfigTest, ACachedValueStandsAgainstARemoteOneOutOfRangeAndABadCacheIsRefused) {
    servicetest::QuietLog quiet;
    m_temp->store().SetInt("OPEN_CHOOSE_MODE_BY_LOSE_TIMES", 7);  // a good cache
    m_temp->store().SetInt("OPEN_CUSTOMIZE_BY_LOSE_TIMES", -4);   // a cache no version writes
    Serve(R"({"OPEN_CHOOSE_MODE_BY_LOSE_TIMES":0})");
    // The steps of Boot() are written out here so that the fields can be checked between reading
    // the cache and applying the remote answer.
    CreateConfig();
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 7);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 5) << "the bad cache leaves the built-in value";
    EXPECT_TRUE(quiet.Contains("'OPEN_CUSTOMIZE_BY_LOSE_TIMES' = -4 is out of its range"));
    SystemController::InitAnalytics();
    ASSERT_TRUE(StepUntil([this] { return m_loaded > 0; }));
    EXPECT_EQ(RemoteConfig::openChooseModeByLoseTimes, 7) << "the cached value stays";
    // The remote 0 is refused, so the cached 7 outranks both it and the built-in 3, and is still
    // what the store holds after the load.
    EXPECT_EQ(m_temp->store().GetInt("OPEN_CHOOSE_MODE_BY_LOSE_TIMES", -1), 7);
    EXPECT_EQ(m_temp->store().GetInt("OPEN_CUSTOMIZE_BY_LOSE_TIMES", -1), 5) << "the cache is mended";
}

TEST_F(RemoteConfigTest, AStalledServerTimesOutAndTheDefaultsStay) {
    servicetest::QuietLog quiet;
    Serve("{}");
    // Serve() has to run first: it registers the /slow route and starts the server whose port this
    // address needs.
    m_service->SetUrl(m_server->Url("/slow"));
    // Far shorter than the roughly 10 seconds the handler may hold its reply, so the timeout ends
    // the fetch and not a late answer.
    m_service->fetchTimeoutSeconds = 0.2;
    Boot();
    EXPECT_EQ(m_loaded, 1);
    EXPECT_EQ(RemoteConfig::difficultyRank, 5);
    EXPECT_TRUE(quiet.Contains("fetch")) << "the failed fetch is logged";
}

TEST_F(RemoteConfigTest, UnavailableServiceLeavesEverythingAsCached) {
    ScriptedService scripted;
    // Replaces the fixture's service as the current one; the fixture still owns its own, unused in
    // this test.
    IRemoteConfigService::SetCurrent(&scripted);
    m_temp->store().SetInt("OPEN_CUSTOMIZE_BY_LOSE_TIMES", 2);
    servicetest::QuietLog quiet;
    CreateConfig();
    SystemController::InitAnalytics();
    EXPECT_EQ(scripted.checks, 1);
    // Frames pass with the question still open, so start-up has to wait for the answer and not
    // assume one.
    servicetest::Step(2);
    scripted.Answer(DependencyStatus::UnavailableMissing);
    servicetest::Step(5);

    EXPECT_FALSE(SystemVariable::analyticsReady);
    EXPECT_EQ(scripted.fetches, 0);
    // Unlike a failed fetch, an unavailable service raises no loaded event at all, so code waiting
    // for configLoadedEvt does not continue.
    EXPECT_EQ(m_loaded, 0);
    EXPECT_EQ(RemoteConfig::openCustomizeByLoseTimes, 2);
    // The built-in rank list is filled in when values are applied, not at creation, so it stays
    // empty here and the lookup below answers false.
    EXPECT_TRUE(RemoteConfig::stoneProcessRankInGameJson.data.empty());
    EXPECT_FALSE(RemoteConfig::stoneProcessRankInGameJson.IsRankShowInter(9, 1));
}

TEST_F(RemoteConfigTest, OneComponentPerProcessSurvivingSceneChanges) {
    ScriptedService scripted;
    IRemoteConfigService::SetCurrent(&scripted);
    servicetest::QuietLog quiet;
    RemoteConfig* first = CreateConfig();
    // Held through a Ref because the duplicate destroys itself; the Ref then tests false, where a
    // raw pointer would dangle.
    engine::Ref<RemoteConfig> secondRef(CreateConfig());
    servicetest::Step();
    EXPECT_EQ(RemoteConfig::instance(), first);
    // Living in the persistent scene is what carries the component through the scene switch below.
    EXPECT_EQ(first->gameObject()->scene(), engine::World::Get().persistentScene());
    EXPECT_FALSE(secondRef) << "the duplicate removed itself";

    engine::World::Get().SwitchScene("Next", nullptr);
    servicetest::Step();
    EXPECT_EQ(RemoteConfig::instance(), first);
    SystemController::InitAnalytics();
    // One check for one InitAnalytics shows that the removed duplicate no longer listens.
    EXPECT_EQ(scripted.checks, 1);
}

TEST_F(RemoteConfigTest, DestroyedComponentDropsTheStartUp) {
    RemoteConfig* config = CreateConfig();
    SystemController::InitAnalytics();
    // No frame has been stepped since InitAnalytics, so the answer is still on its way when the
    // component goes; it must then have no effect.
    engine::Destroy(config->gameObject());
    servicetest::Step(5);
    EXPECT_FALSE(SystemVariable::analyticsReady);
    EXPECT_EQ(m_loaded, 0);
    EXPECT_EQ(SystemController::initAnalyticsEvent.Count(), 0u) << "unsubscribed on destruction";
}

TEST(StoneProcessRankJSONTest, BuiltInListShowsInterstitialsAtSevenAndThree) {
    StoneProcessRankJSON list;
    ASSERT_TRUE(StoneProcessRankJSON::Parse(RemoteConfig::stoneProcessRankJsonStringDefault(), list));
    ExpectBuiltInRankList(list);
    struct Case {
        int from, to;
        bool expected;
    };
    // The lookup covers the ranks from the first number down to the second, both included. Going 9
    // to 6 passes 8 (no) and 7 (yes), so it is true; 6 to 4 meets only 5 (no); 2 to 1 meets no
    // entry. Moving from 1 to 9 is the wrong direction and gives false.
    for (const Case& c : std::vector<Case>{{9, 6, true},
                                           {6, 4, false},
                                           {4, 1, true},
                                           {2, 1, false},
                                           {7, 7, true},
                                           {3, 3, true},
                                           {8, 8, false},
                                           {1, 9, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        EXPECT_EQ(list.IsRankShowInter(c.from, c.to), c.expected);
    }
    EXPECT_FALSE(StoneProcessRankJSON{}.IsRankShowInter(100, 1)) << "an empty list shows nothing";
}

TEST(StoneProcessRankJSONTest, TextRoundTrips) {
    // The braces nest as struct, then list, then entries of rank and flag.
    StoneProcessRankJSON list{{{4, true}, {1, false}}};
    StoneProcessRankJSON back;
    ASSERT_TRUE(StoneProcessRankJSON::Parse(list.ToText(), back));
    ASSERT_EQ(back.data.size(), 2u);
    EXPECT_EQ(back.data[0].rank, 4);
    EXPECT_TRUE(back.data[0].isShowInter);
    EXPECT_EQ(back.data[1].rank, 1);
}

TEST(RemoteConfigRankPointTest, ParsesReversedAndRejectsBadPieces) {
    struct Case {
        std::string text;
        bool ok;
        std::vector<int32_t> list;
    };
    // Empty pieces between or after commas are skipped, and blanks around a number are allowed: "
    // 5 , -2" gives -2, 5. Wholly blank text is a valid empty list, yet a blank piece beside a
    // number, as in "1, ", is an error, as are fractions and numbers beyond 32 bits.
    const std::vector<Case> cases = {
        {"", true, {}},
        {"  \t", true, {}},
        {"10,20,,30", true, {30, 20, 10}},
        {" 5 , -2", true, {-2, 5}},
        {"1,,", true, {1}},
        {"1,x,3", false, {}},
        {"99999999999", false, {}},
        {"1.5", false, {}},
        {"1, ", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        // Seeded with 42 to check both outcomes: success must replace the old content, even with
        // an empty list, and failure must leave it untouched.
        std::vector<int32_t> out{42};
        EXPECT_EQ(RemoteConfig::ParseRankProcessPoint(c.text, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.list : std::vector<int32_t>{42});
    }
}

}  // namespace
