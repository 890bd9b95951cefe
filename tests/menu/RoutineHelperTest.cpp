// The shared routine runner: routines outlive the scene and the object that asked for them; helpers
// are pooled.
#include <memory>

#include "MenuTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "menu/RoutineHelper.h"

namespace {

// Counts one tick per second waited, then hands the current helper back to the pool. Without that
// last call the helper would stay busy and could not be reused. The counter is a shared pointer
// taken by value, so the suspended routine keeps it alive by itself.
engine::Routine CountSeconds(std::shared_ptr<int> ticks, int seconds) {
    for (int i = 0; i < seconds; ++i) {
        co_await engine::Wait::Seconds(1.0f);
        ++*ticks;
    }
    RoutineHelper::AddRoutineHelper();
}

// Each of the two scenes creates one object with its own name, so finding "menu-ui" or "play-ui"
// tells which scene is loaded. The base fixture supplies the frames that move the routines on.
class RoutineHelperTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::SceneManager::Clear();
        engine::SceneManager::Install();
        engine::SceneManager::RegisterScene("Menu",
                                            [](engine::Scene&) { engine::GameObject::Create("menu-ui"); });
        engine::SceneManager::RegisterScene("Play",
                                            [](engine::Scene&) { engine::GameObject::Create("play-ui"); });
        engine::SceneManager::LoadSceneImmediate("Menu");
    }
    void TearDown() override {
        MenuFixture::TearDown();
        engine::SceneManager::Clear();
    }
};

TEST_F(RoutineHelperTest, ARoutineKeepsRunningAcrossASceneChange) {
    auto ticks = std::make_shared<int>(0);
    engine::RoutineHandle handle = RoutineHelper::NewRoutine(CountSeconds(ticks, 3));
    ASSERT_NE(RoutineHelper::runnerObject(), nullptr);
    EXPECT_EQ(RoutineHelper::runnerObject()->name, "corountine");
    // Sixty frames make one second, so the first tick falls before the scene change and the other
    // two after it.
    Frames(60);
    EXPECT_EQ(*ticks, 1);
    engine::SceneManager::LoadScene("Play");
    Frames(2);
    ASSERT_NE(engine::GameObject::Find("play-ui"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("menu-ui"), nullptr);
    EXPECT_TRUE(handle.running());
    // That makes 182 frames in all, just past the third tick at 180.
    Frames(120);
    EXPECT_EQ(*ticks, 3);
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineHelperTest, ARoutineKeepsRunningWhileTheAskingUiIsHidden) {
    engine::GameObject* mainUi = engine::GameObject::Find("menu-ui");
    auto ticks = std::make_shared<int>(0);
    RoutineHelper::NewRoutine(CountSeconds(ticks, 1));
    mainUi->SetActive(false);
    // One frame more than the second the routine waits for.
    Frames(61);
    EXPECT_EQ(*ticks, 1);
}

TEST_F(RoutineHelperTest, HelpersGoBackToThePoolAndAreReused) {
    auto ticks = std::make_shared<int>(0);
    RoutineHelper::NewRoutine(CountSeconds(ticks, 1));
    RoutineHelper::NewRoutine(CountSeconds(ticks, 2));  // the first helper is busy: a second one
    EXPECT_EQ(RoutineHelper::helperCount(), 2u);
    // After one second the first routine has ended, while the second still has a second to wait,
    // so one of the two helpers is idle.
    Frames(61);
    // The first routine ended and handed back the current helper.
    EXPECT_EQ(RoutineHelper::idleHelpers(), 1u);
    RoutineHelper::NewRoutine(CountSeconds(ticks, 1));
    // The idle helper is taken again: the count stays at 2 and none is left idle.
    EXPECT_EQ(RoutineHelper::helperCount(), 2u);
    EXPECT_EQ(RoutineHelper::idleHelpers(), 0u);
}

TEST_F(RoutineHelperTest, AWorldResetStartsAFreshRunner) {
    auto ticks = std::make_shared<int>(0);
    RoutineHelper::NewRoutine(CountSeconds(ticks, 5));
    // The reset comes while the five-second routine is still waiting. The runner must then read as
    // null and not as a dangling pointer, and the next request starts a pool with a single helper.
    engine::World::Get().Reset();
    EXPECT_EQ(RoutineHelper::runnerObject(), nullptr);
    engine::RoutineHandle handle = RoutineHelper::NewRoutine(CountSeconds(ticks, 1));
    EXPECT_TRUE(handle.running());
    EXPECT_EQ(RoutineHelper::helperCount(), 1u);
}

}  // namespace
