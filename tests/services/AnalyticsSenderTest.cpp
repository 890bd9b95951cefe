/*
 * Checks AnalyticsSender from Send to the far end: events land as lines in a file per stream and,
 * when a collector address is set, are posted in batches and wait in an outbox file until
 * accepted. Collector, an HTTP server inside the test process, plays the receiver, and the tests
 * compare what it accepted with the log file and unpostedCount. Apart from the exit flush, posting
 * advances with frames, so a test sends, steps until its condition holds and then compares. The
 * later fixture reaches the process-wide senders through TrackingManager, and there the collector
 * settings must be in place before a sender is first used.
 */
#include "services/AnalyticsSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SenderTestKit.h"
#include "ServiceTestKit.h"
#include "engine/core/World.h"
#include "profile/SystemVariable.h"
#include "services/GlobalsTestKit.h"
#include "services/ImpressionData.h"
#include "services/TrackingManager.h"

using nlohmann::json;
using servicetest::Step;
using servicetest::StepUntil;

namespace {

// A collector that fails its first `failFirst` posts with 500 and can be made to hang.
class Collector {
public:
    // The handler runs on the server's threads, so the counters are atomic and the vectors sit
    // behind m_mutex. The hang is waited out before the lock is taken, which keeps Events and
    // Batches usable meanwhile.
    Collector() {
        m_server.server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            // Numbering starts at 1, so with failFirst at 4 posts 1 to 4 get 500 and post 5 is the
            // first accepted.
            const int post = ++m_posts;
            // Copied before the wait because Hang(false) clears m_hang; reading the flag
            // afterwards would let the released post through as accepted.
            const bool hung = m_hang;
            while (m_hang && !m_release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (hung || post <= failFirst.load()) {  // a hung post is never accepted
                res.status = 500;
                return;
            }
            std::lock_guard lock(m_mutex);
            // With exceptions off, a body that does not parse becomes a discarded value. It is
            // stored all the same, and Events then reports it as not being an array.
            json batch = json::parse(req.body, nullptr, false);
            m_batches.push_back(batch);
            m_streams.push_back(req.get_param_value("stream"));
            m_contentTypes.push_back(req.get_header_value("Content-Type"));
            res.status = 200;
        });
        m_server.Start();
    }
    // Releasing comes first, or a handler in its wait loop would keep spinning while the server
    // stops. Stop is called here because the mutex and vectors the handler uses are destroyed
    // before m_server.
    ~Collector() {
        m_release = true;
        m_server.Stop();
    }
    std::string Url() const { return m_server.Url("/collect"); }

    // Every event accepted, in arrival order.
    std::vector<json> Events() {
        std::lock_guard lock(m_mutex);
        std::vector<json> out;
        for (const json& batch : m_batches) {
            EXPECT_TRUE(batch.is_array()) << batch.dump();
            if (batch.is_array())
                for (const json& event : batch) out.push_back(event);
        }
        return out;
    }
    std::vector<std::string> Streams() {
        std::lock_guard lock(m_mutex);
        return m_streams;
    }
    std::vector<std::string> ContentTypes() {
        std::lock_guard lock(m_mutex);
        return m_contentTypes;
    }
    size_t Batches() {
        std::lock_guard lock(m_mutex);
        return m_batches.size();
    }
    int posts() const { return m_posts.load(); }
    // m_release is written first: when a hang begins, a true left by an earlier release is cleared
    // before m_hang goes up, so a post cannot slip past the wait loop.
    void Hang(bool hang) {
        m_release = !hang;
        m_hang = hang;
    }

    std::atomic<int> failFirst{0};

private:
    servicetest::LoopbackServer m_server;
    std::mutex m_mutex;
    std::vector<json> m_batches;
    std::vector<std::string> m_streams;
    std::vector<std::string> m_contentTypes;
    std::atomic<int> m_posts{0};
    std::atomic<bool> m_hang{false};
    std::atomic<bool> m_release{false};
};

class AnalyticsSenderTest : public SenderFixture {
protected:
    // The same two numbers are given to retryMinSeconds and retryMaxSeconds further down; short
    // waits let the failure tests get through several retries quickly.
    AnalyticsSenderTest() : SenderFixture(0.05, 0.2) {}
};

