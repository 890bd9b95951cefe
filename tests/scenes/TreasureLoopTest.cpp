// A whole Treasure game played by the autoplay bot, booted the way the app boots and opened the way
// the main screen opens a mode: the clock runs out, the bot takes the bonus time by video, the bonus
// runs out too, and the game's coins are paid into the stored profile without counting a loss.
#include <string>

#include "PlayLoopKit.h"
#include "play/GameCoinScene.h"
#include "play/PopupOnceTime.h"
#include "play/PopupResult.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"

namespace {

class TreasureLoop : public PlayLoopTest {};

TEST_F(TreasureLoop, AWholeGameRunsOutTakesTheBonusOnceAndPaysWithoutALoss) {
    RunOptions options;
    options.seed = 11;
    AutoplayBot::Habits habits;
    habits.reviveByVideo = 1.0f;  // deaths are revived, so the clock ends the game
    habits.doubleByVideo = 0.0f;
    habits.bonusTimeByVideo = 1.0f;
    habits.boosterByVideoPerSecond = 0.0f;
    options.habits = habits;
    BeginRun(options);
    ASSERT_TRUE(FramesUntil(Frames(15.0), Playing)) << "the first game never started";
    WithoutRankStones();  // the stones pay coins and stop play of their own

    MainController::OpenScene(SceneType::Treasure);
    ASSERT_TRUE(FramesUntil(Frames(15.0), [] { return Playing() && FindShown<GameCoinScene>(); }))
        << "the Treasure game never started";
    EXPECT_EQ(MainModel::sceneType, SceneType::Treasure);
    const int64_t losesBefore = MainModel::loseCount;
    const int32_t coinsBefore = MainModel::totalCoin;
    const size_t finishesBefore = m_watch.finishes.size();
    GameCoinScene* scene = FindShown<GameCoinScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->m_textTime.get(), nullptr);
    EXPECT_EQ(scene->m_textTime->text, "Time: 03:00");

    // Normal time runs out into the offer, which the bot takes by video (the clock stands still
    // while a revival offer or a break is up, so the bound leaves room for those).
    ASSERT_TRUE(FramesUntil(Frames(300.0), [] { return FindShown<PopupOnceTime>() != nullptr; }))
        << "no time-up offer: " << scene->m_textTime->text << " stop " << MainModel::isStop << " finishes "
        << m_watch.finishes.size() << ", " << scene->timeCoin() << " s left";
    EXPECT_EQ(scene->m_textTime->text, "Time: 00:00");
    EXPECT_TRUE(MainModel::isStop);
    ASSERT_TRUE(FramesUntil(Frames(30.0), [] { return MainModel::levelResult.rewardCoin; }))
        << "the bonus was not granted";
    EXPECT_EQ(MainModel::levelResult.ratioCoin, 2);
    EXPECT_EQ(m_watch.finishes.size(), finishesBefore);
    ASSERT_TRUE(FramesUntil(Frames(5.0), [] { return !MainModel::isStop; })) << "play did not resume";
    Frame();
    EXPECT_TRUE(scene->m_textTime->text == "Time: 02:00" || scene->m_textTime->text == "Time: 01:59")
        << scene->m_textTime->text;

    // The bonus runs out: the game finishes once and its result comes up.
    ASSERT_TRUE(FramesUntil(Frames(240.0), [&] { return m_watch.finishes.size() > finishesBefore; }))
        << "the bonus time never ended the game";
    EXPECT_EQ(scene->m_textTime->text, "Time: 00:00");
    ASSERT_TRUE(FramesUntil(Frames(10.0), [] {
        PopupResult* result = FindShown<PopupResult>();
        return result && result->reported();
    })) << "no result";
    ASSERT_EQ(m_watch.finishes.size(), finishesBefore + 1);
    const Watch::Finish finish = m_watch.finishes.back();
    EXPECT_EQ(finish.totalCoinBefore, coinsBefore);
    EXPECT_GT(finish.levelCoin, 0) << "five minutes of coin hunting found no coin";
    EXPECT_EQ(MainModel::totalCoin, coinsBefore + finish.levelCoin);
    EXPECT_EQ(MainModel::loseCount, losesBefore) << "a Treasure game is not a loss";
    EXPECT_EQ(StoredOnDisk(GameConstant::PLAYER_PREF_TOTAL_COIN), MainModel::totalCoin);
    EXPECT_EQ(StoredOnDisk(GameConstant::PLAYER_PREF_LOSE_COUNT, 0), losesBefore);
    EXPECT_EQ(FindShown<PopupResult>()->m_textCoin->text, GameExtension::CoinToString(finish.levelCoin));
    EXPECT_EQ(FindShown<PopupOnceTime>(), nullptr) << "the offer came once";
}

}  // namespace
