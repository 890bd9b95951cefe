// The URL opener: what it would start (the opener program and the address as one argument), which
// addresses and opener settings it refuses, and that nothing is launched unless a window asks for it.
#include "engine/app/UrlOpener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/EnvKit.h"
#include "engine/core/Log.h"

namespace {

using engine::UrlOpener;

// Runs the opener with a launcher that records the argument list instead of starting a program, so
// the tests compare what would have been run. Set-up also unsets the opener variable and sends log
// lines to a vector. An accepted address then shows up among the launches and a refused one among
// the lines. Both vectors keep growing during a test, so the loops that count entries clear theirs
// before each call.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unset first, so an opener configured on the machine can't change the expected program.
        env.Set("SNAKE_URL_OPENER", std::nullopt);
        UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        // The sink is a plain function with a user pointer, so the lambda captures nothing and
        // gets the vector through that pointer.
        engine::Log::SetSink(
            [](engine::LogLevel, std::string_view message, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(message);
            },
            &lines);
    }
    // Detaches the sink and the launcher, which both point into this fixture, before its members
    // go away.
    void TearDown() override {
        engine::Log::SetSink(nullptr, nullptr);
        UrlOpener::SetLauncher(nullptr);
    }
    EnvGuard env;
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> lines;
};

TEST_F(UrlOpenerTest, AWebPageIsOneArgumentAfterTheOpener) {
    // Full of characters a shell would act on, including quotes and a space. It must arrive
    // unchanged as a single argument.
    const std::string url = "https://example.com/a?b=1&c=$(touch x);d='e' f";
    ASSERT_TRUE(UrlOpener::Open(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(UrlOpenerTest, TheOpenerProgramComesFromTheEnvironmentWhenItIsAPlainPath) {
    struct Case {
        std::optional<std::string> setting;
        std::string program;
    };
    // Unset and empty both mean the default. A name or path made of letters, digits and characters
    // such as / - _ + . is used as it is, while a space, a semicolon, a dollar sign or a leading
    // dash brings back the default. A refused setting doesn't make the call fail.
    const std::vector<Case> cases = {
        {std::nullopt, "xdg-open"},
        {"", "xdg-open"},
        {"/usr/bin/firefox", "/usr/bin/firefox"},
        {"gio-open", "gio-open"},
        {"my_opener+2.sh", "my_opener+2.sh"},
        {"firefox --new-window", "xdg-open"},
        {"sh -c 'rm -rf ~'", "xdg-open"},
        {"open;reboot", "xdg-open"},
        {"$(evil)", "xdg-open"},
        {"-x", "xdg-open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(unset)"));
        env.Set("SNAKE_URL_OPENER", c.setting);
        launched.clear();
        ASSERT_TRUE(UrlOpener::Open("http://example.com/"));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0], (std::vector<std::string>{c.program, "http://example.com/"}));
    }
}

TEST_F(UrlOpenerTest, AnythingButAWebPageIsRefusedWithOneLogLine) {
    // Covers other schemes, a missing slash or colon, a leading space or dash, an empty host, and
    // control characters such as tab, newline and 0x7f.
    for (const std::string url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x", "http:/x", "-http://x",
          " https://x", "https://", "https:///path", "https://host/a\tb", "https://host/\n--flag",
          "http://host/\x7f", "mailto:someone@example.com", "HTTPS//host"}) {
        SCOPED_TRACE(url);
        lines.clear();
        EXPECT_FALSE(UrlOpener::Open(url));
        EXPECT_EQ(lines.size(), 1u);
    }
    // Checked once after the loop, as the list is not cleared in between and would hold a launch
    // from any case.
    EXPECT_TRUE(launched.empty());
}

TEST_F(UrlOpenerTest, WebPagesOfEitherSchemeInAnyCaseAreAccepted) {
    for (const std::string url : {"http://example.com", "https://example.com/store?id=a.b",
                                  "HTTPS://Example.com", "http://127.0.0.1:8080/x"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(UrlOpener::IsWebAddress(url));
    }
}

TEST_F(UrlOpenerTest, WithoutALauncherThePageIsOnlyLogged) {
    // Removes the recorder installed by the set-up. Opening still returns true, so the result
    // means the address was accepted, not that a program was started.
    UrlOpener::SetLauncher(nullptr);
    EXPECT_TRUE(UrlOpener::Open("https://example.com/page"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://example.com/page"), std::string::npos);
    EXPECT_TRUE(launched.empty());
}

}  // namespace
