// The HUD's super star: the waits between crossings from the catalog, the crossing itself on the game
// clock, the path mirrored for a right-handed player, and the tap that asks the snakes for the burst.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/trigonometric.hpp>

#include "arena/SkinCatalogKit.h"
#include "engine/UITestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hubs/GameController.h"
#include "look/Widgets.h"
#include "play/GlobalsTestKit.h"
#include "play/SuperStart.h"
#include "profile/MainModel.h"

namespace {

// Runs the HUD's star on the test clock and checks its cycle: wait hidden at the start point,
// cross the screen, go back and wait again. The wait lengths come from the catalog that SetUp
// installs, so a test wanting other ranges must replace it before building the star. Hand side and
// the stopped state are read from the static MainModel, which is reset before and after each test.
// A tap goes out through the GameController event.
class SuperStartTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        ResetPlayGlobalsForTests();
        uitest::UIFixture::SetUp();
        auto data = std::make_shared<AssetDataObject>();
        // Ranges that cannot overlap, so each wait tells which record it came from.
        data->showSuperStars = {{ShowSuperStarState::First, 1, 2},
                                {ShowSuperStarState::Second, 10, 11},
                                {ShowSuperStarState::Four, 40, 41},
                                {ShowSuperStarState::Five, 50, 51},
                                {ShowSuperStarState::OtherTimes, 90, 91}};
        // Kept in a member as well, so the test holds its own reference to the data that the
        // catalog is using.
        m_data = data;
        skinkit::InstallCatalog(m_data);
    }
    void TearDown() override {
        skinkit::RemoveCatalog();
        uitest::UIFixture::TearDown();
        ResetPlayGlobalsForTests();
    }
    SuperStart* MakeStar() {
        engine::GameObject* canvas = Widgets::MakeCanvas("HUD", 10)->gameObject();
        return SuperStart::Build(canvas->transform());
    }
    // Adding 0.5 rounds to the nearest whole frame; a quotient of 104.9999 gives 105 frames where
    // plain truncation would give 104.
    void StepSeconds(float seconds) { Frames(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }

    std::shared_ptr<const AssetDataObject> m_data;
};

// Each call to GetTimeFly takes the next range, so the calls stand for successive waits. The third
// finds no Third record and moves on to Four, and the one after it goes to OtherTimes.
TEST_F(SuperStartTest, TheWaitsFollowTheFirstToFourRangesSkipAMissingOneAndThenStayOnOtherTimes) {
    SuperStart* star = MakeStar();
    struct Range {
        float from, to;
    };
    // First, Second, (no Third: Four), then Five is never used for timing: OtherTimes from the fourth.
    const Range expected[] = {{1, 2}, {10, 11}, {40, 41}, {90, 91}, {90, 91}, {90, 91}};
    for (const Range& r : expected) {
        const float wait = star->GetTimeFly();
        EXPECT_GE(wait, r.from);
        EXPECT_LE(wait, r.to);
    }
    EXPECT_EQ(star->m_showState, ShowSuperStarState::OtherTimes);
}

// Here Five has a record of 50 to 51 s, yet the fifth wait must be at least 90 s: the record is
// present and still not used for timing.
TEST_F(SuperStartTest, TheFifthCrossingAndLaterWaitOtherTimesWithEveryRecordPresent) {
    auto data = std::make_shared<AssetDataObject>();
    data->showSuperStars = {{ShowSuperStarState::First, 1, 2},   {ShowSuperStarState::Second, 10, 11},
                            {ShowSuperStarState::Third, 20, 21}, {ShowSuperStarState::Four, 40, 41},
                            {ShowSuperStarState::Five, 50, 51},  {ShowSuperStarState::OtherTimes, 90, 91}};
    AssetGameManager::Instance()->dataObjects = data;
    SuperStart* star = MakeStar();
    const float firsts[][2] = {{1, 2}, {10, 11}, {20, 21}, {40, 41}};
    for (const auto& r : firsts) {
        const float wait = star->GetTimeFly();
        EXPECT_GE(wait, r[0]);
        EXPECT_LE(wait, r[1]);
    }
    for (int later = 0; later < 3; ++later) {
        const float wait = star->GetTimeFly();
        EXPECT_GE(wait, 90.0f) << "crossing " << 5 + later;
        EXPECT_LE(wait, 91.0f);
    }
}

