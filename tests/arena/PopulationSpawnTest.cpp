// The spawner side of the population: classes, names, places, respawn and the smart-snake share.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "SkinCatalogKit.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace {

// Tests how Population fills its list and places snakes: OnReady makes the small, medium and big
// snakes first and then the name-only entries, which have points and a name but no object. The
// tests set counts and field size on the fixture's population, seed the random source and then
// spawn, since the results depend on that order. Later parts cover respawning, the share of smart
// snakes, set-up from a mode's record through the ready event, and the place of the snakes in the
// scene tree.
class PopulationSpawnTest : public ArenaTest {
protected:
    void TearDown() override {
        ArenaTest::TearDown();
        skinkit::RemoveCatalog();
    }

    // The AI snakes of the list, in list order.
    std::vector<Snake*> AiSnakes() const {
        std::vector<Snake*> out;
        // Name-only entries and destroyed snakes give a null snake and are passed over, as is the
        // player's own entry.
        for (const LeaderboardEntry& entry : m_population->snakeList)
            if (Snake* snake = entry.get(); snake && !snake->snakeHead->IsPlayer) out.push_back(snake);
        return out;
    }
    // Only sets the numbers. They take effect when OnReady spawns, so this has to come before it.
    void SetCounts(int32_t small, int32_t medium, int32_t big, int32_t fake) {
        m_population->small = small;
        m_population->medium = medium;
        m_population->big = big;
        m_population->fake = fake;
    }
    static engine::Camera* PlaceCamera(glm::vec2 at) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        // Spawning looks for a camera with this tag to keep snakes out of view; without one, only
        // the field limits count.
        object->SetTag("MainCamera");
        object->transform()->SetPosition(glm::vec3(at, -10.0f));
        return object->AddComponent<engine::Camera>();
    }
    // Leaves out z, because the camera sits at z = -10 and a distance in space would come out too
    // large.
    static float PlaneDistance(glm::vec3 a, glm::vec2 b) { return glm::length(glm::vec2(a) - b); }
};

TEST_F(PopulationSpawnTest, TheDefaultsMakeThirtyFiveSnakesAndAHundredNames) {
    m_population->OnReady();
    EXPECT_EQ(m_population->totalSnake(), 35);
    // 20 small, 10 medium and 5 big snakes plus 100 names make 135 entries.
    ASSERT_EQ(m_population->snakeList.size(), 135u);
    for (size_t i = 0; i < m_population->snakeList.size(); ++i) {
        const LeaderboardEntry& entry = m_population->snakeList[i];
        // The snakes take indices 0 to 34 and the name-only entries follow them.
        const bool realSnake = i < 35;
        EXPECT_EQ(entry.nameOnly, !realSnake) << i;
        EXPECT_EQ(static_cast<bool>(entry), realSnake) << i;
        EXPECT_TRUE(entry.IsRanked()) << i;
    }
    // Name-only entries make no objects: only the 35 snakes (and the population) are in the scene.
    size_t snakes = 0;
    // Searches the whole scene, inactive objects included, so a snake made by mistake for a name
    // would be found even if it were hidden.
    for (engine::GameObject* root : engine::World::Get().activeScene()->GetRootGameObjects())
        snakes += root->GetComponentsInChildren<Snake>(true).size();
    EXPECT_EQ(snakes, 35u);

    // started() only holds after a first frame, so the state of the snakes is checked after this
    // step.
    Step();
    for (Snake* snake : AiSnakes()) {
        EXPECT_TRUE(snake->started());
        EXPECT_FALSE(snake->isPlayer);
        EXPECT_TRUE(snake->AIModule()->gameObject()->activeInHierarchy());
    }
}

