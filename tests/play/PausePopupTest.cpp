// The pause panel: the stop flag follows it and freezes the snakes while the engine clocks run on;
// going home leaves the game unpaid; a pause asked for a finished game leaves its stop alone.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "arena/SnakeTemplates.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics2D.h"
#include "play/PopupTestKit.h"

namespace {

class PausePopupTest : public PopupFixture {
protected:
    void TearDown() override {
        PopupFixture::TearDown();
        engine::Physics2D::Reset();
    }
    PopupPause* OpenPause() {
        GameController::OpenPopup(PopupType::Pause);
        Frame();
        PopupPause* popup = Popup<PopupPause>(PopupType::Pause);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // An AI snake on an empty field, moving on its own.
    Snake* SpawnSnake() {
        SnakeTemplates::RegisterDefaults();
        auto* population = engine::GameObject::Create("Population")->AddComponent<Population>();
        engine::GameObject* root = engine::Instantiate(SnakeTemplates::SNAKE, glm::vec3(0.0f));
        Snake* snake = root->GetComponent<Snake>();
        population->AddSnake(snake);
        snake->SetPoints(200);
        snake->InitPosition(glm::vec3(0.0f));
        return snake;
    }
    static glm::vec3 HeadAt(Snake* snake) { return snake->snakeHead->currentPosition; }
};

TEST_F(PausePopupTest, TheStopFlagFollowsThePanelAndFreezesTheSnakes) {
    Snake* snake = SpawnSnake();
    Frames(10);
    const glm::vec3 before = HeadAt(snake);
    Frames(10);
    ASSERT_GT(glm::distance(HeadAt(snake), before), 0.01f) << "the snake should move before the pause";

    PopupPause* popup = OpenPause();
    EXPECT_TRUE(MainModel::isStop);
    const glm::vec3 paused = HeadAt(snake);
    const double clock = engine::Time::time;
    StepSeconds(2.0f);
    EXPECT_EQ(HeadAt(snake), paused);
    EXPECT_GT(engine::Time::time, clock + 1.9);  // the engine clocks run on: the stop is the game's own
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    Press(popup->buttonResume);
    EXPECT_TRUE(MainModel::isStop);  // until the panel is hidden, at the end of its closing
    StepSeconds(0.4f);
    EXPECT_FALSE(IsOpen(PopupType::Pause));
    EXPECT_FALSE(MainModel::isStop);
    const glm::vec3 resumed = HeadAt(snake);
    Frames(10);
    EXPECT_GT(glm::distance(HeadAt(snake), resumed), 0.01f);
    EXPECT_EQ(finishes, 0);
}

TEST_F(PausePopupTest, ThePanelAnimatesWhileTheScaledClockStandsStill) {
    engine::Time::timeScale = 0.0f;  // e.g. a full-screen ad paused the game
    PopupPause* popup = OpenPause();
    StepSeconds(0.5f);
    engine::Transform* panel = popup->transform()->Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->localScale().x, 1.0f, 0.01f);
    Press(popup->buttonResume);
    StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen(PopupType::Pause));
    EXPECT_FALSE(MainModel::isStop);
}

TEST_F(PausePopupTest, GoingHomeLeavesTheGameUnpaid) {
    MakeReadyAds();
    network.interstitialReady = true;
    RemoteConfig::intertitialTimes = 0;
    StepSeconds(1.0f);
    MainModel::totalCoin = 50;
    MainModel::piggyBank = 10;
    MainModel::loseCount = 2;
    MainModel::levelResult.levelCoin = 30;

    PopupPause* popup = OpenPause();
    Press(popup->buttonHome);
    Press(popup->buttonHome);  // a second tap while it closes
    ASSERT_EQ(network.interstitialPlacements.size(), 1u);
    EXPECT_EQ(network.interstitialPlacements[0], "back");
    EXPECT_EQ(mainScenes, 0);  // after the interstitial
    network.CloseInterstitial();
    EXPECT_EQ(mainScenes, 1);
    StepSeconds(0.5f);
    EXPECT_EQ(MainModel::totalCoin, 50);
    EXPECT_EQ(MainModel::piggyBank, 10);
    EXPECT_EQ(MainModel::loseCount, 2);
    EXPECT_EQ(finishes, 0);
}

TEST_F(PausePopupTest, WithoutAnInterstitialHomeOpensAtOnce) {
    PopupPause* popup = OpenPause();  // no ad service at all
    Press(popup->buttonHome);
    EXPECT_EQ(mainScenes, 1);
}

TEST_F(PausePopupTest, APauseAskedForAFinishedGameClosesUnseenAndKeepsTheStop) {
    // The pause was asked for while the revival offer was up; the offer was refused.
    GameController::OpenPopup(PopupType::Revival);
    GameController::OpenPopup(PopupType::Pause);
    Frame();
    Popup<PopupRevival>(PopupType::Revival)->CloseOnclick();
    MainModel::isStop = true;  // the finished game stays stopped (Treasure, Collection)
    StepSeconds(0.3f);
    PopupPause* popup = Popup<PopupPause>(PopupType::Pause);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isDropped());
    EXPECT_EQ(popup->panelGroup->alpha, 0.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen(PopupType::Pause));
    EXPECT_TRUE(MainModel::isStop);
    EXPECT_EQ(finishes, 1);
}

}  // namespace
