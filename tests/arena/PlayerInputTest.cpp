// The player's input source: sprint changes reach the snakes through the hub; a joystick feeder
// connects while enabled.
#include "ArenaFixture.h"
#include "arena/JoystickInput.h"

namespace {

// Tests the static PlayerInput state from both ends: writing to it must raise events and steer the
// player's snake, and a JoystickInput component must mark it connected only while enabled.
class PlayerInputTest : public ArenaTest {};

TEST_F(PlayerInputTest, SprintChangesAreRaisedOnTheHubOnce) {
    std::vector<bool> raised;
    engine::Subscription listening =
        GameController::onSprintEvent.Add([&raised](bool sprint) { raised.push_back(sprint); });
    // The second call sets the same value and must raise nothing, which leaves two events for
    // three calls.
    PlayerInput::SetSprint(true);
    PlayerInput::SetSprint(true);
    PlayerInput::SetSprint(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(PlayerInputTest, ABotDrivesThePlayersSnakeThroughTheSameInput) {
    // Starts with 100 points because sprinting uses them up, as the check for fewer than 100
    // shows.
    Snake* player = SpawnPlayer(100);
    Step();
    GrowFully(player);
    PlayerInput::connected = true;
    PlayerInput::direction = glm::vec2(-1.0f, 0.0f);
    PlayerInput::SetSprint(true);
    // Four seconds, enough to turn round to -x and to lose some points.
    Step(240);
    EXPECT_LT(Heading(player->snakeHead.get()).x, -0.9f);
    EXPECT_GT(player->speedMultiplier, 1.5f);
    EXPECT_LT(player->points(), 100);
    PlayerInput::SetSprint(false);
    Step();
    EXPECT_FLOAT_EQ(player->speedMultiplier, 1.0f);
}

TEST_F(PlayerInputTest, AJoystickFeederConnectsWhileEnabled) {
    engine::GameObject* pad = engine::GameObject::Create("Pad");
    auto* feeder = pad->AddComponent<JoystickInput>();
    EXPECT_TRUE(PlayerInput::connected);
    Step();
    EXPECT_EQ(PlayerInput::direction, glm::vec2(0.0f)) << "no stick and no key held";
    // Switching the feeder off must also end a sprint, or it would go on with nobody there to stop
    // it.
    feeder->SetEnabled(false);
    EXPECT_FALSE(PlayerInput::connected);
    EXPECT_FALSE(PlayerInput::sprint());
}

}  // namespace
