/*
 * Turns the state of a WebRequest into an outcome kind and a copyable error record. OutcomeOf
 * classifies by the wording of the error text, RequestHasErrors uses it to decide whether to fill
 * a WebRequestResult, and that record then tells from its own Error whether another attempt makes
 * sense.
 */
#include "engine/net/WebRequestResult.h"

#include <array>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 16> kNotRetried = {
    "Request aborted",
    "Unable to write data",
    "Malformed URL",
    "Out of memory",
    "Encountered invalid redirect (missing Location header?)",
    "Cannot modify request at this time",
    "Unsupported Protocol",
    "Destination host has an erroneous SSL certificate",
    "Unable to load SSL Cipher for verification",
    "SSL CA certificate error",
    "Unrecognized content-encoding",
    "Request already transmitted",
    "Invalid HTTP Method",
    "Header name contains invalid characters",
    "Header value contains invalid characters",
    "Cannot override system-specified headers",
};

}  // namespace

WebRequestResult::WebRequestResult(const WebRequest& request)
    : Error(request.error()),
      ResponseCode(request.statusCode()),
      Result(WebRequestUtilities::OutcomeOf(request)),
      Method("GET"),
      Url(request.url()) {}

bool WebRequestResult::ShouldRetryDownloadError() const {
    if (Error.empty()) return true;
    // The whole text must match, so "HTTP error 404" or an entry with extra words appended still
    // counts as worth a retry.
    for (std::string_view permanent : kNotRetried)
        if (Error == permanent) return false;
    return true;
}

std::string WebRequestResult::ToString() const {
    return Method + " " + Url + " with error: " + Error + ", response code " + std::to_string(ResponseCode);
}

WebRequestOutcome WebRequestUtilities::OutcomeOf(const WebRequest& request) {
    if (!request.isDone()) return WebRequestOutcome::InProgress;
    if (request.ok()) return WebRequestOutcome::Success;
    // rfind with position 0 tests only the start of the text: "HTTP error 503" is a protocol
    // error. These prefixes must stay in step with the messages WebRequest produces, since
    // unmatched text, a time-out for instance, falls through to ConnectionError.
    if (request.error().rfind("HTTP error", 0) == 0) return WebRequestOutcome::ProtocolError;
    if (request.error().rfind("Response too large", 0) == 0) return WebRequestOutcome::DataProcessingError;
    return WebRequestOutcome::ConnectionError;
}

// On false, result is left untouched and may still hold an earlier error.
bool WebRequestUtilities::RequestHasErrors(const WebRequest* webReq, WebRequestResult& result) {
    if (!webReq || !webReq->isDone()) return false;
    switch (OutcomeOf(*webReq)) {
        case WebRequestOutcome::InProgress:
        case WebRequestOutcome::Success:
            return false;
        case WebRequestOutcome::ConnectionError:
        case WebRequestOutcome::ProtocolError:
        case WebRequestOutcome::DataProcessingError:
            result = WebRequestResult(*webReq);
            return true;
    }
    return false;
}

}  // namespace engine
