#pragma once
// The main loop. Window mode: an SDL window, real-time frames (capped by Time::maximumDeltaTime),
// vsync; closing the window ends the run, Escape does not (the game reads it as "back"), F11
// toggles fullscreen. Headless: a 1280x720 offscreen surface, fixed Time::kFixedStep frames as
// fast as possible, and only the captured last frame is drawn.
// A window opens at the size and fullscreen state it was left in (WindowSettings, window.json in the
// data folder), and the layout follows the window's real drawable size after F11, a resize or a move
// to another display.
// --frames and --seconds end either run (whichever comes first); a headless run with neither stops
// after 10 s. With --screenshot the last frame is saved as a PNG.
#include <functional>
#include <string>

#include "engine/app/RunnerOptions.h"
#include "engine/core/Event.h"

namespace engine {

class Runner {
public:
    // Runs until the run ends; `bootstrap` builds the program once the backend exists (register
    // scenes, load the first). Returns the process exit code: 0 only when the run ended normally; 1
    // when no display or backend could be had, the bootstrap or a frame failed (the quit handlers and
    // the teardown still run), the screenshot could not be written, or the game reported a failure.
    static int Run(const RunnerOptions& options, std::function<void()> bootstrap);
    // The game could not do something the run must answer for (the last profile save): logged, and
    // the run's exit code becomes 1. Cleared at the start of each run.
    static void ReportFailure(const std::string& what);
    static bool failureReported();
    // The world could not be torn down after a fatal error (it ran out of memory on the way): the
    // objects left must not be destroyed again, so the program ends without running destructors
    // (std::_Exit) once it has closed its files.
    static bool teardownFailed();

    // Ends the run after the current frame (plus one drawn frame when a screenshot is due).
    static void RequestQuit();
    static bool quitRequested();
    // Window runs hold to at most this many frames a second (default 60; vsync may hold them lower).
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
    // Whether window frames wait for the display's refresh (on by default; the frame-rate cap holds
    // either way). Applied to the window now or when it opens.
    static void SetVSync(bool on);
    static bool vsync();
    // Whether the display may sleep while the game runs (it stays awake by default).
    static void SetScreenSleep(bool allowed);
    // Whether a window run is going (false headless and outside a run).
    static bool hasWindow();
    // The window's fullscreen state, or the one asked for and not yet applied; false without a window.
    static bool fullscreen();
    // Asks the window to enter or leave fullscreen at the next frame's input, as F11 does (and kept for
    // the next start the same way). Without a window it only logs.
    static void SetFullscreen(bool on);

    // The options of the run in progress (or the last one; defaults before any).
    static const RunnerOptions& options();

    // Raised once as the run ends, whatever ended it (window closed, app terminated, a frame or time
    // limit, RequestQuit), before the world is torn down: save what must survive here.
    static Event<> onQuitRequested;
    // Raised when the app goes to the background (window focus lost or minimised, or the platform's
    // background), once per stay away however many of those overlap.
    static Event<> onBackground;
    // Raised when the app is back from the background: once after each onBackground.
    static Event<> onForeground;
};

}  // namespace engine
