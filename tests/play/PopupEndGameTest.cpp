// What the end-of-game popups share: one finish per game, offers queued behind the finish dropped
// unseen, and the value formats.
#include <gtest/gtest.h>

#include <string>

#include "play/PopupTestKit.h"

namespace {

class PopupEndGameTest : public PopupFixture {
protected:
    // The mode scene's part of a finish, as far as the popups see it: the result is asked for.
    void ResultOnFinish() {
        gameListening +=
            GameController::onFinishEvent.Add([] { GameController::OpenPopup(PopupType::LoseUI); });
    }
};

TEST_F(PopupEndGameTest, TemplatesAreRegisteredUnderTheManagersNames) {
    for (PopupType type :
         {PopupType::Revival, PopupType::Pause, PopupType::LoseUI, PopupType::FreeTimeCollection})
        EXPECT_TRUE(engine::Templates::Has(PopupManager::TemplateName(type)))
            << PopupManager::TemplateName(type);
    EXPECT_TRUE(engine::Templates::Has("PopupFreeTimeCollection"));
    EXPECT_TRUE(engine::Templates::Has("PopupLoseUI"));
}

TEST_F(PopupEndGameTest, AnOfferQueuedBehindTheFinishClosesUnseenWithoutASecondFinish) {
    ResultOnFinish();
    // The Collection clock ran out while the revival offer was up: its offer waits in the queue.
    GameController::OpenPopup(PopupType::Revival);
    GameController::OpenPopup(PopupType::FreeTimeCollection);
    Frame();
    Popup<PopupRevival>(PopupType::Revival)->CloseOnclick();  // refused: the game finishes
    EXPECT_EQ(finishes, 1);
    StepSeconds(0.3f);
    PopupFreeTime* offer = Popup<PopupFreeTime>(PopupType::FreeTimeCollection);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isDropped());
    EXPECT_FALSE(offer->isCounting());
    EXPECT_EQ(offer->panelGroup->alpha, 0.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen(PopupType::FreeTimeCollection));
    EXPECT_TRUE(IsOpen(PopupType::LoseUI));  // the result follows
    StepSeconds(5.0f);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(rewardTimes.empty());
}

TEST_F(PopupEndGameTest, ARevivalQueuedBehindTheFinishClosesUnseen) {
    ResultOnFinish();
    // The player died in the frame the offer opened: the revival waits behind the time-up offer.
    GameController::OpenPopup(PopupType::FreeTimeCollection);
    GameController::OpenPopup(PopupType::Revival);
    Frame();
    StepSeconds(3.2f);  // the offer times out: the game finishes
    EXPECT_EQ(finishes, 1);
    StepSeconds(0.3f);
    PopupRevival* revival = Popup<PopupRevival>(PopupType::Revival);
    ASSERT_NE(revival, nullptr);
    EXPECT_TRUE(revival->isDropped());
    revival->RevivalOnclick(false);
    revival->CloseOnclick();
    StepSeconds(6.0f);
    EXPECT_FALSE(IsOpen(PopupType::Revival));
    EXPECT_TRUE(IsOpen(PopupType::LoseUI));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(revivals, 0);
}

TEST_F(PopupEndGameTest, FinishGameRefusesASecondFinish) {
    GameController::OpenPopup(PopupType::Pause);
    Frame();
    ASSERT_NE(Popup<PopupPause>(PopupType::Pause), nullptr);
    MainModel::increaseSnake = 200;
    EXPECT_TRUE(EndGamePopups::FinishGame());
    EXPECT_EQ(MainModel::increaseSnake, 0);
    EXPECT_FALSE(EndGamePopups::FinishGame());
    EXPECT_EQ(finishes, 1);
    // The record goes with the game: the next one starts unfinished.
    GameController::Init();
    EXPECT_FALSE(MainModel::IsGameFinished());
}

TEST_F(PopupEndGameTest, RoundsHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {3.5f, 4}, {4.49f, 4},
                                           {4.51f, 5}, {4.983f, 5}, {-0.01f, 0}, {0.0f, 0}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(EndGamePopups::RoundHalfEven(value), rounded) << value;
}

TEST_F(PopupEndGameTest, DurationsReadMinutesAndSeconds) {
    const std::pair<double, std::string> cases[] = {
        {0.0, "00:00"},    {9.4, "00:09"},    {75.0, "01:15"}, {59.9996, "01:00"},
        {3599.0, "59:59"}, {3661.0, "01:01"},  // the minutes part of a duration past the hour
        {-5.0, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(EndGamePopups::FormatDuration(seconds), text) << seconds;
}

TEST_F(PopupEndGameTest, PointsAreGroupedByThousands) {
    EXPECT_EQ(EndGamePopups::FormatPoints(0), "0");
    EXPECT_EQ(EndGamePopups::FormatPoints(999), "999");
    EXPECT_EQ(EndGamePopups::FormatPoints(1234567), "1,234,567");
}

TEST_F(PopupEndGameTest, WithoutTheAdServiceAVideoShowsTheToastAndGrantsNothing) {
    bool granted = false;
    EXPECT_FALSE(AdsManager::RequestVideoReward([&granted] { granted = true; }));
    EXPECT_FALSE(granted);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "No Video ads are available at the moment");
    bool after = false;
    EndGamePopups::ShowInterstitial("back", [&after] { after = true; });
    EXPECT_TRUE(after);
}

}  // namespace
