// A whole Collection game played by the autoplay bot through a person's inputs: opened from a booted
// app, played to its end by the clock (through the time-up offer) or by the mission holder's death,
// ended by the win or lose popup (never the ordinary result), the game's coins paid into the profile
// and stored once the play scene goes.
#include "PlayLoopKit.h"
#include "arena/AlphabetManager.h"
#include "play/GamePlayCollection.h"
#include "play/PopupFreeTime.h"
#include "play/PopupLoseCollection.h"
#include "play/PopupResult.h"
#include "play/PopupWinCollection.h"
#include "profile/GameConstant.h"

namespace {

class PlayLoopCollection : public PlayLoopTest {};

TEST_F(PlayLoopCollection, ACollectionGamePlaysToItsEndAndPaysIntoTheStoredProfile) {
    RunOptions options;
    options.seed = 21;
    AutoplayBot::Habits habits;
    habits.doubleByVideo = 0.0f;    // the coins paid stay the game's own
    habits.freeTimeByVideo = 1.0f;  // a time-up without a holder takes the 30 s more
    habits.replayByVideo = 0.0f;    // a loss goes home
    options.habits = habits;
    BeginRun(options);
    ASSERT_TRUE(FramesUntil(Frames(15.0), Playing)) << "the first game never started";

    MainController::OpenScene(SceneType::Collection);
    ASSERT_TRUE(FramesUntil(Frames(15.0), [] {
        return Playing() && FindShown<GamePlayCollection>() && AlphabetManager::Instance() &&
               !AlphabetManager::Instance()->alphabetsSpawn.empty();
    })) << "the Collection game never started";
    EXPECT_EQ(MainModel::sceneType, SceneType::Collection);
    const size_t finishesBefore = m_watch.finishes.size();
    EXPECT_EQ(AlphabetManager::Instance()->alphabetsSpawn.size(),
              static_cast<size_t>(AlphabetManager::MAX_ALPHABET));

    // The clock (60 s, a time-up offer, perhaps 30 s more) or a holder's death ends it.
    ASSERT_TRUE(FramesUntil(Frames(150.0), [&] { return m_watch.finishes.size() > finishesBefore; }))
        << "the Collection game never finished";
    const Watch::Finish finish = m_watch.finishes.back();
    EXPECT_EQ(finish.levelCoin, m_watch.coinCounter);
    EXPECT_EQ(MainModel::totalCoin, finish.totalCoinBefore + finish.levelCoin);
    const bool won = FindShown<GamePlayCollection>() && FindShown<GamePlayCollection>()->won();
    ASSERT_TRUE(FramesUntil(Frames(10.0), [] {
        CollectionEndPopup* end = FindShown<PopupWinCollection>();
        if (!end) end = FindShown<PopupLoseCollection>();
        return end && end->started();
    })) << "no end popup";
    EXPECT_EQ(FindShown<PopupWinCollection>() != nullptr, won);
    EXPECT_EQ(FindShown<PopupLoseCollection>() != nullptr, !won);
    EXPECT_EQ(FindShown<PopupResult>(), nullptr) << "the Collection ends replace the result";
    EXPECT_EQ(FindShown<PopupFreeTime>(), nullptr);

    // The bot goes on from the result; once the play scene is gone the profile holds the coins.
    const int32_t paid = MainModel::totalCoin;
    ASSERT_TRUE(FramesUntil(Frames(30.0), [&] { return m_watch.restarts > 0 || !Playing(); }));
    ASSERT_TRUE(FramesUntil(Frames(30.0), [&] {
        return StoredOnDisk(GameConstant::PLAYER_PREF_TOTAL_COIN) >= paid;
    })) << "the coins were not stored";
    EXPECT_EQ(StoredOnDisk(GameConstant::PLAYER_PREF_TOTAL_COIN), paid);
}

}  // namespace
