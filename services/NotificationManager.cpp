/*
 * Plans a daily 18:00 reminder when the singleton awakes. ScheduleLocal picks the path by platform
 * name: on Android the id's status is checked before the channel and the notification are created,
 * elsewhere the planned time is only logged. Platform and clock can both be replaced through
 * globals, so the Android path can run elsewhere with a fixed time.
 */
#include "services/NotificationManager.h"

#include <cctype>

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"
#include "services/ILocalNotificationService.h"

namespace {

std::string g_platform;
std::function<std::time_t()> g_clock;

bool IsAndroid(const std::string& platform) {
    std::string lower = platform;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "android";
}

}  // namespace

void NotificationManager::Awake() {
    // A duplicate object stops here, so only the registered one schedules.
    if (!RegisterSingleton()) return;
    ScheduleLocal();
}

void NotificationManager::ScheduleLocal() {
    const std::string platform = Platform();
    if (IsAndroid(platform)) {
        ScheduleAndroid18H();
        return;
    }
    engine::Log::Info("NotificationManager: no local notifications on " + platform + "; reminder " +
                      std::to_string(ID_18H) + " on " + CHANNEL_18H + " \"" + TITLE_18H +
                      "\" would first fire at " + LocalTimeText(FireTimeToday(Now())));
}

void NotificationManager::ScheduleAndroid18H() {
    const NotificationStatus status =
        ILocalNotificationService::Current().CheckScheduledNotificationStatus(ID_18H);
    if (status == NotificationStatus::Scheduled || status == NotificationStatus::Delivered) return;
    CreateAndroid18H();
}

void NotificationManager::CreateAndroid18H() {
    ILocalNotificationService& service = ILocalNotificationService::Current();
    // The channel is registered first because the notification refers to it by id.
    service.RegisterNotificationChannel(
        {CHANNEL_18H, CHANNEL_18H_NAME, CHANNEL_18H_IMPORTANCE, CHANNEL_18H_DESCRIPTION});
    LocalNotification notification;
    notification.title = TITLE_18H;
    notification.text = TEXT_18H;
    notification.fireTime = FireTimeToday(Now());
    notification.repeatInterval = REPEAT_18H;
    service.SendNotification(notification, ID_18H, CHANNEL_18H);
}

// Keeps the local date of `now` and swaps in 18:00:00. On a day without a clock change, 09:15
// gives a time 8 h 45 min ahead and 20:30 gives one 2 h 30 min past. If the date cannot be worked
// out, `now` itself is returned, so the caller still has a time to use.
std::time_t NotificationManager::FireTimeToday(std::time_t now) {
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        engine::Log::Warning("NotificationManager: the local date of " +
                             std::to_string(static_cast<long long>(now)) +
                             " is unknown; the reminder starts now");
        return now;
    }
    local.tm_hour = HOUR_18H;
    local.tm_min = 0;
    local.tm_sec = 0;
    // The zone's rules decide whether 18:00 that day is summer time, not the hour we read it at.
    local.tm_isdst = -1;
    const std::time_t fire = std::mktime(&local);
    if (fire == static_cast<std::time_t>(-1)) {
        engine::Log::Warning(
            "NotificationManager: 18:00 local time cannot be computed; the reminder starts now");
        return now;
    }
    return fire;
}

void NotificationManager::SetPlatform(const std::string& platform) {
    g_platform = platform;
}

std::string NotificationManager::Platform() {
    return g_platform.empty() ? engine::AppInfo::Platform() : g_platform;
}

void NotificationManager::SetClock(std::function<std::time_t()> clock) {
    g_clock = std::move(clock);
}

std::time_t NotificationManager::Now() {
    return g_clock ? g_clock() : std::time(nullptr);
}
