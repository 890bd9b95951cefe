// Renders an endless-mode game offscreen at 1280x720 with the generated art, a booster running, the
// leaderboard and the mini-map in their slots, and writes <temp>/hud.png so the HUD can be looked at.
// Skipped when the art has not been built.
#include <filesystem>

#include "engine/RenderTestUtil.h"
#include "engine/app/AssetPath.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISystem.h"
#include "play/ControlHint.h"
#include "profile/AssetRecords.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

class HudShotTest : public GamePlayTest {
protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
        m_hasArt = engine::SpriteCatalog::Get().LoadFolder(engine::AssetPath("sprites"));
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::UISystem::Uninstall();
        engine::Graphics::Set(nullptr);
        engine::SpriteCatalog::Get().Clear();
        GamePlayTest::TearDown();
    }
    // The field's floor: the first theme's tile, large, under everything.
    static void MakeFloor() {
        const engine::Sprite tile = engine::SpriteCatalog::Get().Resolve("theme_hex");
        constexpr float kTileScale = 4.0f;
        const float step = tile.worldSize().x * kTileScale;
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        for (int y = -12; y <= 12; ++y)
            for (int x = -16; x <= 16; ++x) {
                engine::GameObject* go = engine::GameObject::Create("tile", floor->transform());
                go->transform()->SetPosition({x * step, y * step, 0.0f});
                go->transform()->SetLocalScale(glm::vec3(kTileScale));
                auto* sr = go->AddComponent<engine::SpriteRenderer>();
                sr->sprite = tile;
                sr->sortingOrder = -10000;
            }
    }

    // Without the content catalog the snakes have no look: give them one, and a few rivals nearby.
    void DressSnakes() {
        auto skin = [](engine::Color a, engine::Color b, const char* eyes) {
            auto record = std::make_shared<SkinDataObject>();
            engine::SpriteCatalog& art = engine::SpriteCatalog::Get();
            record->head.spriteFace = art.Resolve("head_generic");
            record->head.eye = art.Resolve(eyes);
            record->head.mouth = art.Resolve("mouth_smile");
            for (int i = 0; i < 4; ++i)
                record->bones.push_back(Bone{art.Resolve("body_plain"), i % 2 ? b : a});
            return record;
        };
        m_player->SetPoints(2500);
        m_player->skinTemplate =
            skin(engine::Color::Hex(0x4CD964), engine::Color::Hex(0xFFE14D), "eyes_happy");
        m_player->UpdateSkin();
        const glm::vec3 head = m_player->snakeHead->transform()->position();
        const std::vector<std::pair<glm::vec3, int>> rivals{{{-28, 12, 0}, 1800}, {{22, -14, 0}, 1200}};
        int n = 0;
        for (const auto& [offset, points] : rivals) {
            Snake* ai = m_population->SpawnSnake(points);
            ai->InitPosition(head + offset);
            Step();
            ai->skinTemplate =
                n++ ? skin(engine::Color::Hex(0xFF6B9A), engine::Color::Hex(0xFFFFFF), "eyes_cool")
                    : skin(engine::Color::Hex(0x5AA9FF), engine::Color::Hex(0x2B5CFF), "eyes_round");
            ai->UpdateSkin();
        }
    }

    void Shoot(engine::OffscreenGraphics& graphics, int32_t hand, const std::string& file);

    bool m_hasArt = false;
};

// hud.png for a left-handed player, hud-right.png mirrored for a right-handed one.
TEST_F(HudShotTest, TheHudOfARunningGameRendersWithTheGeneratedArt) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    // One backend for both: the catalog's textures belong to its renderer.
    rendertest::ShotScreen screen;
    engine::OffscreenGraphics& graphics = screen.graphics;
    ASSERT_TRUE(graphics.ok());
    for (int32_t hand : {0, 1}) {
        SCOPED_TRACE("hand " + std::to_string(hand));
        Shoot(graphics, hand, hand == 1 ? "hud-right.png" : "hud.png");
    }
}

