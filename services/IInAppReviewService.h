#pragma once
// The platform's in-app review flow, as the game uses it: ask for a flow, then launch it. Answers
// may come on a later frame, always on the main thread. The store page of a failed flow is opened
// through the platform's URL opener, not here.
#include <functional>
#include <string>

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound, NetworkError, InvalidRequest, Unknown };

// "NoError", "PlayStoreNotFound"...
const char* ToString(ReviewErrorCode code);

class IInAppReviewService {
public:
    using Done = std::function<void(ReviewErrorCode)>;

    virtual ~IInAppReviewService() = default;
    // Asks the store for a review flow; `done` gets NoError when one can be launched.
    virtual void RequestReviewFlow(Done done) = 0;
    // Shows the flow asked for; `done` gets NoError once it has run (whether the player rated or not).
    virtual void LaunchReviewFlow(Done done) = 0;

    // The service the game talks to: the one set, else the desktop one.
    static IInAppReviewService& Current();
    // Not owned; nullptr goes back to the desktop service (tests).
    static void SetCurrent(IInAppReviewService* service);
};
