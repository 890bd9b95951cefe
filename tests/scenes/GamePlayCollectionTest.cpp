// The Collection mode's rules: the word and its letters at the start, the HUD row, the clock, the
// survival mission's hand-over and countdown, and the three ends (clock, free time, holder's death).
#include <algorithm>
#include <any>
#include <utility>
#include <vector>

#include "GamePlayFixture.h"
#include "arena/AlphabetManager.h"
#include "arena/ObjectAlphabet.h"
#include "play/CharAlphabet.h"
#include "play/GamePlayCollection.h"
#include "play/UICollectAlphabet.h"

namespace {

// Plays a Collection mode game without a display by raising game hub events and stepping fixed
// frames, then reads back the clock, the letter row, the mission holder and the popups. SetUp
// starts listening before any mode tree exists, so a test can compare the popups in order and
// count the finishes. Play has to run before the other helpers, because it builds the tree and
// fills the scene and letter pointers they read. Tests then hand letters to a snake through
// CollectWord, which can start the survival mission within the call, and step time past the end
// they want to see.
class GamePlayCollectionTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        MainModel::sceneType = SceneType::Collection;
        // Set after the base SetUp, which resets the play globals and loads an empty config. Play
        // must come later still, since the scene takes its game length while it is being built and
        // started.
        RemoteConfig::timePlayModeAlphabet = 25;
        m_listening += GameController::openPopupEvent.Add(
            [this](PopupType type, std::any) { m_popups.push_back(type); });
        m_listening += GameController::onFinishEvent.Add([this] { ++m_finishes; });
    }
    void TearDown() override {
        // The fixture's own two handlers must go first: the base TearDown expects a GameController
        // handler count of zero, and the member's destructor would run too late for that.
        m_listening = {};
        GamePlayTest::TearDown();
    }

    // A Collection game with `aiSnakes` AI snakes, ready, and its first frames run.
    void Play(int32_t aiSnakes = 0) {
        ModeBuilder::MakeMainCamera();
        ModeOptions mode;
        mode.mode = SceneType::Collection;
        mode.field = false;
        mode.leaderBoard = mode.miniMap = false;
        PopulationConfig crowd;
        crowd.small = aiSnakes;
        crowd.medium = crowd.big = crowd.fake = 0;
        crowd.spawnCircleLenght = 200.0f;
        mode.population = crowd;
        BuildMode(mode);
        // The cast shows that the builder chose the derived scene for this mode. A failed ASSERT
        // here leaves only Play, not the test that called it.
        m_collection = dynamic_cast<GamePlayCollection*>(m_scene);
        ASSERT_NE(m_collection, nullptr) << "Collection builds its own mode scene";
        GameController::Ready();
        // These two frames already cost the clock 2/60 s, about 0.03 s, which is why the tests
        // compare start times with a 0.05 s tolerance.
        Step(2);
        m_letters = AlphabetManager::Instance();
        ASSERT_NE(m_letters, nullptr);
    }
    Snake* FirstAi() const {
        // The list also holds the player, and an entry may be empty, so the pointer is tested
        // before isPlayer is read. With no AI snake the result is null, which callers assert
        // against.
        for (const LeaderboardEntry& entry : m_population->snakeList)
            if (Snake* snake = entry.get(); snake && !snake->isPlayer) return snake;
        return nullptr;
    }
    // The snake collects every index of the word, as its head would.
    void CollectWord(Snake* snake) const {
        // The two events do separate work: UpdateAlphabetIngame lights the HUD row and is raised
        // for the player only, while UpdateAlphabetAtSnake gives the letter to the snake. The last
        // index completes the word, so the mission has its holder when the loop returns.
        for (size_t i = 0; i < m_letters->ContentCollection().size(); ++i) {
            if (snake->isPlayer) GameController::UpdateAlphabetIngame(static_cast<int32_t>(i), true);
            GameController::UpdateAlphabetAtSnake(snake, static_cast<int32_t>(i));
        }
    }
    UICollectAlphabet* Row() const { return m_tree->GetComponentInChildren<UICollectAlphabet>(); }
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const auto& cell : Row()->charAlphabets()) lit.push_back(cell->IsActiveAlphabet());
        return lit;
    }

    GamePlayCollection* m_collection = nullptr;
    AlphabetManager* m_letters = nullptr;
    std::vector<PopupType> m_popups;
    int m_finishes = 0;
    engine::Subscriptions m_listening;
};

