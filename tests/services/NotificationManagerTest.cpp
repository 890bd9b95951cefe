// The daily reminder: sent on Android unless already there, with its channel, texts, id and daily
// repeat; its first firing today at 18:00 local time whatever the zone and even once 18:00 has
// passed; nothing scheduled anywhere else.
#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/EnvKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/DesktopNotificationService.h"
#include "services/GlobalsTestKit.h"
#include "services/ILocalNotificationService.h"

namespace {

// Keeps each call in its own list and answers every status query with `status`. The default,
// Unavailable, makes the manager send, so a test needs to set it only for another answer.
class FakeNotifications : public ILocalNotificationService {
public:
    struct Sent {
        LocalNotification notification;
        int id;
        std::string channel;
    };
    NotificationStatus status = NotificationStatus::Unavailable;
    std::vector<int> asked;
    std::vector<NotificationChannel> channels;
    std::vector<Sent> sent;

    void RegisterNotificationChannel(const NotificationChannel& channel) override {
        channels.push_back(channel);
    }
    NotificationStatus CheckScheduledNotificationStatus(int id) override {
        asked.push_back(id);
        return status;
    }
    void SendNotification(const LocalNotification& notification, int id,
                          const std::string& channel) override {
        sent.push_back({notification, id, channel});
    }
};

// Seconds since the epoch of a UTC wall-clock time.
std::time_t Utc(int year, int month, int day, int hour, int minute = 0) {
    std::tm tm{};
    // The C structure counts years from 1900 and months from 0, so December 2026 becomes 126 and
    // 11.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // timegm reads the fields as UTC whatever TZ says. mktime would use the current zone, and the
    // expected times would move with each SetZone.
    return timegm(&tm);
}

// Runs the manager as if on Android with a fake service, a settable clock and a chosen time zone.
// The zone belongs to the whole process, so TearDown puts the original back.
class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        ResetServiceGlobalsForTests();
        SetZone("UTC");
        ILocalNotificationService::SetCurrent(&fake);
        NotificationManager::SetPlatform("Android");
        // The clock reads `now` at each call, so a test can change the time after SetUp, provided
        // it does so before Start.
        NotificationManager::SetClock([this] { return now; });
        engine::Log::SetSink(
            [](engine::LogLevel, std::string_view message, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(message);
            },
            &lines);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr, nullptr);
        engine::World::Get().Reset();
        ResetServiceGlobalsForTests();
        // Restoring the variable alone is not enough: the C library keeps the zone it last read
        // until tzset runs.
        m_env.Set("TZ", m_savedZone);
        tzset();
    }
    void SetZone(const std::string& zone) {
        // Only the first call saves the old zone. Later calls would otherwise save a zone set by
        // the test, and TearDown would restore that one. An unset TZ is remembered as nullopt.
        if (!m_zoneSaved) {
            const char* old = std::getenv("TZ");
            // The text is copied because the pointer from getenv may stop being valid once the
            // variable changes.
            m_savedZone = old ? std::optional<std::string>(old) : std::nullopt;
            m_zoneSaved = true;
        }
        m_env.Set("TZ", zone);
        tzset();
    }
    // The app starting: the manager is created with the other persistent services.
    NotificationManager* Start() {
        // Adding the component is enough to schedule: the tests look for the reminder right after
        // this call, without stepping a frame.
        return engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    }

    FakeNotifications fake;
    std::time_t now = Utc(2026, 12, 25, 9);
    std::vector<std::string> lines;

private:
    EnvGuard m_env;
    std::optional<std::string> m_savedZone;
    bool m_zoneSaved = false;
};

// Only Scheduled and Delivered hold the reminder back; an Unknown status is treated like a missing
// reminder.
TEST_F(NotificationManagerTest, TheReminderIsSentOnlyWhenThePlatformDoesNotHaveItYet) {
    struct Case {
        NotificationStatus status;
        size_t sends;
    };
    const Case cases[] = {
        {NotificationStatus::Unavailable, 1},
        {NotificationStatus::Unknown, 1},
        {NotificationStatus::Scheduled, 0},
        {NotificationStatus::Delivered, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.status));
        // Removes the previous row's manager. With it still there, the new one would be a
        // duplicate that removes itself and sends nothing.
        engine::World::Get().Reset();
        FakeNotifications scripted;
        scripted.status = c.status;
        ILocalNotificationService::SetCurrent(&scripted);
        Start();
        // The status is asked exactly once, whether or not a reminder follows.
        EXPECT_EQ(scripted.asked, std::vector<int>{NotificationManager::ID_18H});
        // The channel is registered only when a reminder is sent, so both counts are the same.
        EXPECT_EQ(scripted.channels.size(), c.sends);
        ASSERT_EQ(scripted.sent.size(), c.sends);
        if (c.sends) {
            // The literal pins the value of ID_18H, which the check of `asked` would accept
            // whatever it was.
            EXPECT_EQ(scripted.sent[0].id, 1000);
        }
    }
}

