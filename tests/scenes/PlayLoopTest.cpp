// Whole games played by the autoplay bot through a person's inputs, booted the way the app boots:
// the same seed plays the same game; minutes of play grow, eat, boost, die and pay into the stored
// profile; a lost game goes round through its result to a fresh game, and the analytics file tells
// the same story; a player who watches videos revives and doubles, and one who finds none plays on.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "PlayLoopKit.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "play/EndGamePopups.h"
#include "play/PopupResult.h"
#include "play/PopupRevival.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "services/IAnalyticsService.h"

namespace {

// What two runs of one seed must agree on.
struct Snapshot {
    int frames = 0;
    int32_t playerPoints = 0;
    int playerDeaths = 0;
    int aiDeaths = 0;
    int gamesStarted = 0;
    glm::vec3 playerHead{0.0f};
    std::vector<glm::vec3> aiHeads;  // the first few AI snakes of the list
    std::vector<int32_t> aiPoints;
    int32_t totalCoin = 0;
};

AutoplayBot::Habits NeverWatches() {
    AutoplayBot::Habits habits;
    habits.reviveByVideo = 0.0f;
    habits.doubleByVideo = 0.0f;
    habits.boosterByVideoPerSecond = 0.0f;
    habits.superStarByVideo = 0.0f;
    return habits;
}

class PlayLoop : public PlayLoopTest {
protected:
    Snapshot Take() const {
        Snapshot s;
        s.frames = m_watch.frames;
        s.playerDeaths = m_watch.playerDeaths;
        s.aiDeaths = m_watch.aiDeaths;
        s.gamesStarted = m_watch.gamesStarted;
        s.totalCoin = MainModel::totalCoin;
        if (Snake* p = Player(); p && p->snakeHead) {
            s.playerPoints = p->points();
            s.playerHead = p->snakeHead->transform()->position();
        }
        if (Population* population = Population::Instance()) {
            for (const LeaderboardEntry& entry : population->snakeList) {
                Snake* snake = entry.get();
                if (!snake || snake->isPlayer || !snake->snakeHead) continue;
                s.aiHeads.push_back(snake->snakeHead->transform()->position());
                s.aiPoints.push_back(snake->points());
                if (s.aiHeads.size() == 5) break;
            }
        }
        return s;
    }

    // Boots a run of `seed` and plays `frames` frames from the bootstrap on.
    Snapshot PlayRun(uint32_t seed, int frames) {
        RunOptions options;
        options.seed = seed;
        BeginRun(options);
        PlayFrames(frames);
        Snapshot s = Take();
        EndRun();
        return s;
    }
};

void ExpectSameGame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.playerPoints, b.playerPoints);
    EXPECT_EQ(a.playerDeaths, b.playerDeaths);
    EXPECT_EQ(a.aiDeaths, b.aiDeaths);
    EXPECT_EQ(a.gamesStarted, b.gamesStarted);
    EXPECT_EQ(a.totalCoin, b.totalCoin);
    // Exact float equality: the same inputs must give the same bits.
    EXPECT_EQ(a.playerHead.x, b.playerHead.x);
    EXPECT_EQ(a.playerHead.y, b.playerHead.y);
    ASSERT_EQ(a.aiHeads.size(), b.aiHeads.size());
    for (size_t i = 0; i < a.aiHeads.size(); ++i) {
        SCOPED_TRACE("AI snake " + std::to_string(i));
        EXPECT_EQ(a.aiHeads[i].x, b.aiHeads[i].x);
        EXPECT_EQ(a.aiHeads[i].y, b.aiHeads[i].y);
        EXPECT_EQ(a.aiPoints[i], b.aiPoints[i]);
    }
}

bool SameGame(const Snapshot& a, const Snapshot& b) {
    return a.playerPoints == b.playerPoints && a.aiDeaths == b.aiDeaths && a.playerHead == b.playerHead &&
           a.aiHeads == b.aiHeads && a.aiPoints == b.aiPoints;
}

// Boot, loading screen, app-open ad, and 35 s of play with the bot's own habits, twice in one process
// and once with another seed: no clock, address or leftover state of a run may reach the game.
TEST_F(PlayLoop, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    const int frames = Frames(40.0);
    const Snapshot first = PlayRun(7, frames);
    ASSERT_GT(first.aiHeads.size(), 0u) << "the field never filled";
    ASSERT_GT(first.playerPoints, 0) << "the player never ate";
    ASSERT_GT(first.aiDeaths, 0) << "nothing happened on the field";
    const Snapshot again = PlayRun(7, frames);
    ExpectSameGame(first, again);
    const Snapshot other = PlayRun(8, frames);
    EXPECT_FALSE(SameGame(first, other)) << "seeds 7 and 8 played the same game";
}

