// The live leaderboard: ranking the snake list (ties, leaderboard-only names, destroyed snakes), the
// rows and the player's own line, the rank record and event, the new-best-rank notice, the refresh.
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "arena/ItemUser.h"
#include "arena/UILeaderBoard.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Drives a ten-row board with hand-set points and checks what a ranking writes: the sorted user
// list, the rows, the rank record in MainModel, the rank event and the notice. Tests fill the
// snake list through Ai, Name, Crowd and Player, then rank directly with Sort or UpdateRankUI, or
// through the ready event and the clock. The player's entry has an empty name, which is how the
// tests look it up. Rank events are collected in a vector so that both their values and their
// number can be checked.
class LeaderBoardTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        // No per-frame pass: points and places stay as set while the game (and its clock) runs.
        m_population->SetEnabled(false);
        m_hud = engine::RectTransform::Create("Hud");
        m_hud->sizeDelta = {1920.0f, 1080.0f};
        // Rows 0 to 8 hold the top nine; row 9 is the player's own line.
        m_board = UILeaderBoard::Build(m_hud, 10);
        m_rankListening = GameController::onUpdateProcessRankEvent.Add(
            [this](int32_t rank) { m_rankEvents.push_back(rank); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is dropped before the rest is torn down.
        m_rankListening.Reset();
        ArenaTest::TearDown();
    }

    // The player's snake, registered, with `points`.
    Snake* Player(int points) {
        Snake* player = SpawnPlayer(points);
        // The player joins the snake list on its first frame. The points are set again afterwards,
        // so the ranking sees the requested amount whatever that frame did.
        Step();
        player->SetPoints(points);
        return player;
    }
    Snake* Ai(const std::string& name, int points) {
        Snake* snake = SpawnAi(points);
        snake->nameSnake = name;
        return snake;
    }
    // A leaderboard-only entry with a known name.
    void Name(const std::string& name, int points) {
        m_population->FakeSpawnSnake(points);
        // Relies on the new entry being appended at the end of the list.
        m_population->snakeList.back().name = name;
    }
    // `count` leaderboard-only names with points 10000, 9900, ... so that a player with
    // RankPoints(r) points ranks r.
    void Crowd(int count) {
        for (int i = 0; i < count; ++i) Name("Name " + std::to_string(i), (100 - i) * 100);
    }
    // Lands 50 points above the crowd's entry number `rank` and 50 below the one before it. For
    // rank 3 that is 9850, between 9900 and 9800. The crowd needs at least rank - 1 names,
    // otherwise the player simply comes last.
    static int RankPoints(int rank) { return (101 - rank) * 100 + 50; }

    std::vector<std::string> RankedNames() const {
        std::vector<std::string> names;
        for (const User& u : m_board->userList) names.push_back(u.name);
        return names;
    }
    ItemUser* Row(size_t i) const { return m_board->objectUsers.at(i).get(); }
    // Finds the notices by the name a cloned object carries, so the template itself is not
    // counted. The search starts at the HUD because the copies are placed beside the board, not
    // inside it.
    std::vector<engine::Text*> NoticeCopies() const {
        std::vector<engine::Text*> copies;
        for (engine::Text* t : m_hud->gameObject()->GetComponentsInChildren<engine::Text>())
            if (t->gameObject()->name == "NotiText(Clone)") copies.push_back(t);
        return copies;
    }

    engine::RectTransform* m_hud = nullptr;
    UILeaderBoard* m_board = nullptr;
    std::vector<int32_t> m_rankEvents;
    engine::Subscription m_rankListening;
};

