#pragma once
// A review service whose answers the test sets, counting the requests and launches it got.
#include "services/IInAppReviewService.h"

namespace reviewkit {

class ScriptedReview : public IInAppReviewService {
public:
    ReviewErrorCode request = ReviewErrorCode::NoError;
    ReviewErrorCode launch = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;

    void RequestReviewFlow(Done done) override {
        ++requests;
        done(request);
    }
    void LaunchReviewFlow(Done done) override {
        ++launches;
        done(launch);
    }
};

}  // namespace reviewkit
