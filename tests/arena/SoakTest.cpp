// Ten simulated minutes of a small endless-mode field: the population's AI snakes, the food field
// with its pickups, the walls, and the player's snake driven by a bot through PlayerInput (toward
// the nearest food, away from the walls) and revived by the test the way the mode controller does.
// Checks: no crash, nothing left behind (the sanitizers watch), snakes die and come back, nothing
// but the pools ever grows, and the pools only grow when the field needs more at once than ever.
//
// The field is smaller than the real one (R 100, 3 AI snakes, 120 food) so that snakes meet, die and
// respawn often, and so that ten minutes stay under a minute in a sanitizer build.
//
// Why pool capacity is not flat after the warm-up: dying bodies turn into food worth more than the
// body was (a 400-point snake of 50 parts leaves about 17 items of 50 to 110), and respawns keep most
// points, so on a small field the total body length keeps rising for the whole run. The test checks
// instead that every piece, dropped food and text ever made is explained by the peak number in use.
#include <cmath>
#include <cstdio>
#include <vector>

#include "FoodFixture.h"
#include "arena/Booster.h"
#include "arena/Coin.h"
#include "arena/ObjectChest.h"

namespace {

constexpr int kFramesPerMinute = 3600;
constexpr float kFieldRadius = 100.0f;

struct Figures {
    int minute = 0;
    size_t pieces = 0;  // every piece object, in use or pooled
    size_t piecePool = 0;
    int32_t dropFoodMade = 0;  // every dropped-food object ever made
    size_t foodPool = 0;
    int32_t textsMade = 0;
    size_t textPool = 0;
    size_t otherObjects = 0;  // every object of the scene outside the pooled kinds
};

// Objects of the tree, not counting the subtrees of pooled kinds (pieces, dropped food, texts).
size_t CountOtherObjects(const engine::GameObject& object) {
    if (object.GetComponent<Piece>() || object.GetComponent<TextPoint>()) return 0;
    if (const Food* food = object.GetComponent<Food>(); food && !food->group) return 0;
    size_t n = 1;
    for (const auto& child : object.children()) n += CountOtherObjects(*child);
    return n;
}

class SoakTest : public FoodFieldTest {
protected:
    void SetUp() override {
        FoodFieldTest::SetUp();
        Booster::RegisterTemplates();
        Coin::RegisterTemplate();
        ObjectChest::RegisterTemplate();
        engine::Log::SetMinLevel(engine::LogLevel::Error);
    }
    void TearDown() override {
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
        PlayerInput::Reset();
        FoodFieldTest::TearDown();
    }

    // The fixture's population is replaced by one made with the soak's counts (set before its
    // creation hook, which would otherwise copy the mode's settings).
    void BuildField() {
        MainModel::isConfig = true;
        engine::Destroy(m_population->gameObject());
        Step();
        engine::GameObject* holder = engine::GameObject::Create("Population");
        holder->SetActive(false);
        m_population = holder->AddComponent<Population>();
        m_population->initByUser = true;
        m_population->small = 2;
        m_population->medium = 1;
        m_population->big = 0;
        m_population->fake = 100;
        m_population->spawnCircleLenght = kFieldRadius;
        m_population->spawnFoodCircleLenght = 15.0f;
        holder->SetActive(true);

        FoodManager* manager = MakeFoodManager(true);
        manager->foodQuantity = 120;
        manager->groupQuantity = 12;
        manager->pickups = {{PickupKind::Booster, 6}, {PickupKind::Coin, 3}, {PickupKind::Chest, 1}};

        engine::GameObject::Create("Objects")->AddComponent<ObjectsManager>();
        m_player = SpawnPlayer(0, glm::vec3(0.0f));
        MainModel::snakePlayer = m_player;
        PlayerInput::connected = true;
    }

    // The bot: toward the nearest food, turned back toward the centre near a wall.
    void Steer() {
        SnakeHead* head = m_player->snakeHead.get();
        if (!head || m_player->dieing || !m_player->gameObject()->activeSelf()) return;
        const glm::vec2 at(head->currentPosition);
        glm::vec2 wanted(0.0f);
        float best = 1e30f;
        for (Food* food : m_manager->gameObject()->GetComponentsInChildren<Food>(false)) {
            if (food->beingEat()) continue;
            const glm::vec2 d = glm::vec2(food->transform()->position()) - at;
            const float d2 = glm::dot(d, d);
            if (d2 < best) {
                best = d2;
                wanted = d;
            }
        }
        const float edge = 0.85f * kFieldRadius;
        if (std::fabs(at.x) > edge || std::fabs(at.y) > edge) wanted = -at;
        PlayerInput::direction =
            glm::dot(wanted, wanted) > 1e-6f ? glm::normalize(wanted) : glm::vec2(1.0f, 0.0f);
    }

    size_t PiecesInUse() const {
        size_t n = 0;
        for (const LeaderboardEntry& entry : m_population->snakeList)
            if (const Snake* snake = entry.get()) n += snake->snakePieces.size() - 1;
        return n;
    }
    // Active dropped food and texts: both live directly under the food manager.
    void CountManagerItems(size_t& droppedFood, size_t& texts) const {
        droppedFood = texts = 0;
        engine::Transform* t = m_manager->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            const engine::GameObject* child = t->GetChild(i)->gameObject();
            if (!child->activeSelf()) continue;
            if (const Food* food = child->GetComponent<Food>(); food && !food->group) ++droppedFood;
            if (child->GetComponent<TextPoint>()) ++texts;
        }
    }

