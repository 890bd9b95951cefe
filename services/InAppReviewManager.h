#pragma once
// The store's review prompt, asked for once the player first wins a game at rank 1. Rate asks the
// review service for a flow and launches it; once the flow has run (well or not) the profile's
// canShowInAppReview is set and saved, so the prompt is never asked again. A flow that cannot even
// be requested changes nothing, so the next first place asks again. Failures open the store page.
// Its object is created at start-up and kept across scenes.
#include <string>

#include "profile/Singleton.h"

class InAppReviewManager : public Singleton<InAppReviewManager> {
public:
    // The store host of the app page; SNAKE_STORE_HOST overrides it.
    static constexpr const char* DEFAULT_STORE_HOST = "play.google.com";

    // Starts the review; answers arrive through IInAppReviewService::Current().
    static void Rate();
    // The store's app page for this app's identifier, through the platform's URL opener.
    static void DirectlyOpen();
    // "https://<host>/store/apps/details?id=<identifier>". A host that is not letters, digits, dots
    // and hyphens with an optional port, or an identifier that is not a package name, is logged and
    // replaced by its default.
    static std::string StorePageUrl();
    // "play.google.com", "localhost:8080": yes; "a b", "x/y", "h:0", "evil.com@x": no.
    static bool IsStoreHost(const std::string& host);
    // "com.studio.snake": dot-separated names, each a letter then letters, digits or "_".
    static bool IsAppIdentifier(const std::string& identifier);
    // Rate has been started and its flow has not answered yet.
    static bool busy() { return s_busy; }

private:
    static inline bool s_busy = false;
};
