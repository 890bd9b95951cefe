// The timed treasure mode scene: its clock on the HUD (03:00 on the first frame, frozen while the game
// stands still, 00:00 at the end), the one bonus-time offer (taken, refused) with double coins in the
// bonus only, the finish that pays without counting a loss, and the camera that moves only when asked
// to.
#include <any>
#include <vector>

#include "arena/Coin.h"
#include "engine/ui/Graphic.h"
#include "play/GameCoinScene.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

using GC = GameController;

class GameCoinSceneTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        Coin::RegisterTemplate();
        m_popupListening =
            GC::openPopupEvent.Add([this](PopupType type, std::any) { m_popups.push_back(type); });
    }
    void TearDown() override {
        m_popupListening = {};
        GamePlayTest::TearDown();
    }

    // The test game (no field, no boards) under the Treasure rules.
    void BuildTreasure(bool ready = true) {
        ModeBuilder::MakeMainCamera();
        ModeOptions mode;
        mode.mode = SceneType::Treasure;
        mode.field = false;
        mode.leaderBoard = false;
        mode.miniMap = false;
        PopulationConfig crowd;
        crowd.small = crowd.medium = crowd.big = crowd.fake = 0;
        mode.population = crowd;
        BuildMode(mode);
        m_coinScene = dynamic_cast<GameCoinScene*>(m_scene);
        ASSERT_NE(m_coinScene, nullptr) << "Treasure builds its own mode scene";
        if (ready) GC::Ready();
    }
    std::string Clock() const { return m_hud.textTime ? m_hud.textTime->text : "<no clock>"; }
    // Runs the clock past `seconds` of game time in coarse steps (a frame counts at most
    // Time::maximumDeltaTime).
    void RunClockOut(double seconds) {
        constexpr float kCoarseStep = 0.25f;
        Step();
        for (double left = seconds; left > 0.0; left -= kCoarseStep) engine::World::Get().Step(kCoarseStep);
        Step();
    }
    int OffersOpened() const {
        int count = 0;
        for (PopupType type : m_popups) count += type == PopupType::OnceTime ? 1 : 0;
        return count;
    }
    int ResultsOpened() const {
        int count = 0;
        for (PopupType type : m_popups) count += type == PopupType::LoseUI ? 1 : 0;
        return count;
    }
    // A field coin of `quantity` placed on the player's head, taken by the next frame.
    void EatCoin(int32_t quantity) {
        engine::GameObject* object =
            engine::Instantiate(Coin::TEMPLATE, m_player->snakeHead->transform()->position(),
                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), m_tree->transform());
        ASSERT_NE(object, nullptr);
        object->GetComponent<Coin>()->quantity = quantity;
        Step();
    }

    GameCoinScene* m_coinScene = nullptr;
    std::vector<PopupType> m_popups;
    engine::Subscription m_popupListening;
};

