#pragma once
// Application facts and the platform configuration read from the environment.
#include <string>

namespace engine {

class AppInfo {
public:
    // The application identifier when $SNAKE_APP_ID is unset.
    static constexpr const char* DEFAULT_IDENTIFIER = "com.studio.snake";

    // $SNAKE_DATA_DIR, else $XDG_DATA_HOME/snake, else ~/.local/share/snake; created on first use.
    static const std::string& DataFolder();
    // Tests point the data folder somewhere else.
    static void SetDataFolder(const std::string& path);
    // Environment variable with a fallback when unset or empty.
    static std::string Setting(const char* name, const std::string& fallback = "");

    static std::string Identifier();  // application identifier (package name)
    static std::string Platform();    // "Linux", "Android", ...
    static std::string Language();    // two-letter system language, e.g. "en", "vi"
    static std::string Version();
    // Opens a web page through UrlOpener (the desktop's opener in a windowed run; logged otherwise).
    // Returns false for an address that is not http(s) or an opener that could not be started.
    static bool OpenURL(const std::string& url);
};

}  // namespace engine