TEST_F(PopulationSpawnTest, EachClassDrawsItsPointsFromItsRange) {
    struct Row {
        const char* what;
        // The index of the row's first entry in snakeList, and how many entries follow the same
        // range.
        size_t first, count;
        int32_t from, to;  // [from, to)
    };
    // 20 small, 10 medium, 7 big (the fourth big on draws the shared range), 30 names.
    const Row rows[] = {{"small", 0, 20, 100, 500},      {"medium", 20, 10, 1000, 2000},
                        {"big #1", 30, 1, 18000, 25000}, {"big #2", 31, 1, 10000, 18000},
                        {"big #3", 32, 1, 7000, 10000},  {"big further", 33, 4, 5000, 15000},
                        {"names", 37, 30, 300, 1000}};
    for (uint32_t seed : {1u, 7u, 123u, 9999u}) {
        SCOPED_TRACE(seed);
        // The reset removes the fixture's population too, so a new one is made and m_population is
        // pointed at it before use.
        engine::World::Get().Reset();
        m_population = engine::GameObject::Create("Population")->AddComponent<Population>();
        SetCounts(20, 10, 7, 30);
        // Seeded right before spawning, so that the draws depend on the seed alone and a failure
        // can be repeated.
        engine::Random::InitState(seed);
        m_population->OnReady();
        ASSERT_EQ(m_population->snakeList.size(), 67u);
        for (const Row& row : rows) {
            for (size_t i = row.first; i < row.first + row.count; ++i) {
                const int32_t points = m_population->snakeList[i].Points();
                EXPECT_GE(points, row.from) << row.what << " " << i;
                EXPECT_LT(points, row.to) << row.what << " " << i;
            }
        }
    }
}

TEST_F(PopulationSpawnTest, ASnakesLevelFollowsItsSpawnPoints) {
    Snake* snake = m_population->SpawnSnake(1000);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->points(), 1000);
    // The level is known straight after the spawn, without a step, while the body itself still has
    // to grow.
    EXPECT_EQ(snake->snakeParts(), GameExtension::GetCurrentLevel(1000));
    EXPECT_FALSE(snake->snakeHead->IsPlayer);
    ASSERT_EQ(m_population->snakeList.size(), 1u);
    EXPECT_EQ(m_population->snakeList[0].get(), snake);
}

