// The Collection mode's letters on the field: the word's draw, where the letters lie, who takes them,
// what a dying snake drops, and the capped place draws.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FoodFixture.h"
#include "SkinCatalogKit.h"
#include "arena/AlphabetManager.h"
#include "arena/MiniMap.h"
#include "arena/ObjectAlphabet.h"
#include "engine/render/Camera.h"

namespace {

// The log lines written while it lives.
class LogLines {
public:
    // The sink is global and keeps the address of m_lines, so only one of these should live at a
    // time: a second would take over the lines, and its end would stop the logging for both.
    LogLines() {
        engine::Log::SetSink(
            [](engine::LogLevel, std::string_view line, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(line);
            },
            &m_lines);
    }
    // Runs before m_lines is destroyed, so the sink never points at a dead vector.
    ~LogLines() { engine::Log::SetSink(nullptr, nullptr); }
    // Looks within single lines; text that spans two lines is not found.
    bool Contains(const std::string& part) const {
        return std::any_of(m_lines.begin(), m_lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    std::string Text() const {
        std::string text;
        for (const std::string& line : m_lines) text += line + "\n";
        return text;
    }

private:
    std::vector<std::string> m_lines;
};

// Checks how an AlphabetManager draws a word, places its letters, and gets them back when a snake
// that took them dies. SetUp fixes the field size and a main camera, because both decide which
// places are allowed. Tests install their words first, then make the manager, then call
// Initialized, which draws the word and fills the field. A letter then moves between the field and
// the manager's pool, while alphabetsSpawn goes on listing it in either state.
class AlphabetFieldTest : public FoodFieldTest {
protected:
    void SetUp() override {
        FoodFieldTest::SetUp();
        MainModel::sceneType = SceneType::Collection;
        // With a half-size of 200, letters must stay within 195 on each axis and at least 200 / 3,
        // about 66.7, from the camera.
        m_population->spawnCircleLenght = 200.0f;
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        m_camera = eye->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The base teardown follows, and only after it can the mini-map's list be expected empty,
        // since the manager has to be gone by then.
        skinkit::RemoveCatalog();
        FoodFieldTest::TearDown();
        EXPECT_FALSE(MiniMap::lettersOnField) << "the manager leaves the mini-map's list when it goes";
    }

    // The catalog holds exactly these words.
    static void Words(std::vector<Chars> words) {
        AssetGameManager* catalog = skinkit::InstallCatalog(nullptr);
        auto data = std::make_shared<CollectionData>();
        data->m_charCollections = std::move(words);
        catalog->collectionDatas = data;
    }
    // Leaves out Initialized on purpose: some tests need only the word draw or the place test,
    // with no letters on the field.
    static AlphabetManager* MakeManager() {
        return engine::GameObject::Create("AlphabetManager")->AddComponent<AlphabetManager>();
    }
    static std::vector<int32_t> Indices(const AlphabetManager& manager) {
        std::vector<int32_t> out;
        for (const auto& ref : manager.alphabetsSpawn) out.push_back(ref->indexAlphabet);
        return out;
    }
    // Steps until the letter is back in the pool (bounded).
    static void StepUntilPooled(const AlphabetManager& manager, size_t count) {
        for (int i = 0; i < 300 && manager.alphabets.size() < count; ++i) Step();
    }

    engine::Camera* m_camera = nullptr;
};

TEST_F(AlphabetFieldTest, AFourLetterWordPutsEachPositionOnTheFieldOnceAndSixDrawnRepeats) {
    Words({{"GOLD", 7, {{RewardCollectionType::Coin, 50}}}});
    std::vector<engine::Sprite> rows;
    // Declared after rows, so it is destroyed first and the handler cannot outlive the vector it
    // writes to. The handler must be in place before Initialized, which raises the event.
    engine::Subscriptions listening;
    listening += GameController::initUIAlphabetEvent.Add(
        [&](std::any data) { rows = std::any_cast<std::vector<engine::Sprite>>(data); });
    AlphabetManager* manager = MakeManager();
    manager->Initialized();

    EXPECT_EQ(manager->ContentCollection(), (std::vector<char>{'G', 'O', 'L', 'D'}));
    EXPECT_EQ(manager->config().id, 7);
    ASSERT_EQ(rows.size(), 4u) << "the rows are built with one picture per index";
    EXPECT_EQ(rows[0].name, "letter_G");
    EXPECT_EQ(rows[3].name, "letter_D");

    const std::vector<int32_t> indices = Indices(*manager);
    ASSERT_EQ(indices.size(), static_cast<size_t>(AlphabetManager::MAX_ALPHABET));
    // The first letters follow the word, one per position, so the whole word is on the field from
    // the start. The rest are drawn from the same four positions.
    EXPECT_EQ(std::vector<int32_t>(indices.begin(), indices.begin() + 4), (std::vector<int32_t>{0, 1, 2, 3}));
    for (int32_t index : indices) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 4);
    }
    for (const auto& ref : manager->alphabetsSpawn) {
        EXPECT_EQ(ref->sprite().name, rows[static_cast<size_t>(ref->indexAlphabet)].name);
        // The mini-map uses its own set of pictures; the prefix "letter_mini_" is 12 characters
        // long.
        EXPECT_EQ(ref->miniMapSprite.name.substr(0, 12), "letter_mini_");
    }
}

TEST_F(AlphabetFieldTest, LettersLieInsideTheFieldMarginAndOutOfThePlayersView) {
    Words({{"SNAKE", 1, {}}});
    for (float eyeX : {0.0f, 120.0f, -150.0f}) {
        SCOPED_TRACE(eyeX);
        // The camera moves before the letters are placed, since their distance is measured from
        // where it stands at that moment. Height counts too, hence the 30 in the check below.
        m_camera->transform()->SetPosition({eyeX, 30.0f, -10.0f});
        AlphabetManager* manager = MakeManager();
        manager->Initialized();
        const float r = m_population->spawnCircleLenght;
        for (const auto& ref : manager->alphabetsSpawn) {
            const glm::vec3 p = ref->transform()->position();
            EXPECT_LE(std::fabs(p.x), r - 5.0f);
            EXPECT_LE(std::fabs(p.y), r - 5.0f);
            EXPECT_GE(std::hypot(p.x - eyeX, p.y - 30.0f), r / 3.0f);
            EXPECT_FALSE(manager->IsOutCircle(p));
        }
        // The frame after Destroy lets the old manager go before the next one is made.
        engine::Destroy(manager->gameObject());
        Step();
    }
}

TEST_F(AlphabetFieldTest, TheOutOfFieldTestRefusesTheViewAndTheMargin) {
    AlphabetManager* manager = MakeManager();
    // The camera is at the origin, so 60 is too near (under 66.7) and 70 is allowed. The margin
    // includes its edge: 195 passes and 196 does not, on either axis and for either sign.
    const struct {
        glm::vec3 point;
        bool out;
    } cases[] = {{{0.0f, 0.0f, 0.0f}, true},      {{60.0f, 0.0f, 0.0f}, true},  {{70.0f, 0.0f, 0.0f}, false},
                 {{195.0f, 0.0f, 0.0f}, false},   {{196.0f, 0.0f, 0.0f}, true}, {{0.0f, -196.0f, 0.0f}, true},
                 {{-100.0f, 150.0f, 0.0f}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(manager->IsOutCircle(c.point), c.out) << c.point.x << "," << c.point.y;
}

TEST_F(AlphabetFieldTest, APlaceDrawOnAFieldWithNoRoomStopsAtItsCapAndKeepsTheLastCandidate) {
    // A field of half-size 3: its margin square is empty, so no candidate can ever pass.
    m_population->spawnCircleLenght = 3.0f;
    // Here R - 5 is 3 - 5 = -2, and no absolute coordinate can be -2 or less, so each draw runs to
    // its cap.
    Words({{"CAT", 1, {}}});
    LogLines log;
    AlphabetManager* manager = MakeManager();
    manager->Initialized();
    EXPECT_EQ(manager->alphabetsSpawn.size(), static_cast<size_t>(AlphabetManager::MAX_ALPHABET))
        << "every letter is placed, at the last candidate";
    for (const auto& ref : manager->alphabetsSpawn) {
        const glm::vec3 p = ref->transform()->position();
        // A radius of -2 merely mirrors the drawn point, so its distance from the centre is still
        // at most 2; the small extra absorbs rounding.
        EXPECT_LE(glm::length(glm::vec2(p.x, p.y)), 2.0f + 1e-4f) << "inside the disc of radius R - 5";
    }
    engine::GameObject* head = engine::GameObject::Create("Head");
    // The head is at the origin, so the length of the result is its distance from the head. The
    // drop has its own cap and its own log line.
    const glm::vec3 drop = manager->RandomSpawnCircle(head->transform(), 20.0f);
    EXPECT_LE(glm::length(glm::vec2(drop.x, drop.y)), 20.0f + 1e-4f);
    EXPECT_TRUE(log.Contains("no free letter place")) << log.Text();
    EXPECT_TRUE(log.Contains("no free drop place")) << log.Text();
}

TEST_F(AlphabetFieldTest, AnyHeadTakesALetterOnceAndOnlyThePlayersLightsTheHud) {
    Words({{"SNAKE", 1, {}}});
    AlphabetManager* manager = MakeManager();
    manager->Initialized();
    std::vector<std::pair<Snake*, int32_t>> taken;
    std::vector<std::pair<int32_t, bool>> hud;
    engine::Subscriptions listening;
    listening += GameController::onUpdateAlphabetSnakeEvent.Add([&](Snake* snake, int32_t index) {
        taken.push_back({snake, index});
    });
    listening += GameController::onUpdateAlphabetIngameEvent.Add([&](int32_t index, bool active) {
        hud.push_back({index, active});
    });

    const struct {
        bool player;
        size_t letter;
    } cases[] = {{false, 2}, {true, 4}};
    // SNAKE has five letters and the first five on the field follow the word, so entries 2 and 4
    // are different positions and the two cases do not share a letter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player ? "player" : "ai");
        taken.clear();
        hud.clear();
        ObjectAlphabet* letter = manager->alphabetsSpawn[c.letter].get();
        // Starts 40 units to the left of the letter at the same height, so running along +x leads
        // onto it.
        const glm::vec3 at = letter->transform()->position() + glm::vec3(-40.0f, 0.0f, 0.0f);
        Snake* snake = c.player ? SpawnPlayer(0, at) : SpawnAi(0, at);
        snake->InitPosition(at);
        Step();
        // An active AI would steer the snake off its straight line.
        if (!c.player) snake->AIModule()->SetEnabled(false);
        // Head straight for the letter (it runs along +x).
        for (int i = 0; i < 600 && taken.empty(); ++i) Step();
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].first, snake);
        EXPECT_EQ(taken[0].second, letter->indexAlphabet);
        // The snake keeps a count for each position in the word, and this is what its death later
        // turns into drops.
        EXPECT_EQ(snake->DictionaryCollection().at(letter->indexAlphabet), 1);
        if (c.player)
            EXPECT_EQ(hud, (std::vector<std::pair<int32_t, bool>>{{letter->indexAlphabet, true}}));
        else
            EXPECT_TRUE(hud.empty());
        EXPECT_TRUE(letter->beingEat());
        StepUntilPooled(*manager, 1);
        EXPECT_FALSE(letter->gameObject()->activeSelf()) << "hidden in the pool once it reached the head";
        EXPECT_EQ(manager->alphabets.size(), 1u);
        EXPECT_EQ(taken.size(), 1u) << "taken once";
        // No frame passes before the pool is checked, so the drop happens inside DeathRoutine. It
        // also empties the pool for the next case, which again expects exactly one letter there.
        snake->DeathRoutine();
        EXPECT_TRUE(manager->alphabets.empty()) << "the death dropped it back";
        Step(200);
    }
}

