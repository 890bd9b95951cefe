/*
 * Checks how a Singleton component finds, creates, keeps and replaces its one instance. The
 * fixture empties the world, the templates and the scenes around each test and zeroes two static
 * counters before it. Awake adds to one counter when RegisterSingleton accepts the component and
 * to the other when it refuses, so the tests can tell a kept instance from a rejected copy by
 * comparing counters and pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/Singleton.h"

using namespace engine;

namespace {

// The counters are static so that they outlive the components they count: duplicates can still be
// read after the rejected copy and its object are gone.
class TestManager : public Singleton<TestManager> {
public:
    inline static int awakes = 0;      // creation hooks that went past registration
    inline static int duplicates = 0;  // creation hooks that found another instance
    void Awake() override {
        // A false result means that another instance already holds the place. Returning early
        // keeps the copy out of awakes, so one hook call adds to exactly one counter.
        if (!RegisterSingleton()) {
            ++duplicates;
            return;
        }
        ++awakes;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Templates::Clear();
        SceneManager::Clear();
        TestManager::awakes = 0;
        TestManager::duplicates = 0;
    }
    // Clearing the templates also drops the lambda that refers to locals of a test that has
    // already ended.
    void TearDown() override {
        World::Get().Reset();
        Templates::Clear();
        SceneManager::Clear();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
};

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheTypeThatSurvivesSceneChanges) {
    // Asked before Instance, because Instance would create the object and the null result could no
    // longer be seen.
    EXPECT_EQ(TestManager::InstanceIfAny(), nullptr);
    TestManager* first = TestManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->name, "(anonymous namespace)::TestManager");
    EXPECT_EQ(first->gameObject()->scene(), World::Get().persistentScene());
    EXPECT_EQ(TestManager::awakes, 1);

    SceneManager::RegisterScene("Other", [](Scene&) {});
    SceneManager::LoadSceneImmediate("Other");
    Step();
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_TRUE(first->isRegisteredInstance());
}

TEST_F(SingletonTest, ALaterCopyDestroysItsOwnObjectAndTheFirstStays) {
    GameObject* a = GameObject::Create("a");
    TestManager* first = a->AddComponent<TestManager>();
    GameObject* b = GameObject::Create("b");
    Ref<GameObject> second = b;
    b->AddComponent<TestManager>();
    EXPECT_EQ(TestManager::awakes, 1);
    EXPECT_EQ(TestManager::duplicates, 1);
    EXPECT_EQ(TestManager::Instance(), first);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_TRUE(first->isRegisteredInstance());
}

TEST_F(SingletonTest, AComponentFoundBeforeItsCreationHookIsKept) {
    // The lookup runs while the template is still being built, so the found component has not had its
    // creation hook yet; when it does, it must see itself registered and stay.
    TestManager* seen = nullptr;
    Templates::Register("ManagerHolder", [&](GameObject& root) {
        root.AddComponent<TestManager>();
        seen = TestManager::Instance();
    });
    GameObject* holder = Instantiate("ManagerHolder");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen, holder->GetComponent<TestManager>());
    Ref<GameObject> alive = holder;
    Step(2);
    EXPECT_TRUE(alive);
    EXPECT_EQ(TestManager::Instance(), seen);
    // One awake and no duplicate show that the lookup adopted the half-built component instead of
    // making a second object.
    EXPECT_EQ(TestManager::awakes, 1);
    EXPECT_EQ(TestManager::duplicates, 0);
    EXPECT_EQ(holder->scene(), World::Get().persistentScene());
}

TEST_F(SingletonTest, InstanceFindsALiveComponentInTheScene) {
    SceneManager::RegisterScene("WithManager",
                                [](Scene&) { GameObject::Create("m")->AddComponent<TestManager>(); });
    SceneManager::LoadSceneImmediate("WithManager");
    TestManager* found = TestManager::Instance();
    ASSERT_NE(found, nullptr);
    // The name "m" proves that the component was found: an object made by Instance would be named
    // after the type.
    EXPECT_EQ(found->gameObject()->name, "m");
    EXPECT_EQ(TestManager::awakes, 1);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedANewOneIsMade) {
    TestManager* first = TestManager::Instance();
    Destroy(first->gameObject());
    EXPECT_EQ(TestManager::InstanceIfAny(), nullptr);  // asked to go: no longer live
    Step();
    TestManager* second = TestManager::Instance();
    ASSERT_NE(second, nullptr);
    // The counter proves that a new component was made; comparing pointers would not, since the
    // second one may get the address of the first.
    EXPECT_EQ(TestManager::awakes, 2);
    EXPECT_EQ(TestManager::Instance(), second);
}

}  // namespace
