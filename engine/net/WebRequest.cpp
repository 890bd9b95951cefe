// Design note: one curl multi handle serves the whole process. A running request is owned by the
// registry until its result has been delivered, so callers may drop their pointer. Curl never calls
// game code: transfers are finished inside Poll after curl_multi_perform returns, and completion
// callbacks run last, from a snapshot, so they may start or abort requests freely.
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// What curl needs for one transfer. Curl keeps raw pointers to the body and the error buffer, so
// both live here, on the heap, and keep their address when the owning pointer moves.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() { Release(); }
    // Can be called repeatedly, since the pointers are cleared. The easy handle goes first because
    // it still refers to the header list, and it must already be out of the multi handle.
    void Release() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
        easy = nullptr;
        headers = nullptr;
    }

    // Curl calls this for each piece of the reply. With a limit of 100 and 60 bytes stored, a
    // piece of 50 would make 110, so none of it is kept; exactly 100 passes. A negative limit
    // means no limit. Returning less than was offered makes curl fail the transfer with a write
    // error.
    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const size_t bytes = size * count;
        if (request->m_maxBodyBytes >= 0 &&
            static_cast<int64_t>(request->m_body.size() + bytes) > request->m_maxBodyBytes) {
            // A reply past its kind's limit is not read on: the transfer stops here.
            request->m_tooLarge = true;
            return 0;
        }
        request->m_body.append(data, bytes);
        return bytes;
    }
};

// A request sits in running while curl works on it, then in finished until Poll delivers it. These
// shared pointers keep it alive for the raw pointer that Write receives.
struct WebRequestRegistry {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> running;
    std::vector<std::shared_ptr<WebRequest>> finished;  // done, result not yet delivered
    // Set while Poll runs, callbacks included, so a nested Poll returns at once.
    bool polling = false;

    WebRequestRegistry() {
        // Global setup has to come before any other curl call; the destructor undoes things in
        // reverse order.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~WebRequestRegistry();
};

namespace {
WebRequestRegistry& Requests() {
    static WebRequestRegistry registry;
    return registry;
}

bool IsWebUrl(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::strlen(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Case-sensitive, and needs at least one character after the eight of the prefix.
bool IsFileUrl(const std::string& url) {
    return url.size() > 8 && url.compare(0, 8, "file:///") == 0;
}

// The errors a download retry rule treats as permanent get stable texts; the rest keep curl's detail.
std::string ErrorText(CURLcode code, const char* detail) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Unsupported Protocol";
        case CURLE_URL_MALFORMAT:
            return "Malformed URL";
        case CURLE_OUT_OF_MEMORY:
            return "Out of memory";
        case CURLE_WRITE_ERROR:
            return "Unable to write data";
        case CURLE_PEER_FAILED_VERIFICATION:
            return "Destination host has an erroneous SSL certificate";
        case CURLE_SSL_CIPHER:
            return "Unable to load SSL Cipher for verification";
        case CURLE_SSL_CACERT_BADFILE:
            return "SSL CA certificate error";
        case CURLE_BAD_CONTENT_ENCODING:
            return "Unrecognized content-encoding";
        default:
            break;
    }
    // The buffer may be empty even on failure; curl's general text for the code is used then.
    return detail && *detail ? std::string(detail) : std::string(curl_easy_strerror(code));
}

// Keeps exceptions from leaving Poll, where they would skip the rest of the batch and leave the
// polling flag set.
void Deliver(WebRequest& request, WebRequest::Callback& callback) {
    try {
        callback(request);
    } catch (const std::exception& e) {
        Log::Error("Web request callback for '" + request.url() + "' threw: " + e.what());
    } catch (...) {
        Log::Error("Web request callback for '" + request.url() + "' threw");
    }
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    return Start("GET", url, nullptr, "", timeoutSeconds);
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const std::string& body,
                                             const std::string& contentType, double timeoutSeconds) {
    return Start("POST", url, &body, contentType, timeoutSeconds);
}

std::shared_ptr<WebRequest> WebRequest::GetFile(const std::string& fileUrl, double timeoutSeconds) {
    return Start("GET", fileUrl, nullptr, "", timeoutSeconds, true);
}

// Always returns a request, even when it cannot start. Such a request is already failed but waits
// in finished, so its callback runs from Poll like the others and the caller has time to set one.
std::shared_ptr<WebRequest> WebRequest::Start(const std::string& method, const std::string& url,
                                              const std::string* body, const std::string& contentType,
                                              double timeoutSeconds, bool fileUrl) {
    WebRequestRegistry& registry = Requests();
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->m_url = url;
    request->m_method = method;
    // The flag picks which scheme is allowed: Get and Post refuse file URLs, and GetFile refuses
    // web ones.
    if (fileUrl ? !IsFileUrl(url) : !IsWebUrl(url)) {
        Log::Warning("Web request refused for '" + url +
                     "': only http:// and https:// addresses are fetched");
        request->Fail("Unsupported Protocol");
        registry.finished.push_back(request);
        return request;
    }

    auto transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    if (!easy || !registry.multi) {
        if (easy) curl_easy_cleanup(easy);
        request->Fail("Out of memory");
        registry.finished.push_back(request);
        return request;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, fileUrl ? "file" : "http,https");
    // A redirect may lead only to a web address, so a reply cannot send the request on to a local
    // file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "snake/1.0");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    // A raw pointer, valid because the registry holds the request for as long as the transfer
    // runs.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    if (timeoutSeconds > 0) {
        // Curl reads 0 as no timeout, so 0.0004 seconds, which truncates to 0 ms, is raised to 1
        // ms. A timeout of zero or less sets none.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000.0)));
    }
    if (body) {
        // Copied before its address is taken: curl does not copy POSTFIELDS, and the caller's
        // string may be gone before the transfer runs. The size is passed explicitly, so the body
        // may contain zero bytes.
        transfer->requestBody = *body;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->requestBody.size()));
        if (!contentType.empty()) {
            transfer->headers =
                curl_slist_append(transfer->headers, ("Content-Type: " + contentType).c_str());
        }
        // No "Expect: 100-continue" round trip before larger bodies.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    }
    request->m_transfer = std::move(transfer);
    // Only queues the transfer; data moves when Poll drives curl. That leaves the caller time to
    // set a body limit or a callback after Start returns.
    CURLMcode added = curl_multi_add_handle(registry.multi, easy);
    if (added != CURLM_OK) {
        request->m_transfer->Release();
        request->Fail(std::string("Cannot start request: ") + curl_multi_strerror(added));
        Log::Warning("Web request " + method + " '" + url + "' failed: " + request->m_error);
        registry.finished.push_back(request);
        return request;
    }
    registry.running.push_back(request);
    return request;
}

