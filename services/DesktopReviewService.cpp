/*
 * Finishes both steps of the review flow inside the call, so a caller's done handler runs before
 * RequestReviewFlow or LaunchReviewFlow returns. Current gives the desktop object unless
 * SetCurrent has put another in its place.
 */
#include "services/DesktopReviewService.h"

#include "engine/core/Log.h"

namespace {
// Borrowed, and null means the desktop service.
IInAppReviewService* g_current = nullptr;
}  // namespace

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::NetworkError:
            return "NetworkError";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        // Shares the final return with values outside the enumerators.
        case ReviewErrorCode::Unknown:
            break;
    }
    return "Unknown";
}

IInAppReviewService& IInAppReviewService::Current() {
    static DesktopReviewService desktop;
    return g_current ? *g_current : desktop;
}

void IInAppReviewService::SetCurrent(IInAppReviewService* service) {
    g_current = service;
}

void DesktopReviewService::RequestReviewFlow(Done done) {
    engine::Log::Info("DesktopReviewService: no store review on a desktop; the flow is taken as granted");
    // The handler may be empty; the step is then only logged.
    if (done) done(ReviewErrorCode::NoError);
}

void DesktopReviewService::LaunchReviewFlow(Done done) {
    engine::Log::Info("DesktopReviewService: the review prompt would show now; nothing is opened");
    if (done) done(ReviewErrorCode::NoError);
}