// Three minutes of a player with a few boosters in stock: the snake grows by eating, takes boosters,
// dies, and every finish pays the game's coins into the profile, in memory and in the store file.
TEST_F(PlayLoop, ThreeMinutesOfPlayGrowEatBoostDieAndPayIntoTheStoredProfile) {
    RunOptions options;
    options.seed = 3;
    options.profile = {{GameConstant::PLAYER_PREF_MAGNET_QUANTITY, 2},
                       {GameConstant::PLAYER_PREF_SPEED_UP_QUANTITY, 2},
                       {GameConstant::PLAYER_PREF_ZOOM_QUANTITY, 2}};
    // The star's burst is a subject of its own; this run keeps to the loop it checks.
    AutoplayBot::Habits habits;
    habits.superStarByVideo = 0.0f;
    options.habits = habits;
    BeginRun(options);
    ASSERT_TRUE(FramesUntil(Frames(15.0), Playing)) << "the game never started";
    WithoutRankStones();  // the stones pay coins and stop play of their own
    const int32_t startPoints = Player()->points();
    const size_t startParts = Player()->snakePieces.size();

    int32_t mostPoints = startPoints;
    size_t mostParts = startParts;
    size_t finishesChecked = 0;
    for (int i = 0; i < Frames(180.0); ++i) {
        Frame();
        if (Snake* p = Player()) {
            mostPoints = std::max(mostPoints, p->points());
            mostParts = std::max(mostParts, p->snakePieces.size());
        }
        // The frame a game finished: its coins are paid and the profile is on disk.
        while (finishesChecked < m_watch.finishes.size()) {
            const Watch::Finish& finish = m_watch.finishes[finishesChecked++];
            SCOPED_TRACE("finish " + std::to_string(finishesChecked) + " with " +
                         std::to_string(finish.levelCoin) + " coins");
            EXPECT_EQ(MainModel::totalCoin, finish.totalCoinBefore + finish.levelCoin);
            EXPECT_EQ(StoredOnDisk(GameConstant::PLAYER_PREF_TOTAL_COIN), MainModel::totalCoin);
            EXPECT_EQ(StoredOnDisk(GameConstant::PLAYER_PREF_LOSE_COUNT),
                      static_cast<int64_t>(finishesChecked));
        }
    }

    EXPECT_GT(mostPoints, startPoints + 100);
    EXPECT_GT(mostParts, startParts);
    EXPECT_GE(m_watch.pointRises, 30) << "the snake hardly ate";
    EXPECT_GE(m_watch.playerBoosters, 1);
    EXPECT_LT(MainModel::magnetQuantity + MainModel::speedUpQuantity + MainModel::zoomQuantity, 6)
        << "no stocked booster was used from its HUD button";
    EXPECT_GE(m_watch.playerDeaths, 1);
    EXPECT_GT(m_watch.aiDeaths, 0);
    ASSERT_GE(m_watch.finishes.size(), 1u) << "no game finished in three minutes";
    int32_t coins = 0;
    for (const Watch::Finish& finish : m_watch.finishes) coins += finish.levelCoin;
    EXPECT_GT(coins, 0) << "no coin was picked up, so the payment was not tried";
}