WebRequest::~WebRequest() = default;

// Also marks success: Poll passes an empty error for a request that went well.
void WebRequest::Fail(const std::string& error) {
    m_error = error;
    m_done = true;
}

// Write reads the limit for each piece, so a change applies to what arrives afterwards and not to
// bytes already stored.
void WebRequest::SetMaxBodyBytes(int64_t maxBytes) {
    m_maxBodyBytes = maxBytes;
}

// Once the result has been delivered, a new callback runs right here, inside this call; before
// that it is stored, replacing an earlier one.
void WebRequest::SetOnComplete(Callback callback) {
    if (m_notified) {
        if (callback) Deliver(*this, callback);
        return;
    }
    m_onComplete = std::move(callback);
}

// Does nothing for a finished request. Otherwise the transfer stops now, but the callback runs in
// a later delivery and not inside this call.
void WebRequest::Abort() {
    if (m_done) return;
    WebRequestRegistry& registry = Requests();
    auto it = std::find_if(registry.running.begin(), registry.running.end(),
                           [this](const std::shared_ptr<WebRequest>& r) { return r.get() == this; });
    // Curl wants the handle out of the multi before it is cleaned up.
    if (m_transfer && m_transfer->easy) curl_multi_remove_handle(registry.multi, m_transfer->easy);
    if (m_transfer) m_transfer->Release();
    Fail("Request aborted");
    if (it != registry.running.end()) {
        // Copied to finished before the erase, so the registry never lets go of the last reference
        // in between.
        registry.finished.push_back(*it);
        registry.running.erase(it);
    }
}

WebRequestRegistry::~WebRequestRegistry() {
    // Process exit: curl must be torn down before its global state, even if callers still hold requests.
    for (auto& request : running) {
        // Releasing here leaves nothing for Transfer's destructor to do if a caller drops its
        // request after curl is gone. No callbacks run for these requests.
        if (request->m_transfer && request->m_transfer->easy) {
            curl_multi_remove_handle(multi, request->m_transfer->easy);
        }
        if (request->m_transfer) request->m_transfer->Release();
        request->Fail("Request aborted");
    }
    running.clear();
    finished.clear();
    if (multi) curl_multi_cleanup(multi);
    curl_global_cleanup();
}

