#pragma once
// Hands web pages to the platform's URL opener. Only http:// and https:// addresses with a host are
// ever passed on. The command is an argv array (the opener program, then the address as one
// argument), started without a shell.
//
// Nothing is launched until a windowed run installs the system launcher: tests and headless runs
// only log the page, or record it through a launcher of their own.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // The desktop opener when $SNAKE_URL_OPENER is unset, empty or not a plain program path.
    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";

    // Starts argv[0] with argv; true when it could be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Checks the address, builds the command and hands it to the launcher. A refused address gets a
    // log line and false; the launcher is not called.
    static bool Open(const std::string& url);
    // http:// or https://, a host, and no control characters (new lines, tabs...) anywhere.
    static bool IsWebAddress(const std::string& url);
    // $SNAKE_URL_OPENER (letters, digits and "/._+-" only), else DEFAULT_PROGRAM.
    static std::string Program();
    // {Program(), url}.
    static std::vector<std::string> Command(const std::string& url);

    // Tests record what would be opened; nullptr goes back to logging only.
    static void SetLauncher(Launcher launcher);
    // Windowed runs open pages for real (SystemLaunch).
    static void UseSystemLauncher();
    // Starts the command with posix_spawnp (fork and exec in one call, which also reports a program
    // that cannot be run) and reaps it in the background. No shell is involved.
    static bool SystemLaunch(const std::vector<std::string>& argv);
};

}  // namespace engine