TEST_F(NotificationManagerTest, TheChannelIsRegisteredBeforeTheReminderIsSentOnIt) {
    NotificationManager* manager = Start();
    ASSERT_EQ(fake.channels.size(), 1u);
    // A copy, because the second registration below may reallocate `channels` and leave a
    // reference dangling.
    const NotificationChannel channel = fake.channels[0];
    EXPECT_EQ(channel.id, "notification-18h");
    EXPECT_EQ(channel.name, "Channel 18h");
    EXPECT_EQ(channel.importance, 3);
    EXPECT_EQ(channel.description, "Generic notifications");
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].channel, channel.id);

    // Sending it again (status unknown) registers the same channel and reuses the id.
    fake.status = NotificationStatus::Unknown;
    manager->ScheduleLocal();
    ASSERT_EQ(fake.channels.size(), 2u);
    EXPECT_EQ(fake.channels[1].id, channel.id);
    ASSERT_EQ(fake.sent.size(), 2u);
    EXPECT_EQ(fake.sent[1].id, fake.sent[0].id);
}

TEST_F(NotificationManagerTest, TheReminderCarriesItsTextsAndRepeatsDaily) {
    Start();
    ASSERT_EQ(fake.sent.size(), 1u);
    const LocalNotification& n = fake.sent[0].notification;
    EXPECT_EQ(n.title, "Time to relax with SNAKE now!");
    EXPECT_EQ(n.text, "Let's play and enjoy");
    // The repeat is a fixed 86,400 seconds, not a calendar day.
    EXPECT_EQ(n.repeatInterval, std::chrono::seconds(24 * 3600));
    EXPECT_EQ(n.fireTime, Utc(2026, 12, 25, 18));
}

// The date is taken from the local calendar and the offset is the one in force at 18:00. For +5:30
// at 20:00 UTC on the 25th, it is already 01:30 on the 26th locally, so the firing is 18:00 on the
// 26th, or 12:30 UTC.
TEST_F(NotificationManagerTest, TheFirstFiringIsTodayAt18LocalInEveryZone) {
    struct Case {
        const char* zone;
        std::time_t now;
        std::time_t fire;
        const char* why;
    };
    // Zone strings of this form count hours west of UTC, so "IST-5:30" is ahead of UTC and "PST8"
    // behind it. On 8 March, 06:00 UTC is 01:00 at -5, but 18:00 falls at -4 and gives 22:00 UTC;
    // applying the offset of `now` would give 23:00.
    std::vector<Case> cases = {
        {"UTC", Utc(2026, 12, 25, 9), Utc(2026, 12, 25, 18), "morning"},
        {"UTC", Utc(2026, 12, 25, 20, 30), Utc(2026, 12, 25, 18), "after 18:00: earlier the same day"},
        {"UTC", Utc(2026, 12, 25, 18), Utc(2026, 12, 25, 18), "at 18:00 sharp"},
        {"UTC", Utc(2026, 12, 25, 23, 59), Utc(2026, 12, 25, 18), "just before midnight"},
        {"IST-5:30", Utc(2026, 12, 25, 3), Utc(2026, 12, 25, 12, 30), "+5:30, 08:30 local"},
        {"IST-5:30", Utc(2026, 12, 25, 20), Utc(2026, 12, 26, 12, 30), "+5:30, already the 26th locally"},
        {"IST-5:30", Utc(2026, 12, 25, 14), Utc(2026, 12, 25, 12, 30), "+5:30, 19:30 local"},
        {"PST8", Utc(2026, 12, 25, 20), Utc(2026, 12, 26, 2), "-8, noon local"},
        {"PST8", Utc(2026, 12, 25, 5), Utc(2026, 12, 25, 2), "-8, 21:00 of the 24th locally"},
        // US rules: summer time from the second Sunday of March (8 March 2026, 02:00) to the first
        // Sunday of November (1 November 2026, 02:00).
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2026, 3, 8, 6), Utc(2026, 3, 8, 22),
         "01:00 winter time, 18:00 is summer time"},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2026, 11, 1, 5, 30), Utc(2026, 11, 1, 23),
         "01:30 summer time, 18:00 is winter time"},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2026, 7, 1, 23), Utc(2026, 7, 1, 22), "summer, after 18:00"},
    };
    // The zone database, where installed, gives the same answers by name.
    if (std::filesystem::exists("/usr/share/zoneinfo/Asia/Kolkata")) {
        cases.push_back({"Asia/Kolkata", Utc(2026, 12, 25, 20), Utc(2026, 12, 26, 12, 30), "Kolkata"});
    }
    // Guarded because a zone name the C library cannot find is commonly read as UTC, which would
    // fail these rows for want of the database.
    if (std::filesystem::exists("/usr/share/zoneinfo/America/New_York")) {
        cases.push_back(
            {"America/New_York", Utc(2026, 3, 8, 6), Utc(2026, 3, 8, 22), "New York, spring day"});
        cases.push_back(
            {"America/New_York", Utc(2026, 11, 1, 5, 30), Utc(2026, 11, 1, 23), "New York, autumn day"});
    }
    if (std::filesystem::exists("/usr/share/zoneinfo/America/St_Johns")) {
        cases.push_back({"America/St_Johns", Utc(2026, 12, 25, 12), Utc(2026, 12, 25, 21, 30), "-3:30"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ": " + c.why);
        SetZone(c.zone);
        const std::time_t fire = NotificationManager::FireTimeToday(c.now);
        EXPECT_EQ(fire, c.fire) << LocalTimeText(fire);
        std::tm local{};
        ASSERT_NE(localtime_r(&fire, &local), nullptr);
        // Reads the result back in the zone itself, so a wrong entry in the table cannot hide a
        // time other than 18:00:00.
        EXPECT_EQ(local.tm_hour, 18);
        EXPECT_EQ(local.tm_min, 0);
        EXPECT_EQ(local.tm_sec, 0);
        // The daily repeat from it lies ahead within a day.
        const std::time_t next = fire <= c.now ? fire + 24 * 3600 : fire;
        // At 18:00 sharp the firing equals `now`, so the comparison above has to include equality
        // to move on to the next day.
        EXPECT_GT(next, c.now);
        // For 20:30 UTC the next firing is 21.5 hours away. The limit leaves an hour of slack
        // beyond a full day.
        EXPECT_LE(next - c.now, 25 * 3600);
    }
}