TEST_F(GamePlayCollectionTest, TheGameStartsWithAWordItsLettersTheRowAndTheClock) {
    Play();
    EXPECT_TRUE(m_collection->clockRunning());
    EXPECT_NEAR(m_collection->timePlaying(), 25.0f, 0.05f);
    // 25 s less two frames is about 24.97 s, and the clock drops the fraction, so it reads 24.
    EXPECT_EQ(m_collection->m_textTime->text, "Time: 00:24");
    EXPECT_EQ(m_rig->orthographicSize(), GamePlayCollection::START_ORTHOGRAPHIC_SIZE);
    const size_t length = m_letters->ContentCollection().size();
    ASSERT_GT(length, 0u);
    EXPECT_EQ(m_letters->alphabetsSpawn.size(), static_cast<size_t>(AlphabetManager::MAX_ALPHABET));
    EXPECT_EQ(Lit(), std::vector<bool>(length, false)) << "one dimmed cell per index";
    // A snake's letter row has one icon per index too: its first letter shows once it is taken.
    GameController::UpdateAlphabetIngame(1, true);
    // The count together with index 1 shows that a cell lights by its index, even if the same
    // letter stands elsewhere in the word.
    const std::vector<bool> lit = Lit();
    EXPECT_EQ(std::count(lit.begin(), lit.end(), true), 1);
    EXPECT_TRUE(lit[1]);
}

TEST_F(GamePlayCollectionTest, ThePlayerHoldingTheWordSurvivesTheTenSecondsAndWins) {
    Play();
    MainModel::totalCoin = 100;
    MainModel::piggyBank = 40;
    GameController::UpdateCoin(7);
    // Leaves about 22 s on the clock, so the drop to the 10 s countdown can be told from normal
    // running.
    StepSeconds(3.0f);
    CollectWord(m_player);
    EXPECT_TRUE(m_player->IsSuvivalMission());
    EXPECT_EQ(m_collection->targetKill(), m_player);
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), GameConstant::TIME_COUNT_DOWN_ALPHABET) << "the clock jumps";
    EXPECT_EQ(Lit(), std::vector<bool>(m_letters->ContentCollection().size(), true));

    // 9.8 s and then 10.3 s bracket the end of the 10 s countdown.
    StepSeconds(9.8f);
    EXPECT_EQ(m_finishes, 0);
    StepSeconds(0.5f);
    ASSERT_EQ(m_finishes, 1);
    EXPECT_TRUE(m_collection->won());
    EXPECT_TRUE(MainModel::isStop);
    // The whole list is compared: a mission that runs out finishes at once, without the free-time
    // offer a first time-up would bring.
    EXPECT_EQ(m_popups, std::vector<PopupType>{PopupType::WinCollection}) << "the win, not the result";
    EXPECT_EQ(MainModel::totalCoin, 107);
    // Half of 7 coins is below the minimum share of 5, so the bank goes from 40 to 45.
    EXPECT_EQ(MainModel::piggyBank, 45);
}

TEST_F(GamePlayCollectionTest, AnAiHoldingTheWordIsHuntedAndItsDeathLosesTheGame) {
    Play(3);
    Snake* holder = FirstAi();
    ASSERT_NE(holder, nullptr);
    Step(2);
    CollectWord(holder);
    EXPECT_EQ(m_collection->targetKill(), holder);
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), GameConstant::TIME_COUNT_DOWN_ALPHABET);
    EXPECT_EQ(Lit(), std::vector<bool>(m_letters->ContentCollection().size(), false))
        << "another snake's letters do not light the player's row";
    StepSeconds(2.0f);
    // No frame is stepped after this call, so the finish, the zeroed clock and the popup all have
    // to happen inside it.
    holder->DeathRoutine();
    ASSERT_EQ(m_finishes, 1);
    EXPECT_FALSE(m_collection->won());
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), 0.0f);
    EXPECT_EQ(m_popups, std::vector<PopupType>{PopupType::LoseCollection});
}

TEST_F(GamePlayCollectionTest, ALaterHolderTakesTheMissionOverAndRestartsTheCountdown) {
    Play(2);
    Snake* first = FirstAi();
    ASSERT_NE(first, nullptr);
    CollectWord(first);
    StepSeconds(6.0f);
    EXPECT_NEAR(m_collection->timePlaying(), 4.0f, 0.05f);
    CollectWord(m_player);
    EXPECT_EQ(m_collection->targetKill(), m_player);
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), 10.0f);
    // A single finish after this shows that the first holder's countdown was replaced and did not
    // end the game as well.
    StepSeconds(10.2f);
    ASSERT_EQ(m_finishes, 1);
    EXPECT_TRUE(m_collection->won()) << "the player held the mission when the clock ran out";
    EXPECT_EQ(m_popups, std::vector<PopupType>{PopupType::WinCollection});
}

