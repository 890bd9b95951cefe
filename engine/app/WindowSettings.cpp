/*
 * Reads, writes and fits the remembered window state. Load starts from the defaults and replaces
 * them key by key through ReadSize, so one bad size does not discard the others. Save writes the
 * same three keys back. ClampedTo works on a copy, which leaves the remembered size intact when
 * the current display is smaller.
 */
#include "engine/app/WindowSettings.h"

#include <algorithm>

#include "engine/app/AppInfo.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::string SizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Separates nonsense from merely small sizes. With fallback 1280 and minimum 320, a width of -5 or
// 0 gives 1280, 200 gives 320 and 900 stays 900.
int ReadSize(const nlohmann::json& j, const char* key, int fallback, int minimum, const std::string& path) {
    int value = fallback;
    if (!JsonRead(j, key, value)) return fallback;
    if (value <= 0) {
        Log::Warning("window settings '" + path + "': " + key + " " + std::to_string(value) +
                     " is not positive; using " + std::to_string(fallback));
        return fallback;
    }
    if (value < minimum) {
        Log::Warning("window settings '" + path + "': " + key + " " + std::to_string(value) +
                     " is below the minimum; using " + std::to_string(minimum));
        return minimum;
    }
    return value;
}
}  // namespace

std::string WindowSettings::Path() {
    return AppInfo::DataFolder() + "/window.json";
}

WindowSettings WindowSettings::Load(const std::string& path) {
    WindowSettings settings;
    std::string text;
    if (!ReadTextFile(path, text)) {
        Log::Info("no window settings at '" + path + "'; starting at " +
                  SizeText(settings.width, settings.height) + " in a window");
        return settings;
    }
    nlohmann::json j;
    std::string error;
    // Valid JSON that is not an object, such as a list, is refused here too; the parser then has
    // no error to report, so the log line supplies its own reason.
    if (!ParseJson(text, j, &error) || !j.is_object()) {
        Log::Warning("window settings '" + path + "' are unreadable (" +
                     (error.empty() ? std::string("not an object") : error) + "); starting at " +
                     SizeText(settings.width, settings.height) + " in a window");
        return WindowSettings{};
    }
    settings.width = ReadSize(j, "width", DEFAULT_WIDTH, MIN_WIDTH, path);
    settings.height = ReadSize(j, "height", DEFAULT_HEIGHT, MIN_HEIGHT, path);
    JsonRead(j, "fullscreen", settings.fullscreen);
    return settings;
}

bool WindowSettings::Save(const std::string& path) const {
    // The object is built from nothing, so other keys in an earlier file are not carried over.
    nlohmann::json j = nlohmann::json::object();
    JsonWrite(j, "width", width);
    JsonWrite(j, "height", height);
    JsonWrite(j, "fullscreen", fullscreen);
    return WriteTextFileAtomic(path, JsonToText(j, 2) + "\n");
}

WindowSettings WindowSettings::ClampedTo(int displayWidth, int displayHeight) const {
    WindowSettings clamped = *this;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A display 300 wide gives the range 320 to 320, so the result is 320; one 1024
    // wide cuts 1280 to 1024.
    clamped.width = std::clamp(width, MIN_WIDTH, std::max(MIN_WIDTH, displayWidth));
    clamped.height = std::clamp(height, MIN_HEIGHT, std::max(MIN_HEIGHT, displayHeight));
    if (clamped.width != width || clamped.height != height)
        Log::Info("window size " + SizeText(width, height) + " does not fit the display's " +
                  SizeText(displayWidth, displayHeight) + "; using " +
                  SizeText(clamped.width, clamped.height));
    return clamped;
}

}  // namespace engine
