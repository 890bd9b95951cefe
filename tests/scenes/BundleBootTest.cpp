// The game boots from its scrambled content bundles, as the content build makes them from the authored
// content: read from files, fetched from a loopback HTTP server, and back on plain files when there are
// no bundles. A damaged bundle still boots, with the catalog's defaults and a clear log line.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "BootKit.h"
#include "engine/ContentLogCapture.h"
#include "engine/content/BundleBuilder.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/EncryptedBundleProvider.h"
#include "engine/content/EncryptedBundleUtils.h"
#include "engine/core/FileUtil.h"
#include "profile/AssetGameManager.h"
#include "scenes/Scenes.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the test's life and puts the old value back.
class ScopedEnv {
public:
    // Passing nullopt removes the variable for the object's life. The old value is copied into a
    // string before setenv or unsetenv runs, because the pointer from getenv may not survive a
    // change to the environment.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* m_name;
    // Empty means the variable was not set at all, so the destructor unsets it; a variable that
    // was set to an empty string gets that empty string back.
    std::optional<std::string> m_old;
};

class BundleBootTest : public BootFixture {
protected:
    BundleBootTest() : BootFixture("snake-bundle-boot-test") {}

    // The base set-up comes first because it wipes and recreates m_folder, and the bundles are
    // built inside that folder. The base tear-down then removes them with it. If the build fails,
    // the fatal assertion keeps the test body from running.
    void SetUp() override {
        BootFixture::SetUp();
        m_bundles = m_folder / "bundles";
        std::string error;
        ASSERT_TRUE(BundleBuilder::Build(std::string(SNAKE_SOURCE_DIR) + "/content", m_bundles.string(),
                                         EncryptedBundleUtils::AppPad(), error))
            << error;
    }

