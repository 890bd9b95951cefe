/*
 * Tests how AttributionManager links the start-up notification to whichever IAttributionService is
 * current. When InitAttribution fires, the manager passes its keys to the service and starts it,
 * and the service's answers come back through the manager's listener callbacks. A recording double
 * checks the order of calls, and AttributionService itself is swapped in to check the install data
 * and the event file. The current service is held by pointer, so it has to stay alive until the
 * world's objects are gone and another one is set.
 */
#include "services/AttributionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServiceTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "profile/SystemController.h"
#include "services/AnalyticsSender.h"
#include "services/AttributionService.h"

using nlohmann::json;
using servicetest::Step;

namespace {

// Keeps calls in arrival order in one list, so a test can compare the whole sequence at once.
// SendEvent leaves no trace in it.
class RecordingAttribution : public IAttributionService {
public:
    std::vector<std::string> calls;
    IAttributionConversionListener* listener = nullptr;
    std::string devKey, appID;
    bool debug = false;
    void SetIsDebug(bool isDebug) override {
        debug = isDebug;
        calls.push_back("debug");
    }
    void InitSDK(const std::string& key, const std::string& app, IAttributionConversionListener* l) override {
        devKey = key;
        appID = app;
        listener = l;
        calls.push_back("init");
    }
    void StartSDK() override { calls.push_back("start"); }
    void SendEvent(const std::string&, const AttributionValues&) override {}
    void Log(const std::string& method, const std::string& text) override {
        calls.push_back(method + ":" + text);
    }
    json CallbackStringToDictionary(const std::string& text) override {
        calls.push_back("dictionary:" + text);
        return json::object();
    }
    void ForgetListener(IAttributionConversionListener* l) override {
        // Only the registered listener is cleared, so a duplicate manager going away does not cut
        // off the one that stays.
        if (listener == l) listener = nullptr;
        calls.push_back("forget");
    }
};

class AttributionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        SystemController::ClearAllSubscribers();
        AnalyticsSender::CloseAll();
        m_env.Set("SNAKE_ANALYTICS_URL", std::nullopt);
        m_env.Set("SNAKE_ATTRIBUTION_URL", std::nullopt);
        IAttributionService::SetCurrent(&m_service);
    }
    void TearDown() override {
        // The world goes first, while m_service is still current, because a manager being
        // destroyed tells the service to forget it.
        engine::World::Get().Reset();
        IAttributionService::SetCurrent(nullptr);
        SystemController::ClearAllSubscribers();
        AnalyticsSender::CloseAll();
    }
    static AttributionManager* Create(bool conversion) {
        auto* manager = engine::GameObject::Create("AttributionManager")->AddComponent<AttributionManager>();
        // Setting the fields after AddComponent is early enough, since they reach the service only
        // when the notification arrives.
        manager->devKey = "dev-key";
        manager->appID = "id123";
        manager->isDebug = true;
        manager->getConversionData = conversion;
        return manager;
    }

    servicetest::TempDataFolder m_folder;
    servicetest::EnvGuard m_env;
    RecordingAttribution m_service;
};

TEST_F(AttributionManagerTest, StartsTheServiceOnTheStartUpNotification) {
    struct Case {
        bool conversion;
    };
    for (bool conversion : {true, false}) {
        SCOPED_TRACE(conversion);
        // Assigned in place, so the pointer given to SetCurrent stays valid while the recorded
        // calls and the listener start empty.
        m_service = RecordingAttribution{};
        AttributionManager* manager = Create(conversion);
        EXPECT_TRUE(m_service.calls.empty()) << "nothing before the notification";
        SystemController::InitAttribution();
        EXPECT_EQ(m_service.calls, (std::vector<std::string>{"debug", "init", "start"}));
        EXPECT_TRUE(m_service.debug);
        EXPECT_EQ(m_service.devKey, "dev-key");
        EXPECT_EQ(m_service.appID, "id123");
        // The manager offers itself as listener only when getConversionData is set.
        EXPECT_EQ(m_service.listener, conversion ? manager : nullptr);
        engine::World::Get().Reset();
    }
}

