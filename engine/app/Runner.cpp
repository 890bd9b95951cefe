#include "engine/app/Runner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "engine/app/UrlOpener.h"
#include "engine/app/WindowSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowGraphics.h"

namespace engine {
namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kDefaultHeadlessSeconds = 10.0;
// Held from the start of a run and let go when a frame fails, so that after running out of memory the
// quit handlers (the profile save) and the teardown still have room to work.
constexpr size_t kReserveBytes = 16u << 20;

struct RunState {
    RunnerOptions options;
    bool running = false;
    bool quit = false;
    int targetFps = 60;
    bool screenSleep = false;
    bool vsync = true;
    bool teardownFailed = false;
    bool failed = false;  // something the game could not do (ReportFailure): the exit code says so
    std::unique_ptr<char[]> reserve;
    WindowGraphics* window = nullptr;
    std::optional<bool> fullscreenRequest;  // SetFullscreen, applied at the next input phase
};
RunState& R() {
    static RunState s;
    return s;
}
int g_inputOwner;
// SIGINT/SIGTERM end the run like a closed window, so the quit handlers still save the profile.
volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) {
    g_signalled = 1;
}
void InstallSignalHandlers() {
    g_signalled = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

// Runs `body`, turning an escaped exception into a log line and a failed run.
template <class F>
bool Guarded(const char* what, F&& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("fatal error in ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("fatal error in ") + what);
    }
    return false;
}

// Frames a headless run steps: the smaller of --frames and --seconds, 10 s when neither is given.
int64_t HeadlessFrameLimit(const RunnerOptions& o) {
    std::optional<int64_t> limit = o.frames;
    double seconds = o.seconds.value_or(o.frames ? -1.0 : kDefaultHeadlessSeconds);
    if (!o.seconds && !o.frames) Log::Info("headless run without --seconds or --frames: stopping after 10 s");
    if (seconds >= 0.0) {
        auto n = static_cast<int64_t>(std::ceil(seconds / Time::kFixedStep - 1e-6));
        limit = limit ? std::min(*limit, n) : n;
    }
    return std::max<int64_t>(0, *limit);
}

void HoldReserve() {
    R().reserve.reset(new (std::nothrow) char[kReserveBytes]);
    // Touched, so the pages are really ours and not just promised.
    if (R().reserve) std::fill_n(R().reserve.get(), kReserveBytes, '\0');
}

// What both modes do once the last frame ran: save the picture, tell the game, tear down. After a
// failed frame the world may be half way through a change: it is saved and torn down all the same,
// with the reserve given back first.
int Finish(Graphics& graphics, bool ok) {
    World& world = World::Get();
    if (!ok) {
        R().reserve.reset();
        Log::Error("the run ends after a fatal error; saving and shutting down");
    }
    const std::string& shot = R().options.screenshotPath;
    if (ok && !shot.empty()) {
        if (graphics.SaveScreenshot(shot)) {
            Log::Info("screenshot written to " + shot);
        } else {
            std::fprintf(stderr, "snake: could not write the screenshot '%s'\n", shot.c_str());
            ok = false;
        }
    }
    if (!Guarded("quit handlers", [] { Runner::onQuitRequested.Raise(); })) ok = false;
    if (!Guarded("teardown", [&] { world.Reset(); })) {
        // What is left is half taken apart: destroying it again at exit would crash.
        ok = false;
        R().teardownFailed = true;
        Log::Error("the world could not be torn down; the process leaves the rest to the system");
    }
    world.renderThisFrame = true;
    world.RemoveSystems(&g_inputOwner);
    Input::Reset();
    R().reserve.reset();
    return ok && !R().failed ? 0 : 1;
}

int RunHeadless(const std::function<void()>& bootstrap) {
    const RunnerOptions& o = R().options;
    OffscreenGraphics graphics(kWidth, kHeight);
    if (!graphics.ok()) {
        std::fprintf(stderr, "snake: the offscreen renderer could not be made\n");
        return 1;
    }
    Graphics::Set(&graphics);
    RenderSystem::Install();
    World& world = World::Get();
    world.AddSystem(FramePhase::Input, &g_inputOwner, [] { Input::BeginFrame(); });

    const bool shot = !o.screenshotPath.empty();
    int64_t limit = HeadlessFrameLimit(o);
    if (limit == 0 && shot) limit = 1;  // a picture needs a frame

    bool ok = !bootstrap || Guarded("bootstrap", bootstrap);
    for (int64_t n = 0; ok && n < limit; ++n) {
        if (g_signalled) R().quit = true;
        const bool last = n + 1 >= limit || R().quit;
        world.renderThisFrame = last && shot;
        ok = Guarded("frame", [&] { world.Step(Time::kFixedStep); });
        if (last || (R().quit && !shot)) break;
    }
    return Finish(graphics, ok);
}

int RunWindow(const std::function<void()>& bootstrap) {
    const RunnerOptions& o = R().options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("video init failed: ") + SDL_GetError());
        std::fprintf(stderr, "snake: no display available (set DISPLAY or use --headless)\n");
        return 1;
    }
    // Without a display SDL falls back to its invisible drivers; only take those when asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        std::fprintf(stderr, "snake: no display available (set DISPLAY or use --headless)\n");
        return 1;
    }
    // The window opens as it was left, held to the display it opens on.
    WindowSettings settings = WindowSettings::Load(WindowSettings::Path());
    if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        settings = settings.ClampedTo(usable.w, usable.h);
    settings.fullscreen = settings.fullscreen || o.fullscreen;
    std::unique_ptr<WindowGraphics> graphics =
        WindowGraphics::Create("SNAKE", settings.width, settings.height, settings.fullscreen);
    if (!graphics) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        std::fprintf(stderr, "snake: no display available (set DISPLAY or use --headless)\n");
        return 1;
    }
    Graphics::Set(graphics.get());
    R().window = graphics.get();
    // Pads plugged in now arrive as device-added events, later ones the same way; none is needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("gamepads unavailable: ") + SDL_GetError());
    if (!R().vsync) graphics->SetVSync(false);
    if (R().screenSleep) SDL_EnableScreenSaver();
    RenderSystem::Install();
    World& world = World::Get();
    world.renderThisFrame = true;

    SdlEventPump pump;
    int laidOutW = 0, laidOutH = 0;
    // The layout follows the drawable's real size; the windowed size is kept for the next start.
    auto refreshSizes = [&] {
        graphics->RefreshSize();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(graphics->window(), &ww, &wh);
        pump.SetSizes(ww, wh, graphics->width(), graphics->height());
        settings.fullscreen = graphics->fullscreen();
        if (!settings.fullscreen && ww > 0 && wh > 0) {
            settings.width = ww;
            settings.height = wh;
        }
        if (graphics->width() != laidOutW || graphics->height() != laidOutH) {
            laidOutW = graphics->width();
            laidOutH = graphics->height();
            Log::Info("layout " + std::to_string(laidOutW) + "x" + std::to_string(laidOutH) + " px" +
                      (settings.fullscreen ? ", fullscreen" : ", in a window"));
        }
    };
    refreshSizes();
    auto toggleFullscreen = [&] {
        const bool leaving = graphics->fullscreen();
        graphics->ToggleFullscreen();
        // Not every video driver puts the window back by itself on the way out.
        if (leaving && !graphics->fullscreen())
            SDL_SetWindowSize(graphics->window(), settings.width, settings.height);
        refreshSizes();
    };
    R().fullscreenRequest.reset();
    world.AddSystem(FramePhase::Input, &g_inputOwner, [&] {
        Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (pump.Handle(e)) {
                case AppSignal::Quit:
                    R().quit = true;
                    break;
                case AppSignal::Background:
                    Guarded("background handlers", [] { Runner::onBackground.Raise(); });
                    break;
                case AppSignal::Foreground:
                    Guarded("foreground handlers", [] { Runner::onForeground.Raise(); });
                    break;
                case AppSignal::Resized:
                    refreshSizes();
                    break;
                case AppSignal::ToggleFullscreen:
                    toggleFullscreen();
                    break;
                case AppSignal::None:
                    break;
            }
        }
        if (const std::optional<bool> asked = std::exchange(R().fullscreenRequest, std::nullopt))
            if (*asked != graphics->fullscreen()) toggleFullscreen();
        // Some window systems settle a fullscreen switch or a display move a little later than
        // they tell of it; the size is read again every frame so the layout never lags the window.
        refreshSizes();
        // The pointer hides while a gamepad drives the screen and comes back with the mouse.
        const int cursor = Gamepad::active() ? SDL_DISABLE : SDL_ENABLE;
        if (SDL_ShowCursor(SDL_QUERY) != cursor) SDL_ShowCursor(cursor);
    });

    const bool shot = !o.screenshotPath.empty();
    std::optional<int64_t> frameLimit = o.frames;
    if (frameLimit && *frameLimit == 0 && shot) frameLimit = 1;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool ok = !bootstrap || Guarded("bootstrap", bootstrap);
    Uint64 previous = SDL_GetPerformanceCounter();
    double elapsed = 0.0;
    for (int64_t n = 0; ok && !(frameLimit && n >= *frameLimit); ++n) {
        if (g_signalled) R().quit = true;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        float dt = n == 0 ? Time::kFixedStep : static_cast<float>((frameStart - previous) / freq);
        previous = frameStart;
        const float counted = std::clamp(dt, 0.0f, Time::maximumDeltaTime);
        const bool last = (frameLimit && n + 1 >= *frameLimit) ||
                          (o.seconds && elapsed + counted >= *o.seconds) || R().quit;
        if (last && shot) graphics->CaptureNextPresent();
        ok = Guarded("frame", [&] { world.Step(dt); });
        elapsed += Time::unscaledDeltaTime;
        if (last || (R().quit && !shot)) break;
        // Vsync paces most displays already; this holds faster ones (and vsync-less drivers) to the target.
        const double budget = 1.0 / R().targetFps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
        if (spent + 0.001 < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    refreshSizes();
    settings.Save(WindowSettings::Path());
    const int code = Finish(*graphics, ok);
    R().window = nullptr;
    pump.ClosePads();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    graphics.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}
}  // namespace

