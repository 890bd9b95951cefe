#pragma once
// The review flow of a desktop build: there is no store review here, so every step only logs and
// succeeds at once.
#include "services/IInAppReviewService.h"

class DesktopReviewService : public IInAppReviewService {
public:
    void RequestReviewFlow(Done done) override;
    void LaunchReviewFlow(Done done) override;
};
