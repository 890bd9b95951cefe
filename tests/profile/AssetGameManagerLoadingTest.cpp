#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ContentLogCapture.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/AssetGameManager.h"

using namespace engine;

namespace {

// The order matters: the tests compare this list directly with the provider's request log, so it
// has to match the order in which the catalog asks for its assets.
const std::vector<std::string> kKeys = {"data/AssetDataObject", "data/DailyQuestData", "data/DailyRewardData",
                                        "data/LuckySpinData",   "data/CollectionData", "data/IdleChestData",
                                        "data/ModeConfig"};

// Gives every key in kKeys a small document that parses. Some counts are checked later: the two
// skins become SizeSkins() == 2 and the single quest becomes TotalQuest() == 1.
void FillContent(MemoryBundleProvider& p) {
    p.Set("data/AssetDataObject", R"({"skinsData": [{"skin": 1}, {"skin": 2}]})");
    p.Set("data/DailyQuestData", R"({"questData": [{"questType": "Top"}]})");
    p.Set("data/DailyRewardData",
          R"({"rewardBundlesData": [{"rewardData": [{"type": "Coin", "quantity": 5}]}]})");
    p.Set("data/LuckySpinData",
          R"({"luckySpinInfos": [{"type": "Coin", "quantity": 10, "percentToGet": 100}]})");
    p.Set("data/CollectionData", R"({"m_charCollections": [{"contentCollect": "SNAKE", "id": 1}]})");
    p.Set("data/IdleChestData", R"({"timeLineIdleChests": [{"targetMinute": 1}]})");
    p.Set("data/ModeConfig", R"({"modeDataConfigs": [{"sceneType": "Infinity"}]})");
}

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        SceneManager::Clear();
        ContentSystem::Reset();
        SpriteCatalog::Get().Clear();
        SpriteCatalog::Get().SetLoadTextures(false);
        AssetGameManager::completeEvent.Clear();
        m_provider = std::make_shared<MemoryBundleProvider>();
        FillContent(*m_provider);
        ContentSystem::SetProvider(m_provider);
        SceneManager::RegisterScene(
            "LoadScene", [](Scene&) { GameObject::Create("catalog")->AddComponent<AssetGameManager>(); });
        SceneManager::RegisterScene("GameScene", [](Scene&) { GameObject::Create("field"); });
        SceneManager::RegisterScene("MainScene", [](Scene&) { GameObject::Create("menu"); });
        // m_frame goes up only after the world step has returned, so this stores the number of
        // steps finished before the one that raised the event. An event raised during the tenth
        // step is recorded as 9.
        m_listening = AssetGameManager::completeEvent.Add([this] {
            ++m_completions;
            m_completeFrame = m_frame;
        });
    }
    void TearDown() override {
        // The event is static and the handler captured this fixture; a handler left behind would
        // hold a pointer to a destroyed object.
        AssetGameManager::completeEvent.Clear();
        World::Get().Reset();
        SceneManager::Clear();
        ContentSystem::Reset();
        SpriteCatalog::Get().Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            World::Get().Step(Time::kFixedStep);
            ++m_frame;
        }
    }
    std::string ActiveName() const { return SceneManager::GetActiveScene()->name(); }
    // The double negation turns each pointer into 0 or 1, so the sum is the number of assets
    // present. It does not tell which ones they are.
    static int LoadedCount(const AssetGameManager& c) {
        return !!c.dataObjects + !!c.dailyQuests + !!c.dailyRewards + !!c.luckySpins + !!c.collectionDatas +
               !!c.idleChestDatas + !!c.modeConfig;
    }
    // Steps until the catalog has raised completeEvent (at most `limit` frames).
    void StepUntilComplete(int limit = 100) {
        // Gives up silently at the limit, so a caller has to check m_completions afterwards to
        // tell completion from a timeout.
        for (int i = 0; i < limit && m_completions == 0; ++i) Step();
    }

    std::shared_ptr<MemoryBundleProvider> m_provider;
    ContentLogCapture m_log;
    int m_frame = 0;
    int m_completions = 0;
    engine::Subscription m_listening;
    int m_completeFrame = -1;
};

