// The loading screen: its timing rules, its progress bar and the start-up notifications, frame by frame,
// on a loading scene made of the catalog, a bar and the screen (content served from memory).
#include <memory>
#include <string>
#include <vector>

#include "SceneTestKit.h"
#include "engine/app/Runner.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "profile/GameConstant.h"

using namespace engine;

namespace {

// Runs the loading screen on small in-memory content and checks when things happen rather than how
// they look. The fixture registers a loading scene and an empty game scene, and subscribes to the
// start-up and completion events before either is loaded. Every event is stored with its frame and
// unscaled time, and the tests step frames and compare that record with the expected schedule.
// Delaying the content provider decides whether the catalog finishes early or not at all during a
// test.
void FillContent(MemoryBundleProvider& p) {
    p.Set("data/AssetDataObject", R"({"skinsData": [{"skin": 1}, {"skin": 2}]})");
    p.Set("data/DailyQuestData", R"({"questData": [{"questType": "Top"}]})");
    p.Set("data/DailyRewardData", R"({"rewardBundlesData": []})");
    p.Set("data/LuckySpinData", R"({"luckySpinInfos": []})");
    p.Set("data/CollectionData", R"({"m_charCollections": []})");
    p.Set("data/IdleChestData", R"({"timeLineIdleChests": []})");
    p.Set("data/ModeConfig", R"({"modeDataConfigs": [{"sceneType": "Infinity"}]})");
}

struct Raised {
    std::string name;
    int64_t frame;
    double seconds;  // unscaled time
    // Equality covers all three fields, seconds included, which is why Inits sets the time to zero
    // before lists are compared.
    bool operator==(const Raised&) const = default;
};

class LoadingSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_provider = std::make_shared<MemoryBundleProvider>();
        FillContent(*m_provider);
        ContentSystem::SetProvider(m_provider);
        // The builder runs on every load of the scene, so each test gets new objects and the two
        // references are refilled. The bar and the store config are set right after the component
        // is added, before any frame runs.
        SceneManager::RegisterScene("LoadScene", [this](Scene&) {
            GameObject::Create("AssetGameManager")->AddComponent<AssetGameManager>();
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            RectTransform* bar = RectTransform::Create("SliderLoading", canvas->transform());
            m_slider = bar->gameObject()->AddComponent<Slider>();
            m_loading = GameObject::Create("LoadingScene")->AddComponent<LoadingScene>();
            m_loading->SetSliderLoading(m_slider.get());
            m_loading->SetStoreConfig(R"({"skins": [{"id": 1, "price": 0}]})");
        });
        SceneManager::RegisterScene("GameScene", [](Scene&) { GameObject::Create("field"); });
        Record(SystemController::initAppOpenEvent, "InitAppOpen");
        Record(SystemController::initBundleEvent, "InitBundle");
        Record(SystemController::initAnalyticsEvent, "InitAnalytics");
        Record(SystemController::initAttributionEvent, "InitAttribution");
        Record(SystemController::initAdsEvent, "InitAds");
        Record(SystemController::lockShowAppOpenOnInitEvent, "LockShowAppOpenOnInit");
        Record(SystemController::loadingCompleteEvent, "LoadingComplete");
        Record(AssetGameManager::completeEvent, "catalog complete");
    }

    // The name is captured by value because the handler outlives this call. The bar is read inside
    // the handler, since the loading scene is replaced once loading completes; -1 means there was
    // no bar to read.
    void Record(Event<>& event, const std::string& name) {
        m_listening += event.Add([this, name] {
            m_raised.push_back({name, Time::frameCount, Time::unscaledTime});
            if (name == "LoadingComplete") m_valueAtComplete = m_slider ? m_slider->value() : -1.0f;
        });
    }
    // Gives the first event of that name, or null if it never came. The pointer leads into
    // m_raised, so use it before stepping on: a new event may move the list's storage.
    const Raised* Find(const std::string& name) const {
        for (const Raised& r : m_raised)
            if (r.name == name) return &r;
        return nullptr;
    }
    // The init notifications only, in the order they came.
    std::vector<Raised> Inits() const {
        std::vector<Raised> out;
        // Matches only names that begin with Init. LockShowAppOpenOnInit merely ends with it and
        // is left out.
        for (const Raised& r : m_raised)
            if (r.name.rfind("Init", 0) == 0) out.push_back({r.name, r.frame, 0.0});
        return out;
    }
    // Only moves forward, so calls must come with rising times. The tiny margin keeps rounding in
    // the summed frame times from costing an extra frame.
    float BarAt(double seconds) {
        while (Time::unscaledTime + 1e-6 < seconds) Step();
        return m_slider->value();
    }

    std::shared_ptr<MemoryBundleProvider> m_provider;
    // These references turn empty when their object is destroyed, so they can be tested after a
    // scene change.
    Ref<Slider> m_slider;
    Ref<LoadingScene> m_loading;
    std::vector<Raised> m_raised;
    Subscriptions m_listening;
    float m_valueAtComplete = -1.0f;
};