TEST_F(LeaderBoardTest, RanksEveryKindOfEntryByPointsWithTiesInListOrder) {
    Ai("Guest 1001", 700);
    Name("Guest 2002", 900);
    Ai("Guest 3003", 700);
    Snake* gone = Ai("Guest 4004", 5000);
    Name("Guest 5005", 700);
    Snake* player = Player(800);
    // With 5000 points this snake would lead; the frame after Destroy lets the removal take effect
    // before the ranking.
    engine::Destroy(gone->gameObject());
    Step();

    m_board->Sort();
    EXPECT_EQ(RankedNames(),
              (std::vector<std::string>{"Guest 2002", "", "Guest 1001", "Guest 3003", "Guest 5005"}));
    EXPECT_EQ(m_board->userList[1].point, 800);
    // Ranks count from 1, and 0 means the name was not ranked.
    EXPECT_EQ(m_board->GetUserRank(""), 2);
    EXPECT_EQ(m_board->GetUserRank("Guest 5005"), 5);
    EXPECT_EQ(m_board->GetUserRank("Guest 4004"), 0) << "a destroyed snake is not ranked";
    EXPECT_EQ(m_board->GetUserRank("Guest 9999"), 0);

    // Ranks are read from the last ranking, not live.
    player->SetPoints(100000);
    EXPECT_EQ(m_board->GetUserRank(""), 2);
    m_board->UpdateRankUI();
    EXPECT_EQ(m_board->GetUserRank(""), 1);
}

TEST_F(LeaderBoardTest, DuplicateNamesResolveToTheFirst) {
    Name("Guest 1234", 500);
    Name("Guest 1234", 900);
    Player(100);
    m_board->Sort();
    // After sorting, the namesakes stand first with 900 and second with 500. The lookup returns
    // the better place although that entry was added later.
    EXPECT_EQ(m_board->GetUserRank("Guest 1234"), 1);
}

TEST_F(LeaderBoardTest, RowsShowTheTopAndThePlayersOwnLine) {
    struct Case {
        int rank;
        bool ownLineShown;
    };
    // Sixty names and the player make 61 entries, so rank 57 exists.
    Crowd(60);
    Snake* player = Player(0);
    // 9 and 10 are the two sides of the limit: ninth still has a place among the top rows, tenth
    // needs the own line.
    for (const Case& c : {Case{3, false}, Case{9, false}, Case{10, true}, Case{57, true}}) {
        SCOPED_TRACE(c.rank);
        player->SetPoints(RankPoints(c.rank));
        m_board->UpdateRankUI();
        for (size_t i = 0; i < 9; ++i) {
            ItemUser* row = Row(i);
            const bool isPlayer = static_cast<int>(i) + 1 == c.rank;
            EXPECT_TRUE(row->shown());
            EXPECT_EQ(row->textRank()->text, std::to_string(i + 1));
            // The player's entry has no name to print, so its row reads "You".
            EXPECT_EQ(row->textTitle()->text, isPlayer ? "You" : m_board->userList[i].name);
            EXPECT_EQ(row->highlighted(), isPlayer);
        }
        ItemUser* own = Row(9);
        EXPECT_EQ(own->shown(), c.ownLineShown);
        if (c.ownLineShown) {
            EXPECT_EQ(own->textTitle()->text, "You");
            EXPECT_EQ(own->textRank()->text, std::to_string(c.rank));
            EXPECT_EQ(own->textPoint()->text, ItemUser::FormatPoint(RankPoints(c.rank)));
            EXPECT_TRUE(own->highlighted());
            EXPECT_TRUE(own->textTitle()->gameObject()->activeInHierarchy());
        } else {
            // Hiding the line has to hide its parts as well, or a stray text or rank plate would
            // remain on screen.
            EXPECT_FALSE(own->textTitle()->gameObject()->activeInHierarchy());
            EXPECT_FALSE(own->boardRank()->gameObject()->activeInHierarchy());
        }
        EXPECT_EQ(MainModel::levelResult.rank, c.rank);
        ASSERT_FALSE(m_rankEvents.empty());
        EXPECT_EQ(m_rankEvents.back(), c.rank);
    }
    // One event for each of the four updates.
    EXPECT_EQ(m_rankEvents.size(), 4u);
}

TEST_F(LeaderBoardTest, PointsAreGroupedByThousands) {
    struct Case {
        int points;
        const char* text;
    };
    // 999 and 1000 are the two sides of the first comma, 24999999 needs two, and zero must still
    // print a digit.
    for (const Case& c : {Case{12345, "12,345"}, Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                          Case{24999999, "24,999,999"}}) {
        // The row is written directly, with no ranking behind it.
        Row(0)->UpdateUI(1, "x", c.points, false);
        EXPECT_EQ(Row(0)->textPoint()->text, c.text);
    }
}

