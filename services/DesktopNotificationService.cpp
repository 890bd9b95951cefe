/*
 * Answers the notification interface with log lines and a fixed status. It also holds the choice
 * of active service: Current returns what SetCurrent stored, or a built-in desktop object while
 * that is null. Two helpers turn a status and a time into text.
 */
#include "services/DesktopNotificationService.h"

#include "engine/core/Log.h"

namespace {
// Borrowed: whoever sets it keeps the object alive until it is replaced or set back to null.
ILocalNotificationService* g_current = nullptr;
}  // namespace

const char* ToString(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable:
            return "Unavailable";
        case NotificationStatus::Unknown:
            return "Unknown";
        case NotificationStatus::Scheduled:
            return "Scheduled";
        case NotificationStatus::Delivered:
            return "Delivered";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers that check
    // enum switches can point out a status added later.
    return "Unknown";
}

std::string LocalTimeText(std::time_t time) {
    std::tm local{};
    // localtime_r fills the caller's buffer instead of a shared one, and returns null when the
    // time can't be expressed as a calendar date; the raw number is given then.
    if (!localtime_r(&time, &local)) return std::to_string(static_cast<long long>(time)) + " (epoch seconds)";
    char text[64];
    // A four-digit year gives 25 characters, well within the buffer.
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return std::string(text, n);
}

ILocalNotificationService& ILocalNotificationService::Current() {
    static DesktopNotificationService desktop;
    return g_current ? *g_current : desktop;
}

void ILocalNotificationService::SetCurrent(ILocalNotificationService* service) {
    g_current = service;
}

void DesktopNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    engine::Log::Debug("[DEBUG] DesktopNotificationService: channel " + channel.id + " (\"" + channel.name +
                       "\") not registered: no notifications on a desktop");
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int) {
    return NotificationStatus::Unavailable;
}

void DesktopNotificationService::SendNotification(const LocalNotification& notification, int id,
                                                  const std::string& channelId) {
    engine::Log::Info("DesktopNotificationService: not scheduling notification " + std::to_string(id) +
                      " on channel " + channelId + " \"" + notification.title + "\", first at " +
                      LocalTimeText(notification.fireTime) + ", every " +
                      std::to_string(notification.repeatInterval.count()) + " s");
}