TEST_F(PopulationSpawnTest, NamesAreGuestAndFourDigitsAndAllDifferent) {
    engine::Random::InitState(5);
    m_population->OnReady();
    // "Guest " and four digits, the first not zero.
    auto isGuestName = [](const std::string& n) {
        // The length is tested first, which keeps n[6] in range. rfind with position 0 matches
        // only at the start, so it works as a prefix test. Index 6 is the first digit, right after
        // the six characters of "Guest ".
        if (n.size() != 10 || n.rfind("Guest ", 0) != 0 || n[6] < '1' || n[6] > '9') return false;
        return std::all_of(n.begin() + 7, n.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::set<std::string> seen;
    for (const LeaderboardEntry& entry : m_population->snakeList) {
        const std::string& name = entry.Name();
        EXPECT_TRUE(isGuestName(name)) << name;
        // insert reports false in second when the name is already in the set, so a repeated name
        // fails at the entry that repeats it.
        EXPECT_TRUE(seen.insert(name).second) << "given twice: " << name;
        if (const Snake* snake = entry.get()) {
            // The name is kept both in the list and on the snake, and the two must agree.
            EXPECT_EQ(snake->nameSnake, name);
        }
    }
    EXPECT_EQ(seen.size(), 135u);
}

TEST_F(PopulationSpawnTest, NameOnlyEntriesKeepTheirNameAndPointsAndNeverMove) {
    m_population->FakeSpawnSnake(640);
    // A copy and not a reference, so the values after ten steps are compared with those from
    // before them.
    const LeaderboardEntry entry = m_population->snakeList.at(0);
    EXPECT_TRUE(entry.nameOnly);
    EXPECT_EQ(entry.get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(entry));
    EXPECT_TRUE(entry.IsRanked());
    EXPECT_EQ(entry.Points(), 640);
    Step(10);
    EXPECT_EQ(m_population->snakeList.at(0).Name(), entry.Name());
    EXPECT_EQ(m_population->snakeList.at(0).Points(), 640);
    // RemoveSnake(nullptr) must not take a name-only entry for a missing snake.
    m_population->RemoveSnake(nullptr);
    EXPECT_EQ(m_population->snakeList.size(), 1u);
}

TEST_F(PopulationSpawnTest, ADestroyedSnakeStaysAsAnUnrankedEntry) {
    Snake* snake = m_population->SpawnSnake(300);
    // Destroyed directly and not through RemoveSnake, which is why the entry stays in the list.
    engine::Destroy(snake->gameObject());
    Step();
    ASSERT_EQ(m_population->snakeList.size(), 1u);
    // Code that walks the list must be ready for such an entry: it takes up a slot, but has no
    // snake and no rank.
    EXPECT_FALSE(m_population->snakeList[0].IsRanked());
    EXPECT_EQ(m_population->snakeList[0].get(), nullptr);
}

TEST_F(PopulationSpawnTest, SnakesSpawnInsideTheFieldAndAwayFromTheCamera) {
    const glm::vec2 eye(120.0f, -80.0f);
    PlaceCamera(eye);
    // The distance kept from the camera is a third of the field size, so 300 gives the 100 checked
    // below.
    m_population->spawnCircleLenght = 300.0f;
    SetCounts(60, 0, 0, 0);
    engine::Random::InitState(11);
    m_population->OnReady();
    const std::vector<Snake*> snakes = AiSnakes();
    // Sixty snakes make sixty separate draws, so the place rule is tried many times in one run.
    ASSERT_EQ(snakes.size(), 60u);
    for (Snake* snake : snakes) {
        const glm::vec3 at = snake->transform()->position();
        EXPECT_LE(std::abs(at.x), 300.0f);
        EXPECT_LE(std::abs(at.y), 300.0f);
        EXPECT_GE(PlaneDistance(at, eye), 100.0f) << at.x << ", " << at.y;
        // The head keeps a position of its own. Left at the old place, it would not match the root
        // that was moved to the spawn point.
        EXPECT_EQ(snake->snakeHead->currentPosition, at) << "the head is reset onto the root";
    }
}

TEST_F(PopulationSpawnTest, TheSpawnTestAddsTheObjectsPositionToTheOffset) {
    const glm::vec2 eye(0.0f, 0.0f);
    PlaceCamera(eye);
    m_population->spawnCircleLenght = 200.0f;
    engine::GameObject* t = engine::GameObject::Create("From");
    // Far from the centre, so testing the bare offset would give wrong answers. An offset of (100,
    // 0) is inside the field of 200 by itself but puts the snake at x = 250, and (-150, 0) would
    // put it right under the camera.
    t->transform()->SetPosition(glm::vec3(150.0f, 0.0f, 0.0f));
    engine::Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 offset = m_population->RandomSpawnCircle(t->transform());
        EXPECT_EQ(offset.z, 0.0f);
        // The offset is drawn from a disc around the object. The small allowance covers float
        // rounding at its rim.
        EXPECT_LE(glm::length(glm::vec2(offset)), 200.0f + 1e-3f);
        const glm::vec3 test = offset + t->transform()->position();
        // False means that the place may be used: inside the field and clear of the camera.
        EXPECT_FALSE(m_population->IsOutCircle(test)) << test.x << ", " << test.y;

        const glm::vec3 near = m_population->RandomSpawnPlayer(t->transform());
        EXPECT_LE(glm::length(glm::vec2(near)), 100.0f + 1e-3f) << "the player's disc is half the field";
        EXPECT_FALSE(m_population->IsOutCircle(near + t->transform()->position()));
    }
}

TEST_F(PopulationSpawnTest, IsOutCircleTable) {
    m_population->spawnCircleLenght = 300.0f;
    struct Row {
        glm::vec3 p;
        bool out;
    };
    // Without a camera only the field limits count, and they form a square: the corner (300, 300)
    // is accepted although it lies about 424 from the centre. z plays no part.
    const Row noCamera[] = {{{0, 0, 0}, false},
                            {{300, 300, 5}, false},
                            {{300.5f, 0, 0}, true},
                            {{0, -300.5f, 0}, true},
                            {{-299, 10, 0}, false}};
    for (const Row& row : noCamera)
        EXPECT_EQ(m_population->IsOutCircle(row.p), row.out) << row.p.x << "," << row.p.y;

    // R/3 = 100 around the camera; the largest view of the endless mode (size 80, 16:9, and a margin
    // of 4) reaches 146 to either side and 84 up and down, so past R/3 along x is still in view.
    PlaceCamera(glm::vec2(100.0f, 0.0f));
    // A point is refused when it is off the field, within 100 of the camera, or in its view, which
    // here spans x from -46 to 246 and y from -84 to 84. (200.1, 0) is beyond 100 but in view,
    // (100, 99) is out of view but too near, and (245, 83) is in view near a corner. (210, -90) is
    // 142 away and below the view, so it is free.
    const Row withCamera[] = {{{100, 0, 0}, true},   {{199.9f, 0, 0}, true}, {{200.1f, 0, 0}, true},
                              {{100, 99, 0}, true},  {{100, 101, 0}, false}, {{0, 0, 0}, true},
                              {{301, 200, 0}, true}, {{247, 0, 0}, false},   {{-47, 0, 0}, false},
                              {{245, 83, 0}, true},  {{210, -90, 0}, false}};
    for (const Row& row : withCamera)
        EXPECT_EQ(m_population->IsOutCircle(row.p), row.out) << row.p.x << "," << row.p.y;
}

TEST_F(PopulationSpawnTest, ASpawnDrawWithNoFreePlaceStopsAtTheCapWithItsLastCandidate) {
    m_population->spawnCircleLenght = 10.0f;
    engine::GameObject* far = engine::GameObject::Create("Far");
    far->transform()->SetPosition(glm::vec3(5000.0f, 5000.0f, 0.0f));  // every test point is off the field

    engine::Random::InitState(77);
    // Saving the generator's state lets the test replay the very same draws afterwards.
    const engine::Random::State before = engine::Random::GetState();
    const glm::vec3 got = m_population->RandomSpawnCircle(far->transform());

    engine::Random::SetState(before);
    glm::vec2 last(0.0f);
    // Each try uses exactly one draw from the unit disc, so the last of the MAX_SPAWN_TRIES draws,
    // scaled by the field size of 10, must be the result. An extra draw in the search would break
    // this comparison.
    for (int i = 0; i < Population::MAX_SPAWN_TRIES; ++i) last = engine::Random::insideUnitCircle();
    EXPECT_FLOAT_EQ(got.x, last.x * 10.0f);
    EXPECT_FLOAT_EQ(got.y, last.y * 10.0f);
    EXPECT_EQ(got.z, 0.0f);

    // A field of no size has no place at all: the centre, without drawing.
    m_population->spawnCircleLenght = 0.0f;
    const engine::Random::State still = engine::Random::GetState();
    // Passing no object is allowed here, since the search ends before it needs a position.
    EXPECT_EQ(m_population->RandomSpawnCircle(nullptr), glm::vec3(0.0f));
    // An unchanged state word shows that nothing was drawn, so later random results stay the same.
    EXPECT_EQ(engine::Random::GetState().s[3], still.s[3]);
}

TEST_F(PopulationSpawnTest, ARespawnedSnakeComesBackWithItsPointsAtAFreePlace) {
    const glm::vec2 eye(0.0f, 0.0f);
    PlaceCamera(eye);
    m_population->spawnCircleLenght = 300.0f;
    // Spawned with 2000 points and brought back with 600, so keeping the old points would be
    // noticed.
    Snake* snake = m_population->SpawnSnake(2000);
    const std::string name = snake->nameSnake;
    Step();
    // Gives the snake a full body, so that the first round really has parts to remove.
    GrowFully(snake);
    engine::Random::InitState(21);
    // The place is random, so the respawn is repeated to try many draws, each one from the same
    // far corner.
    for (int round = 0; round < 40; ++round) {
        // It died far out, near a corner: the new place is tested where the snake will stand.
        snake->transform()->SetPosition(glm::vec3(280.0f, 280.0f, 0.0f));
        while (snake->snakePieces.size() > 1) snake->RemovePart();
        m_population->RespawnSnake(snake, 600);
        EXPECT_TRUE(snake->gameObject()->activeSelf());
        EXPECT_EQ(snake->points(), 600);
        // The level must drop to that of 600 points and not stay at the level of the 2000 it was
        // spawned with.
        EXPECT_EQ(snake->snakeParts(), GameExtension::GetCurrentLevel(600));
        const glm::vec3 at = snake->transform()->position();
        EXPECT_FALSE(m_population->IsOutCircle(at)) << at.x << ", " << at.y;
        EXPECT_GE(PlaneDistance(at, eye), 100.0f);
        EXPECT_EQ(snake->snakeHead->currentPosition, at);
    }
    EXPECT_EQ(snake->nameSnake, name) << "a respawn keeps the name";
    EXPECT_EQ(m_population->snakeList.size(), 1u) << "brought back, not made anew";
    // It moves and regrows from its new points.
    Step();
    // Must finish again after forty removals and respawns, which shows that the snake can still
    // build its body.
    GrowFully(snake);
}

TEST_F(PopulationSpawnTest, RespawnRestartsTheAi) {
    Snake* snake = m_population->SpawnSnake(300);
    Step();
    AI* ai = snake->AIModule();
    ASSERT_NE(ai, nullptr);
    // Set as a mark: it can only read false again if the respawn started the AI afresh.
    ai->isDirection = true;
    m_population->RespawnSnake(snake, 300);
    EXPECT_FALSE(ai->isDirection) << "re-enabled";
    // Starts from no direction, so any length found after the wait comes from a newly chosen one.
    ai->direction = glm::vec3(0.0f);
    // 62 frames are slightly more than one second.
    Step(62);  // one roaming period
    EXPECT_GT(glm::length(glm::vec2(ai->direction)), 0.0f);
}

TEST_F(PopulationSpawnTest, RespawnOfNoSnakeIsLoggedAndIgnored) {
    m_population->RespawnSnake(nullptr, 100);
    // Shows that the call returns normally and adds no entry to the list. The log line itself is
    // not checked.
    EXPECT_TRUE(m_population->snakeList.empty());
}

// ---------------------------------------------------------------- smart snakes

TEST_F(PopulationSpawnTest, TheFirstShareOfTheAiSnakesPlaysSmartRoundedToEven) {
    struct Row {
        int32_t small, medium, big;
        float percent;
        int expectedSmart;
    };
    // The share is taken of all the AI snakes together, 35 in most rows: 35 x 0.2 = 7 and 35 x 0.5
    // = 17.5, which rounds to 18. Halves go to the even neighbour, so 2.5 and 1.5 both give 2.
    // Shares above 1 or below 0 end at all or none.
    const Row rows[] = {
        {20, 10, 5, 0.2f, 7},   // smartSnake 2 of 10
        {20, 10, 5, 0.5f, 18},  // 17.5 rounds to even 18
        {10, 0, 0, 0.25f, 2},   // 2.5 rounds to 2
        {5, 0, 0, 0.1f, 0},     // 0.5 rounds to 0
        {15, 0, 0, 0.1f, 2},    // 1.5 rounds to 2
        {20, 10, 5, 0.0f, 0},   //
        {20, 10, 5, 1.0f, 35},  //
        {20, 10, 5, 1.4f, 35},  // more than all: all
        {20, 10, 5, -0.3f, 0},  // less than none: none
        {3, 3, 1, 0.3f, 2},     // 2.1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.small << "+" << row.medium << "+" << row.big << " x " << row.percent);
        // Each row needs an empty list, since OnReady adds to what is there and the smart snakes
        // are counted from the front.
        engine::World::Get().Reset();
        m_population = engine::GameObject::Create("Population")->AddComponent<Population>();
        Snake* player = SpawnPlayer(0);
        Step();  // the player registers itself first in the list
        // The five name-only entries must not add to the total that the share is taken of.
        SetCounts(row.small, row.medium, row.big, 5);
        m_population->OnReady();
        // Before their first frame the snakes have not chosen their AI yet: the flag must still land.
        m_population->InitializedSmartSnake(row.percent);
        Step();
        const std::vector<Snake*> ai = AiSnakes();
        ASSERT_EQ(static_cast<int32_t>(ai.size()), row.small + row.medium + row.big);
        // Smart snakes are the first ones in list order, not a random pick, so the index alone
        // decides what is expected.
        for (size_t i = 0; i < ai.size(); ++i)
            EXPECT_EQ(ai[i]->AIModule()->smart, static_cast<int>(i) < row.expectedSmart) << i;
        EXPECT_FALSE(player->snakeHead->aimodule->smart) << "the player's snake is skipped";
    }
}

TEST_F(PopulationSpawnTest, ANewShareReplacesTheOldOne) {
    m_population->OnReady();
    Step();
    // The first share marks 18 snakes and the second only 7, so the flags at indices 7 to 17 have
    // to be cleared again and not just left as they were.
    m_population->InitializedSmartSnake(0.5f);
    m_population->InitializedSmartSnake(0.2f);
    const std::vector<Snake*> ai = AiSnakes();
    int smart = 0;
    for (size_t i = 0; i < ai.size(); ++i) {
        EXPECT_EQ(ai[i]->AIModule()->smart, i < 7) << i;
        smart += ai[i]->AIModule()->smart ? 1 : 0;
    }
    EXPECT_EQ(smart, 7);
    // Missing entries are skipped by the walk, not counted.
    engine::Destroy(ai[0]->gameObject());
    // After this step the first entry holds no snake, but it still has its slot in the list.
    Step();
    m_population->InitializedSmartSnake(0.2f);
    // There are still seven smart snakes, now at indices 1 to 7, because the walk passes the empty
    // first slot without using up one of the seven.
    for (size_t i = 1; i < ai.size(); ++i) EXPECT_EQ(ai[i]->AIModule()->smart, i < 8) << i;
}

TEST_F(PopulationSpawnTest, SmartCountsAfterARevivalAndADifficultyStep) {
    struct Row {
        int32_t smartSnake, difficultyRank, afterRevival, afterStep;
    };
    // A revival halves the count, dropping the fraction, and a step adds 2. Both results are
    // capped at 10 and then raised to at least the difficulty rank. {9, 5} gives 4, raised to 5,
    // and 11, capped to 10. In {12, 11} the halved 6 and the capped 10 both rise to 11, which
    // shows that the rank is applied after the cap.
    const Row rows[] = {
        {6, 2, 3, 8},      //
        {2, 4, 4, 4},      // the half is below the floor
        {10, 5, 5, 10},    //
        {9, 5, 5, 10},     // half 4, raised to 5; the step is capped at 10
        {30, 2, 10, 10},   // capped
        {0, 0, 0, 2},      //
        {12, 11, 11, 11},  // a floor above the maximum wins
        {30, 12, 12, 12},  //
        {3, 0, 1, 5},      //
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.smartSnake << " / " << row.difficultyRank);
        EXPECT_EQ(Population::SmartSnakeAfterRevival(row.smartSnake, row.difficultyRank), row.afterRevival);
        EXPECT_EQ(Population::SmartSnakeAfterDifficultyStep(row.smartSnake, row.difficultyRank),
                  row.afterStep);
    }
}