TEST_F(LoadingSceneTest, ContentReadyAfterOneSecondStillShowsTheScreenFor5Seconds) {
    // The assets are loaded one after another, so the catalog needs about 7 x 10 = 70 frames,
    // which must fall between one and two seconds.
    m_provider->SetDelayFrames(9);  // seven assets, each answered ten frames after it is asked for
    SceneManager::LoadSceneImmediate("LoadScene");
    ASSERT_TRUE(m_loading);
    EXPECT_TRUE(MainModel::isConfig);  // the profile loads on creation
    EXPECT_EQ(MainModel::storeConfig.skins.size(), 1u);
    EXPECT_FLOAT_EQ(m_loading->startTime(), 0.0f);

    // Stops just short of the five-second minimum: the catalog has long been complete, yet the
    // screen must not have handed over.
    for (int i = 0; i < Frames(4.9); ++i) Step();
    const Raised* complete = Find("catalog complete");
    ASSERT_NE(complete, nullptr);
    EXPECT_GE(complete->seconds, 1.0);
    EXPECT_LT(complete->seconds, 2.0);
    EXPECT_EQ(ActiveName(), "LoadScene");
    EXPECT_EQ(Find("LockShowAppOpenOnInit"), nullptr);
    EXPECT_LT(m_slider->value(), 1.0f);

    // Ends as soon as the scene changes; the one-second limit makes a missed change fail below
    // instead of looping forever.
    for (int i = 0; i < Frames(1.0) && ActiveName() != "GameScene"; ++i) Step();
    ASSERT_EQ(ActiveName(), "GameScene");
    const Raised* lock = Find("LockShowAppOpenOnInit");
    const Raised* done = Find("LoadingComplete");
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(done, nullptr);
    EXPECT_GE(lock->seconds, LoadingScene::MIN_SECONDS);
    EXPECT_LT(lock->seconds, LoadingScene::MIN_SECONDS + 2 * Time::kFixedStep);
    // The last 0.1 s tween runs between the lock and the completion.
    EXPECT_NEAR(done->seconds - lock->seconds, LoadingScene::FINAL_SECONDS, 1.5 * Time::kFixedStep);
    // The value was taken at the moment of the event, so it shows the bar was full before the
    // screen went away.
    EXPECT_FLOAT_EQ(m_valueAtComplete, 1.0f);
    EXPECT_TRUE(SystemVariable::loadFinish);
}

TEST_F(LoadingSceneTest, BarRunsTo085In3SecondsThenCreepsTowardOne) {
    m_provider->SetDelayFrames(1000000);  // the catalog never completes
    SceneManager::LoadSceneImmediate("LoadScene");
    struct Case {
        double seconds;
        float value;
    };
    // The first phase covers 0.85 in 3 s, so 1.5 s gives 0.425. The creep covers the other 0.15 in
    // 15 s: 4.5 s is 1.5 s into it and gives 0.865, and 10 s gives 0.92. It ends at 18 s, so at 19
    // s the bar rests at 1.
    for (const Case& c : std::vector<Case>{{1.5, 0.425f},
                                           {3.0, 0.85f},
                                           {4.5, 0.85f + 0.15f * 1.5f / 15.0f},
                                           {10.0, 0.85f + 0.15f * 7.0f / 15.0f},
                                           {19.0, 1.0f}}) {
        EXPECT_NEAR(BarAt(c.seconds), c.value, 0.003f) << "at " << c.seconds << " s";
    }
    // No completion: the screen stays, and nothing was handed over.
    EXPECT_EQ(ActiveName(), "LoadScene");
    // A full bar is not enough to leave the screen; the catalog must have completed as well.
    EXPECT_EQ(Find("LockShowAppOpenOnInit"), nullptr);
    EXPECT_FALSE(m_loading->handedOver());
    EXPECT_FALSE(SystemVariable::loadFinish);
}

