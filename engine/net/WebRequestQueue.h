#pragma once
// Limits how many web requests run at once: a request beyond the limit waits in order until a running
// one finishes. Main thread only; entries start from completion callbacks delivered by WebRequests::Poll.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {

// One queued request: started at once or later, when a slot frees.
class WebRequestQueueOperation {
public:
    using Sender = std::function<std::shared_ptr<WebRequest>()>;
    explicit WebRequestQueueOperation(Sender send) : m_WebRequest(std::move(send)) {}

    bool IsDone() const { return m_Completed; }
    // The running request once started.
    std::shared_ptr<WebRequest> Result;
    // Called with the running request when the entry starts (not when it was started inside QueueRequest).
    std::vector<std::function<void(const std::shared_ptr<WebRequest>&)>> OnComplete;
    // Called when the running request finishes, after its slot has been given to the next entry.
    std::function<void(WebRequest&)> onRequestFinished;

private:
    friend class WebRequestQueue;
    void Complete(std::shared_ptr<WebRequest> request);
    bool m_Completed = false;
    Sender m_WebRequest;
};

class WebRequestQueue {
public:
    static constexpr int DEFAULT_MAX_REQUEST = 500;

    // Sends the request at once when fewer than the limit are running (the entry is done on return),
    // else appends it to the waiting queue.
    static std::shared_ptr<WebRequestQueueOperation> QueueRequest(WebRequestQueueOperation::Sender send);
    // Replaces the limit; a value below 1 is refused with a log line naming "maxRequests" (false).
    static bool SetMaxConcurrentRequests(int maxRequests);
    static int maxRequests();
    // Polls the requests (so finishing ones free their slots) in 1 ms steps until the entry has
    // started or `millisecondsTimeout` passes. True when it has started.
    static bool WaitForRequestToBeActive(const std::shared_ptr<WebRequestQueueOperation>& entry,
                                         int millisecondsTimeout);
    static size_t QueuedCount();
    static size_t ActiveCount();
    // Forgets waiting entries and restores the default limit (tests).
    static void Reset();

private:
    static void Send(const std::shared_ptr<WebRequestQueueOperation>& entry);
    static void StartNext();
};

}  // namespace engine
