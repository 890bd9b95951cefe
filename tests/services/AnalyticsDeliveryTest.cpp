// Delivery to collectors that are slow, refuse a batch, fail for a while or lose an answer at exit:
// every event reaches the collector under one id, and nothing blocks the events behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SenderTestKit.h"
#include "ServiceTestKit.h"
#include "engine/core/World.h"
#include "services/AnalyticsSender.h"

using nlohmann::json;
using servicetest::StepUntil;

namespace {

// What the collector does with one post.
struct Answer {
    int status = 200;
    bool record = true;             // keeps the batch's events (before answering, as a real one would)
    double delaySeconds = 0;        // before the answer
    bool holdUntilRelease = false;  // no answer until Release()
};

// A collector that keeps events by id, as a real one dropping repeats would, and counts what came.
class IdCollector {
public:
    // `answer(post number from 1, batch)`
    explicit IdCollector(std::function<Answer(int, const json&)> answer) : m_answer(std::move(answer)) {
        // Runs on the server's threads, not the test's. The counters and the release flag are
        // therefore atomic, and the kept events sit behind m_mutex. The answer function is called
        // without a lock, so it must cope with overlapping posts.
        m_server.server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            // Taking the number from the increment itself gives each post its own, starting at 1,
            // even when two arrive together.
            const int post = ++m_posts;
            // With exceptions turned off, a broken body becomes a discarded value instead of
            // throwing on the server thread; Record then reports it as not being an array.
            const json batch = json::parse(req.body, nullptr, false);
            const Answer answer = m_answer(post, batch);
            // Recording comes before any waiting, so a sender that gives up on a slow answer
            // leaves its events kept here and its next try shows up as a repeat. A status outside
            // 200 to 299 keeps nothing, whatever record says.
            if (answer.record && answer.status >= 200 && answer.status < 300) Record(batch);
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(answer.delaySeconds);
            // Release also cuts a running delay short, so a test that ends early does not have to
            // sit out the remaining time.
            while (std::chrono::steady_clock::now() < until && !m_released)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            while (answer.holdUntilRelease && !m_released)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.status = answer.status;
        });
        m_server.Start();
    }
    ~IdCollector() {
        // Must come before Stop: a handler held without an answer loops until the release flag is
        // set, and stopping the server could otherwise wait on it forever.
        Release();
        m_server.Stop();
    }
    std::string Url() const { return m_server.Url("/collect"); }
    void Release() { m_released = true; }
    int posts() const { return m_posts.load(); }
    int recordedPosts() const { return m_recordedPosts.load(); }

    // Each id once, with the event that first came under it.
    std::map<std::string, json> Kept() {
        std::lock_guard lock(m_mutex);
        return m_kept;
    }
    // Events that came again under an id already kept.
    std::vector<json> Repeats() {
        std::lock_guard lock(m_mutex);
        return m_repeats;
    }

private:
    void Record(const json& batch) {
        std::lock_guard lock(m_mutex);
        // Raised while the lock is held, so a test that sees recordedPosts() go up and then calls
        // Kept() waits until the whole batch has been stored.
        ++m_recordedPosts;
        EXPECT_TRUE(batch.is_array()) << batch.dump();
        if (!batch.is_array()) return;
        for (const json& event : batch) {
            ASSERT_TRUE(event.contains("id") && event["id"].is_string()) << event.dump();
            // For a known id emplace changes nothing and returns the stored entry, so the first
            // event stays and the newcomer is compared with it. Repeating an id is allowed only
            // for an identical event.
            const auto [it, fresh] = m_kept.emplace(event["id"].get<std::string>(), event);
            if (!fresh) {
                EXPECT_EQ(it->second, event) << "an id came back with another event";
                m_repeats.push_back(event);
            }
        }
    }

    std::function<Answer(int, const json&)> m_answer;
    servicetest::LoopbackServer m_server;
    std::mutex m_mutex;
    std::map<std::string, json> m_kept;
    std::vector<json> m_repeats;
    std::atomic<int> m_posts{0};
    std::atomic<int> m_recordedPosts{0};
    std::atomic<bool> m_released{false};
};

bool HasNumber(const json& batch, int number) {
    if (!batch.is_array()) return false;
    // The default of -1 keeps events without a number from matching, since the tests number theirs
    // from 0.
    return std::any_of(batch.begin(), batch.end(), [&](const json& e) {
        return e.contains("params") && e["params"].value("i", -1) == number;
    });
}

class AnalyticsDeliveryTest : public SenderFixture {
protected:
    AnalyticsDeliveryTest() : SenderFixture(0.02, 0.1) {}

