// A snake's death: the fade that turns the body into food, the respawn of AI snakes, the player's
// revival, the points kept, the letters carried in the Collection mode and the survival mission.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "FoodFixture.h"
#include "profile/RemoteConfig.h"

namespace {

// Kills snakes in a headless field and checks what the death leaves behind: dropped food, kept
// points, respawn or revival, and collected letters. A typical test builds a food manager, grows a
// snake to a known length, calls DeathRoutine and then steps frames while it watches the food
// count, the `dieing` flag or recorded events. Scene type, smartness and ranks pass through static
// MainModel fields, so they are set before the call that reads them. WithParts supplies an exact
// body length, and GiveIconTemplate supplies the letter row that InitUIAlphabet fills, so it has
// to run before that call.
class DeathTest : public FoodFieldTest {
protected:
    // An AI snake stepped until it has exactly `parts` parts (it grows toward 18 from 79 points).
    Snake* WithParts(size_t parts, glm::vec3 at = glm::vec3(0.0f)) {
        Snake* snake = SpawnAi(79, at);
        Step();
        snake->AIModule()->SetEnabled(false);
        // The body grows over several frames, so this stops at the first frame with the wanted
        // count. The 2000-frame cap turns a length that is never reached into a failed expectation
        // instead of a hang; the snake is returned even then.
        for (int i = 0; i < 2000 && snake->snakePieces.size() < parts; ++i) Step();
        EXPECT_EQ(snake->snakePieces.size(), parts);
        return snake;
    }
    static std::vector<engine::Sprite> Letters(int count) {
        std::vector<engine::Sprite> sprites;
        for (int i = 0; i < count; ++i) {
            engine::Sprite sprite;
            // The index in the name lets a test tell which letter an icon shows without relying on
            // child order.
            sprite.name = "letter_" + std::to_string(i);
            sprite.width = sprite.height = 100;  // one unit wide
            sprites.push_back(sprite);
        }
        return sprites;
    }
    // The letter row holder of the template, with an icon template as its first child.
    static void GiveIconTemplate(Snake* snake) {
        engine::Transform* holder = snake->snakeHead->transform()->Find("Alphabet");
        // A fatal assertion leaves only this helper, so the calling test goes on after the
        // recorded failure, without an icon template.
        ASSERT_NE(holder, nullptr);
        engine::GameObject* icon = engine::GameObject::Create("IconTemplate", holder);
        // The order 9 and the x of 2.0 are markers: the letter row test looks for both on the
        // icons copied from this template.
        icon->AddComponent<engine::SpriteRenderer>()->sortingOrder = 9;
        icon->transform()->SetLocalPosition(glm::vec3(2.0f, 1.5f, 0.0f));
        icon->SetActive(false);
    }
};

TEST_F(DeathTest, TheBodyTurnsIntoFoodAtTheHeadAndAtEveryOrEveryThirdOrSixthPiece) {
    // The counts follow from the body length. Up to 15 parts, each part drops food. With 16 parts,
    // every third one does (0, 3, 6, 9, 12, 15, so 6), and in Collection every sixth (0, 6, 12, so
    // 3). 18 parts also give 6, the last drop being at index 15.
    const struct {
        size_t parts;
        bool collection;
        size_t food;
    } cases[] = {{15, false, 15}, {16, false, 6}, {16, true, 3},
                 {15, true, 15},  {5, false, 5},  {18, false, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.parts) + (c.collection ? " collection" : ""));
        MainModel::sceneType = c.collection ? SceneType::Collection : SceneType::Infinity;
        FoodManager* manager = MakeFoodManager();
        Snake* snake = WithParts(c.parts);
        snake->DeathRoutine();
        size_t count = CountActiveDroppedFood();
        EXPECT_LE(count, 2u) << "the first pieces wait for the end of the frame";
        // Drops are spread over frames, so the count may rise by at most one per step; 30 frames
        // leave ample room for the largest case of 15.
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            const size_t now = CountActiveDroppedFood();
            EXPECT_LE(now, count + 1) << "one drop per frame";
            count = now;
        }
        EXPECT_EQ(count, c.food);
        for (Food* food : ActiveFood()) {
            // Food that belongs to a group is part of the field, not of the body, and has other
            // values.
            if (food->group) continue;
            // Dropped food is worth ten times its power, so 50 to 110 in steps of ten means whole
            // powers from 5 to 11.
            EXPECT_GE(food->foodValue(), 50);
            EXPECT_LE(food->foodValue(), 110);
            EXPECT_EQ(food->foodValue() % 10, 0);
            EXPECT_FALSE(food->respawn);
        }
        // Gone from view and from the contacts.
        EXPECT_EQ(snake->snakeHead->gameObject()->tag(), "Untagged");
        EXPECT_FLOAT_EQ(snake->snakeHead->spriteRenderer->color.a, 0.0f);
        for (size_t i = 1; i < snake->snakePieces.size(); ++i) {
            EXPECT_EQ(PieceAt(snake, i)->gameObject()->tag(), "Untagged");
            EXPECT_FALSE(PieceAt(snake, i)->isColliderActive());
            EXPECT_FLOAT_EQ(PieceAt(snake, i)->spriteRenderer->color.a, 0.0f);
        }
        // The manager is new in each case and its pool starts empty, so every drop had to be newly
        // made and the two counts agree.
        EXPECT_EQ(manager->dropFoodMade(), static_cast<int32_t>(c.food));
        engine::Destroy(snake->gameObject());
        // Dropped food is parented to the manager and goes with it. The count scans the whole
        // scene, so food left over from one case would be added to the next.
        engine::Destroy(manager->gameObject());
        Step();
    }
}