TEST_F(LoadingTest, AssetsLoadOneAfterAnotherEachOnALaterFrame) {
    SceneManager::LoadSceneImmediate("LoadScene");
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->gameObject()->scene(), World::Get().persistentScene());
    EXPECT_TRUE(m_provider->requests().empty());  // nothing before the content system is ready

    // -1 marks an asset not seen yet, so only the first frame in which it appears is recorded.
    std::vector<int> loadedFrame(kKeys.size(), -1);
    std::vector<size_t> requestsBefore(kKeys.size(), 0);
    size_t lastRequests = 0;
    for (int i = 0; i < 60 && m_completions == 0; ++i) {
        Step();
        const int loaded = LoadedCount(*catalog);
        // Treats a count of n as the first n keys being present, which fits only a catalog that
        // loads in kKeys order. The comparison of the request log with kKeys after the loop backs
        // this up.
        for (int k = 0; k < loaded; ++k)
            if (loadedFrame[k] < 0) {
                loadedFrame[k] = m_frame;
                requestsBefore[k] = lastRequests;
            }
        // Updated after the check above, so on the next pass it still holds the request count from
        // the end of the previous frame. For the third asset (k = 2) that count must be 3: its own
        // request was already out, and the fourth was not.
        lastRequests = m_provider->requests().size();
    }
    EXPECT_EQ(m_provider->requests(), kKeys);
    for (size_t k = 0; k < kKeys.size(); ++k) {
        ASSERT_GE(loadedFrame[k], 0) << kKeys[k];
        // Asset k was asked for only after asset k - 1 completed, and completes on a later frame.
        EXPECT_EQ(requestsBefore[k], k + 1) << kKeys[k];
        if (k > 0) {
            EXPECT_GT(loadedFrame[k], loadedFrame[k - 1]) << kKeys[k];
        }
    }
    EXPECT_EQ(catalog->SizeSkins(), 2);
    EXPECT_EQ(catalog->dailyQuests->TotalQuest(), 1);
    EXPECT_EQ(ContentSystem::KeptCount(), 0u);  // the bytes were released once read
    EXPECT_TRUE(m_log.warnings().empty());
}

TEST_F(LoadingTest, CompletionFollowsTheBackgroundPlaySceneAndActivationWaitsForActiveScene) {
    SceneManager::LoadSceneImmediate("LoadScene");
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    int framesAllLoaded = -1;
    for (int i = 0; i < 100 && m_completions == 0; ++i) {
        Step();
        if (framesAllLoaded < 0 && LoadedCount(*catalog) == 7) framesAllLoaded = m_frame;
    }
    ASSERT_EQ(m_completions, 1);
    // The two numbers are taken at different moments: framesAllLoaded after m_frame was raised,
    // m_completeFrame before. If the seventh asset shows up in step 8, the event has to come in
    // step 10 or later, since only then is 9 greater than 8.
    EXPECT_GT(m_completeFrame, framesAllLoaded);  // the play scene had to load first
    EXPECT_EQ(ActiveName(), "LoadScene");         // loaded, not shown

    // Thirty more frames show that the loaded scene is held back until it is asked for, and that
    // the event is not raised again.
    Step(30);
    EXPECT_EQ(ActiveName(), "LoadScene");
    EXPECT_FALSE(catalog->loadingFinished());
    EXPECT_EQ(m_completions, 1);

    catalog->ActiveScene();
    for (int i = 0; i < 5 && ActiveName() != "GameScene"; ++i) Step();
    EXPECT_EQ(ActiveName(), "GameScene");
    EXPECT_TRUE(catalog->loadingFinished());
    EXPECT_EQ(AssetGameManager::Instance(), catalog);  // kept across the scene change
    EXPECT_EQ(m_completions, 1);
}

TEST_F(LoadingTest, ActiveSceneBeforeCompletionShowsThePlaySceneRightAfterIt) {
    SceneManager::LoadSceneImmediate("LoadScene");
    // Asked for before a single frame has run, so the catalog has to remember the request until
    // the play scene is ready.
    AssetGameManager::InstanceIfAny()->ActiveScene();
    StepUntilComplete();
    ASSERT_EQ(m_completions, 1);
    // The scene changes after the completion frame, not within it, so listeners of the event still
    // run with LoadScene active.
    EXPECT_EQ(ActiveName(), "LoadScene");
    Step(3);
    EXPECT_EQ(ActiveName(), "GameScene");
}

TEST_F(LoadingTest, ASlowProviderKeepsTheOrder) {
    // The slower answers need more frames for the seven reads, hence the higher limit of 200
    // below.
    m_provider->SetDelayFrames(3);
    SceneManager::LoadSceneImmediate("LoadScene");
    StepUntilComplete(200);
    ASSERT_EQ(m_completions, 1);
    EXPECT_EQ(m_provider->requests(), kKeys);
    EXPECT_EQ(LoadedCount(*AssetGameManager::InstanceIfAny()), 7);
}

