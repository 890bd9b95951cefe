#pragma once
// Desktop transport of analytics and attribution events. Each stream ("analytics", "attribution") has:
//   <stream>.jsonl          every event ever sent, one JSON object a line: "name", "params", "time"
//   <stream>-outbox.jsonl   events not yet accepted by the collector (only when a collector is set)
//   <stream>-outbox.posted  how far the collector has accepted the outbox, written atomically
// With the stream's collector set ($SNAKE_ANALYTICS_URL for analytics, $SNAKE_ATTRIBUTION_URL for
// attribution), unposted events go out in batches, each POST a JSON array of the same objects as the
// file lines, to that address with "stream=<stream>" added to its query. A failed post
// is retried later (growing pause) from the outbox: no event is lost or posted twice by the game, and
// nothing blocks a frame. Events left unposted at exit are posted on the next start.
//
// Design note: the outbox is append-only between compactions; its first line names its generation
// ({"outbox":G}) and the posted file holds {"outbox":G,"posted":<byte offset>}. A compaction writes a
// new generation atomically, so a crash between the two files leaves a posted record of the old
// generation, which then reads as "nothing of this outbox posted" - exactly right for a fresh one.
// The one way to a duplicate is a crash after the collector accepted a batch and before the posted
// record was written.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class WebRequest;
}

class AnalyticsSender {
public:
    // The stream's sender, made on first use from the data folder and the stream's collector setting
    // of that moment ($SNAKE_ANALYTICS_URL, $SNAKE_ATTRIBUTION_URL); it reloads the outbox a previous
    // run left.
    static AnalyticsSender& Analytics();
    static AnalyticsSender& Attribution();
    // Drops both senders (a post in flight is abandoned; its events stay in the outbox). The next use
    // makes them again (tests, a changed data folder).
    static void CloseAll();
    // One short try for unposted events at exit: every sender posts what it holds and the call waits
    // at most `maxSeconds` (real time) for the answers, then abandons what is still running. True when
    // nothing unposted is left. Raised automatically from engine::Runner::onQuitRequested.
    static bool FlushOnExit(double maxSeconds);

    // `folder`: where the files live; `collectorUrl`: "" for files only.
    AnalyticsSender(std::string stream, std::string folder, std::string collectorUrl);
    ~AnalyticsSender();
    AnalyticsSender(const AnalyticsSender&) = delete;
    AnalyticsSender& operator=(const AnalyticsSender&) = delete;

    // Writes the event to the log file (and outbox) now, stamped with the current UTC time; the post
    // follows from the frame loop. `params` should be an object.
    void Send(const std::string& name, const nlohmann::json& params);

    // Starts a post when one is due; the frame loop calls it once a frame (end of frame).
    void Pump();

    size_t unpostedCount() const { return m_unposted.size(); }
    bool posting() const { return m_request != nullptr; }
    const std::string& logPath() const { return m_logPath; }
    const std::string& outboxPath() const { return m_outboxPath; }
    const std::string& postedPath() const { return m_postedPath; }
    // The address posts go to ("" without a collector).
    const std::string& postUrl() const { return m_postUrl; }

    size_t maxBatchEvents = 50;      // events in one POST
    double postTimeoutSeconds = 10;  // a post running longer fails
    double retryMinSeconds = 2;      // pause after the first failure (unscaled game time)
    double retryMaxSeconds = 120;    // the pause doubles up to this
    size_t maxUnposted = 20000;      // beyond this the oldest unposted events are given up (logged)

    // "2024-05-01T12:00:00.123Z" for the current time.
    static std::string NowText();

private:
    struct Pending {
        std::string line;  // compact JSON object, no newline
        uint64_t end = 0;  // byte offset in the outbox just after this line's newline
    };

    void LoadOutbox();
    bool Compact();
    bool WritePosted();
    void AppendToOutbox(Pending& pending);
    void StartPost(size_t count, double timeoutSeconds);
    void OnPosted(bool ok, const std::string& error);
    void GiveUpOldest();
    static void AppendLine(const std::string& path, const std::string& line, bool& reportedFailure);

    std::string m_stream;
    std::string m_logPath;
    std::string m_outboxPath;
    std::string m_postedPath;
    std::string m_postUrl;

    std::deque<Pending> m_unposted;  // oldest first; the first m_inFlight are in the running post
    size_t m_inFlight = 0;
    std::shared_ptr<engine::WebRequest> m_request;
    int64_t m_generation = 0;
    uint64_t m_outboxSize = 0;    // bytes of the outbox file
    uint64_t m_postedOffset = 0;  // bytes of it the collector has accepted (header included)
    bool m_outboxDirty = false;   // the file may not match memory: rewrite before appending
    double m_retryDelay = 0;
    double m_nextTry = 0;  // unscaled time before which no post starts
    bool m_logFailureReported = false;
    bool m_logTailChecked = false;  // a torn last line of the log file (a cut write) has been dropped
    bool m_outboxFailureReported = false;
    bool m_capReported = false;
};