TEST_F(AnalyticsSenderTest, WithoutCollectorEventsGoToTheFileOnly) {
    auto sender = Make("");
    sender->Send("first", json::object());
    sender->Send("second", json{{"level", "3"}, {"value", 0.5}});
    // Params that are not an object are replaced by an empty object, while the event itself is
    // still written.
    sender->Send("odd params", json::array({1}));
    Step(3);
    const auto lines = servicetest::ReadJsonLines(m_folder.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(servicetest::Names(lines), (std::vector<std::string>{"first", "second", "odd params"}));
    EXPECT_EQ(lines[1]["params"], (json{{"level", "3"}, {"value", 0.5}}));
    EXPECT_EQ(lines[2]["params"], json::object());
    EXPECT_FALSE(std::filesystem::exists(sender->outboxPath()));
    EXPECT_EQ(sender->unpostedCount(), 0u);
}

TEST_F(AnalyticsSenderTest, PostsBatchesOfTheSameObjectsAsTheFileLines) {
    Collector collector;
    auto analytics = Make(collector.Url());
    // The address already carries a query, so the stream name has to be joined with an ampersand
    // and not with a second question mark; the postUrl check below pins the result.
    auto attribution = Make(collector.Url() + "?key=abc", "attribution");
    SendNumbered(*analytics, 0, 3);
    attribution->Send("install", json{{"status", "organic"}});
    ASSERT_TRUE(
        StepUntil([&] { return analytics->unpostedCount() == 0 && attribution->unpostedCount() == 0; }));

    const auto posted = collector.Events();
    const auto lines = servicetest::ReadJsonLines(m_folder.File("analytics.jsonl"));
    const auto attributionLines = servicetest::ReadJsonLines(m_folder.File("attribution.jsonl"));
    ASSERT_EQ(posted.size(), 4u);
    std::vector<json> expected = lines;
    expected.insert(expected.end(), attributionLines.begin(), attributionLines.end());
    // The two senders post independently, so arrival order between the streams is not fixed and
    // each file line is looked up instead. The size check above, 3 + 1 = 4, rules out extra
    // copies.
    for (const json& line : expected)
        EXPECT_NE(std::find(posted.begin(), posted.end(), line), posted.end()) << line.dump();
    auto streams = collector.Streams();
    std::sort(streams.begin(), streams.end());
    // Exactly two entries also means the three numbered events travelled in a single post, as they
    // were sent before the first step.
    EXPECT_EQ(streams, (std::vector<std::string>{"analytics", "attribution"}));
    for (const auto& type : collector.ContentTypes()) EXPECT_EQ(type, "application/json");
    EXPECT_EQ(attribution->postUrl(), collector.Url() + "?key=abc&stream=attribution");
    EXPECT_TRUE(servicetest::ReadJsonLines(analytics->outboxPath()).size() == 1u)
        << "only the header is left";
}

TEST_F(AnalyticsSenderTest, FailingCollectorLosesAndDuplicatesNothingOnceItRecovers) {
    servicetest::QuietLog quiet;
    Collector collector;
    collector.failFirst = 4;
    auto sender = Make(collector.Url());
    // With at most three events to a batch and one new event for each poll, events arrive while
    // earlier batches are being refused, which is when one could be dropped or sent twice.
    sender->maxBatchEvents = 3;
    int next = 0;
    // Events keep coming while the collector fails and while posts are in flight.
    ASSERT_TRUE(StepUntil([&] {
        if (next < 20) {
            SendNumbered(*sender, next, next + 1);
            ++next;
        }
        // Both halves matter: before the last event is sent the count can touch 0 between posts,
        // and stopping there would end the run early.
        return next == 20 && sender->unpostedCount() == 0;
    }));
    EXPECT_GE(collector.posts(), 5);
    EXPECT_EQ(Numbers(collector.Events()), Range(0, 20)) << "each event once, in order";
    EXPECT_LE(collector.Batches(), 20u);
    EXPECT_EQ(Numbers(servicetest::ReadJsonLines(sender->logPath())), Range(0, 20));
    EXPECT_TRUE(quiet.Contains("failed"));
}

TEST_F(AnalyticsSenderTest, UnpostedEventsWaitInTheDataFolderForTheNextStart) {
    servicetest::QuietLog quiet;
    {
        Collector down;
        down.failFirst = 1000;
        auto sender = Make(down.Url());
        SendNumbered(*sender, 0, 3);
        ASSERT_TRUE(StepUntil([&] { return down.posts() >= 2; }));
        EXPECT_EQ(sender->unpostedCount(), 3u);
    }  // the process ends with the collector still down
    Collector up;
    auto sender = Make(up.Url());
    EXPECT_EQ(sender->unpostedCount(), 3u) << "read back from the outbox";
    // Event 3 is new while 0 to 2 come from the outbox, so the expected 0, 1, 2, 3 shows that
    // older events are posted ahead of newer ones.
    SendNumbered(*sender, 3, 4);
    ASSERT_TRUE(StepUntil([&] { return sender->unpostedCount() == 0; }));
    EXPECT_EQ(Numbers(up.Events()), Range(0, 4));
    EXPECT_EQ(Numbers(servicetest::ReadJsonLines(sender->logPath())), Range(0, 4))
        << "the log is not rewritten";

    sender.reset();
    auto again = Make(up.Url());
    EXPECT_EQ(again->unpostedCount(), 0u) << "posted events are not posted again";
}

TEST_F(AnalyticsSenderTest, WithoutCollectorAnEarlierOutboxIsLeftAlone) {
    const std::string outbox = m_folder.File("analytics-outbox.jsonl");
    const std::string text = "{\"outbox\":3}\n{\"name\":\"a\",\"params\":{},\"time\":\"t\"}\n";
    std::ofstream(outbox) << text;
    auto sender = Make("");
    sender->Send("b", json::object());
    // Comparing the whole text covers both directions: the old event is not consumed and the new
    // one is not appended.
    EXPECT_EQ(servicetest::ReadFile(outbox), text);
}

TEST_F(AnalyticsSenderTest, OutboxFromACrashIsReadByItsPostedRecord) {
    servicetest::QuietLog quiet;
    const std::string header = "{\"outbox\":5}\n";
    const std::string e0 = R"({"name":"event","params":{"i":0},"time":"t"})";
    const std::string e1 = R"({"name":"event","params":{"i":1},"time":"t"})";
    const std::string e2 = R"({"name":"event","params":{"i":2},"time":"t"})";
    const std::string body = header + e0 + "\n" + e1 + "\n" + "not json\n" + e2 + "\n" + R"({"name":"ev)";
    struct Case {
        const char* what;
        std::string posted;
        std::vector<int> expected;
    };
    // A posted record counts only if its outbox number matches the header and its offset falls on
    // a line start. 13 + 44 + 1 = 58 is where event 1 begins, so event 0 is skipped; 20 lies
    // inside event 0, and 99999 is beyond the 168 bytes of the body. With a rejected record the
    // outbox is read from its beginning.
    const std::vector<Case> cases = {
        {"first event posted",
         "{\"outbox\":5,\"posted\":" + std::to_string(header.size() + e0.size() + 1) + "}",
         {1, 2}},
        {"record of an older outbox", "{\"outbox\":4,\"posted\":60}", {0, 1, 2}},
        {"no record", "", {0, 1, 2}},
        {"record off a line boundary", "{\"outbox\":5,\"posted\":20}", {0, 1, 2}},
        {"record past the end", "{\"outbox\":5,\"posted\":99999}", {0, 1, 2}},
        {"record unreadable", "{\"outbox\":", {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(m_folder.File("analytics-outbox.jsonl"), std::ios::trunc) << body;
        std::filesystem::remove(m_folder.File("analytics-outbox.posted"));
        if (!c.posted.empty()) std::ofstream(m_folder.File("analytics-outbox.posted")) << c.posted;
        Collector collector;
        auto sender = Make(collector.Url());
        EXPECT_EQ(sender->unpostedCount(), c.expected.size());
        ASSERT_TRUE(StepUntil([&] { return sender->unpostedCount() == 0; }));
        EXPECT_EQ(Numbers(collector.Events()), c.expected);
        sender.reset();
        auto after = Make(collector.Url());
        EXPECT_EQ(after->unpostedCount(), 0u);
    }
}

TEST_F(AnalyticsSenderTest, AnOutboxWithoutHeaderKeepsItsEvents) {
    servicetest::QuietLog quiet;
    std::ofstream(m_folder.File("analytics-outbox.jsonl"))
        << R"({"name":"event","params":{"i":7},"time":"t"})"
        << "\n";
    Collector collector;
    auto sender = Make(collector.Url());
    ASSERT_TRUE(StepUntil([&] { return sender->unpostedCount() == 0; }));
    EXPECT_EQ(Numbers(collector.Events()), (std::vector<int>{7}));
}

TEST_F(AnalyticsSenderTest, ExitFlushIsOneBoundedTry) {
    servicetest::QuietLog quiet;
    Collector collector;
    // The process-wide senders take their collector setting when they are made, so existing ones
    // are closed before the settings change.
    AnalyticsSender::CloseAll();
    servicetest::EnvGuard env;
    env.Set("SNAKE_ANALYTICS_URL", collector.Url());
    env.Set("SNAKE_ATTRIBUTION_URL", collector.Url());
    engine::AppInfo::SetDataFolder(m_folder.path());
    AnalyticsSender& analytics = AnalyticsSender::Analytics();
    AnalyticsSender& attribution = AnalyticsSender::Attribution();
    analytics.Send("a", json::object());
    attribution.Send("b", json::object());

    collector.Hang(true);
    // The post that is given up on leaves its event waiting: both counts stay at 1, and analytics
    // no longer reports a post in progress.
    EXPECT_FALSE(AnalyticsSender::FlushOnExit(0.3)) << "a collector that never answers is given up on";
    EXPECT_EQ(analytics.unpostedCount(), 1u);
    EXPECT_EQ(attribution.unpostedCount(), 1u);
    EXPECT_FALSE(analytics.posting());
    collector.Hang(false);

    // No frames are stepped in this test; the flush does the posting itself.
    EXPECT_TRUE(AnalyticsSender::FlushOnExit(servicetest::kPatienceSeconds));
    EXPECT_EQ(analytics.unpostedCount(), 0u);
    EXPECT_EQ(attribution.unpostedCount(), 0u);
    const auto events = collector.Events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const json& e) { return e["name"] == "a"; }), 1);
    EXPECT_TRUE(AnalyticsSender::FlushOnExit(0.1)) << "nothing left: done at once";
}

