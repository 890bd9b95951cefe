// The arena's contact matrix and what a head's trigger decides: body, head and wall contacts, the
// shield, protected layers, and who gets the kill.
#include <set>
#include <string>
#include <utility>

#include "FoodFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Tests contacts on three levels: the layer table against the physics settings, bare colliders for
// each pair of layers, and whole snakes placed on each other. In the snake tests the snakes grow
// far apart, MainModel::isStop is then set to hold them still, one head is moved onto its target,
// and a single step delivers the contact. The results are read from dieing and from the kill count
// in MainModel::levelResult. Both globals carry over between the cases of a loop, so they are set
// again for each case.
class ContactTest : public FoodFieldTest {
protected:
    // A snake grown to its 5 parts (0 points) at `at`, facing +x, then everything frozen in place.
    Snake* Grown(bool player, glm::vec3 at) {
        // Growing takes many frames in which the snake may move, so callers clear isStop before
        // this and read positions only afterwards.
        Snake* snake = player ? SpawnPlayer(0, at) : SpawnAi(0, at);
        if (!player) snake->InitPosition(at);
        Step();
        // Switched off after the first frame, so the AI does not steer the snake while it grows.
        if (AI* ai = snake->AIModule()) ai->SetEnabled(false);
        GrowFully(snake);
        return snake;
    }
    // The last part is as far from the head as possible, so a head placed here meets a body part
    // and not the other head.
    static glm::vec3 TailPosition(Snake* snake) { return snake->snakePieces.back()->transform()->position(); }
    // A trigger that belongs to no snake. It stays in the world until the caller destroys it or
    // the fixture resets the world.
    static engine::GameObject* Wall(glm::vec3 at) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetTag("Wall");
        wall->layer = ArenaLayers::WALL;
        wall->transform()->SetPosition(at);
        wall->AddComponent<engine::BoxCollider2D>(glm::vec2(2.0f))->SetIsTrigger(true);
        return wall;
    }
};

// Nine layers give 9 * 10 / 2 = 45 unordered pairs, counting each layer with itself. With no
// duplicates and 45 entries, no pair can be missing.
TEST_F(ContactTest, TheMatrixNamesEveryPairOfArenaLayersOnceWithAReason) {
    const auto& names = ArenaLayers::Names();
    ASSERT_EQ(names.size(), 9u);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(engine::Physics2D::NameToLayer(names[i]), ArenaLayers::HEAD + static_cast<int>(i))
            << names[i];
    std::set<std::pair<std::string, std::string>> pairs;
    for (const ArenaLayers::Rule& rule : ArenaLayers::Rules()) {
        std::string a = rule.a, b = rule.b;
        // Put in alphabetical order, so that a rule for a / b and one for b / a count as the same
        // pair.
        if (b < a) std::swap(a, b);
        EXPECT_TRUE(pairs.insert({a, b}).second) << a << " / " << b << " twice";
        EXPECT_GT(std::string(rule.why).size(), 10u);
        const int la = engine::Physics2D::NameToLayer(rule.a);
        const int lb = engine::Physics2D::NameToLayer(rule.b);
        // The physics stores what to ignore, the opposite of touch, and has to give the same
        // answer in both orders.
        EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(la, lb), !rule.touch) << a << " / " << b;
        EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(lb, la), !rule.touch) << a << " / " << b;
    }
    EXPECT_EQ(pairs.size(), 45u);
}