TEST_F(AlphabetFieldTest, ADyingSnakeDropsItsLettersFromThePoolNearItsHead) {
    Words({{"SNAKE", 1, {}}});
    AlphabetManager* manager = MakeManager();
    manager->Initialized();
    // Three letters taken earlier wait in the pool.
    for (size_t i = 0; i < 3; ++i) manager->AddAlphabetToPool(manager->alphabetsSpawn[i].get());
    ASSERT_EQ(manager->alphabets.size(), 3u);

    Snake* snake = SpawnAi(0, {80.0f, 40.0f, 0.0f});
    Step();
    snake->AIModule()->SetEnabled(false);
    // Two of position 0 and one of position 3 make three drops, exactly what the pool holds. The
    // pooled letters had positions 0, 1 and 2, so a drop gives each letter a new index.
    snake->DictionaryCollection() = {{0, 2}, {3, 1}};
    // Read before the death, as the point the drops must start from.
    const glm::vec3 head = snake->snakeHead->transform()->position();
    snake->DeathRoutine();
    EXPECT_TRUE(manager->alphabets.empty());

    std::multiset<int32_t> dropped;
    std::vector<ObjectAlphabet*> flying;
    // A dropped letter in flight is active with its trigger off, so no head can take it yet.
    // Letters lying on the field have the trigger on, and pooled ones are inactive.
    for (const auto& ref : manager->alphabetsSpawn)
        if (ref->gameObject()->activeSelf() && !ref->triggerEnabled()) {
            dropped.insert(ref->indexAlphabet);
            flying.push_back(ref.get());
            EXPECT_EQ(ref->transform()->position().x, head.x) << "put at the dead head first";
            EXPECT_EQ(ref->transform()->localScale(), glm::vec3(AlphabetManager::DROP_SCALE));
            EXPECT_EQ(ref->transform()->parent(), manager->transform());
        }
    EXPECT_EQ(dropped, (std::multiset<int32_t>{0, 0, 3}));
    // Two seconds are enough for the flight; after that the trigger must be on again, or the
    // letter could not be taken.
    Step(120);
    for (ObjectAlphabet* letter : flying) {
        const glm::vec3 p = letter->transform()->position();
        const float d = std::hypot(p.x - head.x, p.y - head.y);
        EXPECT_GE(d, 0.0f);
        EXPECT_LE(d, AlphabetManager::DROP_MAX_DISTANCE + 1e-3f);
        EXPECT_TRUE(letter->triggerEnabled()) << "back on the field once landed";
    }
}