TEST_F(NotificationManagerTest, StartingAfter18SendsTheEarlierTimeOfThatDay) {
    SetZone("IST-5:30");
    // Local 18:00 was 12:30 UTC, three and a half hours before this, and the manager passes that
    // past time on unchanged.
    now = Utc(2026, 12, 25, 16);  // 21:30 local
    Start();
    ASSERT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(fake.sent[0].notification.fireTime, Utc(2026, 12, 25, 12, 30));
    EXPECT_LT(fake.sent[0].notification.fireTime, now);
}

TEST_F(NotificationManagerTest, OtherPlatformsScheduleNothingAndSayWhatWouldHaveBeen) {
    for (const std::string platform : {"Linux", "Windows", "IPhonePlayer", ""}) {
        SCOPED_TRACE(platform.empty() ? "this machine" : platform);
        // Each platform needs a fresh manager, since a second one beside the first would do
        // nothing.
        engine::World::Get().Reset();
        NotificationManager::SetPlatform(platform);
        lines.clear();
        Start();
        // The platform is checked before the service is used at all: not even the status is asked.
        EXPECT_TRUE(fake.asked.empty());
        EXPECT_TRUE(fake.channels.empty());
        EXPECT_TRUE(fake.sent.empty());
        // The single line must name the id, the channel and the local firing time with its offset.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("1000"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("notification-18h"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("2026-12-25 18:00:00 +0000"), std::string::npos) << lines[0];
    }
}

TEST_F(NotificationManagerTest, ASecondManagerRemovesItselfAndSendsNothing) {
    Start();
    Start();
    // One reminder from two starts shows that the duplicate stopped before scheduling.
    EXPECT_EQ(fake.sent.size(), 1u);
    EXPECT_EQ(NotificationManager::InstanceIfAny()->gameObject()->scene(),
              engine::World::Get().persistentScene());
}

TEST_F(NotificationManagerTest, TheDesktopServiceSchedulesNothingAndLogsOneLine) {
    DesktopNotificationService desktop;
    // The platform is still "Android" from SetUp, so the manager goes all the way to this service
    // instead of stopping at its own platform check.
    ILocalNotificationService::SetCurrent(&desktop);
    SetZone("IST-5:30");
    now = Utc(2026, 12, 25, 3);
    Start();
    // The desktop service remembers nothing: even after the send, the status is still Unavailable.
    EXPECT_EQ(desktop.CheckScheduledNotificationStatus(NotificationManager::ID_18H),
              NotificationStatus::Unavailable);
    std::vector<std::string> sends;
    // Only the service's own message is counted, as other lines may be logged too.
    for (const std::string& line : lines)
        if (line.find("not scheduling") != std::string::npos) sends.push_back(line);
    ASSERT_EQ(sends.size(), 1u);
    for (const char* part :
         {"1000", "notification-18h", "Time to relax with SNAKE now!", "2026-12-25 18:00:00 +0530"})
        EXPECT_NE(sends[0].find(part), std::string::npos) << part << " in " << sends[0];
}

}  // namespace