TEST_F(AttributionManagerTest, CallbacksAreLoggedUnderTheServicesNames) {
    AttributionManager* manager = Create(true);
    // Success callbacks log the raw text and then have it turned into a dictionary, failures only
    // log it: the four callbacks give 2 + 1 + 2 + 1 = 6 entries.
    manager->onConversionDataSuccess(R"({"status":"organic"})");
    manager->onConversionDataFail("timeout");
    manager->onAppOpenAttribution(R"({"link":"x"})");
    manager->onAppOpenAttributionFailure("none");
    EXPECT_EQ(m_service.calls, (std::vector<std::string>{
                                   R"(didReceiveConversionData:{"status":"organic"})",
                                   R"(dictionary:{"status":"organic"})",
                                   "didReceiveConversionDataWithError:timeout",
                                   R"(onAppOpenAttribution:{"link":"x"})",
                                   R"(dictionary:{"link":"x"})",
                                   "onAppOpenAttributionFailure:none",
                               }));
}

TEST_F(AttributionManagerTest, KeptAcrossScenesOnceAndUnsubscribedWhenGone) {
    servicetest::QuietLog quiet;
    AttributionManager* manager = Create(true);
    // The Ref turns false once its object is destroyed, which the step below lets happen.
    engine::Ref<AttributionManager> duplicate(Create(true));
    Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(AttributionManager::instance(), manager);
    engine::World::Get().SwitchScene("Next", nullptr);
    Step();
    EXPECT_EQ(AttributionManager::instance(), manager);
    EXPECT_EQ(SystemController::initAttributionEvent.Count(), 1u);

    // Registers the manager as listener first; without this the null check at the end would pass
    // on a listener that was never set.
    SystemController::InitAttribution();
    engine::Destroy(manager->gameObject());
    Step();
    EXPECT_EQ(SystemController::initAttributionEvent.Count(), 0u);
    EXPECT_EQ(m_service.listener, nullptr) << "the service forgets the listener";
}

// The desktop service: an organic install, first launch only once.
TEST_F(AttributionManagerTest, DesktopServiceReportsAnOrganicInstall) {
    for (bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch);
        // Made anew on each pass, yet the second pass expects is_first_launch to be false, so the
        // first launch is remembered outside this object.
        AttributionService desktop;
        IAttributionService::SetCurrent(&desktop);
        servicetest::QuietLog log;
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        Create(true);
        SystemController::InitAttribution();
        EXPECT_TRUE(desktop.started());
        EXPECT_FALSE(log.Contains("didReceiveConversionData")) << "the data comes on a later frame";
        Step();
        ASSERT_TRUE(log.Contains("didReceiveConversionData"));
        EXPECT_TRUE(log.Contains("\"status\":\"organic\""));
        EXPECT_TRUE(log.Contains(std::string("\"is_first_launch\":") + (firstLaunch ? "true" : "false")));
        // The world is reset while desktop is still current, and m_service is put back before
        // desktop goes out of scope, which would leave the current pointer dangling.
        engine::World::Get().Reset();
        SystemController::ClearAllSubscribers();
        IAttributionService::SetCurrent(&m_service);
    }
}

TEST_F(AttributionManagerTest, DesktopServiceSendsEventsToTheAttributionFile) {
    AttributionService desktop;
    desktop.SendEvent("COIN_BOOSTER", {{"name", "Zoom"}, {"level", "2"}});
    // No step comes before the read: the line is in the file as soon as SendEvent returns.
    const auto lines = servicetest::ReadJsonLines(m_folder.File("attribution.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "COIN_BOOSTER");
    EXPECT_EQ(lines[0]["params"], (json{{"name", "Zoom"}, {"level", "2"}}));
    servicetest::QuietLog quiet;
    EXPECT_EQ(desktop.CallbackStringToDictionary("{broken"), json::object());
    EXPECT_EQ(desktop.CallbackStringToDictionary(R"({"a":1})"), (json{{"a", 1}}));
}

}  // namespace
