// AI snake control: roaming and sprint timers, contact reactions, and the Collection-mode AI.
#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "arena/AICollection.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "profile/GameConstant.h"

namespace {

// Exercises an AI snake's contact sensor on its own, without a whole snake, in most of these
// tests. MakeSensor builds the sensor, Thing puts tagged triggers in its reach, and the tests then
// advance either physics alone, for contact reactions, or whole frames, for the timed draws. The
// outcome is read from direction, isDirection and sprint. Chances are measured as shares over many
// seeded draws, so their bounds are statistical. The last tests spawn complete snakes to check
// steering and which AI module is active.
class AIControlTest : public ArenaTest {
protected:
    // CaptureLog points the sink at a vector local to the test body, which is already destroyed
    // when TearDown runs. The sink therefore goes first, before the base teardown has a chance to
    // log into it.
    void TearDown() override {
        engine::Log::SetSink(nullptr, nullptr);
        ArenaTest::TearDown();
    }

    // A sensor under a moving body of its own, the way it sits under a snake's head.
    template <class T = AI>
    static T* MakeSensor(glm::vec3 at) {
        // The body sits on a separate root, so the sensor's root is "Rival".
        // ItsOwnSnakesPiecesAreNeverFled relies on that to place a piece under the same root.
        engine::GameObject* root = engine::GameObject::Create("Rival");
        root->transform()->SetPosition(at);
        root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
        engine::GameObject* sensor = engine::GameObject::Create("Sensor", root->transform());
        T* ai = sensor->AddComponent<T>();
        // With radius 8 and the 0.5 of a Thing, contact needs centres within about 8.5 units. The
        // tests keep contacts 2 to 5 units away and end them by moving the object 50 or more.
        sensor->AddComponent<engine::CircleCollider2D>(8.0f)->SetIsTrigger(true);
        return ai;
    }
    // A tagged trigger: static (food, walls) or on a moving body of its own (another snake's piece).
    static engine::GameObject* Thing(const char* tag, glm::vec3 at, bool moving = false,
                                     engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(tag, parent);
        object->SetTag(tag);
        object->transform()->SetPosition(at);
        // Giving the piece its own body keeps it separate from the sensor's body even when both
        // hang under one root.
        if (moving) object->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
        object->AddComponent<engine::CircleCollider2D>(0.5f)->SetIsTrigger(true);
        return object;
    }
    // Share of physics steps after which a threat made the AI react (isDirection cleared before each).
    static double ReactionShare(AI* ai, int steps) {
        // Call this after the step that made the contact, so that each counted step is a stay. The
        // flag is cleared every time because a reaction only sets it; otherwise one reaction would
        // count for all later steps. 800 reactions in 1000 steps give 0.8.
        int reacted = 0;
        for (int i = 0; i < steps; ++i) {
            ai->isDirection = false;
            engine::Physics2D::Step();
            reacted += ai->isDirection ? 1 : 0;
        }
        return static_cast<double>(reacted) / steps;
    }
    // The lambda captures nothing and reaches the vector through the user pointer, so the vector
    // must outlive the sink. Each line is copied, since a string_view does not own its text.
    static void CaptureLog(std::vector<std::string>* lines) {
        engine::Log::SetSink(
            [](engine::LogLevel, std::string_view line, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(line);
            },
            lines);
    }
};

TEST_F(AIControlTest, EverySecondTheRoamingTargetIsDrawnInTheOrderASignBSign) {
    const glm::vec3 at(10.0f, 20.0f, 0.0f);
    AI* ai = MakeSensor(at);
    ai->isDirection = true;  // a roaming draw leaves it alone
    // The generator state is saved right after seeding so that the same draws can be replayed
    // below. Any other draw made before the first roaming target would shift the sequence and
    // break the comparison.
    engine::Random::InitState(42);
    const engine::Random::State seeded = engine::Random::GetState();

    int frames = 0;
    // Stops on the first frame that sets a direction; the cap of 200 ends the loop if the timer
    // never fires. At 60 frames a second the draw is due at frame 60, and one frame either way is
    // allowed.
    while (ai->direction == glm::vec3(0.0f) && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);

    // Rewinds the generator and repeats the four draws as separate statements, which fixes their
    // order. Range(0, 2) yields 0 or 1, and 0 stands for the plus sign.
    engine::Random::SetState(seeded);
    const float a = engine::Random::value();
    const int sx = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    const float b = engine::Random::value();
    const int sy = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    const float r = Population::SpawnRadius();
    // The draw is a point on the field and direction is the offset to it from the sensor. With r =
    // 100, a = 0.5 and a plus sign, the point's x is 50 and direction.x is 50 - 10 = 40.
    EXPECT_FLOAT_EQ(ai->direction.x, static_cast<float>(sx) * a * r - at.x);
    EXPECT_FLOAT_EQ(ai->direction.y, static_cast<float>(sy) * b * r - at.y);
    EXPECT_EQ(ai->direction.z, 0.0f);
    EXPECT_TRUE(ai->isDirection);

    // The next one a second later, from wherever the sensor is then.
    const glm::vec3 first = ai->direction;
    Step(60);
    EXPECT_NE(ai->direction, first);
    // Adding the sensor's position back recovers the drawn point, whose coordinates cannot exceed
    // the spawn radius because value() is at most 1.
    EXPECT_LE(std::abs(ai->direction.x + at.x), r);
    EXPECT_LE(std::abs(ai->direction.y + at.y), r);
}

TEST_F(AIControlTest, AboutOneSprintWishInFourEveryThreeSeconds) {
    AI* ai = MakeSensor(glm::vec3(0.0f));
    engine::Random::InitState(8);
    int wishes = 0;
    const int periods = 160;
    for (int i = 0; i < periods; ++i) {
        // 180 frames are the three seconds between sprint draws, so each pass samples one draw. Of
        // 160 draws about 40 should be wishes, and the bounds accept 26 to 54.
        Step(180);
        wishes += ai->sprint ? 1 : 0;
    }
    EXPECT_GT(wishes, periods / 4 - 15);
    EXPECT_LT(wishes, periods / 4 + 15);
    EXPECT_GT(wishes, 0);
}

TEST_F(AIControlTest, FoodInTheSensorIsChasedEveryStep) {
    AI* ai = MakeSensor(glm::vec3(10.0f, 20.0f, 0.5f));
    engine::GameObject* food = Thing(GameConstant::TAG_FOOD, glm::vec3(13.0f, 24.0f, 0.0f));
    engine::Physics2D::Step();  // enter
    engine::Physics2D::Step();  // stay
    EXPECT_TRUE(ai->isDirection);
    // The offset is (13 - 10, 24 - 20) = (3, 4). The z of 0.5 comes from the sensor, not from the
    // difference, which would be -0.5.
    EXPECT_EQ(ai->direction, glm::vec3(3.0f, 4.0f, 0.5f)) << "toward the food, z the sensor's own";

    // Still within reach at distance 5, so this is another stay and not a new contact.
    food->transform()->SetPosition(glm::vec3(10.0f, 15.0f, 0.0f));
    engine::Physics2D::Step();
    EXPECT_EQ(ai->direction, glm::vec3(0.0f, -5.0f, 0.5f)) << "renewed every step";

    food->transform()->SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
    engine::Physics2D::Step();  // exit
    EXPECT_FALSE(ai->isDirection);
}

TEST_F(AIControlTest, AWallIsAlwaysFled) {
    AI* ai = MakeSensor(glm::vec3(0.0f));
    Thing(GameConstant::TAG_WALL, glm::vec3(5.0f, 0.0f, 0.0f));
    engine::Physics2D::Step();
    // An exact 1.0 means all 50 steps reacted, so fleeing a wall does not depend on the smart or
    // crazy rate.
    EXPECT_DOUBLE_EQ(ReactionShare(ai, 50), 1.0);
    EXPECT_EQ(ai->direction, glm::vec3(-5.0f, 0.0f, 0.0f));
}

TEST_F(AIControlTest, AnotherSnakesBodyIsFledAtTheSmartOrCrazyRate) {
    struct Row {
        bool smart;
        double share;
    };
    for (const Row row : {Row{true, 0.8}, Row{false, 0.2}}) {
        SCOPED_TRACE(row.smart ? "smart" : "crazy");
        // Removes the previous row's sensor and piece; left in place, they would touch the new
        // ones at the same spot.
        engine::World::Get().Reset();
        AI* ai = MakeSensor(glm::vec3(0.0f));
        ai->smart = row.smart;
        Thing(GameConstant::TAG_PLAYER, glm::vec3(0.0f, 4.0f, 0.0f), true);
        engine::Random::InitState(row.smart ? 5u : 6u);
        engine::Physics2D::Step();  // enter
        // Over 1000 steps the share's standard deviation is about 0.013, so 0.04 leaves roughly
        // three of them.
        EXPECT_NEAR(ReactionShare(ai, 1000), row.share, 0.04);
        // ReactionShare clears only isDirection, so direction still holds the last escape even if
        // the final step drew no reaction.
        EXPECT_EQ(ai->direction, glm::vec3(0.0f, -4.0f, 0.0f)) << "away from the piece";
    }
}

TEST_F(AIControlTest, ItsOwnSnakesPiecesAreNeverFled) {
    AI* ai = MakeSensor(glm::vec3(0.0f));
    // At the smart rate of 0.8 a foreign piece would almost certainly cause a reaction within 50
    // steps, so a share of zero shows that the shared root exempts this one.
    ai->smart = true;
    // Another body, but under the same root: the sensor's own snake.
    Thing(GameConstant::TAG_PLAYER, glm::vec3(0.0f, 3.0f, 0.0f), true, ai->gameObject()->root()->transform());
    engine::Physics2D::Step();
    EXPECT_DOUBLE_EQ(ReactionShare(ai, 50), 0.0);
}

TEST_F(AIControlTest, HeadsAndUntaggedThingsAreIgnored) {
    AI* ai = MakeSensor(glm::vec3(0.0f));
    ai->smart = true;
    Thing(GameConstant::TAG_HEAD, glm::vec3(2.0f, 0.0f, 0.0f), true);
    Thing("Untagged", glm::vec3(-2.0f, 0.0f, 0.0f));
    engine::Physics2D::Step();
    EXPECT_DOUBLE_EQ(ReactionShare(ai, 20), 0.0);
    // The reaction share covers only isDirection; a direction that is still zero also rules out a
    // chase or an escape that left the flag alone.
    EXPECT_EQ(ai->direction, glm::vec3(0.0f));
}

TEST_F(AIControlTest, EscapeAndItsDraws) {
    AI* ai = MakeSensor(glm::vec3(1.0f, 1.0f, 0.0f));
    // Escape is called directly here, so the object's tag plays no part.
    engine::GameObject* threat = Thing("Untagged", glm::vec3(1.0f, 3.0f, 0.0f));

    // Without the reaction draw: always away, with a one-in-seven sprint.
    engine::Random::InitState(13);
    int sprints = 0;
    for (int i = 0; i < 7000; ++i) {
        ai->isDirection = false;
        ai->Escape(threat, false);
        EXPECT_TRUE(ai->isDirection);
        // Counting this way works only because every Escape call writes sprint anew, true or
        // false. About 1000 of the 7000 calls should set it.
        sprints += ai->sprint ? 1 : 0;
    }
    EXPECT_NEAR(sprints / 7000.0, 1.0 / 7.0, 0.015);
    EXPECT_EQ(ai->direction, glm::vec3(0.0f, -2.0f, 0.0f));

    // A missing object: the reaction is still drawn, nothing else changes.
    ai->direction = glm::vec3(9.0f);
    ai->isDirection = false;
    const engine::Random::State before = engine::Random::GetState();
    ai->Escape(nullptr, false);
    // Comparing one word of the generator state is enough to tell whether a draw was made. With
    // true, the draw comes before the check for a missing object, so the state moves even though
    // nothing else changes.
    EXPECT_EQ(engine::Random::GetState().s[3], before.s[3]) << "no draw without a reaction draw";
    ai->Escape(nullptr, true);
    EXPECT_NE(engine::Random::GetState().s[3], before.s[3]);
    EXPECT_EQ(ai->direction, glm::vec3(9.0f));
    EXPECT_FALSE(ai->isDirection);

    ai->Chase(nullptr);
    EXPECT_EQ(ai->direction, glm::vec3(9.0f));
}

TEST_F(AIControlTest, IsAvoidAndGetDirectionDrawFairly) {
    AI* ai = MakeSensor(glm::vec3(0.0f));
    engine::Random::InitState(99);
    for (const bool smart : {true, false}) {
        ai->smart = smart;
        int yes = 0;
        for (int i = 0; i < 10000; ++i) yes += ai->IsAvoid() ? 1 : 0;
        EXPECT_NEAR(yes / 10000.0, smart ? 0.8 : 0.2, 0.02) << smart;
    }
    int plus = 0;
    for (int i = 0; i < 10000; ++i) {
        const int d = AI::GetDirection();
        ASSERT_TRUE(d == 1 || d == -1);
        plus += d == 1 ? 1 : 0;
    }
    EXPECT_NEAR(plus / 10000.0, 0.5, 0.02);
}

TEST_F(AIControlTest, ADisabledAiStopsDrawingAndEnablingStartsAfresh) {
    AI* ai = MakeSensor(glm::vec3(0.0f));
    ai->SetEnabled(false);
    // 200 frames pass both the one-second roaming draw and the three-second sprint draw, so either
    // timer would have shown itself if it were still running.
    Step(200);
    EXPECT_EQ(ai->direction, glm::vec3(0.0f));
    EXPECT_FALSE(ai->sprint);
    // Set by hand so that the check after enabling proves that enabling clears it.
    ai->isDirection = true;
    ai->SetEnabled(true);
    EXPECT_FALSE(ai->isDirection);
    // The roaming timer counts a full second from the moment of enabling; the extra frame is
    // leeway.
    Step(61);
    EXPECT_NE(ai->direction, glm::vec3(0.0f));
}

// An AI snake out beyond the free-steering radius follows a contact outward, and turns back to the
// centre once the contact leaves.
TEST_F(AIControlTest, LeavingContactBeyondTheEdgeSendsTheSnakeBackToTheCentre) {
    engine::Random::InitState(31);
    const float r = Population::SpawnRadius();
    // Starting at 98.5% of the spawn radius puts the head past the free-steering limit, where the
    // pull to the centre applies unless a contact holds the heading.
    Snake* snake = SpawnAi(0, glm::vec3(0.0f, 0.985f * r, 0.0f));
    Step();
    AI* ai = snake->AIModule();
    ASSERT_NE(ai, nullptr);
    engine::GameObject* food = Thing(GameConstant::TAG_FOOD, glm::vec3(0.0f, 0.985f * r + 6.0f, 0.0f));
    Step(40);
    EXPECT_TRUE(ai->isDirection);
    EXPECT_GT(Heading(snake->snakeHead.get()).y, 0.2f) << "chasing outward";
    // Destroying the food counts as the contact leaving: one frame later isDirection is false and
    // the centre takes over. The snake then gets two seconds to turn round.
    engine::Destroy(food);
    Step();
    EXPECT_FALSE(ai->isDirection);
    Step(120);
    EXPECT_LT(Heading(snake->snakeHead.get()).y, -0.2f) << "heading back toward the origin";
}

// ---------------------------------------------------------------- the Collection-mode AI

TEST_F(AIControlTest, CollectionAiChasesLettersAndFoodOnEntryOnly) {
    for (const char* tag : {GameConstant::TAG_ALPHABET, GameConstant::TAG_FOOD}) {
        SCOPED_TRACE(tag);
        engine::World::Get().Reset();
        AICollection* ai = MakeSensor<AICollection>(glm::vec3(0.0f));
        engine::GameObject* thing = Thing(tag, glm::vec3(3.0f, 0.0f, 0.0f));
        engine::Physics2D::Step();  // enter
        EXPECT_TRUE(ai->isDirection);
        EXPECT_EQ(ai->direction, glm::vec3(3.0f, 0.0f, 0.0f));
        // Zeroed so that a renewal during the stay would show. The plain AI would write (3, 0, 0)
        // again here.
        ai->direction = glm::vec3(0.0f);
        engine::Physics2D::Step();  // stay: not renewed
        EXPECT_EQ(ai->direction, glm::vec3(0.0f));
        thing->transform()->SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
        engine::Physics2D::Step();  // exit
        EXPECT_FALSE(ai->isDirection);
    }
}

TEST_F(AIControlTest, CollectionAiAlwaysFleesThreats) {
    AICollection* ai = MakeSensor<AICollection>(glm::vec3(0.0f));
    // A plain AI with smart off would react in about one step in five, so a share of 1.0 shows
    // that this one ignores the rate.
    ai->smart = false;
    Thing(GameConstant::TAG_PLAYER, glm::vec3(0.0f, 4.0f, 0.0f), true);
    engine::Random::InitState(4);
    engine::Physics2D::Step();
    EXPECT_DOUBLE_EQ(ReactionShare(ai, 200), 1.0) << "no reaction draw";
    EXPECT_EQ(ai->direction, glm::vec3(0.0f, -4.0f, 0.0f));
}

TEST_F(AIControlTest, CollectionAiHuntsTheSnakeHoldingTheWord) {
    std::vector<std::string> log;
    CaptureLog(&log);
    AICollection* ai = MakeSensor<AICollection>(glm::vec3(0.0f));
    engine::GameObject* holder = engine::GameObject::Create("HeadOfTheHolder");
    holder->transform()->SetPosition(glm::vec3(-30.0f, 40.0f, 0.0f));

    // The target travels as a Transform pointer inside std::any, and target() hands back the
    // object that owns it.
    GameController::TargetEnemyModeCollection(std::any(holder->transform()));
    EXPECT_TRUE(ai->killTarget);
    EXPECT_TRUE(ai->isDirection);
    EXPECT_EQ(ai->target(), holder);
    EXPECT_EQ(ai->direction, glm::vec3(-30.0f, 40.0f, 0.0f));
    EXPECT_NE(std::find(log.begin(), log.end(), "[DEBUG] - Find find !!!"), log.end());

    // While hunting, contacts neither turn it nor clear the hunt's heading.
    engine::GameObject* food = Thing(GameConstant::TAG_FOOD, glm::vec3(2.0f, 0.0f, 0.0f));
    Thing(GameConstant::TAG_WALL, glm::vec3(-2.0f, 0.0f, 0.0f));
    // Cleared by hand, so the true expected below must have been set again during the two contact
    // steps.
    ai->isDirection = false;
    engine::Physics2D::Step();  // enter
    engine::Physics2D::Step();  // stay
    EXPECT_TRUE(ai->isDirection);
    EXPECT_EQ(ai->direction, glm::vec3(-30.0f, 40.0f, 0.0f));
    food->transform()->SetPosition(glm::vec3(80.0f, 0.0f, 0.0f));
    engine::Physics2D::Step();  // exit
    EXPECT_TRUE(ai->isDirection);

    // An event without a target ends the hunt; anything else is no target either.
    GameController::TargetEnemyModeCollection(std::any());
    EXPECT_FALSE(ai->killTarget);
    EXPECT_EQ(ai->target(), nullptr);
    // A value of another type is treated like an empty one: it raises no exception and starts no
    // hunt.
    GameController::TargetEnemyModeCollection(std::any(std::string("not a transform")));
    EXPECT_FALSE(ai->killTarget);
}

TEST_F(AIControlTest, ACollectionGameGivesTheSnakesTheCollectionAi) {
    // The scene type must be set before the spawn, since it decides which of a snake's two sensors
    // is active. Both exist on every snake checked here, and a player's are both inactive.
    MainModel::sceneType = SceneType::Collection;
    Snake* snake = SpawnAi(0);
    Snake* player = SpawnPlayer(0);
    Step();
    ASSERT_NE(snake->AIModule(), nullptr);
    EXPECT_NE(dynamic_cast<AICollection*>(snake->AIModule()), nullptr);
    EXPECT_EQ(snake->snakeHead->AIModule(), snake->AIModule());
    EXPECT_TRUE(snake->AIModule()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(snake->aiModule->gameObject()->activeInHierarchy()) << "one sensor per snake";
    EXPECT_FALSE(player->aiModule->gameObject()->activeInHierarchy());
    EXPECT_FALSE(player->aiCollectionModule->gameObject()->activeInHierarchy());

    MainModel::sceneType = SceneType::Infinity;
    Snake* ordinary = SpawnAi(0);
    Step();
    EXPECT_EQ(dynamic_cast<AICollection*>(ordinary->AIModule()), nullptr);
    EXPECT_FALSE(ordinary->aiCollectionModule->gameObject()->activeInHierarchy());
}

TEST_F(AIControlTest, TheSensorGoesOnItsLayerWhenTheSceneNamesIt) {
    // The layer is looked up by name, so it must be named before the snake is made; the objects
    // carry it by the time SpawnAi returns.
    engine::Physics2D::SetLayerName(12, AI::LAYER_SENSOR);
    Snake* snake = SpawnAi(0);
    EXPECT_EQ(snake->aiModule->gameObject()->layer, 12);
    EXPECT_EQ(snake->aiCollectionModule->gameObject()->layer, 12);
}

}  // namespace
