// The store's review prompt: asked for when a game first ends at rank 1, once; the flag is set once
// the flow has run (well or not), a flow that cannot be requested leaves it for the next first place,
// and a failure opens the store page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/UrlOpener.h"
#include "play/PopupTestKit.h"
#include "services/IInAppReviewService.h"
#include "services/InAppReviewManager.h"
#include "services/ReviewKit.h"

namespace {

using reviewkit::ScriptedReview;

class ReviewPromptTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        IInAppReviewService::SetCurrent(&review);
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            storePages.push_back(argv.back());
            return true;
        });
        MainModel::canShowInAppReview = false;
    }
    void TearDown() override {
        engine::UrlOpener::SetLauncher(nullptr);
        IInAppReviewService::SetCurrent(nullptr);
        PopupFixture::TearDown();
    }
    // A finished game at `rank` and its result popup's first frame.
    void ResultAt(int32_t rank) {
        GameController::Init();
        MainModel::sceneType = SceneType::Infinity;
        MainModel::levelResult.rank = rank;
        GameController::OpenPopup(PopupType::LoseUI);
        Frames(2);
        GameController::ClosePopup(PopupType::LoseUI);  // the way home changes the scene; here it only closes
        StepSeconds(0.5f);
    }

    ScriptedReview review;
    std::vector<std::string> storePages;  // pages handed to the URL opener
};

TEST_F(ReviewPromptTest, TheFlowSetsTheFlagUnlessItCannotBeRequested) {
    struct Case {
        ReviewErrorCode request;
        ReviewErrorCode launch;
        bool flag;
        int launches;
        size_t storePages;
    };
    const Case cases[] = {
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, 1, 0},
        {ReviewErrorCode::NoError, ReviewErrorCode::NetworkError, true, 1, 1},
        {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.request)) + " / " + ToString(c.launch));
        ScriptedReview fresh;
        fresh.request = c.request;
        fresh.launch = c.launch;
        IInAppReviewService::SetCurrent(&fresh);
        storePages.clear();
        MainModel::canShowInAppReview = false;
        InAppReviewManager::Rate();
        EXPECT_EQ(MainModel::canShowInAppReview, c.flag);
        EXPECT_EQ(fresh.requests, 1);
        EXPECT_EQ(fresh.launches, c.launches);
        ASSERT_EQ(storePages.size(), c.storePages);
        if (c.storePages > 0) {
            EXPECT_NE(storePages[0].find("/store/apps/details?id="), std::string::npos);
        }
        EXPECT_FALSE(InAppReviewManager::busy());
    }
}

TEST_F(ReviewPromptTest, OnlyTheFirstFirstPlaceAsks) {
    ResultAt(2);
    EXPECT_EQ(review.requests, 0);
    ResultAt(1);
    EXPECT_EQ(review.requests, 1);
    EXPECT_TRUE(MainModel::canShowInAppReview);
    ResultAt(1);
    EXPECT_EQ(review.requests, 1);
}

TEST_F(ReviewPromptTest, AFlowThatCannotBeRequestedIsTriedAgainNextFirstPlace) {
    review.request = ReviewErrorCode::Unknown;
    ResultAt(1);
    EXPECT_FALSE(MainModel::canShowInAppReview);
    review.request = ReviewErrorCode::NoError;
    ResultAt(1);
    EXPECT_EQ(review.requests, 2);
    EXPECT_TRUE(MainModel::canShowInAppReview);
}

TEST_F(ReviewPromptTest, AFlowThatFailsAtLaunchOpensTheStorePageAndIsNotAskedAgain) {
    review.launch = ReviewErrorCode::NetworkError;
    ResultAt(1);
    EXPECT_TRUE(MainModel::canShowInAppReview);
    ASSERT_EQ(storePages.size(), 1u);
    ResultAt(1);
    EXPECT_EQ(review.requests, 1);
    EXPECT_EQ(storePages.size(), 1u);
}

TEST_F(ReviewPromptTest, TheDesktopFlowLogsOpensNothingAndCompletes) {
    IInAppReviewService::SetCurrent(nullptr);
    InAppReviewManager::Rate();
    EXPECT_TRUE(MainModel::canShowInAppReview);
    EXPECT_TRUE(storePages.empty());
}

}  // namespace
