// The runner's command line and its headless and window loops.
#include "engine/app/Runner.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/WindowEventKit.h"
#include "engine/app/AppInfo.h"
#include "engine/app/AssetPath.h"
#include "engine/app/RunnerOptions.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Wraps RunnerOptions::Parse so a test can skip the error text. The message goes through a local
// string because the real parser needs somewhere to write, and it is copied out on success too,
// replacing whatever the caller's string held.
std::optional<RunnerOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto o = RunnerOptions::Parse(args, e);
    if (error) *error = e;
    return o;
}

TEST(RunnerOptionsTest, ValidFlags) {
    auto none = Parse({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_FALSE(none->seconds);
    EXPECT_FALSE(none->frames);
    EXPECT_TRUE(none->screenshotPath.empty());

    // Both limits appear together here, so giving --seconds and --frames at once is legal; which
    // of them ends a run is settled by the run loop and tested further down.
    auto all = Parse({"--headless", "--seconds", "2.5", "--frames", "90", "--seed", "7", "--screenshot",
                      "out/a.png", "--autoplay", "--fullscreen"});
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->headless);
    EXPECT_DOUBLE_EQ(*all->seconds, 2.5);
    EXPECT_EQ(*all->frames, 90);
    EXPECT_EQ(*all->seed, 7u);
    EXPECT_EQ(all->screenshotPath, "out/a.png");
    EXPECT_TRUE(all->autoplay);
    EXPECT_TRUE(all->fullscreen);

    EXPECT_TRUE(Parse({"--help"})->help);
    EXPECT_TRUE(Parse({"-h"})->help);
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value. It must survive parsing
    // unchanged, while the next number up is in the rejected list of the following test.
    EXPECT_EQ(*Parse({"--seed", "4294967295"})->seed, 4294967295u);
    // Zero frames is a valid request, distinct from leaving the flag out, which keeps the optional
    // empty.
    EXPECT_EQ(*Parse({"--frames", "0"})->frames, 0);
    // The upper limit is inclusive: 10000000 is accepted as kMaxSeconds and 10000001 is refused
    // below.
    EXPECT_DOUBLE_EQ(*Parse({"--seconds", "10000000"})->seconds, RunnerOptions::kMaxSeconds);
}

TEST(RunnerOptionsTest, BadFlagsGiveAMessage) {
    struct Case {
        std::vector<std::string> args;
        // Text the error has to contain: the offending value when there is one, or the flag's own
        // name when its value is absent or empty.
        std::string mentions;
    };
    // The numeric rows fail for different reasons. "1.5x" starts with a good number but has a
    // tail, "1e300" is finite yet over the limit, and "1e400" does not fit a double. "nan" is the
    // subtle one: it compares false with everything, so a plain below-minimum or above-maximum
    // test would let it through.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"headless"}, "headless"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "abc"}, "abc"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "1.5x"}, "1.5x"},
        {{"--seconds", "nan"}, "nan"},
        {{"--seconds", "inf"}, "inf"},
        {{"--seconds", "-inf"}, "-inf"},
        {{"--seconds", "1e300"}, "1e300"},
        {{"--seconds", "1e400"}, "1e400"},
        {{"--seconds", "10000001"}, "10000001"},
        {{"--frames", "2.5"}, "2.5"},
        {{"--frames", "-3"}, "-3"},
        {{"--seed", "-1"}, "-1"},
        {{"--seed", "4294967296"}, "4294967296"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--headless", "--frames"}, "--frames"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    EXPECT_NE(RunnerOptions::Usage().find("--screenshot PATH"), std::string::npos);
}

// Counts what the frame loop did, from inside the program.
struct Probe {
    int renders = 0;
    int updates = 0;
    int quits = 0;
};
// Points at the running fixture's probe. The captureless quit and render lambdas and the Counter
// component reach the counts through it, so it has to be set before any of them can fire and stay
// set until they are unhooked.
Probe* g_probe = nullptr;
// Only the address matters: it is the key under which the render system is added and later
// removed. The value is not used.
int g_probeOwner;

class Counter : public Component {
public:
    // The default of -1 cannot match, because the count is raised to at least 1 before the
    // comparison.
    int quitAtFrame = -1;
    void Update() override {
        // Counting comes before the comparison, so quitAtFrame = 12 sends the request from inside
        // the 12th Update, with that update already counted.
        ++g_probe->updates;
        if (g_probe->updates == quitAtFrame) Runner::RequestQuit();
    }
};

// Fixture that gives each test an empty world, zeroed counts and a private data folder, then
// undoes all of it. Tests build options with Headless() or by hand, pass Bootstrap() to
// Runner::Run, and read the results from probe once the run has returned.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        g_probe = &probe;
        // The process id keeps test processes running at the same time from sharing, and deleting,
        // one another's folder.
        dir = fs::temp_directory_path() / ("runner-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        AppInfo::SetDataFolder(dir.string());  // window runs remember their size there
        m_quitProbe = Runner::onQuitRequested.Add([] { ++g_probe->quits; });
    }
    void TearDown() override {
        // The quit handler and the render system both dereference g_probe, so they are removed
        // before it becomes null.
        m_quitProbe.Reset();
        World::Get().RemoveSystems(&g_probeOwner);
        World::Get().Reset();
        g_probe = nullptr;
        AppInfo::SetDataFolder("");
        fs::remove_all(dir);
    }

    // The bootstrap a game would pass: a camera, a counter, and a render-phase probe.
    std::function<void()> Bootstrap(int quitAtFrame = -1) {
        // The limit is captured by value because the lambda runs later, inside Runner::Run, when
        // Bootstrap's own parameter is gone.
        return [quitAtFrame] {
            World::Get().AddSystem(FramePhase::Render, &g_probeOwner, [] { ++g_probe->renders; });
            auto* cam = GameObject::Create("Camera");
            cam->SetTag("MainCamera");
            // A colour with three different channel bytes, so the screenshot test can tell a
            // swapped channel order from a correct one.
            cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x2040C0);
            cam->AddComponent<Counter>()->quitAtFrame = quitAtFrame;
        };
    }

    // Builds headless options with the two limits. An empty optional leaves that limit unset, so a
    // caller should give at least one or have the program request quit itself.
    RunnerOptions Headless(std::optional<int64_t> frames, std::optional<double> seconds = std::nullopt) {
        RunnerOptions o;
        o.headless = true;
        o.frames = frames;
        o.seconds = seconds;
        return o;
    }

    Probe probe;
    fs::path dir;
    engine::Subscription m_quitProbe;
};

