/*
 * Keeps at most s_MaxRequest web requests running. QueueRequest sends straight away or parks the
 * entry in a first-in, first-out deque; Send calls the entry's sender, records the request as
 * active and marks the entry started. When a request completes, its callback frees the slot and
 * StartNext refills it from the front of the deque. Everything shares one QueueState without a
 * lock, and WebRequests::Poll must keep running for slots to free.
 */
#include "engine/net/WebRequestQueue.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct QueueState {
    int s_MaxRequest = WebRequestQueue::DEFAULT_MAX_REQUEST;
    std::deque<std::shared_ptr<WebRequestQueueOperation>> s_QueuedOperations;
    std::vector<std::shared_ptr<WebRequest>> s_ActiveRequests;
};

QueueState& Q() {
    static QueueState state;
    return state;
}

}  // namespace

// Done here means started, not finished. The list is moved out before the loop, so a callback may
// append to OnComplete without upsetting the iteration.
void WebRequestQueueOperation::Complete(std::shared_ptr<WebRequest> request) {
    m_Completed = true;
    Result = std::move(request);
    auto callbacks = std::move(OnComplete);
    OnComplete.clear();
    for (auto& callback : callbacks)
        if (callback) callback(Result);
}

void WebRequestQueue::StartNext() {
    QueueState& q = Q();
    while (!q.s_QueuedOperations.empty() && static_cast<int>(q.s_ActiveRequests.size()) < q.s_MaxRequest) {
        // The entry is copied and popped before Send, because callbacks run inside Send can
        // re-enter the queue and must not meet it again.
        auto entry = q.s_QueuedOperations.front();
        q.s_QueuedOperations.pop_front();
        Send(entry);
    }
}

void WebRequestQueue::Send(const std::shared_ptr<WebRequestQueueOperation>& entry) {
    std::shared_ptr<WebRequest> request = entry->m_WebRequest ? entry->m_WebRequest() : nullptr;
    if (request) {
        // Recorded before SetOnComplete, which may run the callback immediately; the callback must
        // find the request here to free its slot.
        Q().s_ActiveRequests.push_back(request);
        // Weak because the entry's Result holds the request: a strong capture would close an
        // ownership cycle. If the caller has dropped the entry, onRequestFinished is skipped.
        std::weak_ptr<WebRequestQueueOperation> weak = entry;
        WebRequest* raw = request.get();
        request->SetOnComplete([weak, raw](WebRequest& done) {
            QueueState& state = Q();
            auto it = std::find_if(state.s_ActiveRequests.begin(), state.s_ActiveRequests.end(),
                                   [raw](const std::shared_ptr<WebRequest>& r) { return r.get() == raw; });
            std::shared_ptr<WebRequest> keep;  // alive until its owner has seen it
            if (it != state.s_ActiveRequests.end()) {
                keep = *it;
                state.s_ActiveRequests.erase(it);
            }
            StartNext();
            if (auto owner = weak.lock(); owner && owner->onRequestFinished) owner->onRequestFinished(done);
        });
    }
    // A sender that returns null still completes its entry, with a null Result and no slot taken.
    entry->Complete(std::move(request));
}

std::shared_ptr<WebRequestQueueOperation> WebRequestQueue::QueueRequest(
    WebRequestQueueOperation::Sender send) {
    QueueState& q = Q();
    auto entry = std::make_shared<WebRequestQueueOperation>(std::move(send));
    if (static_cast<int>(q.s_ActiveRequests.size()) < q.s_MaxRequest) {
        Send(entry);
    } else {
        q.s_QueuedOperations.push_back(entry);
    }
    return entry;
}

bool WebRequestQueue::SetMaxConcurrentRequests(int maxRequests) {
    if (maxRequests < 1) {
        Log::Error("maxRequests: MaxRequests must be 1 or greater.");
        return false;
    }
    Q().s_MaxRequest = maxRequests;
    // A raised limit starts waiting entries now. A lowered one stops nothing: with 5 running and a
    // limit of 2, the next starts once 1 is left.
    StartNext();
    return true;
}

int WebRequestQueue::maxRequests() {
    return Q().s_MaxRequest;
}

bool WebRequestQueue::WaitForRequestToBeActive(const std::shared_ptr<WebRequestQueueOperation>& entry,
                                               int millisecondsTimeout) {
    if (!entry) return false;
    // A negative timeout counts as 0, which still allows one Poll before giving up.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, millisecondsTimeout));
    while (!entry->IsDone()) {
        // Slots free only when a running request's completion is delivered, on this thread: poll here.
        WebRequests::Poll();
        if (entry->IsDone()) break;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

size_t WebRequestQueue::QueuedCount() {
    return Q().s_QueuedOperations.size();
}

size_t WebRequestQueue::ActiveCount() {
    return Q().s_ActiveRequests.size();
}

void WebRequestQueue::Reset() {
    QueueState& q = Q();
    // Dropped entries never become done. Running requests stay in s_ActiveRequests and hold their
    // slots until they complete.
    q.s_QueuedOperations.clear();
    q.s_MaxRequest = DEFAULT_MAX_REQUEST;
}

}  // namespace engine