// The loop a player goes round: play until the snake dies, refuse the revival, read the result with
// the game's coins, replay into a fresh game; analytics tell it in order.
TEST_F(PlayLoop, ARefusedRevivalShowsTheResultAndReplayStartsAFreshGame) {
    RunOptions options;
    options.seed = 9;
    options.habits = NeverWatches();
    BeginRun(options);
    ASSERT_TRUE(FramesUntil(Frames(15.0), Playing)) << "the game never started";
    const engine::Ref<Snake> firstSnake(Player());
    const int32_t startPoints = Player()->points();

    ASSERT_TRUE(FramesUntil(Frames(150.0), [&] { return m_watch.playerDeaths > 0; }))
        << "the snake never died";
    ASSERT_TRUE(FramesUntil(Frames(10.0), [] { return FindShown<PopupRevival>() != nullptr; }))
        << "no revival offer";
    // The bot refuses; the game finishes and its result comes up.
    ASSERT_TRUE(FramesUntil(Frames(15.0), [] {
        PopupResult* result = FindShown<PopupResult>();
        return result && result->reported();
    })) << "no result";
    EXPECT_EQ(m_watch.revivals, 0);
    ASSERT_EQ(m_watch.finishes.size(), 1u);
    const Watch::Finish finish = m_watch.finishes[0];
    const int32_t rank = MainModel::levelResult.rank;
    // The game's coins are what the HUD counter last announced, and they are paid.
    EXPECT_EQ(finish.levelCoin, m_watch.coinCounter);
    EXPECT_EQ(MainModel::totalCoin, finish.totalCoinBefore + finish.levelCoin);
    EXPECT_EQ(StoredOnDisk(GameConstant::PLAYER_PREF_TOTAL_COIN), MainModel::totalCoin);
    PopupResult* result = FindShown<PopupResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_textCoin->text, GameExtension::CoinToString(finish.levelCoin));
    EXPECT_EQ(result->m_textPlayerTotalCoin->text, GameExtension::CoinToString(MainModel::totalCoin));
    EXPECT_EQ(result->m_buttonReward->gameObject()->activeSelf(), finish.levelCoin > 0);
    EXPECT_TRUE(result->buttonReplay->gameObject()->activeInHierarchy());
    const double firstGameSeconds = EndGamePopups::GameSeconds();
    EXPECT_GT(firstGameSeconds, 10.0);

    // Replay (through its interstitial) starts the next game in a new play scene.
    ASSERT_TRUE(FramesUntil(Frames(20.0), [&] { return m_watch.gamesStarted == 2 && Playing(); }))
        << "replay did not start a new game";
    EXPECT_EQ(m_watch.restarts, 1);
    EXPECT_EQ(m_watch.finishes.size(), 1u);
    EXPECT_FALSE(firstSnake) << "the first game's snake outlived its scene";
    Snake* snake = Player();
    EXPECT_TRUE(snake->isPlayer);
    EXPECT_EQ(snake->points(), startPoints);
    EXPECT_EQ(MainModel::levelResult.levelCoin, 0);
    EXPECT_EQ(MainModel::levelResult.killer, 0);
    EXPECT_LT(EndGamePopups::GameSeconds(), 1.0);
    EXPECT_EQ(MainModel::smartSnake, GameConstant::DEFAULT_SMART_SNAKE);
    EXPECT_EQ(FindShown<PopupResult>(), nullptr);
    EXPECT_EQ(FindShown<PopupRevival>(), nullptr);
    EXPECT_FALSE(MainModel::isStop);

    const std::vector<std::string> names = AnalyticsNames();
    SCOPED_TRACE("analytics: " + Joined(names));
    EXPECT_TRUE(InOrder(names, {"interstial_show", IAnalyticsService::EVENT_AD_IMPRESSION,
                                "ad_impression_qevn", "INTERSTITIAL_REPLAY", "interstial_show_completed"}));
    const bool top3 = rank >= 1 && rank <= 3;
    EXPECT_EQ(InOrder(names, {"COMPLETE_INFINITY_MODE_TOP", "INTERSTITIAL_REPLAY"}), top3) << "rank " << rank;
    for (const char* never : {"rewarded_show", "WATCH_AD_REVIVE", "WATCH_AD_X2_REWARD_INFINITY"})
        EXPECT_FALSE(InOrder(names, {never})) << never;
}