TEST_F(RunnerTest, HeadlessDrawsOnlyTheCapturedFrame) {
    RunnerOptions o = Headless(30);
    o.screenshotPath = (dir / "shot.png").string();
    EXPECT_EQ(Runner::Run(o, Bootstrap()), 0);
    EXPECT_EQ(probe.updates, 30);
    // Thirty updates but one render: headless frames skip the Render phase except for the frame
    // that is captured.
    EXPECT_EQ(probe.renders, 1);
    // Nobody asked to quit here; reaching the frame limit also raises onQuitRequested, and just
    // once.
    EXPECT_EQ(probe.quits, 1);
    SDL_Surface* png = IMG_Load(o.screenshotPath.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    // The loaded PNG may have another pixel layout, for instance three bytes per pixel. Converting
    // to a four-byte format makes the Uint32 read of the first pixel valid.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(rgb->pixels)[0], rgb->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 0x20);
    EXPECT_EQ(g, 0x40);
    EXPECT_EQ(b, 0xC0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(png);
    EXPECT_EQ(Graphics::Get(), nullptr);  // the backend went with the run
    // Headless frames are not rendered, so the run has to leave this flag switched on again for
    // whoever steps the world next.
    EXPECT_TRUE(World::Get().renderThisFrame);
}

TEST_F(RunnerTest, HeadlessWithoutScreenshotDrawsNothing) {
    EXPECT_EQ(Runner::Run(Headless(20), Bootstrap()), 0);
    EXPECT_EQ(probe.updates, 20);
    EXPECT_EQ(probe.renders, 0);
}

TEST_F(RunnerTest, FramesAndSecondsStopTheRunWhicheverComesFirst) {
    struct Case {
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        int updates;
    };
    // At 60 steps a second, 0.5 s gives 30 updates. 1/120 s is half a step and still costs one
    // whole update. 45 frames come before 10 s (600 frames), 0.25 s (15 frames) comes before 100
    // frames, and a limit of 0 runs nothing.
    for (const Case& c : std::vector<Case>{{std::nullopt, 0.5, 30},
                                           {std::nullopt, 1.0 / 120.0, 1},
                                           {45, 10.0, 45},
                                           {100, 0.25, 15},
                                           {0, std::nullopt, 0}}) {
        // Assigns into the same member, so g_probe stays valid while the counts go back to zero.
        probe = Probe{};
        EXPECT_EQ(Runner::Run(Headless(c.frames, c.seconds), Bootstrap()), 0);
        EXPECT_EQ(probe.updates, c.updates);
        // Bootstrap registers the render system again for the next row, so this row's registration
        // is dropped first.
        World::Get().RemoveSystems(&g_probeOwner);
    }
}

// The request arrives during the 12th Update. That frame is finished and a 13th is not begun, far
// short of the limit of 1000.
TEST_F(RunnerTest, RequestQuitEndsTheRunAfterThatFrame) {
    EXPECT_EQ(Runner::Run(Headless(1000), Bootstrap(12)), 0);
    EXPECT_EQ(probe.updates, 12);
    EXPECT_EQ(probe.renders, 0);
    EXPECT_EQ(probe.quits, 1);
}

TEST_F(RunnerTest, QuitWithAScreenshotDrawsOneLastFrame) {
    RunnerOptions o = Headless(1000);
    o.screenshotPath = (dir / "quit.png").string();
    EXPECT_EQ(Runner::Run(o, Bootstrap(5)), 0);
    // Frame 5 asks to quit, then a sixth frame runs so there is a rendered picture to save. Hence
    // six updates but one render.
    EXPECT_EQ(probe.updates, 6);
    EXPECT_EQ(probe.renders, 1);
    EXPECT_TRUE(fs::exists(o.screenshotPath));
}

TEST_F(RunnerTest, SeedMakesRunsRepeat) {
    RunnerOptions o = Headless(1);
    o.seed = 1234;
    std::vector<int> first, second;
    // The numbers are drawn inside the bootstrap, so this also requires the seed to be applied
    // before the bootstrap is called.
    Runner::Run(o, [&] {
        for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0, 1000000));
    });
    Runner::Run(o, [&] {
        for (int i = 0; i < 5; ++i) second.push_back(Random::Range(0, 1000000));
    });
    EXPECT_EQ(first, second);
}