TEST_F(AnalyticsSenderTest, RefusedAddressIsRetriedLaterWithoutStoppingFrames) {
    servicetest::QuietLog quiet;
    auto sender = Make("ftp://127.0.0.1/collect");
    sender->Send("a", json::object());
    Step(30);
    EXPECT_EQ(sender->unpostedCount(), 1u);
    EXPECT_EQ(servicetest::ReadJsonLines(sender->logPath()).size(), 1u);
}

// The game's own path: TrackingManager through the desktop services to the process's two senders,
// each made from its collector setting.
class CollectorStreamsTest : public AnalyticsSenderTest {
protected:
    void SetUp() override {
        AnalyticsSenderTest::SetUp();
        ResetServiceGlobalsForTests();
        SystemVariable::analyticsReady = true;
    }
    void TearDown() override {
        ResetServiceGlobalsForTests();
        AnalyticsSenderTest::TearDown();
    }
    // An empty optional stands for a stream without a collector. Call this before the first use of
    // a sender, which reads its setting when it is made.
    void SetCollectors(const std::optional<std::string>& analyticsUrl,
                       const std::optional<std::string>& attributionUrl) {
        m_env.Set("SNAKE_ANALYTICS_URL", analyticsUrl);
        m_env.Set("SNAKE_ATTRIBUTION_URL", attributionUrl);
    }
    // A few game events, one of them analytics-only and one sent to attribution at once.
    static void PlaySomeEvents() {
        TrackingManager::PlayModeInfinity();
        TrackingManager::BuyCoinBooster("Magnet", "3", true);
        ImpressionData impression;
        impression.adNetwork = "house";
        impression.adUnit = "interstitial";
        impression.revenue = 0.01;
        TrackingManager::AdsImpression(&impression);
        TrackingManager::WatchAdRevive();
    }
    // Needed together with AllPosted: an event still queued in TrackingManager has not reached a
    // sender, so unposted counts of 0 alone could come too early.
    static bool QueuesDrained() {
        TrackingManager* tracking = TrackingManager::Instance();
        return tracking->analyticsQueueCount() == 0 && tracking->attributionQueueCount() == 0;
    }
    static bool AllPosted() {
        return AnalyticsSender::Analytics().unpostedCount() == 0 &&
               AnalyticsSender::Attribution().unpostedCount() == 0;
    }
    static bool Has(const std::vector<json>& events, const std::string& name) {
        return std::any_of(events.begin(), events.end(), [&](const json& e) { return e["name"] == name; });
    }