    // The events' numbers in rising order: delivery order is not asserted here.
    static std::vector<int> SortedNumbers(const std::vector<json>& events) {
        std::vector<int> out = Numbers(events);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<int> SortedNumbers(const std::map<std::string, json>& kept) {
        // The map is ordered by id, which says nothing about the events' numbers, so they are
        // gathered first and sorted afterwards.
        std::vector<json> events;
        for (const auto& [id, event] : kept) events.push_back(event);
        return SortedNumbers(events);
    }
    // The collector holds exactly the given file lines, each under its own id.
    static void ExpectKeptAre(const std::map<std::string, json>& kept, const std::vector<json>& lines) {
        std::map<std::string, json> expected;
        for (const json& line : lines) {
            ASSERT_TRUE(line.contains("id")) << line.dump();
            EXPECT_TRUE(expected.emplace(line["id"].get<std::string>(), line).second) << "one id per event";
        }
        // Comparing whole maps catches a missing event, an extra one and one whose content changed
        // on the way.
        EXPECT_EQ(kept, expected);
    }
};

TEST_F(AnalyticsDeliveryTest, EveryEventCarriesAnIdOfItsOwnAcrossRunsAndInstalls) {
    std::set<std::string> ids;
    std::set<std::string> prefixes;
    // Each pass destroys its sender at the end, so the loop stands for three runs over one data
    // folder. Events 0 to 3 in each run give 3 * 4 = 12 lines in the shared log.
    for (int run = 0; run < 3; ++run) {
        auto sender = Make("");
        prefixes.insert(sender->idPrefix());
        SendNumbered(*sender, 0, 4);
    }
    for (const json& line : servicetest::ReadJsonLines(m_folder.File("analytics.jsonl"))) {
        ASSERT_TRUE(line["id"].is_string()) << line.dump();
        ids.insert(line["id"].get<std::string>());
    }
    EXPECT_EQ(ids.size(), 12u) << "no id repeats within or across runs";
    EXPECT_EQ(prefixes.size(), 3u);

    std::string install;
    {
        auto first = Make("");
        // The part before the first dash marks the install, and what follows differs from run to
        // run. Only the first part can be compared between senders, as the whole prefix is new on
        // each start.
        install = first->idPrefix().substr(0, first->idPrefix().find('-'));
    }
    servicetest::TempDataFolder otherInstall;
    AnalyticsSender other("analytics", otherInstall.path(), "");
    EXPECT_NE(other.idPrefix().substr(0, other.idPrefix().find('-')), install)
        << "another data folder is another install";
    auto again = Make("");
    EXPECT_EQ(again->idPrefix().substr(0, again->idPrefix().find('-')), install) << "the install is kept";
}

TEST_F(AnalyticsDeliveryTest, ASlowCollectorGetsEveryEventOnceByIdAndFewPosts) {
    servicetest::QuietLog quiet;
    // Each answer comes well after the sender's first time-out; the collector keeps what it got.
    IdCollector collector([](int, const json&) { return Answer{200, true, 0.3, false}; });
    auto sender = Make(collector.Url());
    // Far below the collector's 0.3 s on purpose. Doubling gives 0.02, 0.04, 0.08, 0.16 and then
    // 0.32, so about four posts run out of time before an answer can arrive within the limit.
    sender->postTimeoutSeconds = 0.02;
    sender->maxPostTimeoutSeconds = 10;
    sender->maxBatchEvents = 5;
    int next = 0;
    ASSERT_TRUE(StepUntil([&] {
        // One event is added per poll, so new events keep arriving while earlier posts are under
        // way. The test on next stops the wait from ending early when the queue happens to be
        // empty between two additions.
        if (next < 20) {
            SendNumbered(*sender, next, next + 1);
            ++next;
        }
        return next == 20 && sender->unpostedCount() == 0;
    }));
    const auto lines = servicetest::ReadJsonLines(sender->logPath());
    ExpectKeptAre(collector.Kept(), lines);
    EXPECT_EQ(SortedNumbers(collector.Kept()), Range(0, 20));
    // Four batches, plus one repeat per time-out while the time-out grows past the collector's pace
    // (0.02 s doubling to 10 s is at most nine).
    EXPECT_LE(collector.posts(), 4 + 9);
    // At most nine repeated posts of at most five events each, so 45 events.
    EXPECT_LE(collector.Repeats().size(), size_t{9 * 5});
    EXPECT_TRUE(quiet.Contains("failed"));

    // The old sender is destroyed first, so the new one reads its state from the files alone and
    // two senders never work on the same folder here.
    sender.reset();
    auto after = Make(collector.Url());
    EXPECT_EQ(after->unpostedCount(), 0u) << "nothing accepted is posted again on the next start";
}

TEST_F(AnalyticsDeliveryTest, ABatchRefusedForGoodIsSetAsideAndLaterEventsFlow) {
    struct Case {
        const char* stream;
        int status;
    };
    for (const Case c : {Case{"analytics", 400}, Case{"analytics", 404}, Case{"attribution", 422},
                         Case{"attribution", 403}, Case{"analytics", 413}}) {
        SCOPED_TRACE(std::string(c.stream) + " " + std::to_string(c.status));
        servicetest::QuietLog quiet;
        servicetest::TempDataFolder folder;
        // Event 1 is one the collector will never take.
        IdCollector collector([&](int, const json& batch) {
            // For 413 the batch 0, 1, 2 is refused and split; the pieces without event 1 are
            // accepted, and event 1 on its own is still refused. With the other statuses the batch
            // is given up whole.
            return HasNumber(batch, 1) ? Answer{c.status, false, 0, false} : Answer{};
        });
        AnalyticsSender sender(c.stream, folder.path(), collector.Url());
        sender.retryMinSeconds = 0.02;
        sender.maxBatchEvents = 3;
        SendNumbered(sender, 0, 3);
        // Draining here keeps events 3 to 8 out of the batch that holds event 1, so the refused
        // set is known exactly.
        ASSERT_TRUE(StepUntil([&] { return sender.unpostedCount() == 0; }));
        SendNumbered(sender, 3, 9);
        ASSERT_TRUE(StepUntil([&] { return sender.unpostedCount() == 0; }));

        const auto aside = servicetest::ReadJsonLines(sender.refusedPath());
        EXPECT_EQ(sender.refusedPath(), folder.File(std::string(c.stream) + ".refused.jsonl"));
        // A batch too large is split first, so only the event itself is set aside then.
        const std::vector<int> refused = c.status == 413 ? std::vector<int>{1} : Range(0, 3);
        EXPECT_EQ(SortedNumbers(aside), refused);
        std::vector<int> delivered;
        // For 400 the refused events are 0, 1 and 2, leaving 3 to 8 as delivered. For 413 only 1
        // is refused, leaving 0 and 2 to 8.
        for (int i = 0; i < 9; ++i)
            if (std::find(refused.begin(), refused.end(), i) == refused.end()) delivered.push_back(i);
        EXPECT_EQ(SortedNumbers(collector.Kept()), delivered) << "every later event is delivered";
        EXPECT_TRUE(collector.Repeats().empty());
        EXPECT_TRUE(quiet.Contains("refused")) << "the set-aside batch has its log line";

        AnalyticsSender after(c.stream, folder.path(), collector.Url());
        EXPECT_EQ(after.unpostedCount(), 0u) << "a refused batch is not tried again";
    }
}

TEST_F(AnalyticsDeliveryTest, ACollectorThatFailsThenRecoversGetsEveryEventOnce) {
    // 408 and 429 belong to the 4xx range but must be retried like the server errors, unlike the
    // statuses in the previous test. A rule based on the range alone would set these events aside.
    for (const int status : {500, 503, 408, 429}) {
        SCOPED_TRACE(status);
        servicetest::QuietLog quiet;
        servicetest::TempDataFolder folder;
        IdCollector collector([&](int post, const json&) {
            // Decided by post number and not by content: the first three posts fail whatever they
            // carry, and everything from the fourth on is accepted.
            return post <= 3 ? Answer{status, false, 0, false} : Answer{};
        });
        AnalyticsSender sender("analytics", folder.path(), collector.Url());
        sender.retryMinSeconds = 0.02;
        sender.retryMaxSeconds = 0.1;
        sender.maxBatchEvents = 4;
        int next = 0;
        ASSERT_TRUE(StepUntil([&] {
            if (next < 12) {
                SendNumbered(sender, next, next + 1);
                ++next;
            }
            return next == 12 && sender.unpostedCount() == 0;
        }));
        // Three failed posts and at least one accepted. The upper count is left open because batch
        // sizes depend on how events and retries fall together.
        EXPECT_GE(collector.posts(), 4);
        ExpectKeptAre(collector.Kept(), servicetest::ReadJsonLines(sender.logPath()));
        // The failed posts were not recorded, so their retries count as first arrivals; a repeat
        // here would mean an accepted batch was posted again.
        EXPECT_TRUE(collector.Repeats().empty());
        EXPECT_FALSE(std::filesystem::exists(sender.refusedPath())) << "a passing failure sets nothing aside";
    }
}

TEST_F(AnalyticsDeliveryTest, ABatchInFlightAtExitIsSentAgainUnderTheSameIdsOnly) {
    servicetest::QuietLog quiet;
    // The first post is taken but its answer never comes back before the process ends.
    IdCollector collector([](int post, const json&) {
        // The batch is stored and then held, which leaves the sender unable to tell whether it was
        // taken. The posts after it are answered at once.
        return post == 1 ? Answer{200, true, 0, true} : Answer{};
    });
    servicetest::EnvGuard env;
    env.Set("SNAKE_ANALYTICS_URL", collector.Url());
    env.Set("SNAKE_ATTRIBUTION_URL", std::nullopt);
    // The address and the data folder are put in place before the first Analytics() call, so the
    // shared sender starts with this collector and this test's folder.
    engine::AppInfo::SetDataFolder(m_folder.path());
    {
        AnalyticsSender& sender = AnalyticsSender::Analytics();
        SendNumbered(sender, 0, 3);
        // Waiting until the collector has events 0 to 2 makes sure they are in flight as a batch
        // of their own. Without the wait, 3 and 4 could join them and the expected repeats would
        // change.
        ASSERT_TRUE(StepUntil([&] { return collector.recordedPosts() == 1; }));
        SendNumbered(sender, 3, 5);  // queued behind the batch in flight
        // The first post is still held when the 0.1 s are over, so the flush has to report that
        // events are left.
        EXPECT_FALSE(AnalyticsSender::FlushOnExit(0.1));
        // Ends the shared sender, so the reference above must not be used afterwards; the block
        // keeps it from reaching the second run.
        AnalyticsSender::CloseAll();
    }
    collector.Release();
    // Kept returns a copy, so this snapshot of the first run is not changed by what the second run
    // delivers.
    const auto firstRun = collector.Kept();
    EXPECT_EQ(SortedNumbers(firstRun), Range(0, 3));

    AnalyticsSender& sender = AnalyticsSender::Analytics();  // the next start
    // Three events whose answer was lost plus the two queued behind them. The collector already
    // has the first three, but the sender cannot know that and must keep them.
    EXPECT_EQ(sender.unpostedCount(), 5u);
    SendNumbered(sender, 5, 7);
    ASSERT_TRUE(StepUntil([&] { return sender.unpostedCount() == 0; }));
    ExpectKeptAre(collector.Kept(), servicetest::ReadJsonLines(sender.logPath()));
    EXPECT_EQ(SortedNumbers(collector.Kept()), Range(0, 7));
    EXPECT_EQ(SortedNumbers(collector.Repeats()), Range(0, 3))
        << "only the batch whose answer was lost came again";
}

TEST_F(AnalyticsDeliveryTest, OutboxLinesOfAnOlderRunKeepOneIdThroughRestarts) {
    servicetest::QuietLog quiet;
    // Carries no id, and the same text is written twice below, so an id derived from the content
    // alone would merge the two events.
    const std::string old = R"({"name":"event","params":{"i":0},"time":"t"})";
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before a sender opens it.
    std::ofstream(m_folder.File("analytics-outbox.jsonl")) << "{\"outbox\":2}\n"
                                                           << old << "\n"
                                                           << old << "\n";
    std::set<std::string> idsBefore;
    {
        // Refuses every post with a status that is retried, so both events stay in the outbox. It
        // is declared before the sender so that the sender is destroyed first and never outlives
        // its collector.
        IdCollector down([](int, const json&) { return Answer{503, false, 0, false}; });
        auto sender = Make(down.Url());
        EXPECT_EQ(sender->unpostedCount(), 2u);
        // Once a post has gone out, the ids read below are ones a collector may already have seen,
        // so they must survive the restart.
        ASSERT_TRUE(StepUntil([&] { return down.posts() >= 1; }));
        // The first line has no name and is skipped. An event without an id enters the set as an
        // empty string, which the second check below would catch.
        for (const json& line : servicetest::ReadJsonLines(sender->outboxPath()))
            if (line.contains("name")) idsBefore.insert(line.value("id", ""));
    }
    EXPECT_EQ(idsBefore.size(), 2u) << "two same-looking old events are still two events";
    EXPECT_EQ(idsBefore.count(""), 0u);

    IdCollector up([](int, const json&) { return Answer{}; });
    auto sender = Make(up.Url());
    ASSERT_TRUE(StepUntil([&] { return sender->unpostedCount() == 0; }));
    std::set<std::string> idsAfter;
    // Comparing the two sets shows that the restart neither gave an event a new id nor lost one of
    // the two.
    for (const auto& [id, event] : up.Kept()) idsAfter.insert(id);
    EXPECT_EQ(idsAfter, idsBefore) << "re-posting an old event gives the id it had";
}

}  // namespace
