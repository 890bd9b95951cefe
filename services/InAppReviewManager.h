#pragma once
// The store's review prompt, asked for once the player first wins a game at rank 1. Rate asks the
// review service for a flow and launches it; once the flow has run (well or not) the profile's
// canShowInAppReview is set and saved, so the prompt is never asked again. A flow that cannot even
// be requested changes nothing, so the next first place asks again. Failures open the store page.
#include <string>

class InAppReviewManager {
public:
    // The store host of the app page; SNAKE_STORE_HOST overrides it.
    static constexpr const char* DEFAULT_STORE_HOST = "play.google.com";

    // Starts the review; answers arrive through IInAppReviewService::Current().
    static void Rate();
    // The store's app page for this app's identifier.
    static void DirectlyOpen();
    // "https://<host>/store/apps/details?id=<identifier>".
    static std::string StorePageUrl();
    // Rate has been started and its flow has not answered yet.
    static bool busy() { return s_busy; }

private:
    static inline bool s_busy = false;
};