TEST_F(AlphabetFieldTest, ADropWithAnEmptyPoolDropsNothing) {
    Words({{"SNAKE", 1, {}}});
    AlphabetManager* manager = MakeManager();
    manager->Initialized();
    engine::GameObject* head = engine::GameObject::Create("Head");
    // Three letters are asked for and none is pooled. Drops reuse pooled letters and make no new
    // ones, so no letter ends up in flight with its trigger off.
    manager->SpawnRandomAlphabet(head->transform(), {{1, 3}});
    for (const auto& ref : manager->alphabetsSpawn) EXPECT_TRUE(ref->triggerEnabled());
}

TEST_F(AlphabetFieldTest, AMissingOrUnusableCatalogPlaysTheBuiltInWord) {
    // Three ways to have no usable word: no catalog, a catalog with an empty list, and a listed
    // word without characters. The last has its own log text.
    const struct {
        bool catalog;
        std::vector<Chars> words;
        std::string logged;
    } cases[] = {{false, {}, "no words"}, {true, {}, "no words"}, {true, {{"", 3, {}}}, "is empty"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        if (c.catalog) Words(c.words);
        LogLines log;
        AlphabetManager* manager = MakeManager();
        // Draws the word without placing letters, which is all this test needs.
        manager->RandomCharCollection();
        EXPECT_EQ(std::string(manager->ContentCollection().begin(), manager->ContentCollection().end()),
                  AlphabetManager::DEFAULT_WORD);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        engine::Destroy(manager->gameObject());
        Step();
        skinkit::RemoveCatalog();
    }
}

TEST_F(AlphabetFieldTest, LetterIndicesAreUpperCasedCodesAndOtherCharactersAreLogged) {
    const struct {
        char c;
        int32_t index;
        bool logged;
    } cases[] = {{'A', 0, false}, {'z', 25, false}, {'m', 12, false}, {'3', '3' - 'A', true}};
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier character cannot count for
        // this one.
        LogLines log;
        EXPECT_EQ(AlphabetManager::GetIndexInAlphabet(c.c), c.index) << c.c;
        EXPECT_EQ(log.Contains("only accepts standard Latin characters"), c.logged) << c.c;
    }
}

}  // namespace
