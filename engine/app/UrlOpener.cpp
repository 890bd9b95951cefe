/*
 * Checks a web address, pairs it with an opener program and passes both to the launcher held in
 * g_launcher. Open runs the whole path; with no launcher installed it ends in LogOnly, and after
 * UseSystemLauncher it ends in SystemLaunch, which spawns a process. The launcher is one unlocked
 * variable for the whole process, so it has to be set before the calls to Open that should use it.
 */
#include "engine/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

UrlOpener::Launcher g_launcher;

// Only the text is lowered, so the prefix must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The leading "-" is refused so that the name cannot read as an option. A space is refused too, so
// a setting with arguments, such as "opener --tab", falls back to the default as a whole.
bool IsPlainProgram(const std::string& program) {
    if (program.empty() || program[0] == '-') return false;
    for (unsigned char c : program) {
        if (!std::isalnum(c) && c != '/' && c != '.' && c != '_' && c != '+' && c != '-') return false;
    }
    return true;
}

// Returns true so that callers see the same result as after a successful start. It needs a
// non-empty argv, which Command guarantees.
bool LogOnly(const std::vector<std::string>& argv) {
    Log::Info("UrlOpener: not opening " + argv.back() + " in this run (" + argv.front() +
              " is started only in a window)");
    return true;
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::string UrlOpener::Program() {
    const std::string configured = AppInfo::Setting("SNAKE_URL_OPENER");
    if (configured.empty()) return DEFAULT_PROGRAM;
    if (!IsPlainProgram(configured)) {
        Log::Warning("UrlOpener: SNAKE_URL_OPENER '" + configured + "' is not a plain program path; using " +
                     DEFAULT_PROGRAM);
        return DEFAULT_PROGRAM;
    }
    return configured;
}

std::vector<std::string> UrlOpener::Command(const std::string& url) {
    return {Program(), url};
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("UrlOpener: refusing to open '" + url + "': only http:// and https:// pages are opened");
        return false;
    }
    const std::vector<std::string> argv = Command(url);
    return g_launcher ? g_launcher(argv) : LogOnly(argv);
}

void UrlOpener::SetLauncher(Launcher launcher) {
    g_launcher = std::move(launcher);
}

void UrlOpener::UseSystemLauncher() {
    g_launcher = &UrlOpener::SystemLaunch;
}

bool UrlOpener::SystemLaunch(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // posix_spawnp wants writable char pointers, hence the copy. It must stay alive and unchanged
    // while the pointers into it are in use.
    std::vector<std::string> owned = argv;
    std::vector<char*> pointers;
    for (std::string& a : owned) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ);
    // The error number is the return value; errno is not the place to look. Success means the
    // program started, not that the page opened.
    if (rc != 0) {
        Log::Error("UrlOpener: cannot start " + argv.front() + " for '" + argv.back() + "' (" +
                   std::strerror(rc) + ")");
        return false;
    }
    // Reap the opener in the background so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
