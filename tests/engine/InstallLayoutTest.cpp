// Data folders of an installed game: <prefix>/bin/snake reads <prefix>/share/snake, and the
// environment settings still win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/AssetPath.h"
#include "engine/content/ContentSystem.h"
#include "tests/engine/EnvKit.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Builds a small installed tree in the temp folder for each test. The process id in its name keeps
// test programs running at the same time out of each other's tree.
class InstallLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_prefix = fs::temp_directory_path() / ("snake-prefix-" + std::to_string(::getpid()));
        // A run that died before TearDown may have left a folder with the same process id.
        fs::remove_all(m_prefix);
        fs::create_directories(m_prefix / "bin");
        fs::create_directories(m_prefix / "share" / "snake" / "content" / "data");
        fs::create_directories(m_prefix / "share" / "snake" / "assets" / "sprites");
    }
    void TearDown() override { fs::remove_all(m_prefix); }

    std::string Bin() const { return (m_prefix / "bin").string(); }
    std::string Share(const char* name) const { return (m_prefix / "share" / "snake" / name).string(); }

    fs::path m_prefix;
    // As members these exist before SetUp and last for the whole test. A setting in the
    // developer's own shell would otherwise win over the layout being tested.
    ScopedEnv m_noContent{"SNAKE_CONTENT_DIR", nullptr};
    ScopedEnv m_noAssets{"SNAKE_ASSETS_DIR", nullptr};
};

TEST_F(InstallLayoutTest, AnInstalledExecutableFindsItsDataUnderShare) {
    EXPECT_EQ(InstalledDataDirectory(Bin()), (m_prefix / "share" / "snake").string());
    EXPECT_EQ(ContentDirectoryFor(Bin()), Share("content"));
    EXPECT_EQ(AssetsDirectoryFor(Bin()), Share("assets"));
    // Seen through "bin/." or "bin/" the answer is the same folder.
    EXPECT_EQ(AssetsDirectoryFor(Bin() + "/"), Share("assets"));
}

// The folders named here need not exist: the setting is returned as given, even though the
// installed folders are present.
TEST_F(InstallLayoutTest, TheEnvironmentSettingsWinOverTheInstalledLayout) {
    ScopedEnv content("SNAKE_CONTENT_DIR", "/elsewhere/content");
    ScopedEnv assets("SNAKE_ASSETS_DIR", "/elsewhere/assets");
    EXPECT_EQ(ContentDirectoryFor(Bin()), "/elsewhere/content");
    EXPECT_EQ(AssetsDirectoryFor(Bin()), "/elsewhere/assets");
}

TEST_F(InstallLayoutTest, AnEmptySettingCountsAsUnset) {
    ScopedEnv content("SNAKE_CONTENT_DIR", "");
    ScopedEnv assets("SNAKE_ASSETS_DIR", "");
    EXPECT_EQ(ContentDirectoryFor(Bin()), Share("content"));
    EXPECT_EQ(AssetsDirectoryFor(Bin()), Share("assets"));
}

// Content and assets are looked up separately, so a missing assets folder does not cost the
// installed content.
TEST_F(InstallLayoutTest, APartialInstallFallsBackFolderByFolder) {
    fs::remove_all(m_prefix / "share" / "snake" / "assets");
    EXPECT_EQ(ContentDirectoryFor(Bin()), Share("content"));
    EXPECT_NE(AssetsDirectoryFor(Bin()), Share("assets"));
}

TEST_F(InstallLayoutTest, OutsideAPrefixTheBuildTreeDefaultsStay) {
    // The fixture's share folder lies two levels above this bin, not beside it, so the lookup must
    // not climb further to find it.
    const fs::path loose = m_prefix / "loose" / "bin";
    fs::create_directories(loose);
    EXPECT_EQ(InstalledDataDirectory(loose.string()), "");
    EXPECT_EQ(ContentDirectoryFor(loose.string()), std::string(SNAKE_SOURCE_DIR) + "/content");
    // The running test program sits in the build tree, not under a prefix.
    EXPECT_EQ(ContentSystem::DefaultContentFolder(), std::string(SNAKE_SOURCE_DIR) + "/content");
    // The form without an argument must agree with the lookup for the running program's own
    // folder.
    EXPECT_EQ(AssetsDirectory(), AssetsDirectoryFor(ExecutableDirectory()));
}

}  // namespace