// Drives curl one step without waiting, moves completed transfers to finished, then delivers
// everything waiting there, including requests refused or aborted since the last call.
void WebRequests::Poll() {
    WebRequestRegistry& registry = Requests();
    if (registry.polling) return;
    registry.polling = true;
    if (!registry.running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(registry.multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(registry.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Handle and result are copied out because the message is no longer valid once the
            // handle is removed from the multi.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = std::find_if(registry.running.begin(), registry.running.end(),
                                   [easy](const std::shared_ptr<WebRequest>& r) {
                                       return r->m_transfer && r->m_transfer->easy == easy;
                                   });
            if (it == registry.running.end()) continue;
            // Holds the request while it is in neither list.
            std::shared_ptr<WebRequest> request = *it;
            registry.running.erase(it);

            // Stays 0 for file URLs, which is why the 2xx check below leaves them out.
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            request->m_statusCode = status;
            std::string error;
            // Tested before the curl code, which for a stopped reply is only the general write
            // error. The partial body is dropped and its memory given back.
            if (request->m_tooLarge) {
                error = "Response too large (over " + std::to_string(request->m_maxBodyBytes) + " bytes)";
                request->m_body.clear();
                request->m_body.shrink_to_fit();
            } else if (code != CURLE_OK) {
                request->m_timedOut = code == CURLE_OPERATION_TIMEDOUT;
                error = ErrorText(code, request->m_transfer->errorBuffer);
            } else if (!IsFileUrl(request->m_url) && (status < 200 || status >= 300)) {
                error = "HTTP error " + std::to_string(status);
            }
            curl_multi_remove_handle(registry.multi, easy);
            request->m_transfer->Release();
            request->Fail(error);
            if (!error.empty()) {
                Log::Warning("Web request " + request->m_method + " '" + request->m_url +
                             "' failed: " + error);
            }
            registry.finished.push_back(std::move(request));
        }
    }
    std::vector<std::shared_ptr<WebRequest>> batch;
    // Requests that callbacks refuse or abort now land in the emptied list and wait for the next
    // Poll, so this loop walks a list that does not change.
    batch.swap(registry.finished);
    for (auto& request : batch) {
        // Set before the callback, so a SetOnComplete made inside it delivers at once instead of
        // storing a callback that would not be called.
        request->m_notified = true;
        if (request->m_onComplete) {
            // Moved to a local so that whatever it captured is freed after the call; a callback
            // holding its own request would otherwise keep it alive.
            WebRequest::Callback callback = std::move(request->m_onComplete);
            request->m_onComplete = nullptr;
            Deliver(*request, callback);
        }
    }
    registry.polling = false;
}

// Repeated calls add the system only once.
void WebRequests::InstallFrameHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Static, so the address passed as owner stays valid for the whole run.
    static const char owner = 0;
    World::Get().AddSystem(FramePhase::Input, &owner, [] { Poll(); });
}

namespace {
// Polls until done() holds or time runs out. At least one Poll happens even with zero or negative
// seconds, and done() is tested before the deadline, so a result from the last Poll still counts.
template <class Done>
bool PollWhile(double maxSeconds, Done done) {
    using Clock = std::chrono::steady_clock;
    WebRequestRegistry& registry = Requests();
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(std::max(0.0, maxSeconds)));
    for (;;) {
        WebRequests::Poll();
        if (done()) return true;
        auto now = Clock::now();
        if (now >= deadline) return false;
        if (!registry.running.empty()) {
            auto leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            // Sleeps until there is network activity, at most 50 ms so the condition is checked
            // regularly. Less than a millisecond left rounds to 0 and is raised to 1, which avoids
            // a busy loop.
            int waitMs = static_cast<int>(std::clamp<long long>(leftMs, 1, 50));
            curl_multi_poll(registry.multi, nullptr, 0, waitMs, nullptr);
        }
    }
}
}  // namespace

// Requests started by callbacks during the wait count as well, so a chain of them extends it up to
// the limit.
bool WebRequests::WaitAll(double maxSeconds) {
    return PollWhile(maxSeconds, [] { return PendingCount() == 0; });
}

bool WebRequests::PollUntilDone(const std::shared_ptr<WebRequest>& request, double maxSeconds) {
    if (!request) return false;
    // Waits for delivery and not just for the transfer's end, so a stored callback has run by then
    // unless time ran out.
    PollWhile(maxSeconds, [&] { return request->m_notified; });
    return request->isDone();
}

// Includes finished requests not yet delivered. The batch Poll is delivering has already left both
// lists, so a callback does not see its own request counted.
size_t WebRequests::PendingCount() {
    WebRequestRegistry& registry = Requests();
    return registry.running.size() + registry.finished.size();
}

}  // namespace engine