    servicetest::EnvGuard m_env;
};

TEST_F(CollectorStreamsTest, EachCollectorGetsOnlyItsOwnStream) {
    struct Case {
        const char* what;
        bool analyticsCollector;
        bool attributionCollector;
    };
    for (const Case& c : {Case{"both collectors", true, true}, Case{"analytics only", true, false},
                          Case{"attribution only", false, true}}) {
        SCOPED_TRACE(c.what);
        // Each case starts with closed senders, a reset world and a folder of its own; lines from
        // an earlier case would upset the comparisons of whole files.
        AnalyticsSender::CloseAll();
        engine::World::Get().Reset();
        servicetest::TempDataFolder folder;
        Collector analyticsCollector;
        Collector attributionCollector;
        SetCollectors(c.analyticsCollector ? std::optional(analyticsCollector.Url()) : std::nullopt,
                      c.attributionCollector ? std::optional(attributionCollector.Url()) : std::nullopt);
        PlaySomeEvents();
        ASSERT_TRUE(StepUntil([] { return QueuesDrained() && AllPosted(); }));

        const auto analyticsLines = servicetest::ReadJsonLines(folder.File("analytics.jsonl"));
        const auto attributionLines = servicetest::ReadJsonLines(folder.File("attribution.jsonl"));
        // These checks come before the comparisons because two empty lists would be equal too.
        ASSERT_TRUE(Has(analyticsLines, "ad_impression_qevn"));
        ASSERT_FALSE(Has(attributionLines, "ad_impression_qevn")) << "an analytics-only event";
        ASSERT_TRUE(Has(attributionLines, "PLAY_MODE_INFINITY"));

        EXPECT_EQ(analyticsCollector.Events(), c.analyticsCollector ? analyticsLines : std::vector<json>{})
            << "the analytics collector gets the analytics file, each event once, in order";
        EXPECT_EQ(attributionCollector.Events(),
                  c.attributionCollector ? attributionLines : std::vector<json>{})
            << "the attribution collector gets the attribution file, each event once, in order";
        for (const auto& stream : analyticsCollector.Streams()) EXPECT_EQ(stream, "analytics");
        for (const auto& stream : attributionCollector.Streams()) EXPECT_EQ(stream, "attribution");
        EXPECT_EQ(std::filesystem::exists(folder.File("attribution-outbox.jsonl")), c.attributionCollector)
            << "without its collector attribution stays in its file";
        EXPECT_EQ(std::filesystem::exists(folder.File("analytics-outbox.jsonl")), c.analyticsCollector);
        EXPECT_EQ(AnalyticsSender::Attribution().postUrl().empty(), !c.attributionCollector);
    }
}