// 18 pairs are listed, so the other 27 must stay apart. The list is kept separate from
// ArenaLayers, so a wrong change to the matrix cannot change the expectation with it.
TEST_F(ContactTest, EveryPairTouchesThroughThePhysicsExactlyWhenTheMatrixSays) {
    // The contacts the game lives on, spelled out (the rest must not touch).
    const std::set<std::pair<int, int>> mustTouch{
        {ArenaLayers::HEAD, ArenaLayers::HEAD},      {ArenaLayers::HEAD, ArenaLayers::BODY},
        {ArenaLayers::HEAD, ArenaLayers::FOOD},      {ArenaLayers::HEAD, ArenaLayers::WALL},
        {ArenaLayers::HEAD, ArenaLayers::PICKUP},    {ArenaLayers::HEAD, ArenaLayers::LETTER},
        {ArenaLayers::BODY, ArenaLayers::SENSOR},    {ArenaLayers::IMMPORT, ArenaLayers::SENSOR},
        {ArenaLayers::IMMPORT, ArenaLayers::FOOD},   {ArenaLayers::IMMPORT, ArenaLayers::WALL},
        {ArenaLayers::IMMPORT, ArenaLayers::PICKUP}, {ArenaLayers::IMMPORT, ArenaLayers::LETTER},
        {ArenaLayers::EAT, ArenaLayers::FOOD},       {ArenaLayers::EAT, ArenaLayers::PICKUP},
        {ArenaLayers::EAT, ArenaLayers::LETTER},     {ArenaLayers::SENSOR, ArenaLayers::FOOD},
        {ArenaLayers::SENSOR, ArenaLayers::WALL},    {ArenaLayers::SENSOR, ArenaLayers::LETTER},
    };
    float x = 0.0f;
    for (int a = ArenaLayers::HEAD; a <= ArenaLayers::LETTER; ++a) {
        for (int b = a; b <= ArenaLayers::LETTER; ++b) {
            // Each pair gets its own spot 10 units from the last. The circles have a radius of 1,
            // so earlier pairs, which stay in the world, cannot interfere.
            x += 10.0f;
            engine::GameObject* mover = engine::GameObject::Create("Mover");
            mover->layer = a;
            mover->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
            auto* moving = mover->AddComponent<engine::CircleCollider2D>(1.0f);
            moving->SetIsTrigger(true);
            mover->transform()->SetPosition(glm::vec3(x, 500.0f, 0.0f));
            engine::GameObject* still = engine::GameObject::Create("Still");
            still->layer = b;
            auto* resting = still->AddComponent<engine::CircleCollider2D>(1.0f);
            resting->SetIsTrigger(true);
            // Centres half a unit apart, so the circles overlap clearly and only the layers decide
            // whether they touch.
            still->transform()->SetPosition(glm::vec3(x + 0.5f, 500.0f, 0.0f));
            // Steps the physics alone, with no world frame.
            engine::Physics2D::Step();
            // The loop has a <= b, so an entry in mustTouch is found only if its lower layer
            // number comes first.
            const bool expected = mustTouch.count({a, b}) > 0;
            EXPECT_EQ(moving->IsTouching(resting), expected)
                << engine::Physics2D::LayerToName(a) << " / " << engine::Physics2D::LayerToName(b);
            EXPECT_EQ(
                ArenaLayers::Touch(engine::Physics2D::LayerToName(a), engine::Physics2D::LayerToName(b)),
                expected);
        }
    }
}

// Protection works by moving the head and body parts to another layer and back. Index 4 is the
// last of the 5 parts, which shows that the change reaches the tail.
TEST_F(ContactTest, SnakePartsSitOnTheirLayers) {
    Snake* snake = Grown(false, glm::vec3(0.0f));
    EXPECT_EQ(snake->snakeHead->gameObject()->layer, ArenaLayers::HEAD);
    EXPECT_EQ(PieceAt(snake, 1)->gameObject()->layer, ArenaLayers::BODY);
    EXPECT_EQ(snake->objectEatArea->layer, ArenaLayers::EAT);
    EXPECT_EQ(snake->objectMagnet->layer, ArenaLayers::EAT);
    EXPECT_EQ(snake->aiModule->gameObject()->layer, ArenaLayers::SENSOR);
    // The layers are checked without a step, so the switch must happen within the call.
    snake->UpdateImmport(true);
    EXPECT_EQ(snake->snakeHead->gameObject()->layer, ArenaLayers::IMMPORT);
    EXPECT_EQ(PieceAt(snake, 4)->gameObject()->layer, ArenaLayers::IMMPORT);
    snake->UpdateImmport(false);
    EXPECT_EQ(PieceAt(snake, 4)->gameObject()->layer, ArenaLayers::BODY);
}