TEST_F(GameCoinSceneTest, TheClockWritesMinutesAndSecondsOfTheTimeLeft) {
    const std::vector<std::pair<double, std::string>> cases{
        {180.0, "Time: 03:00"}, {179.99, "Time: 02:59"},  {120.0, "Time: 02:00"},
        {61.5, "Time: 01:01"},  {59.9996, "Time: 01:00"}, {9.2, "Time: 00:09"},
        {0.4, "Time: 00:00"},   {0.0, "Time: 00:00"},     {-3.0, "Time: 00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameCoinScene::FormatClock(seconds), text) << seconds;
}

TEST_F(GameCoinSceneTest, TheClockShowsThreeMinutesOnTheFirstFrameAndCountsDown) {
    BuildTreasure();
    ASSERT_NE(m_hud.textTime, nullptr) << "the Treasure HUD has a clock";
    Step();
    EXPECT_EQ(Clock(), "Time: 03:00");
    EXPECT_DOUBLE_EQ(m_coinScene->timeCoin(), 180.0);
    StepSeconds(1.0f);
    EXPECT_EQ(Clock(), "Time: 02:59");
    StepSeconds(60.0f);
    EXPECT_EQ(Clock(), "Time: 01:59");
    EXPECT_EQ(OffersOpened(), 0);
}

TEST_F(GameCoinSceneTest, TheClockStandsStillWhileTheGameIsStopped) {
    BuildTreasure();
    StepSeconds(10.0f);
    const double left = m_coinScene->timeCoin();
    const std::string shown = Clock();
    MainModel::isStop = true;  // the pause panel
    StepSeconds(30.0f);
    EXPECT_EQ(m_coinScene->timeCoin(), left);
    EXPECT_EQ(Clock(), shown);
    MainModel::isStop = false;
    StepSeconds(1.0f);
    EXPECT_LT(m_coinScene->timeCoin(), left);
}

TEST_F(GameCoinSceneTest, WithoutACameraRigTheClockNeverRuns) {
    LogLines log;
    ModeBuilder::MakeMainCamera();
    ModeOptions mode;
    mode.mode = SceneType::Treasure;
    mode.field = false;
    mode.cameraRig = false;
    mode.leaderBoard = mode.miniMap = false;
    mode.population = PopulationConfig{0, 0, 0, 0, 250.0f, 20.0f};
    BuildMode(mode);
    GC::Ready();
    StepSeconds(2.0f);
    auto* scene = dynamic_cast<GameCoinScene*>(m_scene);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(OffersOpened(), 0);
    EXPECT_FALSE(MainModel::isStop);
}

TEST_F(GameCoinSceneTest, TimeUpStopsPlayAndOffersTheBonusOnce) {
    BuildTreasure();
    RunClockOut(GameConstant::TIME_DEFAULT_COIN);
    EXPECT_EQ(Clock(), "Time: 00:00");
    EXPECT_DOUBLE_EQ(m_coinScene->timeCoin(), 0.0);
    EXPECT_TRUE(MainModel::isStop);
    EXPECT_EQ(OffersOpened(), 1);
    StepSeconds(5.0f);  // the offer is up: the stopped clock asks nothing more
    EXPECT_EQ(OffersOpened(), 1);
    EXPECT_FALSE(m_scene->finished());
}

TEST_F(GameCoinSceneTest, TakingTheBonusSetsTwoMinutesDoublesCoinsAndTheNextTimeUpFinishes) {
    BuildTreasure();
    StepSeconds(6.0f);  // past the protected start
    EatCoin(3);
    EXPECT_EQ(MainModel::levelResult.levelCoin, 3) << "a coin counts once in normal time";
    RunClockOut(GameConstant::TIME_DEFAULT_COIN);
    ASSERT_EQ(OffersOpened(), 1);

    GC::RewardTimeModeCoin(GameConstant::TIME_BONUS_TIME_COIN);  // the offer's video paid
    EXPECT_FALSE(MainModel::isStop);
    EXPECT_TRUE(MainModel::levelResult.rewardCoin);
    EXPECT_EQ(MainModel::levelResult.ratioCoin, 2);
    Step();
    EXPECT_EQ(Clock(), "Time: 02:00") << "set to the bonus, not added to it";
    EatCoin(3);
    EXPECT_EQ(MainModel::levelResult.levelCoin, 9) << "a coin of 3 adds 6 in the bonus time";

    int finishes = 0;
    engine::Subscription counting = GC::onFinishEvent.Add([&] { ++finishes; });
    RunClockOut(GameConstant::TIME_BONUS_TIME_COIN);
    EXPECT_EQ(Clock(), "Time: 00:00");
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(OffersOpened(), 1) << "the bonus is offered once a game";
    EXPECT_EQ(ResultsOpened(), 1);
    StepSeconds(3.0f);
    EXPECT_EQ(finishes, 1);
}

TEST_F(GameCoinSceneTest, ARefusedOfferFinishesWithTheCoinsPaidAndNoLossCounted) {
    MainModel::totalCoin = 100;
    MainModel::piggyBank = 40;
    MainModel::loseCount = 2;
    BuildTreasure();
    GC::UpdateCoin(15);
    RunClockOut(GameConstant::TIME_DEFAULT_COIN);
    ASSERT_EQ(OffersOpened(), 1);

    GC::Finish();  // refused, or its countdown ran out
    EXPECT_EQ(MainModel::totalCoin, 115);
    EXPECT_EQ(MainModel::piggyBank, 48) << "15 x 0.5 = 7.5 rounds to even";
    EXPECT_EQ(MainModel::loseCount, 2) << "a Treasure game is not a loss";
    EXPECT_EQ(ResultsOpened(), 1);
    EXPECT_TRUE(MainModel::isStop);
    EXPECT_EQ(MainModel::levelResult.ratioCoin, 1);
    const auto* area = m_scene->objectJoystick->GetComponent<engine::Graphic>();
    EXPECT_FALSE(area->raycastTarget);

    GC::Finish();  // a late popup
    EXPECT_EQ(MainModel::totalCoin, 115);
    EXPECT_EQ(ResultsOpened(), 1);
    // The bonus bought by a video that paid after the finish changes nothing.
    GC::RewardTimeModeCoin(GameConstant::TIME_BONUS_TIME_COIN);
    EXPECT_TRUE(MainModel::isStop);
    EXPECT_EQ(MainModel::levelResult.ratioCoin, 1);
    StepSeconds(2.0f);
    EXPECT_EQ(Clock(), "Time: 00:00");

    // The paid coins are on disk.
    MainModel::totalCoin = 0;
    MainModel::LoadUserInfo();
    EXPECT_EQ(MainModel::totalCoin, 115);
    EXPECT_EQ(MainModel::loseCount, 2);
}

TEST_F(GameCoinSceneTest, ARefusedRevivalFinishesEarlyAndStopsTheClock) {
    BuildTreasure();
    StepSeconds(20.0f);
    GC::Finish();  // the revival offer refused
    EXPECT_EQ(MainModel::loseCount, 0);
    EXPECT_EQ(ResultsOpened(), 1);
    const double left = m_coinScene->timeCoin();
    EXPECT_GT(left, 150.0);
    StepSeconds(5.0f);
    EXPECT_EQ(m_coinScene->timeCoin(), left);
    EXPECT_EQ(OffersOpened(), 0);
}

TEST_F(GameCoinSceneTest, TheCameraMovesOnlyWhenForcedAndNeverCutsAMoveShort) {
    BuildTreasure();
    StepSeconds(2.5f);  // the opening move is running
    ASSERT_TRUE(m_scene->viewTweener.isActive());
    GC::UpdateCamera(2.0f, 1.0f, true);  // a Zoom request during it: dropped
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 30.0f);
    EXPECT_FALSE(m_scene->viewTweener.isActive());

    GC::UpdateCamera(1.5f, 1.0f, false);  // the snake grew: the view stays
    EXPECT_FALSE(m_scene->viewTweener.isActive());
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 30.0f);

    GC::UpdateCamera(2.0f, 1.0f, true);  // the Zoom booster
    EXPECT_TRUE(m_scene->viewTweener.isActive());
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 60.0f);
    GC::UpdateCamera(2.0f, 1.0f, true);  // the size it already has
    EXPECT_FALSE(m_scene->viewTweener.isActive());
}

TEST_F(GameCoinSceneTest, DestroyingTheTreeLeavesNoHandlerAndTheGameUnstopped) {
    BuildTreasure();
    RunClockOut(GameConstant::TIME_DEFAULT_COIN);
    ASSERT_TRUE(MainModel::isStop);
    engine::Destroy(m_tree);
    Step();
    m_popupListening = {};
    EXPECT_EQ(GameController::HandlerCount(), 0u);
    EXPECT_FALSE(MainModel::isStop);
}

}  // namespace