TEST_F(RunnerTest, UnwritableScreenshotFailsTheRun) {
    RunnerOptions o = Headless(2);
    // Folders cannot be created under /proc, even by root, so the save fails on any Linux account
    // and the run must report 1.
    o.screenshotPath = "/proc/no/such/place.png";
    EXPECT_EQ(Runner::Run(o, Bootstrap()), 1);
}

// Sets or unsets an environment variable for one scope and puts the earlier state back on
// destruction, also when an ASSERT leaves the test early.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once the variable is changed. An empty optional means the variable was unset,
        // which differs from being set to an empty text.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(RunnerTest, WindowModeWithoutADisplayExitsWithOne) {
    // SDL knows no driver of this name, so video cannot start. The options leave headless off,
    // which sends Run down the window path.
    EnvVar driver("SDL_VIDEODRIVER", "no-such-driver");
    testing::internal::CaptureStderr();
    RunnerOptions o;
    o.frames = 3;
    EXPECT_EQ(Runner::Run(o, Bootstrap()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("snake: no display available (set DISPLAY or use --headless)"), std::string::npos)
        << err;
    EXPECT_EQ(probe.updates, 0);
}

TEST_F(RunnerTest, InvisibleFallbackDriversCountAsNoDisplay) {
    // With no driver named and neither display variable set, SDL is free to pick a driver that
    // shows nothing. Run must still end with 1 instead of playing unseen.
    EnvVar driver("SDL_VIDEODRIVER", nullptr);
    EnvVar x11("DISPLAY", nullptr);
    EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    RunnerOptions o;
    o.frames = 3;
    EXPECT_EQ(Runner::Run(o, Bootstrap()), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("snake: no display available"), std::string::npos) << err;
}

