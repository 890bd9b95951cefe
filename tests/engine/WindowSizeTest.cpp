// The window's size: the layout follows the real drawable after F11, a resize or a display change,
// and the windowed size and fullscreen state come back on the next start from window.json.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EnvKit.h"
#include "engine/app/AppInfo.h"
#include "engine/app/Runner.h"
#include "engine/app/WindowSettings.h"
#include "engine/core/Component.h"
#include "engine/core/FileUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/SdlEventPump.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Screen.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points at the running fixture's m_log between SetUp and TearDown and is null otherwise.
// CollectLog drops lines while it is null, so nothing is written to a log that no longer exists.
std::vector<std::string>* g_logLines = nullptr;
void CollectLog(LogLevel, std::string_view line, void*) {
    if (g_logLines) g_logLines->emplace_back(line);
}

// Gives each test an empty data folder, a captured log and a reset World. The runs started by
// RunScripted get no settings path, so they find window.json through the AppInfo data folder set
// here.
class WindowSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs and different tests out of each
        // other's folders.
        m_folder =
            fs::temp_directory_path() / ("snake-window-" + std::to_string(getpid()) + "-" + info->name());
        // A crashed earlier run with the same process id could have left a window.json behind,
        // which would change what a test starts from.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        AppInfo::SetDataFolder(m_folder.string());
        g_logLines = &m_log;
        Log::SetSink(&CollectLog, nullptr);
        World::Get().Reset();
    }
    void TearDown() override {
        // The sink is detached before the pointer is cleared and before m_log is destroyed with
        // the fixture.
        Log::SetSink(nullptr, nullptr);
        g_logLines = nullptr;
        World::Get().Reset();
        AppInfo::SetDataFolder("");
        fs::remove_all(m_folder);
    }
    std::string SettingsPath() const { return (m_folder / "window.json").string(); }
    // Finds part anywhere in a line, so a test need not know the prefix a log line carries.
    bool Logged(const std::string& part) const {
        for (const std::string& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path m_folder;
    std::vector<std::string> m_log;
};

// ---- the settings file ----

TEST_F(WindowSizeTest, SavedSettingsReadBackAsTheyWere) {
    // The last entry is the smallest size that Load gives back unchanged, since it raises smaller
    // ones to the minimum.
    for (const WindowSettings& saved :
         {WindowSettings{960, 540, false}, WindowSettings{1600, 900, true},
          WindowSettings{WindowSettings::MIN_WIDTH, WindowSettings::MIN_HEIGHT, false}}) {
        ASSERT_TRUE(saved.Save(SettingsPath()));
        EXPECT_EQ(WindowSettings::Load(SettingsPath()), saved) << saved.width << "x" << saved.height;
    }
}

TEST_F(WindowSizeTest, AMissingOrBrokenFileGivesTheDefaultsWithALogLine) {
    const WindowSettings defaults;
    // Pins the defaults to real numbers. The cases below are built from the constants and would
    // follow a change to them unnoticed.
    EXPECT_EQ(defaults, (WindowSettings{1280, 720, false}));
    struct Case {
        const char* text;  // nullptr: no file at all
        WindowSettings expected;
    };
    const int w = WindowSettings::DEFAULT_WIDTH, h = WindowSettings::DEFAULT_HEIGHT;
    const int minW = WindowSettings::MIN_WIDTH, minH = WindowSettings::MIN_HEIGHT;
    // Text that is not a JSON object gives all defaults. Inside an object each field falls back
    // alone: a width of "wide" becomes the default while the height of 500 and the fullscreen flag
    // are kept. Zero, negative and huge sizes become the default, but small positive ones such as
    // 100x50 are raised to the minimum.
    const std::vector<Case> cases = {
        {nullptr, defaults},
        {"", defaults},
        {"{\"width\": 960, \"height\"", defaults},
        {"[960, 540]", defaults},
        {"\"960x540\"", defaults},
        {"{\"width\": \"wide\", \"height\": 500, \"fullscreen\": true}", {w, 500, true}},
        {"{\"width\": -4, \"height\": 0}", defaults},
        {"{\"width\": 1e12, \"height\": 600}", {w, 600, false}},
        {"{\"width\": 100, \"height\": 50}", {minW, minH, false}},
        {"{\"width\": 1000, \"fullscreen\": \"yes\"}", {1000, h, false}},
    };
    for (const Case& c : cases) {
        fs::remove(SettingsPath());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        if (c.text) std::ofstream(SettingsPath()) << c.text;
        // Emptied for each case, so the line expected below must come from this Load and not from
        // an earlier one.
        m_log.clear();
        EXPECT_EQ(WindowSettings::Load(SettingsPath()), c.expected) << (c.text ? c.text : "(no file)");
        EXPECT_FALSE(m_log.empty()) << (c.text ? c.text : "(no file)");
    }
}

TEST_F(WindowSizeTest, AbsurdSizesAreHeldToTheDisplay) {
    struct Case {
        WindowSettings in;
        int displayW, displayH;
        WindowSettings out;
    };
    // Each side is held on its own and the proportions may change: 2560x600 on a 1920x1080 display
    // becomes 1920x600. The fullscreen flag passes through. A 200x100 display still gives 320x180,
    // so a small display cannot push the window below that size.
    for (const Case& c : std::vector<Case>{{{100000, 100000, false}, 1920, 1080, {1920, 1080, false}},
                                           {{2560, 600, true}, 1920, 1080, {1920, 600, true}},
                                           {{960, 540, false}, 1920, 1080, {960, 540, false}},
                                           {{960, 540, false}, 200, 100, {320, 180, false}}}) {
        EXPECT_EQ(c.in.ClampedTo(c.displayW, c.displayH), c.out) << c.in.width << "x" << c.in.height;
    }
}

TEST_F(WindowSizeTest, SizeAndDisplayEventsAskForANewLayout) {
    SdlEventPump pump;
    for (Uint8 event :
         {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_DISPLAY_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // The cast makes a failure print a number, since a Uint8 would be streamed as a character.
        EXPECT_EQ(pump.Handle(e), AppSignal::Resized) << int(event);
    }
    for (Uint8 event :
         {SDL_DISPLAYEVENT_ORIENTATION, SDL_DISPLAYEVENT_CONNECTED, SDL_DISPLAYEVENT_DISCONNECTED}) {
        SDL_Event e{};
        e.type = SDL_DISPLAYEVENT;
        e.display.event = event;
        EXPECT_EQ(pump.Handle(e), AppSignal::Resized) << int(event);
    }
    // A move leaves the size as it was, so it must not ask for a layout.
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_EQ(pump.Handle(moved), AppSignal::None);
}

// ---- a window run (SDL's dummy video driver) ----

// What one frame saw: the layout's size and the window's real drawable.
struct Seen {
    int layoutW = 0, layoutH = 0;
    int realW = 0, realH = 0;
    bool fullscreen = false;
};

SDL_Window* RunWindow() {
    Graphics* g = Graphics::Get();
    return g ? SDL_RenderGetWindow(g->renderer()) : nullptr;
}

// Call it only from a step of a run: it uses Graphics and the window without checking that they
// exist.
Seen Look() {
    Seen s;
    s.layoutW = Screen::width();
    s.layoutH = Screen::height();
    SDL_GetRendererOutputSize(Graphics::Get()->renderer(), &s.realW, &s.realH);
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and includes the one for plain
    // fullscreen, so the whole mask is compared instead of testing for non-zero.
    s.fullscreen =
        (SDL_GetWindowFlags(RunWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    return s;
}

// The key goes through SDL's queue, which is read by a later frame's input, so its effect shows in
// the next step and not in the one that pressed it. The release is sent as well so that the key
// does not stay held.
void PressF11() {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
    }
}

// Runs one step per frame (after the frame's input), then ends the run.
class Script : public Component {
public:
    std::vector<std::function<void()>> steps;
    void Update() override {
        if (m_next < steps.size()) steps[m_next++]();
        // Quit is requested in the same frame as the last step, so whatever that step triggers may
        // go unseen. A test that needs the effect adds another step, even an empty one. An empty
        // list quits on the first frame.
        if (m_next >= steps.size()) Runner::RequestQuit();
    }

private:
    size_t m_next = 0;
};

// The bootstrap lambda in RunScripted captures nothing and reaches the steps through this pointer,
// which is set only for the length of a run.
std::vector<std::function<void()>>* g_steps = nullptr;

// Runs the steps in a window run and returns the runner's exit code, where the tests expect 0. The
// call blocks until the run is over, so steps may capture the test's locals by reference.
int RunScripted(std::vector<std::function<void()>> steps) {
    // SDL reads this variable when its video starts, so it has to be set before Runner::Run.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    g_steps = &steps;
    RunnerOptions o;
    // Normally Script ends the run. The frame count is a bound with five frames to spare, so four
    // steps get nine frames.
    o.frames = static_cast<int64_t>(steps.size()) + 5;
    const int code = Runner::Run(o, [] {
        auto* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->AddComponent<Script>()->steps = *g_steps;
    });
    g_steps = nullptr;
    return code;
}

TEST_F(WindowSizeTest, TheLayoutIsTheWindowsRealSizeAfterFullscreenAndResize) {
    std::vector<Seen> seen;
    // Each step first records the state and then causes the change that the next step will see.
    // Four steps therefore give the start and the result of three changes.
    ASSERT_EQ(RunScripted({
                  [&] {
                      seen.push_back(Look());
                      PressF11();
                  },
                  [&] {
                      seen.push_back(Look());
                      PressF11();
                  },
                  [&] {
                      seen.push_back(Look());
                      SDL_SetWindowSize(RunWindow(), 700, 400);
                  },
                  [&] { seen.push_back(Look()); },
              }),
              0);
    ASSERT_EQ(seen.size(), 4u);
    const char* names[] = {"at start", "after F11", "after F11 again", "after a resize"};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].layoutW, seen[i].realW) << names[i];
        EXPECT_EQ(seen[i].layoutH, seen[i].realH) << names[i];
    }
    EXPECT_FALSE(seen[0].fullscreen);
    EXPECT_TRUE(seen[1].fullscreen);
    EXPECT_FALSE(seen[2].fullscreen);
    // The switch really changed the size, so the layout had something to follow.
    EXPECT_NE(seen[1].realW * 10000 + seen[1].realH, seen[0].realW * 10000 + seen[0].realH);
    // Leaving fullscreen has to bring back the size from before it.
    EXPECT_EQ(seen[2].realW, seen[0].realW);
    EXPECT_EQ(seen[2].realH, seen[0].realH);
    EXPECT_EQ(seen[3].realW, 700);
    EXPECT_EQ(seen[3].realH, 400);

    // The last windowed size is what the next start opens at.
    EXPECT_EQ(WindowSettings::Load(SettingsPath()), (WindowSettings{700, 400, false}));
}

