/*
 * Checks asynchronous loading of content and scenes, driven by stepping the world. A load goes to
 * the pluggable provider once initialisation has answered, and its operation is reported from a
 * later frame, even if the provider answered inside the call. Bytes are shared between loads of
 * the same key and kept until the last one is released. Most tests use an in-memory provider whose
 * delay and request list they control; the file provider is tested against a temp folder. Content
 * system, scene manager and world are static, so the fixture clears them before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ContentLogCapture.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/FileBundleProvider.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class ContentSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        SceneManager::Clear();
        ContentSystem::Reset();
        m_memory = std::make_shared<MemoryBundleProvider>();
        // Installed last, once the old static state is gone, so the test begins with this provider
        // and an empty request list.
        ContentSystem::SetProvider(m_memory);
    }
    void TearDown() override {
        ContentSystem::Reset();
        SceneManager::Clear();
        World::Get().Reset();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
    // Frames stepped until `done` holds (at most `limit`).
    template <class F>
    static int FramesUntil(F done, int limit = 50) {
        // The condition is tested before each step, so something already done gives 0 frames. A
        // result equal to the limit can mean that it never came true.
        int frames = 0;
        while (!done() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<MemoryBundleProvider> m_memory;
    ContentLogCapture m_log;
};

// A fresh folder under the temp folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // Shared by all instances, so several folders in one process get different names; the
        // process id separates parallel runs.
        static int counter = 0;
        m_path = (std::filesystem::temp_directory_path() /
                  ("snake-content-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                     .string();
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto path = std::filesystem::path(m_path) / relative;
        // An ofstream does not create folders, so the parents of the key must exist first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST_F(ContentSystemTest, InitializeCompletesOnALaterFrameAndIsShared) {
    auto init = ContentSystem::Initialize();
    // A second call while the first is running returns the same operation instead of starting
    // over.
    EXPECT_EQ(ContentSystem::Initialize(), init);
    EXPECT_FALSE(init->isDone);
    EXPECT_FALSE(ContentSystem::IsInitialized());
    Step();
    EXPECT_TRUE(init->isDone);
    EXPECT_TRUE(init->succeeded);
    EXPECT_TRUE(ContentSystem::IsInitialized());
}

TEST_F(ContentSystemTest, ALoadCompletesOnALaterFrameWithTheBytes) {
    m_memory->Set("data/A", "{\"x\":1}");
    Step();  // initialised
    int calls = 0;
    auto load = ContentSystem::LoadAssetAsync("data/A");
    // The callback can be attached after the call because completion is not reported before the
    // next frame; with immediate reporting it would be set too late.
    load->completed = [&](const ContentOperation& op) {
        ++calls;
        EXPECT_EQ(op.text, "{\"x\":1}");
    };
    EXPECT_FALSE(load->isDone);  // the memory provider answered inside the call; reporting waits a frame
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->succeeded);
    EXPECT_EQ(load->text, "{\"x\":1}");
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(calls, 1);
    Step();
    // A further frame must not report the same load again.
    EXPECT_EQ(calls, 1);
}

TEST_F(ContentSystemTest, ALoadAskedInsideAFrameCompletesInTheNextOne) {
    m_memory->Set("k", "v");
    std::shared_ptr<ContentOperation> load;
    GameObject* host = GameObject::Create("host");
    (void)host;
    // Asks from inside a running frame, once only thanks to the null check. That frame must not
    // complete the load itself, so the caller gets the same one-frame delay wherever it asks from.
    World::Get().AddSystem(FramePhase::Input, this, [&] {
        if (!load) load = ContentSystem::LoadAssetAsync("k");
    });
    Step();
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone);
    Step();
    EXPECT_TRUE(load->isDone);
    // The system holds a reference to the local load, so it has to go before this function
    // returns.
    World::Get().RemoveSystems(this);
}

TEST_F(ContentSystemTest, ASlowProviderCompletesTheLoadWhenItAnswers) {
    m_memory->SetDelayFrames(3);
    m_memory->Set("k", "v");
    auto load = ContentSystem::LoadAssetAsync("k");
    // Exactly the provider's delay: neither initialisation nor reporting adds a frame on top of
    // the three.
    EXPECT_EQ(FramesUntil([&] { return load->isDone; }), 3);
    EXPECT_TRUE(load->succeeded);
}

// Keeps the initialisation answer until told.
class SlowStartProvider : public MemoryBundleProvider {
public:
    void Initialize(InitializeCallback done) override { m_pending = std::move(done); }
    // Needs an earlier Initialize, otherwise there is no callback to run. It reports success with
    // an empty error.
    void Answer() { m_pending(true, {}); }

private:
    InitializeCallback m_pending;
};

TEST_F(ContentSystemTest, LoadsAskedBeforeInitialisationWaitForIt) {
    auto slow = std::make_shared<SlowStartProvider>();
    slow->Set("k", "v");
    ContentSystem::SetProvider(slow);
    auto load = ContentSystem::LoadAssetAsync("k");
    Step(3);
    // The load is held back in the content system; the provider must not see a request before it
    // has said that it is ready.
    EXPECT_TRUE(slow->requests().empty());
    EXPECT_FALSE(load->isDone);
    slow->Answer();
    // The waiting request goes out inside Answer, with no step between. Only the report to the
    // caller waits for the next frame.
    EXPECT_EQ(slow->requests(), std::vector<std::string>{"k"});
    Step();
    EXPECT_TRUE(load->succeeded);
}

TEST_F(ContentSystemTest, AMissingKeyFailsWithAnErrorAndALogLine) {
    auto load = ContentSystem::LoadAssetAsync("data/Nope");
    Step(2);
    ASSERT_TRUE(load->isDone);
    EXPECT_FALSE(load->succeeded);
    EXPECT_TRUE(load->text.empty());
    EXPECT_NE(load->error.find("data/Nope"), std::string::npos);
    EXPECT_EQ(m_log.Count("Content 'data/Nope' could not be loaded"), 1u);
}

TEST_F(ContentSystemTest, TheEmptyKeyFails) {
    auto load = ContentSystem::LoadAssetAsync("");
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->succeeded);
}

TEST_F(ContentSystemTest, BytesAreKeptUntilEveryLoadOfTheKeyIsReleased) {
    m_memory->Set("k", "v");
    auto first = ContentSystem::LoadAssetAsync("k");
    Step(2);
    auto second = ContentSystem::LoadAssetAsync("k");  // served from the kept bytes
    Step();
    ASSERT_TRUE(second->succeeded);
    // Two loads, one request: the second was answered from the bytes the first one brought in.
    EXPECT_EQ(m_memory->requests().size(), 1u);
    EXPECT_TRUE(ContentSystem::IsKept("k"));

    // Holds are counted per operation. Two loads make 2, releasing the first leaves 1, releasing
    // it again changes nothing, and releasing the second gives 0, which drops the bytes and tells
    // the provider once.
    ContentSystem::Release(first);
    EXPECT_TRUE(ContentSystem::IsKept("k"));
    ContentSystem::Release(first);  // twice is harmless
    EXPECT_TRUE(ContentSystem::IsKept("k"));
    ContentSystem::Release(second);
    EXPECT_FALSE(ContentSystem::IsKept("k"));
    EXPECT_EQ(m_memory->releases(), std::vector<std::string>{"k"});

    auto third = ContentSystem::LoadAssetAsync("k");  // asks the provider again
    Step();
    EXPECT_TRUE(third->succeeded);
    EXPECT_EQ(m_memory->requests().size(), 2u);
}

TEST_F(ContentSystemTest, ReleasingARunningLoadAbandonsIt) {
    m_memory->SetDelayFrames(2);
    m_memory->Set("k", "v");
    int calls = 0;
    auto load = ContentSystem::LoadAssetAsync("k");
    load->completed = [&](const ContentOperation&) { ++calls; };
    // Released before the provider's two-frame delay is over. The operation ends as done but
    // failed, its callback is not run, and the late answer must not leave bytes behind.
    ContentSystem::Release(load);
    Step(5);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->succeeded);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ContentSystem::IsKept("k"));
}

TEST_F(ContentSystemTest, TheProviderIsPluggable) {
    auto other = std::make_shared<MemoryBundleProvider>();
    other->Set("k", "from the other");
    // Replaces the provider from SetUp, which must then receive no request at all.
    ContentSystem::SetProvider(other);
    EXPECT_EQ(ContentSystem::provider(), other.get());
    auto load = ContentSystem::LoadAssetAsync("k");
    Step(2);
    EXPECT_EQ(load->text, "from the other");
    EXPECT_TRUE(m_memory->requests().empty());
}

TEST_F(ContentSystemTest, FileProviderReadsKeysUnderItsRootWithOrWithoutTheJsonSuffix) {
    TempFolder folder;
    folder.Write("data/ModeConfig.json", "{\"a\":1}");
    folder.Write("raw/notes.txt", "hello");
    FileBundleProvider files(folder.path());
    struct Case {
        const char* key;
        bool ok;
        const char* bytes;
    };
    // The .json ending may be left out, other endings are part of the key. Keys that climb out
    // with .. or start at the root are expected to fail like a missing file, with an error text
    // and no bytes.
    const Case cases[] = {
        {"data/ModeConfig", true, "{\"a\":1}"},
        {"data/ModeConfig.json", true, "{\"a\":1}"},
        {"raw/notes.txt", true, "hello"},
        {"data/Missing", false, ""},
        {"../etc/passwd", false, ""},
        {"/etc/passwd", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        BundleResult got;
        // The file provider calls back before Provide returns, which is why got can be checked
        // right after it.
        files.Provide(c.key, [&](BundleResult r) { got = std::move(r); });
        EXPECT_EQ(got.ok, c.ok) << c.key;
        EXPECT_EQ(got.bytes, c.bytes) << c.key;
        if (!c.ok) {
            EXPECT_FALSE(got.error.empty()) << c.key;
        }
    }
}

TEST_F(ContentSystemTest, FileProviderInitialisationFailsForAMissingFolder) {
    ContentSystem::SetProvider(std::make_shared<FileBundleProvider>("/nonexistent/snake/content"));
    auto init = ContentSystem::Initialize();
    Step();
    EXPECT_TRUE(init->isDone);
    EXPECT_FALSE(init->succeeded);
    EXPECT_EQ(m_log.Count("Content system not ready"), 1u);
    // After a failed start, loads must not wait forever for an initialisation that will not come.
    auto load = ContentSystem::LoadAssetAsync("data/X");  // still answers, as a failure
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->succeeded);
}

TEST_F(ContentSystemTest, TheDefaultFolderFollowsTheEnvironment) {
    ::setenv("SNAKE_CONTENT_DIR", "/some/where", 1);
    // The variable is read at each call: the same function gives another answer below once it is
    // unset, namely the content folder of the source tree.
    EXPECT_EQ(ContentSystem::DefaultContentFolder(), "/some/where");
    ::unsetenv("SNAKE_CONTENT_DIR");
    EXPECT_EQ(ContentSystem::DefaultContentFolder(), std::string(SNAKE_SOURCE_DIR) + "/content");
}

TEST_F(ContentSystemTest, WithoutAProviderTheDefaultFileProviderIsUsed) {
    // Null means "no choice made"; Initialize then creates a file provider on the default folder.
    ContentSystem::SetProvider(nullptr);
    ContentSystem::Initialize();
    auto* files = dynamic_cast<FileBundleProvider*>(ContentSystem::provider());
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->root(), ContentSystem::DefaultContentFolder());
}

TEST_F(ContentSystemTest, ASceneLoadShownOnLoadReplacesTheActiveScene) {
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("marker"); });
    auto load = ContentSystem::LoadSceneAsync("Next");
    EXPECT_FALSE(load->isDone);
    // The number of frames a scene load takes is left open, so the test waits for isDone instead
    // of counting steps.
    FramesUntil([&] { return load->isDone; });
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

TEST_F(ContentSystemTest, ABackgroundSceneLoadWaitsForActivation) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    auto load = ContentSystem::LoadSceneAsync("Next", false);
    // Many more frames than the load needs. Progress gets to at least 0.9 and stays short of done
    // until activation is allowed, then a single step shows the scene.
    Step(10);
    EXPECT_FALSE(load->isDone);
    EXPECT_GE(load->progress, 0.9f);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Next");
    load->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

TEST_F(ContentSystemTest, AReleasedSceneLoadIsNeverShown) {
    SceneManager::RegisterScene("Next", [](Scene&) {});
    auto load = ContentSystem::LoadSceneAsync("Next");
    ContentSystem::ReleaseScene(load);
    ContentSystem::ReleaseScene(nullptr);
    Step(10);
    // Unlike a released asset load, a released scene load does not become done, so code that waits
    // for isDone must stop waiting when it releases.
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Next");
}

TEST_F(ContentSystemTest, AnUnknownSceneIsDoneAtOnceAndShowsNothing) {
    auto load = ContentSystem::LoadSceneAsync("NoSuchScene");
    // Done inside the call, without a step. So isDone alone does not prove that the scene is
    // shown; the active scene has to be checked too.
    EXPECT_TRUE(load->isDone);
    Step(3);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "NoSuchScene");
}

}  // namespace