    Figures Take(int minute) const {
        Figures f;
        f.minute = minute;
        f.pieces = CountPieces();
        f.piecePool = m_population->poolCount();
        f.dropFoodMade = m_manager->dropFoodMade();
        f.foodPool = m_manager->foodPoolCount();
        f.textsMade = m_manager->textsMade();
        f.textPool = m_manager->textPoolCount();
        for (engine::GameObject* root : engine::World::Get().activeScene()->GetRootGameObjects())
            f.otherObjects += CountOtherObjects(*root);
        return f;
    }

    Snake* m_player = nullptr;
};

TEST_F(SoakTest, TenMinutesOfAnEndlessFieldRunCleanAndOnlyThePoolsGrow) {
    BuildField();
    bool revivalOffered = false;
    engine::Subscription revivalWatch = GameController::openPopupEvent.Add([&](PopupType type, std::any) {
        if (type == PopupType::Revival) revivalOffered = true;
    });
    GameController::Ready();

    int aiDeaths = 0, aiRespawns = 0, playerDeaths = 0, revivals = 0;
    std::vector<bool> wasDying;
    int reviveAtFrame = -1;
    size_t peakPieces = 0, peakDropped = 0, peakTexts = 0;
    std::vector<Figures> figures;
    for (int frame = 1; frame <= 10 * kFramesPerMinute; ++frame) {
        if (frame % 6 == 0) Steer();
        Step();

        // Deaths and comebacks, as the snakes' flags show them.
        const auto& list = m_population->snakeList;
        if (wasDying.size() < list.size()) wasDying.resize(list.size(), false);
        for (size_t i = 0; i < list.size(); ++i) {
            const Snake* snake = list[i].get();
            if (!snake || snake->isPlayer) continue;
            if (snake->dieing && !wasDying[i]) ++aiDeaths;
            if (!snake->dieing && wasDying[i]) ++aiRespawns;
            wasDying[i] = snake->dieing;
        }
        // The mode controller's side of a revival: accept after a second, place, revive, protect.
        if (revivalOffered) {
            revivalOffered = false;
            ++playerDeaths;
            reviveAtFrame = frame + 60;
        }
        if (frame == reviveAtFrame) {
            m_player->transform()->SetPosition(m_population->RandomSpawnPlayer(nullptr));
            m_player->gameObject()->SetActive(true);
            m_player->Revival();
            m_player->Immport();
            ++revivals;
        }

        peakPieces = std::max(peakPieces, PiecesInUse());
        size_t dropped = 0, texts = 0;
        CountManagerItems(dropped, texts);
        peakDropped = std::max(peakDropped, dropped);
        peakTexts = std::max(peakTexts, texts);
        if (frame == 2 * kFramesPerMinute || frame == 5 * kFramesPerMinute ||
            frame == 10 * kFramesPerMinute) {
            figures.push_back(Take(frame / kFramesPerMinute));
            // Nothing is lost: whatever is not in use waits in its pool.
            const Figures& f = figures.back();
            EXPECT_EQ(f.pieces, PiecesInUse() + f.piecePool) << f.minute << " min";
            EXPECT_EQ(static_cast<size_t>(f.dropFoodMade), dropped + f.foodPool) << f.minute << " min";
            EXPECT_EQ(static_cast<size_t>(f.textsMade), texts + f.textPool) << f.minute << " min";
        }
    }
    revivalWatch.Reset();

    std::printf("[ soak ] AI deaths %d, AI respawns %d, player deaths %d, revivals %d\n", aiDeaths,
                aiRespawns, playerDeaths, revivals);
    for (const Figures& f : figures)
        std::printf(
            "[ soak ] %2d min: pieces %zu (pooled %zu), dropped food made %d (pooled %zu), texts made %d "
            "(pooled %zu), other objects %zu\n",
            f.minute, f.pieces, f.piecePool, f.dropFoodMade, f.foodPool, f.textsMade, f.textPool,
            f.otherObjects);
    std::printf("[ soak ] peak in use: pieces %zu, dropped food %zu, texts %zu\n", peakPieces, peakDropped,
                peakTexts);

    EXPECT_GT(aiDeaths, 10);
    EXPECT_GT(aiRespawns, 10);
    EXPECT_GT(playerDeaths, 0);
    EXPECT_GE(revivals, playerDeaths - 1);
    ASSERT_EQ(figures.size(), 3u);
    // Snakes, food groups, pickups and walls: made once, never again.
    EXPECT_EQ(figures[1].otherObjects, figures[0].otherObjects);
    EXPECT_EQ(figures[2].otherObjects, figures[0].otherObjects);
    // A pool grows only while nothing waits in it: its capacity is the peak in use. Peaks are sampled
    // at frame ends, so a few items made and given back within one frame go unseen.
    const size_t snakes = static_cast<size_t>(m_population->small + m_population->medium + 1);
    EXPECT_GE(figures[2].pieces, peakPieces);
    EXPECT_LE(figures[2].pieces, peakPieces + snakes);
    EXPECT_GE(static_cast<size_t>(figures[2].dropFoodMade), peakDropped);
    EXPECT_LE(static_cast<size_t>(figures[2].dropFoodMade), peakDropped + 3);
    EXPECT_EQ(static_cast<size_t>(figures[2].textsMade), peakTexts);
}

}  // namespace
