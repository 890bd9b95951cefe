/*
 * Formats one reading of the system clock as UTC text, so the seconds and the milliseconds belong
 * to the same instant.
 */
#include "engine/core/UtcText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

std::string UtcNowText(UtcStyle style) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // 1,234,567 ms since the epoch leaves 567 here.
    const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const bool iso = style == UtcStyle::Iso8601;
    char text[64];
    // tm counts years from 1900 and months from 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d.%03d%s", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, iso ? 'T' : ' ', utc.tm_hour, utc.tm_min, utc.tm_sec, millis,
                  iso ? "Z" : "");
    return text;
}

}  // namespace engine
