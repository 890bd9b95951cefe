// The registry side of the population: instance, snake list rules, templates.
#include "ArenaFixture.h"

namespace {

// Checks how a population registers itself as the shared instance, how it keeps its snake list,
// and what the snake templates build. The tests lean on the arena fixture for a ready population,
// for spawning snakes and for stepping the world. Several expectations hold only after a step,
// because destruction and shield tweens finish while the world runs. Layer and shield tests drive
// a snake directly and read the result from its game objects.
class PopulationTest : public ArenaTest {};

TEST_F(PopulationTest, RegistersItselfAsTheInstanceAndForgetsItWhenDestroyed) {
    EXPECT_EQ(Population::Instance(), m_population);
    m_population->spawnCircleLenght = 250.0f;
    EXPECT_FLOAT_EQ(Population::SpawnRadius(), 250.0f);
    // SpawnRadius() reads the live instance, so once the population is gone it must fall back to
    // the default instead of the 250 set above.
    engine::Destroy(m_population->gameObject());
    Step();
    EXPECT_EQ(Population::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Population::SpawnRadius(), Population::DEFAULT_SPAWN_CIRCLE_LENGHT);
}

TEST_F(PopulationTest, RemoveSnakeTakesOutAListedSnakeAndIgnoresOthers) {
    Snake* a = SpawnAi(0);
    Snake* b = SpawnAi(0, glm::vec3(30.0f, 0.0f, 0.0f));
    m_population->RemoveSnake(b);
    // The second call finds b already unlisted and must leave a in place, as must the null call.
    m_population->RemoveSnake(b);
    m_population->RemoveSnake(nullptr);
    ASSERT_EQ(m_population->snakeList.size(), 1u);
    EXPECT_EQ(m_population->snakeList[0].get(), a);
}

TEST_F(PopulationTest, WithTheProfileLoadedCreationKeepsASingleEarlyEntryOnly) {
    MainModel::isConfig = true;
    Snake* early = SpawnAi(0);
    for (size_t earlyEntries : {1u, 2u}) {
        SCOPED_TRACE(earlyEntries);
        engine::GameObject* holder = engine::GameObject::Create("Field");
        // The holder stays inactive so that AddComponent does not run the creation hook before the
        // early entries are listed.
        holder->SetActive(false);
        auto* population = holder->AddComponent<Population>();
        // The same snake added twice counts as two entries: one early entry survives creation,
        // while two leave the list empty.
        for (size_t i = 0; i < earlyEntries; ++i) population->AddSnake(early);
        holder->SetActive(true);  // creation hook runs now
        EXPECT_EQ(Population::Instance(), population);
        EXPECT_EQ(population->snakeList.size(), earlyEntries == 1 ? 1u : 0u);
        engine::Destroy(holder);
        Step();
    }
}

TEST_F(PopulationTest, SnakeTemplatesWireEveryPart) {
    Snake* snake = SpawnAi(0);
    SnakeHead* head = snake->snakeHead.get();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->snakeParameters.get(), snake);
    EXPECT_EQ(head->gameObject()->tag(), "Head");
    EXPECT_FALSE(head->IsPlayer);
    ASSERT_NE(head->rightMarker(), nullptr);
    // The length of right() is the marker's distance, so it should not be taken for a unit vector.
    EXPECT_FLOAT_EQ(glm::length(head->right()), SnakeTemplates::MARKER_LENGTH);
    ASSERT_TRUE(snake->objectEatArea);
    EXPECT_EQ(snake->objectEatArea->tag(), "Head");
    ASSERT_TRUE(snake->objectMagnet);
    EXPECT_EQ(snake->objectMagnet->tag(), "Magnet");
    EXPECT_FALSE(snake->objectMagnet->activeSelf());
    ASSERT_TRUE(snake->objectShield);
    EXPECT_FALSE(snake->objectShield->activeSelf());
    EXPECT_EQ(snake->scaleShield(), glm::vec3(SnakeTemplates::SHIELD_SCALE));
    ASSERT_TRUE(snake->snakeArrow);
    EXPECT_EQ(snake->snakeArrow->snakeHead.get(), head);
    EXPECT_TRUE(snake->aiModule);
    EXPECT_EQ(head->AIModule(), snake->aiModule.get());
    EXPECT_FLOAT_EQ(head->steeringRadiusSquared(), 980.0f * 980.0f);
    EXPECT_EQ(snake->startingPoints(), 0);
    EXPECT_FLOAT_EQ(snake->timeActiveScale(), 0.0f);

    Snake* player = SpawnPlayer(0);
    EXPECT_TRUE(player->snakeHead->IsPlayer);
    EXPECT_FLOAT_EQ(player->timeActiveScale(), 5.0f);
    EXPECT_FLOAT_EQ(player->ratioScale(), 1.125f);
}

TEST_F(PopulationTest, ContactLayersFollowTheProtectionFlag) {
    engine::Physics2D::SetLayerName(8, SnakeBase::LAYER_HEAD);
    engine::Physics2D::SetLayerName(9, SnakeBase::LAYER_BODY);
    engine::Physics2D::SetLayerName(10, SnakeBase::LAYER_IMMPORT);
    Snake* snake = SpawnAi(0);
    Step();
    // Growth has to finish first, since pieces 1 and 4 are looked up below.
    GrowFully(snake);
    EXPECT_EQ(snake->snakeHead->gameObject()->layer, 8);
    EXPECT_EQ(PieceAt(snake, 1)->gameObject()->layer, 9);
    snake->UpdateImmport(true);
    EXPECT_TRUE(snake->isRevival);
    for (const auto& part : snake->snakePieces) EXPECT_EQ(part->gameObject()->layer, 10);
    snake->UpdateImmport(false);
    EXPECT_EQ(snake->snakeHead->gameObject()->layer, 8);
    EXPECT_EQ(PieceAt(snake, 4)->gameObject()->layer, 9);
}

TEST_F(PopulationTest, TheShieldGrowsInAndShrinksAway) {
    Snake* snake = SpawnAi(0);
    Step();
    snake->ActiveShield(true);
    EXPECT_TRUE(snake->isImmport);
    engine::GameObject* shield = snake->objectShield.get();
    EXPECT_TRUE(shield->activeSelf());
    // Read before any step, this is the scale the growth starts from.
    EXPECT_FLOAT_EQ(shield->transform()->localScale().x, 0.4f);
    Step(15);
    EXPECT_FLOAT_EQ(shield->transform()->localScale().x, SnakeTemplates::SHIELD_SCALE);
    snake->ActiveShield(false);
    // The protection flag drops at once, while the object stays active until its shrink has run.
    EXPECT_FALSE(snake->isImmport);
    EXPECT_TRUE(shield->activeSelf()) << "hidden once the shrink completes";
    Step(15);
    EXPECT_FALSE(shield->activeSelf());
}

}  // namespace