// ---------------------------------------------------------------- set-up from content and the hub

class PopulationConfigTest : public PopulationSpawnTest {
protected:
    // Only the Treasure mode has a record here, so any other mode stands for one with no settings
    // of its own.
    static std::shared_ptr<ModeConfig> Modes() {
        auto modes = std::make_shared<ModeConfig>();
        ModeDataConfig treasure;
        treasure.sceneType = SceneType::Treasure;
        // In order: small, medium, big, fake, field size and food field size.
        treasure.populationConfig = {3, 2, 1, 4, 400.0f, 25.0f};
        modes->modeDataConfigs = {treasure};
        return modes;
    }
    Population* MakePopulation(bool initByUser) {
        engine::GameObject* holder = engine::GameObject::Create("Field");
        // Kept inactive while the component is added, so that initByUser is set before the
        // creation hook reads it. On an active object the hook would run inside AddComponent and
        // see the default.
        holder->SetActive(false);
        auto* population = holder->AddComponent<Population>();
        population->initByUser = initByUser;
        holder->SetActive(true);  // creation hook runs now
        return population;
    }
};

TEST_F(PopulationConfigTest, WithTheProfileLoadedTheModesSettingsAreCopiedAndTheReadyEventSpawns) {
    skinkit::InstallCatalog(std::make_shared<AssetDataObject>(), Modes());
    // The catalog, this flag and the scene type are read when the population is created, so all
    // three are set before MakePopulation.
    MainModel::isConfig = true;
    MainModel::sceneType = SceneType::Treasure;
    // Removes the fixture's own population, so that the ready event finds only the one made below.
    engine::Destroy(m_population->gameObject());
    Step();
    Population* population = MakePopulation(false);
    EXPECT_EQ(population->small, 3);
    EXPECT_EQ(population->medium, 2);
    EXPECT_EQ(population->big, 1);
    EXPECT_EQ(population->fake, 4);
    EXPECT_FLOAT_EQ(population->spawnCircleLenght, 400.0f);
    EXPECT_FLOAT_EQ(population->spawnFoodCircleLenght, 25.0f);

    // Spawning waits for this event: until then only the counts are set. Then 3 + 2 + 1 = 6 snakes
    // and 4 names give the ten entries.
    GameController::Ready();
    EXPECT_EQ(population->totalSnake(), 6);
    EXPECT_EQ(population->snakeList.size(), 10u);
    engine::Destroy(population->gameObject());
    Step();
    GameController::Ready();  // unsubscribed: nothing happens
}