    // Boots and plays; true when the endless game runs. Frames leave the loopback server a moment of
    // real time each, as a running game's frames do (a bound, not a speed check).
    bool BootAndPlay() {
        Scenes::Bootstrap();
        // The loop stops at the first frame that is playing, or after 60 seconds' worth of frames,
        // so a boot that hangs ends in a false result instead of blocking the test.
        for (int frame = 0; frame < Frames(60.0) && !Playing(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Playing();
    }
    static bool Playing() {
        return ActiveName() == Scenes::GAME_SCENE && PlayerSnake() && PlayerSnake()->started();
    }
    static std::string AuthoredText(const std::string& relative) {
        std::string text;
        ReadTextFile(std::string(SNAKE_SOURCE_DIR) + "/content/" + relative, text);
        return text;
    }
    // Counted from the authored JSON at run time, so adding or removing a skin in the content
    // needs no change in the tests.
    static size_t AuthoredSkins() {
        return nlohmann::json::parse(AuthoredText("data/AssetDataObject.json"))["skinsData"].size();
    }
    // Null when the active provider is of another type or there is none, which is how the tests
    // tell bundles from plain files.
    static EncryptedBundleProvider* Bundles() {
        return dynamic_cast<EncryptedBundleProvider*>(ContentSystem::provider());
    }

    fs::path m_bundles;
    // As members, these two are in force before SetUp and until after TearDown, so values from the
    // developer's shell cannot redirect a boot. A test that needs one of them set overrides it
    // with a local ScopedEnv, which puts the unset state back at the end of its scope.
    ScopedEnv m_noContentDir{"SNAKE_CONTENT_DIR", std::nullopt};
    ScopedEnv m_noUrl{"SNAKE_BUNDLE_URL", std::nullopt};
};

TEST_F(BundleBootTest, TheGameBootsFromItsBundleFiles) {
    ScopedEnv dir("SNAKE_BUNDLES_DIR", m_bundles.string());
    ContentLogCapture log;
    ASSERT_TRUE(BootAndPlay());
    ASSERT_NE(Bundles(), nullptr);
    EXPECT_EQ(Bundles()->baseAddress(), EncryptedBundleProvider::FileAddress(m_bundles.string()));
    EXPECT_EQ(static_cast<size_t>(AssetGameManager::InstanceIfAny()->SizeSkins()), AuthoredSkins());
    EXPECT_EQ(Scenes::ReadStoreConfig(), AuthoredText("store_config.json"));
    EXPECT_EQ(log.Count("could not be loaded"), 0u);
    EXPECT_EQ(log.Count("Unable to"), 0u);
}

TEST_F(BundleBootTest, TheGameBootsFromBundlesOnALoopbackServer) {
    httplib::Server server;
    // One request per connection, so no server thread lingers on an idle kept-alive connection
    // when the server stops.
    server.set_keep_alive_max_count(1);
    server.set_mount_point("/cdn", m_bundles.string());
    // Atomic because the logger runs on the server's threads while the test reads the count on its
    // own.
    std::atomic<int> bundleHits{0};
    server.set_logger([&](const httplib::Request& req, const httplib::Response&) {
        if (req.path.find(".bundle") != std::string::npos) ++bundleHits;
    });
    // Binding happens before the thread starts, so the port is already known when the URL is
    // built.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        ScopedEnv url("SNAKE_BUNDLE_URL", "http://127.0.0.1:" + std::to_string(port) + "/cdn");
        // Nothing creates this folder, so the bundles can only come from the server.
        ScopedEnv noFiles("SNAKE_BUNDLES_DIR", (m_folder / "no-bundles-here").string());
        ContentLogCapture log;
        const bool playing = BootAndPlay();
        EXPECT_TRUE(playing) << ActiveName() << " " << testing::PrintToString(log.warnings());
        ASSERT_NE(Bundles(), nullptr);
        EXPECT_EQ(Bundles()->baseAddress(), "http://127.0.0.1:" + std::to_string(port) + "/cdn");
        EXPECT_EQ(static_cast<size_t>(AssetGameManager::InstanceIfAny()->SizeSkins()), AuthoredSkins());
        EXPECT_GE(bundleHits.load(), 2) << "the data and the scenes' bundles came over HTTP";
        EXPECT_EQ(log.Count("could not be loaded"), 0u);
    }
    // The order matters: the world goes first, requests still under way finish while the server
    // can answer, and only then does it stop. The join must come before the thread object is
    // destroyed, since destroying a joinable thread terminates the process.
    World::Get().Reset();
    WebRequests::WaitAll(10);
    server.stop();
    thread.join();
}

TEST_F(BundleBootTest, WithoutBundlesTheGameSaysSoAndPlaysFromPlainFiles) {
    ScopedEnv dir("SNAKE_BUNDLES_DIR", (m_folder / "empty").string());
    ContentLogCapture log;
    ASSERT_TRUE(BootAndPlay());
    EXPECT_EQ(Bundles(), nullptr);
    EXPECT_EQ(log.Count("No content bundles in"), 1u);
    EXPECT_EQ(static_cast<size_t>(AssetGameManager::InstanceIfAny()->SizeSkins()), AuthoredSkins());
}

TEST_F(BundleBootTest, ADamagedDataBundleStillBootsWithTheCatalogsDefaults) {
    std::string bytes;
    ASSERT_TRUE(ReadTextFile((m_bundles / "data.bundle").string(), bytes));
    // Keeps the first half of the file, so 1001 bytes would become 500; the other bundles stay
    // whole. This has to happen before the boot reads them.
    ASSERT_TRUE(WriteTextFileAtomic((m_bundles / "data.bundle").string(), bytes.substr(0, bytes.size() / 2)));
    ScopedEnv dir("SNAKE_BUNDLES_DIR", m_bundles.string());
    ContentLogCapture log;
    ASSERT_TRUE(BootAndPlay());
    EXPECT_EQ(log.Count("Unable to open asset bundle from : "), 1u) << "one line, not one per key";
    EXPECT_GE(log.Count("does not open (CRC mismatch"), 1u) << "the later keys say why";
    EXPECT_EQ(AssetGameManager::InstanceIfAny()->SizeSkins(), 0) << "nothing half-loaded is used";
    EXPECT_EQ(Scenes::ReadStoreConfig(), AuthoredText("store_config.json")) << "its own bundle is intact";
}

}  // namespace