// killer counts the player's kills: it rises only when an AI head dies on the player's body. A
// shield saves the runner, and then no kill is counted either.
TEST_F(ContactTest, AHeadRunningIntoABodyDiesAndOnlyThePlayersBodyScoresAKill) {
    const struct {
        const char* name;
        bool runnerIsPlayer;
        bool bodyIsPlayer;
        bool runnerShielded;
        bool runnerDies;
        int killer;
    } cases[] = {
        {"player into an AI body", true, false, false, true, 0},
        {"AI into the player's body", false, true, false, true, 1},
        {"AI into an AI body", false, false, false, true, 0},
        {"shielded player passes an AI body", true, false, true, false, 0},
        {"shielded AI passes the player's body", false, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count would otherwise still hold the kill from an earlier case.
        MainModel::levelResult = LevelResult{};
        MainModel::isStop = false;
        Snake* body = Grown(c.bodyIsPlayer, glm::vec3(0.0f, 100.0f, 0.0f));
        Snake* runner = Grown(c.runnerIsPlayer, glm::vec3(0.0f, -100.0f, 0.0f));
        // Stopped only after both snakes have grown. Contacts are still decided in this state, but
        // the bodies stay where the test puts them.
        MainModel::isStop = true;
        if (c.runnerShielded) runner->ActiveShield(true);
        // Only the runner's head is brought to the other snake's tail, so the body's owner has
        // nothing to die from.
        runner->InitPosition(TailPosition(body));
        Step();
        EXPECT_EQ(runner->dieing, c.runnerDies);
        EXPECT_FALSE(body->dieing);
        EXPECT_EQ(MainModel::levelResult.killer, c.killer);
        engine::Destroy(body->gameObject());
        engine::Destroy(runner->gameObject());
        Step();
    }
}

// Covers player and AI, each with and without a shield. The trace shows two digits: 10 is the
// player without a shield.
TEST_F(ContactTest, WallsKillWhateverTheShield) {
    for (bool player : {true, false}) {
        for (bool shield : {false, true}) {
            SCOPED_TRACE(std::to_string(player) + std::to_string(shield));
            MainModel::isStop = false;
            Snake* snake = Grown(player, glm::vec3(0.0f, -200.0f, 0.0f));
            MainModel::isStop = true;
            if (shield) snake->ActiveShield(true);
            engine::GameObject* wall = Wall(snake->snakeHead->transform()->position());
            Step();
            EXPECT_TRUE(snake->dieing);
            engine::Destroy(snake->gameObject());
            // The next snake grows from the same spot, so a wall left standing could kill it on
            // the way.
            engine::Destroy(wall);
            Step();
        }
    }
}

// Both heads overlap, but the first one to handle the contact is already dying when the second
// one's turn comes, and a dying head does no harm. So exactly one snake dies, and the kill counts
// only if the surviving head is the player's.
TEST_F(ContactTest, TwoHeadsKillOnlyTheFirstHandlersSnakeAndThePlayersHeadScores) {
    const struct {
        const char* name;
        bool firstIsPlayer;  // the first registered head hears the contact first
        bool firstShielded;
        int killer;
    } cases[] = {
        {"player first", true, false, 0},
        {"AI first, the player's head kills it", false, false, 1},
        {"a shield does not help against a head", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainModel::levelResult = LevelResult{};
        MainModel::isStop = false;
        Snake* first = Grown(c.firstIsPlayer, glm::vec3(0.0f, 100.0f, 0.0f));
        Snake* second = Grown(!c.firstIsPlayer, glm::vec3(0.0f, -100.0f, 0.0f));
        MainModel::isStop = true;
        if (c.firstShielded) first->ActiveShield(true);
        // 0.3 units apart: close enough for the heads to overlap without sharing the same centre.
        second->InitPosition(first->snakeHead->transform()->position() + glm::vec3(0.3f, 0.0f, 0.0f));
        Step();
        EXPECT_TRUE(first->dieing);
        EXPECT_FALSE(second->dieing);
        EXPECT_EQ(MainModel::levelResult.killer, c.killer);
        engine::Destroy(first->gameObject());
        engine::Destroy(second->gameObject());
        Step();
    }
}

// Here the layer protects as well as the shield. IMMPORT has no contact with HEAD or BODY, so the
// physics does not even report these meetings, while a shield alone would not save a head from
// another head.
TEST_F(ContactTest, ProtectedSnakesNeitherKillNorDieByOtherSnakes) {
    Snake* protectedSnake = Grown(false, glm::vec3(0.0f, 100.0f, 0.0f));
    Snake* other = Grown(false, glm::vec3(0.0f, -100.0f, 0.0f));
    MainModel::isStop = true;
    protectedSnake->UpdateImmport(true);
    protectedSnake->ActiveShield(true);
    other->InitPosition(TailPosition(protectedSnake));  // the other head on the protected body
    Step();
    EXPECT_FALSE(other->dieing);
    other->InitPosition(protectedSnake->snakeHead->transform()->position());  // head on head
    Step();
    EXPECT_FALSE(other->dieing);
    EXPECT_FALSE(protectedSnake->dieing);
    // ...but a wall still kills the protected head.
    Wall(protectedSnake->snakeHead->transform()->position());
    // IMMPORT still touches WALL, so this contact arrives and kills despite the shield.
    Step();
    EXPECT_TRUE(protectedSnake->dieing);
}

// Calls the trigger handler directly, because the matrix keeps a head from ever touching an eating
// area. The handler must still sort out such colliders by itself.
TEST_F(ContactTest, EatingAreasOwnPartsAndDyingSnakesNeverCountAsHits) {
    Snake* snake = Grown(false, glm::vec3(0.0f, 100.0f, 0.0f));
    Snake* other = Grown(false, glm::vec3(0.0f, -100.0f, 0.0f));
    MainModel::isStop = true;
    SnakeHead* head = snake->snakeHead.get();
    head->OnTriggerEnter2D(EatArea(other));  // tagged "Head", but no SnakeHead behind it
    EXPECT_FALSE(snake->dieing);
    // The snake's own part has the same layer as any other body, so the handler has to recognise
    // its owner.
    head->OnTriggerEnter2D(PieceAt(snake, 4)->collider());  // its own body
    EXPECT_FALSE(snake->dieing);
    head->OnTriggerEnter2D(other->objectMagnet->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(snake->dieing);

    // A head that meets a dying snake's head survives it; a dying head decides nothing.
    other->DeathRoutine();
    head->OnTriggerEnter2D(HeadCollider(other));
    EXPECT_FALSE(snake->dieing);
    other->snakeHead->OnTriggerEnter2D(PieceAt(snake, 4)->collider());
    EXPECT_EQ(MainModel::levelResult.killer, 0);
}

}  // namespace
