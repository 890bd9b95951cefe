#pragma once
// HTTP(S) requests on libcurl's multi interface. Transfers advance inside WebRequests::Poll, which the
// frame loop calls once per frame and which never blocks; results and callbacks are delivered there,
// on the main thread. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WebRequestRegistry;

class WebRequest {
public:
    using Callback = std::function<void(WebRequest&)>;
    // A reply body longer than this is cut off and the request fails, unless the caller sets the
    // limit of its own kind (SetMaxBodyBytes).
    static constexpr int64_t kDefaultMaxBodyBytes = int64_t{8} << 20;

    // Starts a transfer. Only http:// and https:// addresses are fetched; anything else is done at once
    // with an error. timeoutSeconds bounds the whole transfer (<= 0: no limit). The request stays alive
    // until it finishes even if the caller drops its pointer (fire and forget).
    static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds = 30);
    static std::shared_ptr<WebRequest> Post(const std::string& url, const std::string& body,
                                            const std::string& contentType, double timeoutSeconds = 30);
    // Reads a local file:///absolute/path through the same transfer machinery (bundles on disk), so a
    // local read is queued, watched and completed like a download. Only file:// addresses are taken.
    static std::shared_ptr<WebRequest> GetFile(const std::string& fileUrl, double timeoutSeconds = 0);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Called once from WebRequests::Poll after the request is done (also for requests refused at once
    // or aborted). Set it before the next Poll; set after the call was due, it runs immediately.
    void SetOnComplete(Callback callback);
    // The longest reply body this request takes (bytes; < 0: no limit). Past it the transfer stops
    // and the request fails with "Response too large (over N bytes)" and an empty body. Set it before
    // the next Poll.
    void SetMaxBodyBytes(int64_t maxBytes);
    int64_t maxBodyBytes() const { return m_maxBodyBytes; }
    // Stops the transfer; the request is done with error "Request aborted". No effect once done.
    void Abort();

    bool isDone() const { return m_done; }
    // Done, no transport error and a 2xx status.
    bool ok() const { return m_done && m_error.empty(); }
    // The transfer ran past its time-out (the server may still be working on it).
    bool timedOut() const { return m_timedOut; }
    // HTTP status of the last response, 0 when none arrived.
    long statusCode() const { return m_statusCode; }
    const std::string& body() const { return m_body; }
    // Empty when ok(); otherwise the transport error or "HTTP error <status>".
    const std::string& error() const { return m_error; }
    const std::string& url() const { return m_url; }
    // Bytes of the response body received so far (for stall watches and progress).
    int64_t downloadedBytes() const { return static_cast<int64_t>(m_body.size()); }

private:
    friend class WebRequests;
    friend struct WebRequestRegistry;
    struct Transfer;
    WebRequest() = default;
    static std::shared_ptr<WebRequest> Start(const std::string& method, const std::string& url,
                                             const std::string* body, const std::string& contentType,
                                             double timeoutSeconds, bool fileUrl = false);
    void Fail(const std::string& error);

    std::string m_url;
    std::string m_method;
    std::string m_body;
    std::string m_error;
    long m_statusCode = 0;
    int64_t m_maxBodyBytes = kDefaultMaxBodyBytes;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    bool m_done = false;
    bool m_notified = false;
    Callback m_onComplete;
    std::unique_ptr<Transfer> m_transfer;
};

class WebRequests {
public:
    // Advances every transfer without blocking and delivers finished ones; call once per frame.
    static void Poll();
    // Makes the frame loop call Poll in its input phase. Idempotent; survives World::Reset.
    static void InstallFrameHook();
    // Polls (sleeping on the sockets between polls) until every request is done or maxSeconds pass.
    // For a bounded flush at exit. Returns true when nothing is left running.
    static bool WaitAll(double maxSeconds);
    // Same, for one request (tests, blocking loads). Returns request.isDone().
    static bool PollUntilDone(const std::shared_ptr<WebRequest>& request, double maxSeconds);
    // Requests started and not yet delivered.
    static size_t PendingCount();
};

}  // namespace engine
