// The live leaderboard and the mini-map while the game is stopped (pause popup, offers, ads): what
// they show stands still with the snakes, and moves again once the game goes on.
#include <string>
#include <vector>

#include "arena/ItemMiniDot.h"
#include "arena/ItemUser.h"
#include "arena/MiniMap.h"
#include "arena/UILeaderBoard.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

// Everything a player can read off the two boards.
struct BoardLook {
    std::vector<std::string> texts;  // every row's rank, name and points, and the title
    std::vector<glm::vec2> dots;     // every snake dot's place on the panel

    bool operator==(const BoardLook&) const = default;
};

class BoardPauseTest : public GamePlayTest {
protected:
    BoardLook Look() const {
        BoardLook look;
        UILeaderBoard* board = UILeaderBoard::Instance();
        if (board) {
            if (engine::Text* title = board->textTitle.get()) look.texts.push_back(title->text);
            for (const auto& ref : board->objectUsers) {
                const ItemUser* row = ref.get();
                if (!row) continue;
                for (engine::Text* label : {row->textRank(), row->textTitle(), row->textPoint()})
                    look.texts.push_back(label ? label->text : "");
                look.texts.push_back(row->shown() ? "shown" : "hidden");
            }
        }
        if (const MiniMap* map = m_tree->GetComponentInChildren<MiniMap>(true))
            for (const auto& ref : map->listDots())
                if (const ItemMiniDot* dot = ref.get()) look.dots.push_back(dot->anchoredPosition());
        return look;
    }
};

TEST_F(BoardPauseTest, NothingOnTheBoardsMovesWhileTheGameIsStoppedAndBothMoveAgainAfter) {
    // Pauses of various lengths, each starting at another moment of the refresh periods.
    struct Case {
        float playSeconds;
        int pausedFrames;
    };
    const Case cases[] = {{3.0f, 400}, {6.7f, 31}, {8.2f, 650}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playSeconds << " s, " << c.pausedFrames << " frames");
        TearDown();
        SetUp();
        BuildGame({.aiSnakes = 6, .boards = true});
        ASSERT_NE(UILeaderBoard::Instance(), nullptr);
        StepSeconds(c.playSeconds);
        // The scores change between refreshes, so a refresh behind the popup would show.
        m_player->SetPoints(m_player->points() + 777);
        Step();

        MainModel::isStop = true;
        const BoardLook before = Look();
        ASSERT_FALSE(before.dots.empty());
        for (int i = 0; i < c.pausedFrames; ++i) {
            Step();
            ASSERT_EQ(Look(), before) << "paused frame " << i;
        }

        MainModel::isStop = false;
        StepSeconds(UILeaderBoard::Instance()->timeRefreshUI() + 0.1f);
        const BoardLook after = Look();
        EXPECT_NE(after.texts, before.texts) << "the leaderboard shows the new score again";
        EXPECT_NE(after.dots, before.dots) << "the dots follow the snakes again";
    }
}

}  // namespace