void HudShotTest::Shoot(engine::OffscreenGraphics& graphics, int32_t hand, const std::string& file) {
    engine::World::Get().Reset();
    MainModel::currentHandControl = hand;
    MainModel::magnetQuantity = 3;
    MainModel::speedUpQuantity = 0;
    MainModel::zoomQuantity = 1;
    MainModel::levelBoosterMagnet = 4;
    MakeFloor();
    BuildGame({.aiSnakes = 12, .boards = true}, false);
    GameController::Ready();
    GameController::UpdateCoin(1250);

    engine::World::Get().renderThisFrame = false;
    StepSeconds(6.0f);  // past the protected period and the first camera move
    DressSnakes();
    GameController::ActiveMagnet(m_player, 15.0f);
    GameController::SpeedUp(m_player, 1.5f, 10.0f);
    GameController::MultiplierPoint(m_player, 5.0f, 10.0f);
    StepSeconds(4.0f);
    engine::World::Get().renderThisFrame = true;
    Step();

    const std::string path = (std::filesystem::temp_directory_path() / file).string();
    ASSERT_TRUE(graphics.SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    // The sprint button's orange in the bottom-right corner, the pause button's blue top-left.
    const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
    const engine::RectF sprint =
        m_hud.sprintButton->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    const uint32_t orange = graphics.ReadPixel(static_cast<int>(sprint.x + sprint.w * 0.5f),
                                               static_cast<int>(sprint.y + sprint.h * 0.8f));
    EXPECT_GT(channel(orange, 16), channel(orange, 0));
    const engine::RectF pause =
        m_hud.pauseButton->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    const uint32_t blue = graphics.ReadPixel(static_cast<int>(pause.x + pause.w * 0.5f),
                                             static_cast<int>(pause.y + pause.h * 0.85f));
    EXPECT_GT(channel(blue, 0), channel(blue, 16));
}

// hint.png: the first game of a new profile, before the first steer, with its control hint; then
// revival-shield.png: the same snake just revived, under its protecting bubble.
TEST_F(HudShotTest, TheFirstGamesHintAndTheBubbleAfterARevivalRender) {
    if (!m_hasArt) GTEST_SKIP() << "no generated art under " << engine::AssetPath("sprites");
    rendertest::ShotScreen screen;
    engine::OffscreenGraphics& graphics = screen.graphics;
    ASSERT_TRUE(graphics.ok());
    MakeFloor();
    BuildGame({.aiSnakes = 12, .boards = true}, false);
    GameController::Ready();

    engine::World::Get().renderThisFrame = false;
    StepSeconds(3.0f);
    DressSnakes();
    StepSeconds(0.5f);
    engine::World::Get().renderThisFrame = true;
    Step();
    ASSERT_TRUE(m_hud.controlHint->gameObject()->activeInHierarchy()) << "nobody has steered yet";
    const std::string hint = (std::filesystem::temp_directory_path() / "hint.png").string();
    ASSERT_TRUE(graphics.SaveScreenshot(hint));
    EXPECT_GT(std::filesystem::file_size(hint), 1000u);

    engine::World::Get().renderThisFrame = false;
    StepSeconds(4.0f);  // the start's protection is over
    ASSERT_FALSE(MainModel::isShield);
    m_player->dieing = true;
    m_player->gameObject()->SetActive(false);
    StepSeconds(1.0f);
    GameController::Revival();
    StepSeconds(1.0f);
    engine::World::Get().renderThisFrame = true;
    Step();
    ASSERT_TRUE(MainModel::isShield);
    ASSERT_TRUE(m_player->objectShield->activeInHierarchy());
    const std::string shield = (std::filesystem::temp_directory_path() / "revival-shield.png").string();
    ASSERT_TRUE(graphics.SaveScreenshot(shield));
    EXPECT_GT(std::filesystem::file_size(shield), 1000u);
}

}  // namespace