TEST_F(LoadingTest, MissingOrMalformedAssetsStayEmptyAndTheRoutineGoesOn) {
    // Three different failures: a key that is absent, text that is not JSON, and valid JSON whose
    // top level is an array where a record is expected. All three must leave a null pointer
    // without stopping the assets that follow.
    m_provider->Remove("data/DailyRewardData");
    m_provider->Set("data/LuckySpinData", "{ \"luckySpinInfos\": [ broken");
    m_provider->Set("data/IdleChestData", "[1, 2, 3]");
    SceneManager::LoadSceneImmediate("LoadScene");
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    StepUntilComplete();
    ASSERT_EQ(m_completions, 1);
    EXPECT_EQ(catalog->dailyRewards, nullptr);
    EXPECT_EQ(catalog->luckySpins, nullptr);
    EXPECT_EQ(catalog->idleChestDatas, nullptr);
    EXPECT_NE(catalog->dataObjects, nullptr);
    EXPECT_NE(catalog->collectionDatas, nullptr);
    EXPECT_NE(catalog->modeConfig, nullptr);
    EXPECT_EQ(m_log.Count("Content 'data/DailyRewardData' could not be loaded"), 1u);
    EXPECT_GE(m_log.Count("Malformed JSON"), 1u);
    EXPECT_EQ(m_log.Count("Content 'data/LuckySpinData' is not a readable LuckySpinData"), 1u);
    EXPECT_EQ(m_log.Count("Content 'data/IdleChestData' is not a readable IdleChestData"), 1u);
    EXPECT_EQ(catalog->SizeDailyRewardBundle(), 0);
    EXPECT_EQ(catalog->SizeTimelineIdleChest(), 0);
    EXPECT_EQ(catalog->GetIdleRewardQuantity(RewardType::Coin), 0);
}

TEST_F(LoadingTest, ADuplicateCatalogIsDestroyedAndLoadsNothing) {
    // Reuses the name registered in SetUp; the test depends on this builder being the one that
    // runs. The catalog created first must win and the second must go.
    SceneManager::RegisterScene("LoadScene", [](Scene&) {
        GameObject::Create("catalog")->AddComponent<AssetGameManager>();
        GameObject::Create("copy")->AddComponent<AssetGameManager>();
    });
    SceneManager::LoadSceneImmediate("LoadScene");
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog->gameObject()->name, "catalog");
    StepUntilComplete();
    EXPECT_EQ(GameObject::Find("copy"), nullptr);
    // Seven requests, not fourteen: the copy must not have started a loading routine of its own.
    EXPECT_EQ(m_provider->requests().size(), kKeys.size());
    EXPECT_EQ(m_completions, 1);
}

TEST_F(LoadingTest, OpeningScenesReplacesTheShownOneAndReleasesTheOther) {
    SceneManager::LoadSceneImmediate("LoadScene");
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    StepUntilComplete();
    ASSERT_EQ(m_completions, 1);

    // Leaving for the main screen before the background play scene was shown: it never shows.
    catalog->OpenSceneMain();
    Step(4);
    EXPECT_EQ(ActiveName(), "MainScene");
    // The held-back play scene was given up when the main scene opened, so this late request must
    // not bring it up.
    catalog->ActiveScene();
    Step(4);
    EXPECT_EQ(ActiveName(), "MainScene");

    catalog->OpenSceneGame();
    Step(4);
    EXPECT_EQ(ActiveName(), "GameScene");
    EXPECT_NE(GameObject::Find("field"), nullptr);
    EXPECT_EQ(GameObject::Find("menu"), nullptr);

    catalog->OpenSceneMain();
    Step(4);
    EXPECT_EQ(ActiveName(), "MainScene");
    EXPECT_EQ(AssetGameManager::InstanceIfAny(), catalog);
}

TEST_F(LoadingTest, ControlLoadSceneLoadsThePlaySceneWithoutShowingIt) {
    SceneManager::LoadSceneImmediate("LoadScene");
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    auto load = catalog->ControlLoadScene();
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->allowSceneActivation);
    Step(10);
    // With activation forbidden, the load gets to at least 0.9 but never reports done, so waiting
    // for isDone here would not end.
    EXPECT_GE(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(ActiveName(), "LoadScene");
}

}  // namespace