TEST_F(SuperStartTest, WithoutAnOtherTimesRangeTheLaterWaitsTakeTheDefault) {
    auto data = std::make_shared<AssetDataObject>();
    data->showSuperStars = {{ShowSuperStarState::First, 1, 2}};
    AssetGameManager::Instance()->dataObjects = data;
    SuperStart* star = MakeStar();
    // Uses up the First range. The next call finds neither a Second record nor an OtherTimes one
    // and has to fall back on the constant.
    star->GetTimeFly();
    EXPECT_FLOAT_EQ(star->GetTimeFly(), SuperStart::DEFAULT_WAIT_SECONDS);
}

// The 2.1 s step outlasts the longest first wait, so the star is then between 0.1 and 1.1 s into
// its crossing. The crossing is counted when it begins, not when it ends.
TEST_F(SuperStartTest, TheStarWaitsHiddenThenCrossesForEightSecondsAndStandsStillWhileTheGameIsStopped) {
    SuperStart* star = MakeStar();
    Frames(1);
    EXPECT_FALSE(star->tappable());
    EXPECT_EQ(star->m_superStarHolder->anchoredPosition(), star->m_startPoint->anchoredPosition());
    StepSeconds(2.1f);  // the first wait is 1 to 2 s
    ASSERT_TRUE(star->tappable());
    EXPECT_EQ(star->crossings(), 1);
    EXPECT_TRUE(star->m_starPartical->activeInHierarchy());

    const glm::vec2 before = star->m_superStarHolder->anchoredPosition();
    // A full second passes with the game stopped, and the star must not move at all.
    MainModel::isStop = true;
    StepSeconds(1.0f);
    EXPECT_EQ(star->m_superStarHolder->anchoredPosition(), before);
    MainModel::isStop = false;

    // The star is now 8.6 to 9.6 s past its departure, so the 8 s crossing is over by 0.6 to 1.6
    // s. That is well short of the next wait, and the count stays at 1.
    StepSeconds(8.5f);  // past the end of the crossing: back at the start, waiting 10 to 11 s
    EXPECT_FALSE(star->tappable());
    EXPECT_EQ(star->m_superStarHolder->anchoredPosition(), star->m_startPoint->anchoredPosition());
    EXPECT_EQ(star->crossings(), 1);
}

TEST_F(SuperStartTest, ARightHandedPlayerSeesThePathMirrored) {
    for (int hand : {0, 1}) {
        SCOPED_TRACE(hand);
        MainModel::currentHandControl = hand;
        SuperStart* star = MakeStar();
        // Both points are read before the first frame, because that frame applies the mirroring.
        // Afterwards x has changed sign for hand 1 and y is untouched.
        const glm::vec2 start = star->m_startPoint->anchoredPosition();
        const glm::vec2 end = star->m_endPoint->anchoredPosition();
        Frames(1);
        const float side = hand == 1 ? -1.0f : 1.0f;
        EXPECT_EQ(star->m_startPoint->anchoredPosition(), glm::vec2(side * start.x, start.y));
        EXPECT_EQ(star->m_endPoint->anchoredPosition(), glm::vec2(side * end.x, end.y));
        // Left-handed, the joystick is on the left and the star crosses on the right.
        EXPECT_GT(side * star->m_startPoint->anchoredPosition().x, 0.0f);
    }
}

TEST_F(SuperStartTest, TheStarSpinsAFullTurnEveryThreeAndAHalfSeconds) {
    SuperStart* star = MakeStar();
    Frames(1);
    // For a turn about z alone, the quaternion holds the sine and cosine of half the angle in z
    // and w, hence the doubled atan2.
    const auto degrees = [star] {
        const glm::quat q = star->m_starIcon->transform()->localRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    };
    const float start = degrees();
    StepSeconds(SuperStart::SPIN_SECONDS / 4.0f);
    // The angle can jump by 360 degrees between the two readings, so a negative difference is
    // wrapped. A spin the other way would come out near 270 and fail.
    float quarter = degrees() - start;
    while (quarter < 0.0f) quarter += 360.0f;
    EXPECT_NEAR(quarter, 90.0f, 3.0f);
}

TEST_F(SuperStartTest, ATapHidesTheStarForTheRestOfItsCrossingAndAsksTheSnakes) {
    int clicks = 0;
    // The counter is declared first and so outlives this subscription, whose handler holds a
    // reference to it.
    engine::Subscription listening = GameController::onClickSuperStartEvent.Add([&clicks] { ++clicks; });
    SuperStart* star = MakeStar();
    Frames(1);
    StepSeconds(2.1f);
    ASSERT_TRUE(star->tappable());
    star->m_adsButton->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(star->tappable());
    // At most 4.1 s of the 8 s crossing have passed here, so the star is hidden because of the tap
    // and not because it has arrived.
    StepSeconds(3.0f);
    EXPECT_FALSE(star->tappable());
}

}  // namespace
