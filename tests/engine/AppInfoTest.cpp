/*
 * Checks what the game learns from its surroundings on Linux: its data folder, settings,
 * identifier and language, and whether a web address can be handed to the desktop. Most tests set
 * environment variables through a local EnvGuard, then compare AppInfo's answers with expected
 * values. The data folder, URL launcher and log sink are process-wide state, so they are put back
 * after use. One test runs a real child process and waits for the file it writes.
 */
#include "engine/EnvKit.h"
#include "engine/app/AppInfo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/UrlOpener.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::AppInfo;

namespace {

// Gives each test its own scratch folder and clears the launcher and data folder override
// afterwards, so that no test inherits them from the one before.
class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        m_folder = fs::temp_directory_path() / ("snake-app-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        engine::UrlOpener::SetLauncher(nullptr);
        // Drops any override that points into the folder about to be deleted.
        AppInfo::SetDataFolder("");
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
};

TEST_F(AppInfoTest, DataFolderPrecedence) {
    const std::string root = m_folder.string();
    struct Case {
        const char* name;
        // nullopt means the variable is not set at all, which is a different input from one set to
        // an empty string.
        std::optional<std::string> snakeDataDir, xdgDataHome, home;
        std::string expected;
    };
    // SNAKE_DATA_DIR is used exactly as given, while XDG_DATA_HOME gets "/snake" added and HOME
    // gets "/.local/share/snake".
    const std::vector<Case> cases = {
        {"SNAKE_DATA_DIR wins", root + "/explicit", root + "/xdg", root + "/home", root + "/explicit"},
        {"then XDG_DATA_HOME", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/snake"},
        {"empty counts as unset", "", root + "/xdg", root + "/home", root + "/xdg/snake"},
        {"then HOME", std::nullopt, std::nullopt, root + "/home", root + "/home/.local/share/snake"},
        {"empty XDG falls to HOME", std::nullopt, "", root + "/home", root + "/home/.local/share/snake"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvGuard env;
        // All three variables are set in every round, so values from the machine running the test
        // cannot decide a case.
        env.Set("SNAKE_DATA_DIR", c.snakeDataDir);
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        env.Set("HOME", c.home);
        AppInfo::SetDataFolder("");  // read the environment again
        EXPECT_EQ(AppInfo::DataFolder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << "the folder is created on first use";
    }
}

TEST_F(AppInfoTest, SetDataFolderOverridesTheEnvironment) {
    EnvGuard env;
    env.Set("SNAKE_DATA_DIR", (m_folder / "from-env").string());
    // Neither "nested" nor its parent exists yet, so the directory check below shows that the
    // whole chain is created.
    std::string chosen = (m_folder / "chosen" / "nested").string();
    AppInfo::SetDataFolder(chosen);
    EXPECT_EQ(AppInfo::DataFolder(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    AppInfo::SetDataFolder("");
    EXPECT_EQ(AppInfo::DataFolder(), (m_folder / "from-env").string());
}

TEST_F(AppInfoTest, SettingReadsTheEnvironmentWithAFallback) {
    EnvGuard env;
    // The process id makes a clash with a real variable unlikely.
    const std::string name = "SNAKE_TEST_SETTING_" + std::to_string(getpid());
    env.Set(name, std::nullopt);
    EXPECT_EQ(AppInfo::Setting(name.c_str(), "fallback"), "fallback");
    EXPECT_EQ(AppInfo::Setting(name.c_str()), "");
    env.Set(name, "");
    EXPECT_EQ(AppInfo::Setting(name.c_str(), "fallback"), "fallback");
    env.Set(name, "0.25");
    EXPECT_EQ(AppInfo::Setting(name.c_str(), "fallback"), "0.25");
    // A null name must yield the fallback without reaching getenv, which does not accept null.
    EXPECT_EQ(AppInfo::Setting(nullptr, "fallback"), "fallback");
}

TEST_F(AppInfoTest, IdentifierPlatformAndVersion) {
    EnvGuard env;
    env.Set("SNAKE_APP_ID", std::nullopt);
    EXPECT_EQ(AppInfo::Identifier(), "com.studio.snake");
    // The new value shows without any reset, so the identifier is not remembered from the first
    // call.
    env.Set("SNAKE_APP_ID", "org.example.test");
    EXPECT_EQ(AppInfo::Identifier(), "org.example.test");
    EXPECT_EQ(AppInfo::Platform(), "Linux");
    EXPECT_EQ(AppInfo::Version(), "1.0.0");
}

TEST_F(AppInfoTest, LanguageComesFromTheLocale) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        std::string expected;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. The part before "_" or "." is lower-cased,
    // so "FR_fr" gives "fr". An empty LC_ALL is passed over, but "C" settles the search and gives
    // "en" even with LANG at vi_VN.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "vi_VN.UTF-8", "vi"},
        {std::nullopt, std::nullopt, "de", "de"},
        {std::nullopt, std::nullopt, "FR_fr", "fr"},
        {"ja_JP.UTF-8", std::nullopt, "vi_VN.UTF-8", "ja"},
        {std::nullopt, "es_ES", "vi_VN", "es"},
        {std::nullopt, std::nullopt, "C.UTF-8", "en"},
        {std::nullopt, std::nullopt, "POSIX", "en"},
        {"C", std::nullopt, "vi_VN", "en"},
        {"", std::nullopt, "pt_BR", "pt"},
        {std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const auto& c : cases) {
        EnvGuard env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(AppInfo::Language(), c.expected)
            << "LC_ALL=" << c.lcAll.value_or("-") << " LANG=" << c.lang.value_or("-");
    }
}

TEST_F(AppInfoTest, OpenURLRefusesAddressesThatAreNotWebPages) {
    std::vector<std::string> lines;
    // The sink takes its state through the user pointer, so the lambda captures nothing. Each
    // message is copied into a string, since a string_view does not own its text.
    engine::Log::SetSink(
        [](engine::LogLevel, std::string_view message, void* user) {
            static_cast<std::vector<std::string>*>(user)->emplace_back(message);
        },
        &lines);
    // The near misses matter most: "http:/x" lacks a slash, a leading "-" could be read as an
    // option by the opener, and a leading space must not be trimmed away.
    for (const std::string url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "http:/x",
                                  "-http://x", " https://x"}) {
        lines.clear();
        EXPECT_FALSE(AppInfo::OpenURL(url)) << url;
        EXPECT_EQ(lines.size(), 1u) << "one log line for " << url;
    }
    // The sink points at the local vector, so it has to be removed before that goes out of scope.
    engine::Log::SetSink(nullptr, nullptr);
}

TEST_F(AppInfoTest, OpenURLPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener on PATH records exactly what it was given.
    fs::path bin = m_folder / "bin";
    fs::create_directories(bin);
    fs::path record = m_folder / "opened.txt";
    fs::path opener = bin / "xdg-open";
    {
        // The inner block closes the stream before the script is run; Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream script(opener);
        // Writes the argument count and the first argument to a ".part" file, then renames it, so
        // the record only appears once it is complete.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string() << ".part'\nmv '"
               << record.string() << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(opener, fs::perms::owner_all);
    EnvGuard env;
    env.Set("PATH", bin.string() + ":/usr/bin:/bin");
    env.Set("SNAKE_URL_OPENER", std::nullopt);
    engine::UrlOpener::UseSystemLauncher();

    fs::path marker = m_folder / "pwned";
    // A shell would run the $(touch ...) part and split the text at "&", ";" and the space. Passed
    // directly, it arrives unchanged as one argument.
    const std::string url = "https://example.com/a?b=1&c=$(touch " + marker.string() + ");d='e' f";
    ASSERT_TRUE(AppInfo::OpenURL(url));
    // The opener runs as a separate process, so the test polls for its record for up to about ten
    // seconds.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(record)) << "the opener never ran";
    std::ifstream in(record);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "1|" + url);
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(AppInfoTest, OpenURLReportsAMissingOpener) {
    EnvGuard env;
    // The folder is never created, so no opener can be found, not even one installed on the
    // machine.
    env.Set("PATH", (m_folder / "empty").string());
    env.Set("SNAKE_URL_OPENER", std::nullopt);
    engine::UrlOpener::UseSystemLauncher();
    EXPECT_FALSE(AppInfo::OpenURL("https://example.com"));
}

}  // namespace
