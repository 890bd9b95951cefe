#pragma once
// The daily reminder: on Android, one notification at 18:00 local time that repeats every day.
// Created at start-up and kept across scenes; on creation it schedules the reminder unless the
// platform already has it (scheduled or delivered), so starting the app again never stacks a second
// one. Elsewhere nothing is scheduled and one line says what would have been.
#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "profile/Singleton.h"

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr const char* CHANNEL_18H = "notification-18h";
    static constexpr int ID_18H = 1000;
    static constexpr const char* CHANNEL_18H_NAME = "Channel 18h";
    static constexpr int CHANNEL_18H_IMPORTANCE = 3;  // the service's default importance
    static constexpr const char* CHANNEL_18H_DESCRIPTION = "Generic notifications";
    static constexpr const char* TITLE_18H = "Time to relax with SNAKE now!";
    static constexpr const char* TEXT_18H = "Let's play and enjoy";
    static constexpr int HOUR_18H = 18;
    static constexpr std::chrono::seconds REPEAT_18H = std::chrono::hours(24);

    // Keeps its object across scenes (a second one removes itself), then ScheduleLocal.
    void Awake() override;

    // Android only: ScheduleAndroid18H. Other platforms: a log line, nothing scheduled.
    void ScheduleLocal();
    // CreateAndroid18H unless ID_18H is already scheduled or delivered.
    void ScheduleAndroid18H();
    // Registers CHANNEL_18H and sends the reminder under ID_18H, first at FireTimeToday(now).
    void CreateAndroid18H();

    // Today's local date at 18:00:00 local time, even when that has passed: the daily repeat goes
    // on from it. Uses the C library's zone rules ($TZ).
    static std::time_t FireTimeToday(std::time_t now);

    // Tests run the scheduling as another platform ("Android"); empty goes back to AppInfo's.
    static void SetPlatform(const std::string& platform);
    static std::string Platform();
    // Tests fix "now"; nullptr goes back to the system clock.
    static void SetClock(std::function<std::time_t()> clock);
    static std::time_t Now();
};