Event<> Runner::onQuitRequested;
Event<> Runner::onBackground;
Event<> Runner::onForeground;

void Runner::ReportFailure(const std::string& what) {
    Log::Error("run failed: " + what);
    R().failed = true;
}
bool Runner::failureReported() {
    return R().failed;
}
bool Runner::teardownFailed() {
    return R().teardownFailed;
}

void Runner::RequestQuit() {
    R().quit = true;
}
bool Runner::quitRequested() {
    return R().quit;
}
const RunnerOptions& Runner::options() {
    return R().options;
}
void Runner::SetTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        Log::Warning("Runner: target frame rate " + std::to_string(framesPerSecond) +
                     " is not positive; using 60");
        framesPerSecond = 60;
    }
    R().targetFps = framesPerSecond;
}
int Runner::targetFrameRate() {
    return R().targetFps;
}
void Runner::SetVSync(bool on) {
    R().vsync = on;
    if (R().window) R().window->SetVSync(on);
}
bool Runner::vsync() {
    return R().vsync;
}
void Runner::SetScreenSleep(bool allowed) {
    R().screenSleep = allowed;
    // SDL keeps the screen awake once video is up; the window run applies the choice when it opens.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

bool Runner::hasWindow() {
    return R().window != nullptr;
}
bool Runner::fullscreen() {
    if (!R().window) return false;
    return R().fullscreenRequest.value_or(R().window->fullscreen());
}
void Runner::SetFullscreen(bool on) {
    if (!R().window) {
        Log::Info(std::string("Runner: no window to put ") + (on ? "in" : "out of") + " fullscreen");
        return;
    }
    R().fullscreenRequest = on;
}

int Runner::Run(const RunnerOptions& options, std::function<void()> bootstrap) {
    if (R().running) {
        Log::Error("Runner::Run called during a run; ignored");
        return 1;
    }
    R().options = options;
    R().running = true;
    R().quit = false;
    R().failed = false;
    R().teardownFailed = false;
    HoldReserve();
    if (options.seed) {
        Random::InitState(*options.seed);
    } else if (!options.headless) {
        // A player gets a fresh game each launch; headless runs stay reproducible.
        Random::InitState(
            static_cast<uint32_t>(SDL_GetPerformanceCounter() ^ static_cast<Uint64>(std::time(nullptr))));
    }
    InstallSignalHandlers();
    // Only a player at a window gets pages opened; headless runs log them.
    if (!options.headless) UrlOpener::UseSystemLauncher();
    const int code = options.headless ? RunHeadless(bootstrap) : RunWindow(bootstrap);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    R().running = false;
    return code;
}

}  // namespace engine
