// The hub's shield reaches the player's snake by an event; a snake leaves no handler behind.
#include <gtest/gtest.h>

#include "arena/Snake.h"
#include "arena/SnakeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "profile/MainModel.h"

namespace {

using GC = GameController;

// Follows the shield event from the hub to the snakes and counts the handlers they register. Each
// test builds snakes from the registered templates, raises the event or destroys a snake, then
// reads the flags or the handler count. The hub, the main model, the world and the templates are
// global, so they are reset around each test.
class ShieldEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        GC::ClearAllForTests();
        MainModel::ResetToProcessStart();
        engine::World::Get().Reset();
        SnakeTemplates::RegisterDefaults();
    }
    void TearDown() override {
        // The world is emptied first, so the snakes are gone before the tweens, templates and
        // handlers they use are cleared.
        engine::World::Get().Reset();
        engine::Physics2D::Reset();
        engine::Tweens::Clear();
        engine::Templates::Clear();
        GC::ClearAllForTests();
        MainModel::ResetToProcessStart();
    }
};

TEST_F(ShieldEventTest, ActiveShieldRaisesThePlayersShieldAndStoresTheFlag) {
    engine::GameObject* root = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER);
    Snake* player = root->GetComponent<Snake>();
    // The player is named after its snake was created, so the handler has to look it up when the
    // event arrives.
    MainModel::snakePlayer = player;
    GC::ActiveShield(true);
    EXPECT_TRUE(player->isImmport);
    EXPECT_TRUE(player->objectShield->activeSelf());
    EXPECT_TRUE(MainModel::isShield);
    GC::ActiveShield(false);
    EXPECT_FALSE(player->isImmport);
    EXPECT_FALSE(MainModel::isShield);
}

TEST_F(ShieldEventTest, ASnakeLeavesNoHandlerBehind) {
    const size_t before = GC::HandlerCount();
    engine::GameObject* root = engine::Instantiate(SnakeTemplates::SNAKE);
    // One snake adds twelve handlers; a new subscription in the snake changes this number.
    EXPECT_EQ(GC::HandlerCount(), before + 12u);
    EXPECT_EQ(GC::onSprintEvent.Count(), 1u);
    engine::Destroy(root);
    // Handlers are counted after a step, which lets the destruction complete.
    engine::World::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(GC::HandlerCount(), before);
}

TEST_F(ShieldEventTest, TheShieldEventLeavesRivalsAlone) {
    engine::GameObject* playerRoot = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER);
    engine::GameObject* rivalRoot = engine::Instantiate(SnakeTemplates::SNAKE);
    MainModel::snakePlayer = playerRoot->GetComponent<Snake>();
    Snake* rival = rivalRoot->GetComponent<Snake>();
    GC::ActiveShield(true);
    EXPECT_TRUE(MainModel::snakePlayer->isImmport);
    EXPECT_FALSE(rival->isImmport);
}

}  // namespace