TEST_F(PopulationConfigTest, InitByUserOrAMissingModeKeepsTheCounts) {
    skinkit::InstallCatalog(std::make_shared<AssetDataObject>(), Modes());
    MainModel::isConfig = true;
    // Two separate reasons to keep the defaults: the mode has a record but the user's own values
    // are asked for, or the mode has no record at all.
    for (auto [mode, byUser] :
         {std::pair{SceneType::Treasure, true}, std::pair{SceneType::Infinity, false}}) {
        MainModel::sceneType = mode;
        Population* population = MakePopulation(byUser);
        EXPECT_EQ(population->small, 20);
        EXPECT_EQ(population->medium, 10);
        EXPECT_EQ(population->big, 5);
        EXPECT_EQ(population->fake, 100);
        EXPECT_FLOAT_EQ(population->spawnCircleLenght, Population::DEFAULT_SPAWN_CIRCLE_LENGHT);
        // Removed after each case, so the second population is not created beside the first.
        engine::Destroy(population->gameObject());
        Step();
    }
}

TEST_F(PopulationConfigTest, InitializedCopiesARecordAndRefusesABadFieldSize) {
    m_population->Initialized(PopulationConfig{1, 2, 3, 4, 250.0f, 10.0f});
    // The four counts are added up: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(m_population->small + m_population->medium + m_population->big + m_population->fake, 10);
    EXPECT_FLOAT_EQ(m_population->spawnCircleLenght, 250.0f);
    // A negative field size is refused and the earlier 250 stays in force.
    m_population->Initialized(PopulationConfig{1, 2, 3, 4, -5.0f, 10.0f});
    EXPECT_FLOAT_EQ(m_population->spawnCircleLenght, 250.0f);
    // Negative counts behave like zero when spawning: no snake and no name is made, and the total
    // does not go below zero.
    m_population->Initialized(PopulationConfig{-1, 0, 0, -2, 250.0f, 10.0f});
    m_population->OnReady();
    EXPECT_EQ(m_population->totalSnake(), 0);
    EXPECT_TRUE(m_population->snakeList.empty());
}

}  // namespace

