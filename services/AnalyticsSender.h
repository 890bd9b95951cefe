#pragma once
// Desktop transport of analytics and attribution events. Each stream ("analytics", "attribution") has:
//   <stream>.jsonl          every event ever sent, one JSON object a line: "id", "name", "params", "time"
//   <stream>-outbox.jsonl   events not yet accepted by the collector (only when a collector is set)
//   <stream>-outbox.posted  how far the collector has accepted the outbox, and the install's id prefix
//                           and run count, written atomically
//   <stream>.refused.jsonl  events the collector refused for good (a 4xx answer other than 408, 429)
// With the stream's collector set ($SNAKE_ANALYTICS_URL for analytics, $SNAKE_ATTRIBUTION_URL for
// attribution), unposted events go out in batches, each POST a JSON array of the same objects as the
// file lines, to that address with "stream=<stream>" added to its query. A failed post (network error,
// time-out, 408, 429, 5xx) is retried later from the outbox with the same events and ids, after a
// growing pause on the real clock; a post that timed out gets a longer time-out next and is not
// repeated before the collector had as long again to finish it. A refused batch is set aside with a
// log line and later events flow. Nothing blocks a frame. Events left unposted at exit are posted on
// the next start.
//
// Every event carries an "id" unique across runs and installs ("<install>-<run>-<sequence>"), so a
// collector can drop the repeats the game cannot rule out (a batch whose answer was lost). Outbox
// lines of older runs without an id get one derived from their text and place in the outbox, written
// into the outbox before anything is posted, so re-posting them gives the same id.
//
// Design note: the outbox is append-only between compactions; its first line names its generation
// ({"outbox":G}) and the posted file holds {"outbox":G,"posted":<byte offset>}. A compaction writes a
// new generation atomically, so a crash between the two files leaves a posted record of the old
// generation, which then reads as "nothing of this outbox posted" - exactly right for a fresh one.
// The ways to a repeat (same ids) are a crash after the collector accepted a batch and before the
// posted record was written, and a post whose answer never came (time-out, exit).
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

    // Writes the event to the log file (and outbox) now, stamped with the current UTC time and a fresh
    // id; the post follows from the frame loop. `params` should be an object.
    void Send(const std::string& name, const nlohmann::json& params);

    // Starts a post when one is due; the frame loop calls it once a frame (end of frame).
    void Pump();

    size_t unpostedCount() const { return m_unposted.size(); }
    bool posting() const { return m_request != nullptr; }
    const std::string& logPath() const { return m_logPath; }
    const std::string& outboxPath() const { return m_outboxPath; }
    const std::string& postedPath() const { return m_postedPath; }
    const std::string& refusedPath() const { return m_refusedPath; }
    // The part every id of this run starts with ("<install>-<run>-").
    const std::string& idPrefix() const { return m_idPrefix; }
    // The address posts go to ("" without a collector).
    const std::string& postUrl() const { return m_postUrl; }

    size_t maxBatchEvents = 50;          // events in one POST
    double postTimeoutSeconds = 10;      // a post running longer fails
    double maxPostTimeoutSeconds = 120;  // each time-out doubles the next post's time-out up to this
    double retryMinSeconds = 2;          // pause after the first failure (real time)
    double retryMaxSeconds = 120;        // the pause doubles up to this
    size_t maxUnposted = 20000;          // beyond this the oldest unposted events are given up (logged)

    // "2024-05-01T12:00:00.123Z" for the current time.
    static std::string NowText();

private:
    struct Pending {
        std::string line;  // compact JSON object, no newline
        uint64_t end = 0;  // byte offset in the outbox just after this line's newline
    };

    void LoadIdentity();
    void LoadOutbox();
    bool Compact();
    bool WritePosted();
    void AppendToOutbox(Pending& pending);
    void StartPost(size_t count, double timeoutSeconds);
    void OnPosted(bool ok, long status, bool timedOut, const std::string& error);
    void Accept(size_t count);
    void SetAside(size_t count, long status);
    double CurrentTimeout() const;
    void GiveUpOldest();
    static void AppendLine(const std::string& path, const std::string& line, bool& reportedFailure);

    std::string m_stream;
    std::string m_logPath;
    std::string m_outboxPath;
    std::string m_postedPath;
    std::string m_refusedPath;
    std::string m_postUrl;
    std::string m_install;
    uint64_t m_run = 0;
    std::string m_idPrefix;
    uint64_t m_nextSequence = 0;

    std::deque<Pending> m_unposted;  // oldest first; the first m_inFlight are in the running post
    size_t m_inFlight = 0;
    std::shared_ptr<engine::WebRequest> m_request;
    int64_t m_generation = 0;
    uint64_t m_outboxSize = 0;    // bytes of the outbox file
    uint64_t m_postedOffset = 0;  // bytes of it the collector has accepted (header included)
    bool m_outboxDirty = false;   // the file may not match memory: rewrite before appending
    double m_retryDelay = 0;
    double m_nextTry = 0;            // real time (steady clock seconds) before which no post starts
    size_t m_batchLimit = SIZE_MAX;  // lowered when the collector finds a batch too large (413)
    double m_timeoutScale = 1;       // grows with each time-out
    bool m_lastTimedOut = false;     // the last post ran out of time: the collector may still be on it
    bool m_exitPost = false;         // the running post was started by the exit flush
    bool m_refusedFailureReported = false;
    bool m_logFailureReported = false;
    bool m_logTailChecked = false;  // a torn last line of the log file (a cut write) has been dropped
    bool m_outboxFailureReported = false;
    bool m_capReported = false;
};
