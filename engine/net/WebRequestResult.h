#pragma once
// What a failed web request leaves behind, and the rule for which download errors are worth a retry.
#include <cstdint>
#include <string>

namespace engine {

class WebRequest;

enum class WebRequestOutcome { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

class WebRequestResult {
public:
    WebRequestResult() = default;
    // Built from a finished request.
    explicit WebRequestResult(const WebRequest& request);

    std::string Error;
    int64_t ResponseCode = 0;
    WebRequestOutcome Result = WebRequestOutcome::InProgress;
    std::string Method;
    std::string Url;

    // False for the errors a retry cannot mend ("Malformed URL", "Request aborted", ...); true for an
    // empty error and any other text.
    bool ShouldRetryDownloadError() const;
    // "<Method> <Url> with error: <Error>, response code <n>" for log lines.
    std::string ToString() const;
};

class WebRequestUtilities {
public:
    // The outcome kind of a request (in progress while running).
    static WebRequestOutcome OutcomeOf(const WebRequest& request);
    // False for an absent or unfinished request and for success; true with `result` filled for a
    // connection, protocol (HTTP status) or data-processing error.
    static bool RequestHasErrors(const WebRequest* webReq, WebRequestResult& result);
};

}  // namespace engine