TEST_F(DeathTest, DeathIsIdempotent) {
    MakeFoodManager();
    Snake* snake = WithParts(5);
    snake->DeathRoutine();
    // The second call comes in the same frame and the third ten frames later, while the snake is
    // still waiting to respawn. Five parts give five items; a routine that started again would
    // drop more.
    snake->DeathRoutine();
    Step(10);
    snake->DeathRoutine();
    Step(10);
    EXPECT_EQ(CountActiveDroppedFood(), 5u);
}

TEST_F(DeathTest, PointsKeptAfterADeathDependOnTheRank) {
    Snake* snake = SpawnAi(0);
    // Up to rank 5 a snake keeps everything or 60 percent, rounded down: 999 gives 599.4, so 599.
    // From rank 6 on it keeps everything or nothing. An unranked -1 is treated like the top five.
    const struct {
        int32_t rank;
        int32_t points;
        std::set<int32_t> outcomes;
        int keepAllPercent;
    } cases[] = {{3, 1000, {1000, 600}, 80},
                 {-1, 1000, {1000, 600}, 80},
                 {5, 999, {999, 599}, 80},
                 {6, 1000, {1000, 0}, 50},
                 {40, 350, {350, 0}, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        snake->rankLeaderBoard = c.rank;
        std::map<int32_t, int> seen;
        for (int i = 0; i < 2000; ++i) ++seen[snake->CalculatePointInRespawn(c.points)];
        std::set<int32_t> keys;
        for (const auto& [value, count] : seen) keys.insert(value);
        EXPECT_EQ(keys, c.outcomes);
        // With 2000 draws, dividing by 20 gives a percentage: 1600 hits are 80. The standard
        // deviation is at most about 1.1 points, so a margin of 4 leaves room for chance. The keys
        // were collected earlier, so the zero entry that operator[] may insert here does no harm.
        EXPECT_NEAR(seen[c.points] / 20.0, c.keepAllPercent, 4.0);
    }
    // At 100 percent the reduced outcome must disappear altogether, which is why every one of the
    // 50 draws is checked.
    m_population->percentGetFullSizeWhenDiedInTop5 = 100;
    snake->rankLeaderBoard = 1;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(snake->CalculatePointInRespawn(1000), 1000);
}

TEST_F(DeathTest, AnAiSnakeComesBackElsewhereTenSecondsLaterProtectedForTwo) {
    for (bool collection : {false, true}) {
        SCOPED_TRACE(collection);
        MainModel::sceneType = collection ? SceneType::Collection : SceneType::Infinity;
        MakeFoodManager();
        Snake* snake = WithParts(8, glm::vec3(50.0f, 50.0f, 0.0f));
        snake->SetPoints(1000);
        const double diedAt = engine::Time::time;
        snake->DeathRoutine();
        EXPECT_EQ(snake->rankLeaderBoard, 1) << "ranked among the population";
        while (snake->dieing && engine::Time::time - diedAt < 20.0) Step();
        const double wait = engine::Time::time - diedAt;
        // The loop above gives up after 20 seconds, so a snake that never returns fails here
        // instead of hanging the test.
        EXPECT_NEAR(wait, collection ? 2.0 : 10.0, 0.25);
        EXPECT_TRUE(snake->gameObject()->activeSelf());
        // Rank 1 falls under the top-five rule, so losing all points is not a possible outcome.
        EXPECT_TRUE(snake->points() == 1000 || snake->points() == 600) << snake->points();
        EXPECT_LE(snake->snakePieces.size(), 2u) << "back to the head and regrowing";
        EXPECT_EQ(snake->snakeHead->gameObject()->tag(), "Head");
        EXPECT_FLOAT_EQ(snake->snakeHead->spriteRenderer->color.a, 1.0f);
        EXPECT_TRUE(snake->isRevival);
        EXPECT_TRUE(snake->isImmport);
        EXPECT_EQ(snake->snakeHead->gameObject()->layer, ArenaLayers::IMMPORT);
        Step(60);
        // One second into the protection, the last piece has grown since the respawn. It must
        // carry the protected layer too, not just the head.
        EXPECT_EQ(PieceAt(snake, snake->snakePieces.size() - 1)->gameObject()->layer, ArenaLayers::IMMPORT);
        // Together with the 60 steps before, this makes 125 frames of 1/60 s, about 2.08 s, just
        // past the two seconds of protection.
        Step(65);
        EXPECT_FALSE(snake->isRevival);
        EXPECT_FALSE(snake->isImmport);
        EXPECT_EQ(snake->snakeHead->gameObject()->layer, ArenaLayers::HEAD);
        EXPECT_EQ(PieceAt(snake, 1)->gameObject()->layer, ArenaLayers::BODY);
        EXPECT_GT(snake->snakePieces.size(), 10u);
        engine::Destroy(snake->gameObject());
        engine::Destroy(m_manager->gameObject());
        Step();
    }
}

TEST_F(DeathTest, ThePlayersDeathOpensTheRevivalOfferAndRevivalBringsItBack) {
    // The rows fit half the old smartness with the difficulty rank as a floor: 6 halves to 3,
    // above 2; 2 halves to 1 and is raised to 4; 10 halves to 5, equal to the floor.
    const struct { int32_t smart, difficulty, expected; } cases[] = {{6, 2, 3}, {2, 4, 4}, {10, 5, 5}};
    // The rank is static and would leak into later tests, so it is put back after the loop.
    const int32_t savedDifficulty = RemoteConfig::difficultyRank;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smart);
        MakeFoodManager();
        Snake* player = SpawnPlayer(100, glm::vec3(0.0f));
        GrowFully(player);
        std::vector<PopupType> popups;
        // The handlers write to locals of this pass by reference. Each subscription is declared
        // after its vector and is therefore destroyed before it.
        engine::Subscription popup =
            GameController::openPopupEvent.Add([&](PopupType type, std::any) { popups.push_back(type); });
        std::vector<int32_t> smartEvents;
        engine::Subscription smart =
            GameController::smartSnakeEvent.Add([&](int32_t n) { smartEvents.push_back(n); });

        player->DeathRoutine();
        EXPECT_FALSE(player->snakeArrow->gameObject()->activeSelf());
        EXPECT_EQ(MainModel::currentRankWhenLose, 1);
        // The arrow and the rank change at once, but the offer may take some frames; the cap
        // allows one second.
        for (int i = 0; i < 60 && popups.empty(); ++i) Step();
        ASSERT_EQ(popups, std::vector<PopupType>{PopupType::Revival});
        EXPECT_FALSE(player->gameObject()->activeSelf());

        // The mode controller places and activates the root, then revives.
        MainModel::smartSnake = c.smart;
        // Revival works out the new smartness from these two values, so both are set before it is
        // called.
        RemoteConfig::difficultyRank = c.difficulty;
        player->transform()->SetPosition(m_population->RandomSpawnPlayer(nullptr));
        player->gameObject()->SetActive(true);
        player->Revival();
        EXPECT_EQ(smartEvents, std::vector<int32_t>{c.expected});
        EXPECT_EQ(MainModel::smartSnake, c.expected);
        EXPECT_FALSE(player->dieing);
        EXPECT_TRUE(player->isPlayer);
        // The player is the only snake and ranks first, so 100 points stay 100 or drop to 60.
        EXPECT_TRUE(player->points() == 100 || player->points() == 60) << player->points();
        EXPECT_EQ(player->snakePieces.size(), 1u);
        EXPECT_TRUE(player->snakeArrow->gameObject()->activeSelf());
        EXPECT_EQ(player->snakeHead->gameObject()->tag(), "Head");
        EXPECT_FLOAT_EQ(player->speedMultiplier, player->speedUpMultiplier);
        GrowFully(player);  // moving and growing again
        engine::Destroy(player->gameObject());
        engine::Destroy(m_manager->gameObject());
        Step();
    }
    RemoteConfig::difficultyRank = savedDifficulty;
}