TEST_F(LeaderBoardTest, OnlyRankOneWearsTheCrown) {
    Crowd(12);
    Player(RankPoints(5));
    m_board->UpdateRankUI();
    EXPECT_TRUE(Row(0)->iconRank()->gameObject()->activeInHierarchy());
    EXPECT_EQ(Row(0)->iconRank()->sprite.name, "icon_crown");
    // This includes row 4, the player's highlighted one: the crown follows the rank, not the
    // player. Row 9 is hidden here, as a fifth place needs no own line.
    for (size_t i = 1; i < 10; ++i) EXPECT_FALSE(Row(i)->iconRank()->gameObject()->activeInHierarchy()) << i;
}

TEST_F(LeaderBoardTest, AShortListFillsOnlyTheRowsItHas) {
    Name("Guest 1111", 900);
    Name("Guest 2222", 700);
    Player(800);
    m_board->UpdateRankUI();
    EXPECT_TRUE(Row(0)->shown());
    EXPECT_TRUE(Row(1)->shown());
    EXPECT_EQ(Row(1)->textTitle()->text, "You");
    EXPECT_TRUE(Row(2)->shown());
    // Rows 3 to 8 have no entry to show, and row 9 stays hidden because the player is already in
    // row 1.
    for (size_t i = 3; i < 10; ++i) EXPECT_FALSE(Row(i)->shown()) << i;
    EXPECT_EQ(MainModel::levelResult.rank, 2);
}

TEST_F(LeaderBoardTest, WithoutThePlayerNothingIsWrittenOrAnnounced) {
    Name("Guest 1111", 900);
    Snake* gone = Ai("", 5000);  // a destroyed snake's entry has no name: not the player
    engine::Destroy(gone->gameObject());
    Step();
    // No ranking of so short a list could give 7, so an unwanted write would be noticed.
    MainModel::levelResult.rank = 7;
    m_board->UpdateRankUI();
    EXPECT_EQ(MainModel::levelResult.rank, 7);
    EXPECT_TRUE(m_rankEvents.empty());
    EXPECT_EQ(m_board->noticeCount(), 0);
    EXPECT_TRUE(NoticeCopies().empty());
    EXPECT_FALSE(Row(0)->shown()) << "rows stay as they were";
}

TEST_F(LeaderBoardTest, ANoticeAnnouncesOnlyANewBestRankInTheTopNine) {
    Crowd(20);
    Snake* player = Player(0);
    Step();  // the template hides on the first frame
    EXPECT_FALSE(m_board->noticeTemplate()->gameObject()->activeSelf());
    // The underscore keeps the type from hiding the fixture's Step function.
    struct Step_ {
        int rank;
        int notices;
    };
    // 12 is outside the top nine and 8 sets the first best. 9 is worse and the second 8 only
    // equals it, so the count moves again only at 7.
    for (const Step_& s : {Step_{12, 0}, Step_{8, 1}, Step_{9, 1}, Step_{8, 1}, Step_{7, 2}}) {
        SCOPED_TRACE(s.rank);
        player->SetPoints(RankPoints(s.rank));
        m_board->UpdateRankUI();
        EXPECT_EQ(m_board->noticeCount(), s.notices);
    }
    EXPECT_EQ(m_board->playerHighestRankReach(), 7);
    // No frame has passed since the first notice, so neither copy has had time to finish and go.
    std::vector<engine::Text*> copies = NoticeCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->text, "You reach top 8");
    EXPECT_EQ(copies[1]->text, "You reach top 7");
    EXPECT_EQ(copies[0]->transform()->parent(), m_board->transform()->parent());
}

