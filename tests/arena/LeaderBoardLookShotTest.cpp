// Renders the leaderboard and the mini-map over a stand-in field offscreen at 1280x720 with the
// generated art, so their look can be checked by eye: <temp>/snake-board-look-top.png (the player in
// the top rows, a notice rising) and <temp>/snake-board-look-own.png (the player's own line).
// Skipped when the art has not been built.
#include <filesystem>
#include <string>

#include "ArenaFixture.h"
#include "arena/ItemUser.h"
#include "arena/MiniMap.h"
#include "arena/UILeaderBoard.h"
#include "engine/RenderTestUtil.h"
#include "engine/app/AssetPath.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

// Builds a HUD over a tiled backdrop, fills the snake list with twelve named AI snakes, a hundred
// list-only entries and the player, then steps frames and saves the last one as a PNG in the temp
// folder. Hard checks cover only the rank, what is shown and the rough screen positions; the look
// itself is left to the eye. The sprite catalog, the graphics pointer and the UI system are
// process-wide, so SetUp and TearDown put them in a known state around the test.
class LeaderBoardLookShotTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        m_population->SetEnabled(false);  // no per-frame pass: the snakes stay as dressed
        // Sprites left by an earlier test would hide the fact that the art folder is empty, so the
        // catalog is cleared before loading.
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        // A failed load is remembered, not asserted, and the test body turns it into a skip.
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    // The offscreen screen is a local of the test body and is already destroyed when this runs, so
    // the graphics pointer must not survive into the next test.
    void TearDown() override {
        engine::UISystem::Uninstall();
        ArenaTest::TearDown();
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
    }

    // The field's tiles behind the HUD.
    static void MakeBackdrop() {
        engine::GameObject* go = engine::GameObject::Create("Backdrop");
        // Lower than the HUD canvas's 10, which keeps the tiles behind the board and the map.
        go->AddComponent<engine::Canvas>()->sortingOrder = 0;
        // Eight by five tiles of 256 cover 2048 x 1280, with centres from -896 to 896 across and
        // -512 to 512 up, so the grid is symmetric about its anchor.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 8; ++x) {
                engine::RectTransform* tile = engine::RectTransform::Create("Tile", go->transform());
                tile->sizeDelta = {256.0f, 256.0f};
                tile->SetAnchoredPosition({-896.0f + x * 256.0f, -512.0f + y * 256.0f});
                tile->gameObject()->AddComponent<engine::Image>()->sprite =
                    engine::SpriteCatalog::Get().Resolve("theme_hex");
            }
    }
    engine::RectTransform* MakeHud() {
        engine::GameObject* go = engine::GameObject::Create("Hud");
        go->AddComponent<engine::Canvas>()->sortingOrder = 10;
        engine::RectTransform* root = engine::RectTransform::Create("SafeArea", go->transform());
        root->StretchToParent();
        return root;
    }
    void Field(Snake*& player) {
        const char* names[] = {"Guest 4821", "Guest 1375", "Guest 9902", "Guest 2210",
                               "Guest 7313", "Guest 6048", "Guest 3391", "Guest 5127",
                               "Guest 8864", "Guest 1009", "Guest 2468", "Guest 7777"};
        int points[] = {24180, 17652, 9120, 8315, 7020, 6110, 5460, 4985, 3870, 2650, 1985, 1500};
        for (int i = 0; i < 12; ++i) {
            // Steps of 2.4 radians, close to the golden angle, with a radius growing from 150 to
            // 920 spread the snakes in a spiral, so their dots do not line up on the map.
            const float angle = i * 2.4f;
            const float radius = 150.0f + 70.0f * i;
            Snake* snake = SpawnAi(points[i], {radius * std::cos(angle), radius * std::sin(angle), 0.0f});
            snake->nameSnake = names[i];
        }
        // These score 300 to 993, below the weakest named snake's 1500, so they lengthen the list
        // without touching the top rows.
        for (int i = 0; i < 100; ++i) m_population->FakeSpawnSnake(300 + 7 * i);
        player = SpawnPlayer(500, {120.0f, -80.0f, 0.0f});
    }
    void Shoot(engine::OffscreenGraphics& graphics, int frames, const std::string& file) {
        for (int i = 0; i < frames; ++i) {
            // Only the last frame is rendered; the earlier ones just advance the clock and the
            // animations.
            engine::World::Get().renderThisFrame = i == frames - 1;
            Step();
        }
        const std::string path = (std::filesystem::temp_directory_path() / file).string();
        // A failed assert leaves only this helper, and the test goes on with its next check.
        ASSERT_TRUE(graphics.SaveScreenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    bool m_hasArt = false;
};

TEST_F(LeaderBoardLookShotTest, TheBoardAndTheMiniMapRenderInTheirCorners) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    rendertest::ShotScreen screen;
    engine::OffscreenGraphics& graphics = screen.graphics;
    ASSERT_TRUE(graphics.ok());

    MakeBackdrop();
    engine::RectTransform* hud = MakeHud();
    // Nine rows for the top and a tenth for the player's own line.
    UILeaderBoard* board = UILeaderBoard::Build(hud, 10);
    MiniMap* map = MiniMap::Build(hud);
    Snake* player = nullptr;
    Field(player);
    Step();
    // 9500 falls between 17652 and 9120.
    player->SetPoints(9500);  // third

    GameController::Ready();
    // 35 frames are enough for the first ranking, which waits two frames, and end before the
    // notice's 1.25 s are over.
    Shoot(graphics, 35, "snake-board-look-top.png");
    ASSERT_EQ(MainModel::levelResult.rank, 3);
    EXPECT_FALSE(board->objectUsers.back()->shown());
    EXPECT_FALSE(map->listDots().empty());

    // The panel's corner is dark and the board sits in the top-right eighth of the screen.
    const engine::RectF panel = board->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(panel.x, 1280.0f * 0.7f);
    EXPECT_LT(panel.y, 40.0f);
    // Screen y grows downwards: a small y puts the board at the top, and a lower edge past 680 of
    // 720 puts the map at the bottom.
    const engine::RectF mini = map->rectTransform()->screenRect();
    EXPECT_LT(mini.x, 40.0f);
    EXPECT_GT(mini.y + mini.h, 680.0f);

    player->SetPoints(600);  // far down: the own line shows
    // Ranked by hand, since the board's own refresh comes every five seconds and the next shot
    // runs for only 1.5. The twelve named snakes and the 57 fillers from 601 points up are ahead,
    // so the player is 70th.
    board->UpdateRankUI();
    map->GenerateMiniMap();
    Shoot(graphics, 90, "snake-board-look-own.png");
    EXPECT_TRUE(board->objectUsers.back()->shown());
}

}  // namespace