// A player who watches: a revival by video, a booster by video from an empty HUD button, and the
// result's coins doubled by video, each paid only once its video ran to the reward.
TEST_F(PlayLoop, AWatchingPlayerRevivesBoostsAndDoublesByVideo) {
    RunOptions options;
    options.seed = 21;
    AutoplayBot::Habits habits = NeverWatches();
    habits.reviveByVideo = 1.0f;
    habits.boosterByVideoPerSecond = 0.2f;
    options.habits = habits;
    BeginRun(options);
    ASSERT_TRUE(FramesUntil(Frames(15.0), Playing)) << "the game never started";

    // The bot may live for many minutes; the subject here is the offers, so after a while of play its
    // head dies as on a wall (the same death routine a contact runs).
    auto deathWithin = [&](double seconds) {
        if (FramesUntil(Frames(seconds), [] { return !Playing(); })) return;
        if (Snake* player = Player()) player->snakeHead->Die();
    };
    deathWithin(60.0);
    ASSERT_TRUE(FramesUntil(Frames(30.0), [&] { return m_watch.revivals > 0; })) << "no revival";
    EXPECT_EQ(m_watch.revivals, 1);
    EXPECT_TRUE(m_watch.finishes.empty());
    ASSERT_TRUE(FramesUntil(Frames(5.0), Playing)) << "the revived snake is not playing";
    // Now a player who declines the next revival and takes the doubling.
    habits.reviveByVideo = 0.0f;
    habits.boosterByVideoPerSecond = 0.0f;
    habits.doubleByVideo = 1.0f;
    AutoplayBot::SetHabits(habits);

    deathWithin(60.0);
    ASSERT_TRUE(FramesUntil(Frames(30.0), [&] { return !m_watch.finishes.empty(); })) << "no finish";
    ASSERT_TRUE(FramesUntil(Frames(30.0), [] {
        PopupResult* result = FindShown<PopupResult>();
        return result && result->rewardTaken();
    })) << "the doubling was not paid";
    const Watch::Finish finish = m_watch.finishes[0];
    ASSERT_GT(finish.levelCoin, 0) << "a game without coins offers no doubling";
    EXPECT_EQ(MainModel::totalCoin, finish.totalCoinBefore + 2 * finish.levelCoin);
    EXPECT_EQ(FindShown<PopupResult>()->m_textCoin->text, GameExtension::CoinToString(2 * finish.levelCoin));
    EXPECT_GE(AutoplayBot::videosWatched(), 3);
    EXPECT_EQ(AutoplayBot::videosWatched(), AutoplayBot::videosAsked());

    const std::vector<std::string> names = AnalyticsNames();
    SCOPED_TRACE("analytics: " + Joined(names));
    EXPECT_TRUE(InOrder(names, {"rewarded_show", "WATCH_AD_GET_BOOSTER_INGAME", "rewarded_show_complete"}));
    EXPECT_TRUE(InOrder(names, {"rewarded_show", "WATCH_AD_REVIVE", "rewarded_show_complete", "rewarded_show",
                                "WATCH_AD_X2_REWARD_INFINITY", "rewarded_show_complete"}));
}

// With no video to be had, every offer the bot takes ends in the "no video" toast; it declines, the
// game finishes unrevived and the next game starts.
TEST_F(PlayLoop, WithoutVideosTheOffersToastAndThePlayerPlaysOn) {
    RunOptions options;
    options.seed = 27;
    options.adsFill = 0.0;
    AutoplayBot::Habits habits;
    habits.reviveByVideo = 1.0f;
    habits.doubleByVideo = 1.0f;
    habits.boosterByVideoPerSecond = 0.2f;
    habits.superStarByVideo = 0.0f;
    options.habits = habits;
    BeginRun(options);
    ASSERT_TRUE(FramesUntil(Frames(15.0), Playing)) << "the game never started";

    ASSERT_TRUE(FramesUntil(Frames(150.0), [&] { return !m_watch.finishes.empty(); })) << "no finish";
    ASSERT_TRUE(FramesUntil(Frames(30.0), [&] { return m_watch.gamesStarted == 2 && Playing(); }))
        << "the next game did not start";
    EXPECT_EQ(m_watch.revivals, 0);
    EXPECT_EQ(m_watch.finishes.size(), 1u);
    EXPECT_GE(AutoplayBot::videosAsked(), 2);
    EXPECT_EQ(AutoplayBot::videosWatched(), 0);
    // One toast for every video asked for, and no other.
    EXPECT_EQ(static_cast<int>(m_watch.notices.size()), AutoplayBot::videosAsked());
    for (const std::string& notice : m_watch.notices) EXPECT_EQ(notice, GameConstant::MESSAGE_NO_ADS);

    const std::vector<std::string> names = AnalyticsNames();
    SCOPED_TRACE("analytics: " + Joined(names));
    for (const char* never : {"rewarded_show", "WATCH_AD_REVIVE", "WATCH_AD_GET_BOOSTER_INGAME"})
        EXPECT_FALSE(InOrder(names, {never})) << never;
}

// A player who taps the crossing super star watches its video, and the burst pulls food in.
TEST_F(PlayLoop, TheBotTapsTheCrossingStarAndItsVideoStartsTheBurst) {
    RunOptions options;
    options.seed = 9;
    AutoplayBot::Habits habits = NeverWatches();
    habits.superStarByVideo = 1.0f;
    options.habits = habits;
    BeginRun(options);
    ASSERT_TRUE(FramesUntil(Frames(15.0), Playing)) << "the game never started";
    bool burst = false;
    ASSERT_TRUE(FramesUntil(Frames(60.0), [&] {
        if (Snake* player = Player()) burst = burst || player->isSuperStartMode;
        return burst;
    })) << "no super-star burst within a minute";
    EXPECT_EQ(AutoplayBot::videosAsked(), 1);
    const std::vector<std::string> names = AnalyticsNames();
    EXPECT_TRUE(InOrder(names, {"rewarded_show", "WATCH_AD_COLLECT_STAR"})) << Joined(names);
}

}  // namespace