TEST_F(LeaderBoardTest, TheNoticeRisesFallsRestsFadesAndGoes) {
    const glm::vec2 start = m_board->noticeTemplate()->rectTransform()->anchoredPosition();
    m_board->RankUpAnimationTest();
    m_board->RankUpAnimationTest();  // the check plays whatever the best rank
    EXPECT_EQ(m_board->noticeCount(), 2);
    // INT32_MAX stands for no best rank yet, so any real rank beats it. Playing the check leaves
    // it untouched.
    EXPECT_EQ(m_board->playerHighestRankReach(), INT32_MAX);
    std::vector<engine::Text*> copies = NoticeCopies();
    ASSERT_EQ(copies.size(), 2u);
    engine::Text* copy = copies[0];
    EXPECT_EQ(copy->text, "You reach top 5");
    EXPECT_EQ(copy->rectTransform()->anchoredPosition(), start);

    // Frames add up at 60 a second: the checks fall after 15, 31, 71 and 81 frames, that is 0.25,
    // 0.52, 1.18 and 1.35 s.
    Step(15);  // 0.25 s: at the top
    EXPECT_NEAR(copy->rectTransform()->anchoredPosition().y, start.y + 150.0f, 2.0f);
    Step(16);  // 0.52 s: back down, resting
    EXPECT_NEAR(copy->rectTransform()->anchoredPosition().y, start.y, 1e-3f);
    EXPECT_FLOAT_EQ(copy->color.a, 1.0f);
    Step(40);  // 1.18 s: fading
    EXPECT_LT(copy->color.a, 1.0f);
    Step(10);  // past 1.25 s: gone
    EXPECT_TRUE(NoticeCopies().empty());
}

TEST_F(LeaderBoardTest, TheTitleCountsEveryEntryOfTheSnakeList) {
    for (int i = 0; i < 35; ++i) Ai("Guest " + std::to_string(1000 + i), 100 + i);
    for (int i = 0; i < 100; ++i) Name("Fake " + std::to_string(i), 300 + i);
    // 35 snakes, 100 names and the player make 136 entries. The lowest of the others has 100
    // points, so 50 puts the player last.
    Player(50);
    GameController::Ready();
    // Two frames of waiting, then the ranking on the third.
    Step(3);
    EXPECT_EQ(m_board->userList.size(), 136u);
    EXPECT_EQ(m_board->textTitle->text, "Top player (136 players)");
    EXPECT_EQ(MainModel::levelResult.rank, 136);
}

TEST_F(LeaderBoardTest, TheReadyEventStartsARefreshEveryFiveSeconds) {
    Crowd(20);
    Snake* player = Player(50);
    GameController::Ready();
    Step(1);
    EXPECT_TRUE(m_board->userList.empty()) << "two frames pass first";
    Step(2);
    // The crowd's lowest name has 8100 points, so a player with 50 comes after all twenty.
    EXPECT_EQ(MainModel::levelResult.rank, 21);

    player->SetPoints(100000);
    Step(60 * 4);
    EXPECT_EQ(MainModel::levelResult.rank, 21) << "not before the period is over";
    // 313 frames, about 5.2 s, have now passed since the ready event: just enough for the second
    // ranking.
    Step(70);
    EXPECT_EQ(MainModel::levelResult.rank, 1);
    EXPECT_EQ(m_rankEvents, (std::vector<int32_t>{21, 1}));

    // A second ready event restarts the routine rather than running two.
    GameController::Ready();
    // The restarted routine ranks once after its two-frame wait and once five seconds later, which
    // brings the events from two to four even though the rank stays 1. The old routine would have
    // ranked again about 290 frames in, so had it survived there would be a fifth.
    Step(3 + 60 * 5 + 10);
    EXPECT_EQ(m_rankEvents.size(), 4u);
}

TEST_F(LeaderBoardTest, IsTheInstanceAndLeavesTheHubWhenDestroyed) {
    EXPECT_EQ(UILeaderBoard::Instance(), m_board);
    const size_t handlers = GameController::HandlerCount();
    engine::Destroy(m_board->gameObject());
    Step();
    EXPECT_EQ(UILeaderBoard::Instance(), nullptr);
    // Compared with the earlier count, not with zero, since other listeners may still be
    // registered.
    EXPECT_EQ(GameController::HandlerCount(), handlers - 1);
}

TEST_F(LeaderBoardTest, FormatsFillTheirPlaceholder) {
    EXPECT_EQ(UILeaderBoard::TitleText(136), "Top player (136 players)");
    EXPECT_EQ(UILeaderBoard::FormatOne(UILeaderBoard::NOTI_TEXT_FORMAT, "8"), "You reach top 8");
}

}  // namespace