TEST_F(WindowSizeTest, TheNextStartOpensAtTheStoredSizeAndState) {
    ASSERT_TRUE((WindowSettings{860, 480, false}).Save(SettingsPath()));
    std::vector<Seen> seen;
    // The empty second step gives the F11 press a frame in which to take effect before the run
    // ends.
    ASSERT_EQ(RunScripted({[&] {
                               seen.push_back(Look());
                               PressF11();
                           },
                           [] {}}),
              0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].fullscreen);
    EXPECT_EQ(seen[0].layoutW, 860);
    EXPECT_EQ(seen[0].layoutH, 480);
    // Left in fullscreen: the next start is fullscreen, and leaving it returns to the windowed size.
    EXPECT_EQ(WindowSettings::Load(SettingsPath()), (WindowSettings{860, 480, true}));

    seen.clear();
    // The same order the other way round: this run opens in fullscreen, F11 leaves it, and the
    // second step sees the window.
    ASSERT_EQ(RunScripted({[&] {
                               seen.push_back(Look());
                               PressF11();
                           },
                           [&] { seen.push_back(Look()); }, [] {}}),
              0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].fullscreen);
    EXPECT_EQ(seen[0].layoutW, seen[0].realW);
    EXPECT_EQ(seen[0].layoutH, seen[0].realH);
    EXPECT_FALSE(seen[1].fullscreen);
    // 860x480 was stored beside the fullscreen flag and not replaced by the fullscreen size, so
    // the window can return to it a whole run later.
    EXPECT_EQ(seen[1].layoutW, 860);
    EXPECT_EQ(seen[1].layoutH, 480);
    EXPECT_EQ(WindowSettings::Load(SettingsPath()), (WindowSettings{860, 480, false}));
}

TEST_F(WindowSizeTest, ABrokenFileOpensTheDefaultWindowHeldToTheDisplay) {
    std::ofstream(SettingsPath()) << "{ this is not json";
    std::vector<Seen> seen;
    // Filled in by the step, because SDL can report a display's bounds only while its video is
    // running.
    SDL_Rect usable{};
    ASSERT_EQ(RunScripted({[&] {
                  seen.push_back(Look());
                  SDL_GetDisplayUsableBounds(0, &usable);
              }}),
              0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(Logged("window settings '" + SettingsPath() + "' are unreadable"));
    EXPECT_FALSE(seen[0].fullscreen);
    // The default of 1280x720 may not fit the display, so the smaller value is expected on each
    // side.
    EXPECT_EQ(seen[0].layoutW, std::min(WindowSettings::DEFAULT_WIDTH, usable.w));
    EXPECT_EQ(seen[0].layoutH, std::min(WindowSettings::DEFAULT_HEIGHT, usable.h));
    // The run leaves a good file behind.
    std::string text;
    ASSERT_TRUE(ReadTextFile(SettingsPath(), text));
    EXPECT_NE(text.find("\"width\""), std::string::npos) << text;
}

}  // namespace