TEST_F(CollectorStreamsTest, AFailedAttributionPostIsRetriedAndNothingIsDuplicated) {
    servicetest::QuietLog quiet;
    Collector analyticsCollector;
    Collector attributionCollector;
    attributionCollector.failFirst = 3;
    SetCollectors(analyticsCollector.Url(), attributionCollector.Url());
    // The first call makes the sender, so it has to follow SetCollectors. The values are set by
    // hand because this process-wide sender does not come from the fixture's Make.
    AnalyticsSender::Attribution().retryMinSeconds = 0.05;
    AnalyticsSender::Attribution().retryMaxSeconds = 0.2;
    AnalyticsSender::Attribution().maxBatchEvents = 2;
    PlaySomeEvents();
    PlaySomeEvents();
    ASSERT_TRUE(StepUntil([] { return QueuesDrained() && AllPosted(); }));

    EXPECT_GE(attributionCollector.posts(), 4) << "the failed posts were tried again";
    EXPECT_EQ(attributionCollector.Events(), servicetest::ReadJsonLines(m_folder.File("attribution.jsonl")));
    EXPECT_EQ(analyticsCollector.Events(), servicetest::ReadJsonLines(m_folder.File("analytics.jsonl")))
        << "the other stream is not held up or mixed in";
    EXPECT_TRUE(quiet.Contains("attribution events failed"));

    // Closing and asking again makes a new sender, so the 0 comes from what was saved on disk and
    // not from memory.
    AnalyticsSender::CloseAll();
    EXPECT_EQ(AnalyticsSender::Attribution().unpostedCount(), 0u)
        << "nothing is posted again on the next start";
}

}  // namespace