TEST_F(GamePlayCollectionTest, TheFirstTimeUpOffersFreeTimeAndTheNextOneFinishes) {
    Play();
    StepSeconds(25.2f);
    EXPECT_TRUE(MainModel::isStop);
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), 0.0f);
    EXPECT_EQ(m_popups, std::vector<PopupType>{PopupType::FreeTimeCollection});
    EXPECT_EQ(m_finishes, 0);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), 0.0f) << "the clock stands while the offer is up";

    // Raised directly, in place of the popup that would grant the time.
    GameController::RewardTimeModeCoin(GameConstant::TIME_BONUS_TIME_ALPHABET);
    EXPECT_FALSE(MainModel::isStop);
    EXPECT_TRUE(m_collection->useFreeTime());
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), 30.0f);
    StepSeconds(29.8f);
    EXPECT_EQ(m_finishes, 0);
    StepSeconds(0.4f);
    ASSERT_EQ(m_finishes, 1);
    EXPECT_FALSE(m_collection->won());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(m_popups, (std::vector<PopupType>{PopupType::FreeTimeCollection, PopupType::LoseCollection}));
}

TEST_F(GamePlayCollectionTest, TheClockStandsStillWhileTheGameIsStopped) {
    Play();
    const float before = m_collection->timePlaying();
    MainModel::isStop = true;
    StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(m_collection->timePlaying(), before);
    MainModel::isStop = false;
    StepSeconds(1.0f);
    // Only the second played after the stop is taken off; the three stopped seconds are not caught
    // up.
    EXPECT_NEAR(m_collection->timePlaying(), before - 1.0f, 0.05f);
}

TEST_F(GamePlayCollectionTest, ThePlayersDeathDimsTheRowAndARevivalStartsWithNoLetters) {
    Play();
    // Index 1 is left out on purpose: the word stays incomplete, no mission starts, and the death
    // below does not end the game.
    GameController::UpdateAlphabetIngame(0, true);
    GameController::UpdateAlphabetAtSnake(m_player, 0);
    GameController::UpdateAlphabetIngame(2, true);
    GameController::UpdateAlphabetAtSnake(m_player, 2);
    EXPECT_TRUE(Lit()[0] && Lit()[2]);
    m_player->DeathRoutine();
    EXPECT_EQ(Lit(), std::vector<bool>(m_letters->ContentCollection().size(), false));
    EXPECT_EQ(m_finishes, 0) << "no mission, no finish: the revival offer decides";
    StepSeconds(1.0f);
    GameController::Revival();
    EXPECT_TRUE(m_player->DictionaryCollection().empty());
    EXPECT_FALSE(m_player->dieing);
}

TEST_F(GamePlayCollectionTest, TheCameraFollowsOnlyForcedRequestsAtFortyARatio) {
    Play();
    StepSeconds(5.0f);  // past the opening move
    const float before = m_rig->orthographicSize();
    GameController::UpdateCamera(1.5f, 0.5f, false);
    StepSeconds(1.0f);
    EXPECT_EQ(m_rig->orthographicSize(), before) << "growth requests are not followed";
    GameController::UpdateCamera(1.5f, 0.5f, true);
    StepSeconds(1.0f);
    // The forced ratio of 1.5 gives 1.5 x 40 = 60, reached well within the second because the move
    // takes 0.5 s.
    EXPECT_FLOAT_EQ(m_rig->orthographicSize(), 60.0f);
}

TEST_F(GamePlayCollectionTest, TheClockReadsMinutesAndSeconds) {
    // Fractions are cut, so 9.4 reads 9 and 125.5 reads 2:05, but a tiny shortfall such as 59.9996
    // still counts as the full 60. Negative time reads as zero.
    const std::pair<float, const char*> cases[] = {{60.0f, "Time: 01:00"},  {59.9996f, "Time: 01:00"},
                                                   {9.4f, "Time: 00:09"},   {0.0f, "Time: 00:00"},
                                                   {125.5f, "Time: 02:05"}, {-3.0f, "Time: 00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GamePlayCollection::ClockText(seconds), text) << seconds;
}

TEST_F(GamePlayCollectionTest, ABadGameLengthPlaysTheDefault) {
    RemoteConfig::timePlayModeAlphabet = 0;
    // Must exist before Play, because the complaint about the length is logged while the game
    // starts.
    LogLines log;
    Play();
    EXPECT_NEAR(m_collection->timePlaying(), GamePlayCollection::DEFAULT_TIME_PLAYING, 0.05f);
    EXPECT_EQ(log.Count("TIME_PLAY_ABC_MODE"), 1);
}

}  // namespace