TEST_F(RunnerTest, WindowModeRunsFramesAndCapturesTheLast) {
    EnvVar driver("SDL_VIDEODRIVER", "dummy");
    RunnerOptions o;
    o.frames = 3;
    o.screenshotPath = (dir / "window.png").string();
    EXPECT_EQ(Runner::Run(o, Bootstrap()), 0);
    EXPECT_EQ(probe.updates, 3);
    // Window mode renders each of the three frames, unlike a headless run. Naming the dummy driver
    // explicitly also makes it acceptable, where an automatic fallback is refused.
    EXPECT_EQ(probe.renders, 3);
    EXPECT_TRUE(fs::exists(o.screenshotPath));
}

TEST_F(RunnerTest, WindowRunReportsOnePauseAndOneResumePerStayAway) {
    EnvVar driver("SDL_VIDEODRIVER", "dummy");
    struct Case {
        const char* what;
        std::vector<windowevents::Push> script;
        std::string expected;  // B for onBackground, F for onForeground, in order
    };
    // Joins two separate absences of different kinds in one script, to show that the runner is
    // ready to report again after the first return.
    std::vector<windowevents::Push> twice = windowevents::FocusAwayAndBack(2, 4);
    for (const auto& push : windowevents::MinimiseAndRestore(6, 8)) twice.push_back(push);
    // However many window events an absence pushes, it must give one B and, on return, one F. The
    // last row is not restored before the run ends, so no F may be made up for it.
    const std::vector<Case> cases = {
        {"alt-tab", windowevents::FocusAwayAndBack(2, 5), "BF"},
        {"minimise and restore", windowevents::MinimiseAndRestore(2, 5), "BF"},
        {"a phone's background", windowevents::PhoneBackgroundAndBack(2, 5), "BF"},
        {"away twice", twice, "BFBF"},
        {"still away at the end", {windowevents::Window(2, SDL_WINDOWEVENT_MINIMIZED)}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Static so that the captureless handlers below can use it; it is pointed at a fresh
        // string for each row and cleared afterwards.
        static std::string* heard = nullptr;
        std::string signals;
        heard = &signals;
        const Subscription away = Runner::onBackground.Add([] { *heard += 'B'; });
        const Subscription back = Runner::onForeground.Add([] { *heard += 'F'; });
        RunnerOptions o;
        o.frames = 12;
        const auto script = c.script;
        EXPECT_EQ(Runner::Run(
                      o,
                      [&script] {
                          GameObject::Create("Events")->AddComponent<windowevents::ScriptedEvents>()->script =
                              script;
                      }),
                  0);
        EXPECT_EQ(signals, c.expected);
        heard = nullptr;
    }
}

TEST(AssetPathTest, EnvironmentFolderWinsAndAbsolutePathsPassThrough) {
    {
        // The inner scope ends this override before the next one starts, so the second half does
        // not see the folder set here.
        EnvVar assets("SNAKE_ASSETS_DIR", "/tmp/some-assets");
        EXPECT_EQ(AssetsDirectory(), "/tmp/some-assets");
        EXPECT_EQ(AssetPath("sprites/head.png"), "/tmp/some-assets/sprites/head.png");
        // A path that starts at the root is returned untouched, without the assets folder in
        // front.
        EXPECT_EQ(AssetPath("/abs/file.png"), "/abs/file.png");
    }
    // With the variable unset a default folder has to be found, and its path, or the joined
    // result, must still contain "assets".
    EnvVar none("SNAKE_ASSETS_DIR", nullptr);
    EXPECT_FALSE(AssetsDirectory().empty());
    EXPECT_NE(AssetPath("x.png").find("assets"), std::string::npos);
}

}  // namespace