TEST_F(DeathTest, TheCollectionModeKeepsTheRankOfTheLastDeath) {
    MainModel::isPlayCollectionMode = true;
    // The 7 is a marker that the death must overwrite. With the Collection flag set the snake's
    // rank reads -1 afterwards, and that value is what gets stored.
    MainModel::currentRankWhenLose = 7;
    Snake* player = SpawnPlayer(0);
    Step();
    player->DeathRoutine();
    EXPECT_EQ(player->rankLeaderBoard, -1);
    EXPECT_EQ(MainModel::currentRankWhenLose, -1);
}

TEST_F(DeathTest, AWholeWordStartsTheMissionAndDyingOnItEndsTheGame) {
    MainModel::sceneType = SceneType::Collection;
    Snake* player = SpawnPlayer(0, glm::vec3(0.0f));
    Snake* ai = SpawnAi(0, glm::vec3(100.0f, 0.0f, 0.0f));
    Step();
    GiveIconTemplate(player);
    GiveIconTemplate(ai);
    GameController::InitUIAlphabet(Letters(4));
    ASSERT_EQ(ai->DictionaryCollection().size(), 0u);

    std::vector<std::pair<Snake*, bool>> hunts;
    engine::Subscription kill = GameController::onActiveKillTargetEvent.Add([&](Snake* snake, bool active) {
        hunts.push_back({snake, active});
    });
    std::vector<engine::Transform*> targets;
    // The event carries a std::any. The pointer form of any_cast yields null for another type, so
    // payloads that are not transforms are skipped instead of throwing.
    engine::Subscription target = GameController::targetKillEnemyEvent.Add([&](std::any t) {
        if (auto* p = std::any_cast<engine::Transform*>(&t)) targets.push_back(*p);
    });
    // Four letters but three different ones: the repeated 1 raises its count to 2 and does not
    // stand in for the missing 3.
    for (int32_t letter : {0, 1, 1, 2}) GameController::UpdateAlphabetAtSnake(player, letter);
    EXPECT_FALSE(player->IsSuvivalMission());
    EXPECT_TRUE(hunts.empty());
    EXPECT_EQ(player->DictionaryCollection().at(1), 2);
    EXPECT_TRUE(ai->DictionaryCollection().empty()) << "only the named snake counts";
    GameController::UpdateAlphabetAtSnake(player, 3);
    EXPECT_TRUE(player->IsSuvivalMission());
    ASSERT_EQ(hunts.size(), 1u);
    EXPECT_EQ(hunts[0], std::make_pair(player, true));
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], player->snakeHead->transform());
    GameController::UpdateAlphabetAtSnake(player, 0);
    EXPECT_EQ(hunts.size(), 1u) << "a letter gathered again does not restart the hunt";

    std::map<int32_t, int32_t> dropped;
    // The hook keeps a reference to a local of this test; the fixture's TearDown clears it.
    Snake::spawnRandomAlphabet = [&](engine::Transform*, const std::map<int32_t, int32_t>& letters) {
        dropped = letters;
    };
    std::vector<std::pair<int32_t, bool>> hudLetters;
    // Subscribed after the gathering, so the list holds just the switch-offs sent by the death.
    engine::Subscription hud =
        GameController::onUpdateAlphabetIngameEvent.Add([&](int32_t index, bool active) {
            hudLetters.push_back({index, active});
        });
    int finishes = 0;
    engine::Subscription finish = GameController::onFinishEvent.Add([&] { ++finishes; });
    player->DeathRoutine();
    // No step runs after the death, so the finish event, the dropped letters and the HUD updates
    // must all come from within the call.
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(player->IsSuvivalMission());
    // Letter 0 counts twice because it was gathered again after the word was complete; the whole
    // tally is dropped, duplicates included.
    EXPECT_EQ(dropped, (std::map<int32_t, int32_t>{{0, 2}, {1, 2}, {2, 1}, {3, 1}}));
    EXPECT_EQ(hudLetters,
              (std::vector<std::pair<int32_t, bool>>{{0, false}, {1, false}, {2, false}, {3, false}}));
}