TEST_F(LoadingSceneTest, StartUpNotificationsComeOnePerFrame) {
    struct Case {
        bool showAppOpen;
        std::vector<Raised> expected;
    };
    const std::vector<Case> cases = {
        {true,
         {{"InitAppOpen", 0, 0},
          {"InitBundle", 1, 0},
          {"InitAnalytics", 2, 0},
          {"InitAttribution", 3, 0},
          {"InitAds", 4, 0}}},
        // Without app-open ads the first slot stays empty: every other notification is a frame later.
        {false,
         {{"InitBundle", 2, 0}, {"InitAnalytics", 3, 0}, {"InitAttribution", 4, 0}, {"InitAds", 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showAppOpen ? "showAppOpen true" : "showAppOpen false");
        // Flags left by the previous case would change the start-up, so the world, the record and
        // both sets of static state are reset before the setting under test is applied.
        World::Get().Reset();
        m_raised.clear();
        SystemVariable::ResetToProcessStart();
        MainModel::ResetToProcessStart();
        RemoteConfig::showAppOpen = c.showAppOpen;
        SceneManager::LoadSceneImmediate("LoadScene");
        EXPECT_TRUE(Inits().empty()) << "nothing is raised on creation";
        // Ten frames reach beyond the last expected one, frame 5, so a repeated or late
        // notification would show up in the list.
        Step(10);
        EXPECT_EQ(Inits(), c.expected);
    }
}

TEST_F(LoadingSceneTest, CreationCapsTheFrameRateLoadsTheProfileThenRunsTheQuestDayCheck) {
    bool configAtCheck = false;
    int checks = 0;
    // Notes whether the profile was loaded at the moment of the call, which proves the order and
    // not just that both happened.
    LoadingScene::initDailyQuest = [&] {
        ++checks;
        configAtCheck = MainModel::isConfig;
    };
    // Both settings start away from the expected result, so the checks pass only if creating the
    // screen changes them.
    Runner::SetTargetFrameRate(25);
    Runner::SetVSync(true);
    SceneManager::LoadSceneImmediate("LoadScene");
    EXPECT_EQ(Runner::targetFrameRate(), LoadingScene::TargetFrameRate());
    EXPECT_FALSE(Runner::vsync()) << "the frame-rate cap paces the game";
    EXPECT_LE(Runner::targetFrameRate(), LoadingScene::MAX_FRAME_RATE);
    EXPECT_GT(Runner::targetFrameRate(), 0);
    EXPECT_FALSE(MainModel::timeStartOnline.empty());  // this visit began now
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(configAtCheck);
    // The full save of the first load put every key on the store.
    EXPECT_TRUE(m_store->store().HasKey(GameConstant::PLAYER_PREF_TOTAL_COIN));
    // Runner's settings are shared by the whole process, so they are put back for the tests that
    // follow.
    Runner::SetTargetFrameRate(LoadingScene::MAX_FRAME_RATE);
    Runner::SetVSync(true);
}

TEST_F(LoadingSceneTest, DoProgressReplacesTheRunningTween) {
    m_provider->SetDelayFrames(1000000);
    SceneManager::LoadSceneImmediate("LoadScene");
    // One second in, the first 3-s tween is still running, so the call below has something to
    // replace.
    Step(Frames(1.0));
    int completed = 0;
    m_loading->DoProgress(0.1f, 0.5f, [&] { ++completed; });
    // Slightly longer than the 0.5 s tween, so it has ended and its callback has had time to run,
    // once.
    Step(Frames(0.6));
    EXPECT_NEAR(m_slider->value(), 0.1f, 1e-4f);
    EXPECT_EQ(completed, 1);
    // The 3-s tween that was replaced never completes, so the creep never starts.
    Step(Frames(3.0));
    EXPECT_NEAR(m_slider->value(), 0.1f, 1e-4f);
}

TEST_F(LoadingSceneTest, LeavingTheScreenUnsubscribesFromTheCatalog) {
    SceneManager::LoadSceneImmediate("LoadScene");
    // The fixture listens to this event too, so the count does not fall to zero; only the screen's
    // own subscription has to go.
    const size_t withScreen = AssetGameManager::completeEvent.Count();
    SceneManager::LoadSceneImmediate("GameScene");
    EXPECT_FALSE(m_loading);
    EXPECT_EQ(AssetGameManager::completeEvent.Count(), withScreen - 1);
}

}  // namespace
