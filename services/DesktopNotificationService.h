#pragma once
// Local notifications on a desktop: there is no notification service to schedule with, so nothing
// is ever scheduled; each call logs what it would have done.
#include "services/ILocalNotificationService.h"

class DesktopNotificationService : public ILocalNotificationService {
public:
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    // Always Unavailable: nothing is ever scheduled here.
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void SendNotification(const LocalNotification& notification, int id,
                          const std::string& channelId) override;
};
