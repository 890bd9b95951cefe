#pragma once
// The platform's local notifications, as the daily reminder uses them: register a channel, ask
// about a notification by id, and send one that repeats. Main thread only.
#include <chrono>
#include <ctime>
#include <string>

// What the platform knows of a notification id.
enum class NotificationStatus { Unavailable = 0, Unknown, Scheduled, Delivered };

// "Unavailable", "Unknown", "Scheduled", "Delivered".
const char* ToString(NotificationStatus status);

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;  // the service's default importance
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::time_t fireTime = 0;  // first firing, an absolute time (seconds since the epoch)
    std::chrono::seconds repeatInterval{0};
};

// "2026-12-25 18:00:00 +0530": the time in the local zone, with its offset.
std::string LocalTimeText(std::time_t time);

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
    // Creates or updates the channel notifications are sent on.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    // Schedules `notification` under `id` on `channelId`, replacing one with the same id.
    virtual void SendNotification(const LocalNotification& notification, int id,
                                  const std::string& channelId) = 0;

    // The service the game talks to: the one set, else the desktop one.
    static ILocalNotificationService& Current();
    // Not owned; nullptr goes back to the desktop service (tests).
    static void SetCurrent(ILocalNotificationService* service);
};