TEST_F(DeathTest, TheLetterRowShowsLetterKAtIconKLaidOutLeftwards) {
    Snake* snake = SpawnAi(0);
    Step();
    GiveIconTemplate(snake);
    GameController::InitUIAlphabet(Letters(3));
    engine::Transform* holder = snake->snakeHead->transform()->Find("Alphabet");
    std::vector<engine::SpriteRenderer*> icons;
    // Child 0 is the template itself, so the icons start at 1.
    for (int i = 1; i < holder->childCount(); ++i)
        icons.push_back(holder->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>());
    ASSERT_EQ(icons.size(), 3u);
    // Made from the last letter on: letter 2 sits at the template's place, the others to its left.
    std::map<std::string, float> xOf;
    for (engine::SpriteRenderer* icon : icons) {
        xOf[icon->sprite.name] = icon->transform()->localPosition().x;
        EXPECT_FALSE(icon->gameObject()->activeSelf());
        EXPECT_EQ(icon->sortingOrder, 9);
    }
    EXPECT_FLOAT_EQ(xOf["letter_2"], 2.0f);
    // Neighbours lie 1.1 apart, the one-unit sprite width plus 0.1. Letter k of three therefore
    // sits at 2.0 - 1.1 * (2 - k), which puts letter 0 at -0.2.
    EXPECT_FLOAT_EQ(xOf["letter_1"], 2.0f - 1.1f);
    EXPECT_FLOAT_EQ(xOf["letter_0"], 2.0f - 2.2f);
    GameController::UpdateAlphabetAtSnake(snake, 1);
    for (engine::SpriteRenderer* icon : icons)
        EXPECT_EQ(icon->gameObject()->activeSelf(), icon->sprite.name == "letter_1");
}

}  // namespace