// Checks that rivals belong to the scene tree of their mode, so that destroying the mode's root
// removes them along with their body parts.
TEST_F(PopulationSpawnTest, RivalsAndTheirPartsLiveInTheModeTreeAndLeaveWithIt) {
    engine::GameObject* mode = engine::GameObject::Create("Mode");
    // Moved under the mode before spawning, because new snakes are placed beside the population,
    // under the same parent.
    m_population->transform()->SetParent(mode->transform(), false);
    SetCounts(3, 2, 1, 5);
    m_population->OnReady();
    Step();
    // Body parts are made over time, so the snakes are fully grown before the parts are counted
    // and their parents checked.
    for (Snake* snake : AiSnakes()) GrowFully(snake);

    // Counts from the scene roots and not from the mode, so parts that ended up outside the mode's
    // tree are counted too.
    auto countInScene = [] {
        size_t snakes = 0, pieces = 0;
        for (engine::GameObject* root : engine::World::Get().activeScene()->GetRootGameObjects()) {
            snakes += root->GetComponentsInChildren<Snake>(true).size();
            pieces += root->GetComponentsInChildren<Piece>(true).size();
        }
        return std::pair{snakes, pieces};
    };
    auto [snakes, pieces] = countInScene();
    EXPECT_EQ(snakes, 6u);
    // More pieces than snakes means that there are body parts and not just heads, without which
    // the parent check below would have nothing to test.
    EXPECT_GT(pieces, 6u);
    for (Snake* snake : AiSnakes()) {
        EXPECT_EQ(snake->transform()->parent(), mode->transform());
        // The head is left out, so this looks at body parts only. They may sit at any depth, as
        // long as the mode is above them.
        for (auto& piece : snake->snakePieces)
            if (piece.get() != snake->snakeHead.get()) {
                EXPECT_TRUE(piece->transform()->IsChildOf(mode->transform())) << piece->name();
            }
    }

    // A mode torn down and rebuilt leaves nothing of the old field behind.
    engine::Destroy(mode);
    // After this step the whole scene is counted again, so a part that had been left at the root
    // would show up as a leftover here.
    Step();
    auto [snakesAfter, piecesAfter] = countInScene();
    EXPECT_EQ(snakesAfter, 0u);
    EXPECT_EQ(piecesAfter, 0u);
}
