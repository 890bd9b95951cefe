/*
 * Steps a real engine world frame by frame and checks which lifecycle hooks run, in what order and
 * on what frame, along with lookup, scene switching and transform maths. Probe components append
 * "id.Hook" lines to the shared g_log, which tests compare with an expected list or search for
 * single lines. The world, the templates and the scene manager are process-wide, so the CoreTest
 * fixture resets them around each test. Hooks also fire during creation and toggling, so a test
 * that cares only about a frame clears g_log just before it steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Shared by all probes and by the tests' own markers, so one list shows how hooks interleave
// between objects and with the code that builds them.
std::vector<std::string> g_log;

class Probe : public Component {
public:
    // The id is the prefix of each line, so a probe called "a" logs "a.Update" and two probes can
    // be told apart in the same list.
    explicit Probe(std::string id) : m_id(std::move(id)) {}
    void Awake() override { g_log.push_back(m_id + ".Awake"); }
    void OnEnable() override { g_log.push_back(m_id + ".OnEnable"); }
    void Start() override { g_log.push_back(m_id + ".Start"); }
    void Update() override { g_log.push_back(m_id + ".Update"); }
    void LateUpdate() override { g_log.push_back(m_id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(m_id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(m_id + ".OnDestroy"); }

private:
    std::string m_id;
};

class CoreTest : public ::testing::Test {
protected:
    // The log is cleared last, so a line that a hook writes while the world is being reset cannot
    // leak into the test that follows.
    void SetUp() override {
        World::Get().Reset();
        Templates::Clear();
        SceneManager::Clear();
        g_log.clear();
    }
    void TearDown() override {
        World::Get().Reset();
        Templates::Clear();
        SceneManager::Clear();
    }
    // Each frame advances by the same fixed step, so frame counts translate into game time without
    // depending on how fast the machine runs.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
};
}  // namespace

TEST_F(CoreTest, CreationHooksRunInsideInstantiateAfterTheWholeTreeExists) {
    // The builder writes its own markers between the probes. A hook that ran inside AddComponent
    // would land between "built-root" and "built-child"; the expected list has both markers first,
    // so a template's hooks are held back until its builder returns.
    Templates::Register("Pair", [](GameObject& root) {
        root.AddComponent<Probe>("root");
        g_log.push_back("built-root");
        GameObject* child = GameObject::Create("child", root.transform());
        child->AddComponent<Probe>("child");
        g_log.push_back("built-child");
    });
    GameObject* g = Instantiate("Pair", glm::vec3(3, 4, 0));
    ASSERT_NE(g, nullptr);
    // Awake and OnEnable come as a pair for each object, parent before child, and not as all
    // Awakes followed by all OnEnables.
    EXPECT_EQ(g_log, (std::vector<std::string>{"built-root", "built-child", "root.Awake", "root.OnEnable",
                                               "child.Awake", "child.OnEnable"}));
    EXPECT_FLOAT_EQ(g->transform()->position().x, 3.0f);
    // The child was created under the root without an offset of its own, so its world y is the
    // root's 4 once the instance is placed at (3, 4, 0).
    EXPECT_FLOAT_EQ(g->transform()->Find("child")->position().y, 4.0f);
}

TEST_F(CoreTest, FrameOrderStartBeforeUpdateAndLateUpdateAfterAllUpdates) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Probe>("b");
    // Awake and OnEnable were already logged when the probes were added; dropping them leaves only
    // what the frame itself calls.
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                               "b.LateUpdate"}));
    g_log.clear();
    Step();
    // Start is missing from the second frame because it runs once for each component.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrameAndRunsOnce) {
    class Killer : public Component {
    public:
        Ref<GameObject> victim;
        void Update() override {
            // The first frame runs with no victim set, which lets the victim's Start and first
            // Update pass before the log is cleared.
            if (!victim) return;
            // Two requests for the same object in one frame must still give one teardown. The name
            // is read after both, which works only because the object lives on until the frame
            // ends.
            engine::Destroy(victim.get());
            engine::Destroy(victim.get());
            g_log.push_back(victim->name + " still here");
        }
    };
    GameObject* k = GameObject::Create("killer");
    Killer* killer = k->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>("v");
    Step();
    g_log.clear();
    killer->victim = victim;
    Ref<GameObject> ref(victim);
    Step();
    EXPECT_FALSE(ref);
    // The killer was created first, so its Update runs before the victim's would. The missing
    // "v.Update" shows that a pending destroy already takes the victim out of the rest of this
    // frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"victim still here", "v.OnDisable", "v.OnDestroy"}))
        << "a destroyed object gets no more updates and its hooks run once";
}

TEST_F(CoreTest, DestroyedSubtreeTearsDownParentsThenChildrenOnce) {
    GameObject* p = GameObject::Create("p");
    p->AddComponent<Probe>("p");
    GameObject::Create("c", p->transform())->AddComponent<Probe>("c");
    Step();
    g_log.clear();
    Ref<GameObject> ref(p);
    engine::Destroy(p);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    Step();
    EXPECT_FALSE(ref);
    // Teardown goes over the subtree twice: everything is disabled first, then everything is
    // destroyed, parent before child in both passes. An OnDisable hook can therefore still count
    // on its relatives not having had OnDestroy.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    g_log.clear();
    // One more frame would expose a subtree member that was queued a second time through its
    // parent.
    Step();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(CoreTest, RefReadsEmptyAfterDestroyForObjectsAndComponents) {
    GameObject* g = GameObject::Create("g");
    Probe* probe = g->AddComponent<Probe>("x");
    Ref<Probe> cref(probe);
    Ref<GameObject> gref(g);
    Ref<Probe> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(cref.get(), probe);
    // Destroying a component removes only that component. After the step its Ref and GetComponent
    // both read empty, while the owning object's Ref still holds.
    engine::Destroy(probe);
    Step();
    EXPECT_FALSE(cref);
    EXPECT_TRUE(gref);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    engine::Destroy(g);
    Step();
    EXPECT_FALSE(gref);
}

TEST_F(CoreTest, ActivationRunsEnableDisableAndDefersAwakeOfInactiveObjects) {
    GameObject* g = GameObject::Create("g");
    // The object must be inactive before the probe is added, since adding one to an active object
    // wakes it on the spot.
    g->SetActive(false);
    g->AddComponent<Probe>("g");
    EXPECT_TRUE(g_log.empty()) << "an inactive object does not wake";
    g->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"g.Awake", "g.OnEnable"}));
    g_log.clear();
    g->SetActive(false);
    g->SetActive(true);
    // Awake belongs to the first activation only; later toggles give just the OnDisable and
    // OnEnable pair, at once and without a frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"g.OnDisable", "g.OnEnable"}));
    g_log.clear();
    Step();
    // Start has waited through all the toggling, because it runs in the first frame and not on
    // activation.
    EXPECT_EQ(g_log.front(), "g.Start");
}

TEST_F(CoreTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    GameObject* g = GameObject::Create("g");
    Probe* p = g->AddComponent<Probe>("p");
    // The probe was enabled when added, so it has already had Awake and OnEnable. Start is still
    // owed, and two frames pass without it while the component is off.
    p->SetEnabled(false);
    g_log.clear();
    Step(2);
    EXPECT_TRUE(g_log.empty());
    p->SetEnabled(true);
    Step();
    // OnEnable is logged by SetEnabled itself, before the frame; the frame then brings the overdue
    // Start followed by the normal updates.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(CoreTest, ParentChangeKeepsOrResetsWorldPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerZ(90);
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({10, 4, 0});

    // With true the world place is kept and the local one is worked out. The offset from the
    // parent is (0, 4); turned back by 90 degrees it is (4, 0), and divided by the scale of 2 it
    // is (2, 0).
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 4, 1e-4);
    EXPECT_NEAR(child->transform()->localPosition().x, 2, 1e-4);  // +y world is +x local after 90 degrees
    EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-4);

    // With false the local values are kept and the world place follows from them. Local (2, 0)
    // without a parent is world x 2; back under the parent it is doubled, turned and moved to (10,
    // 4) again.
    child->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(child->transform()->position().x, 2, 1e-4);
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 4, 1e-4);

    parent->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform()->position().x, 0, 1e-4) << "moving the parent moves the child";
    EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST_F(CoreTest, FindByNamePathTagAndComponentType) {
    GameObject* ui = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", ui->transform());
    GameObject* button = GameObject::Create("Button", panel->transform());
    button->SetTag("Player");
    button->AddComponent<Probe>("b");
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    // A bare name matches at any depth, here a grandchild, while a name with slashes is followed
    // step by step from the root.
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), button);
    EXPECT_EQ(ui->GetComponentInChildren<Probe>(), button->GetComponent<Probe>());
    // The upward search begins with the object itself, so a component on the button is found
    // without a parent having one.
    EXPECT_EQ(button->GetComponentInParent<Probe>(), button->GetComponent<Probe>());
    // Only the panel is switched off, yet the button below it drops out of the searches too: being
    // active depends on the whole chain of parents. Passing true includes such objects.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Button"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(ui->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(ui->GetComponentInChildren<Probe>(true), nullptr);
}

TEST_F(CoreTest, SingleSceneLoadTearsDownTheOldSceneAndKeepsPersistentObjects) {
    SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("a-thing")->AddComponent<Probe>("a"); });
    SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("b-thing")->AddComponent<Probe>("b"); });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("A"));
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Probe>("k");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keepRef(keeper);
    // The lookup works before any frame has run, because the immediate load builds the scene
    // inside the call.
    Ref<GameObject> aRef(GameObject::Find("a-thing"));
    Step();
    g_log.clear();
    SceneManager::LoadScene("B");
    EXPECT_TRUE(aRef) << "a switch waits for the end of the frame";
    Step();
    EXPECT_FALSE(aRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_NE(GameObject::Find("b-thing"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    // Only presence is checked, since the kept probe goes on logging its own updates and an exact
    // list would tie the test to their order.
    auto has = [](const std::string& s) { return std::find(g_log.begin(), g_log.end(), s) != g_log.end(); };
    EXPECT_TRUE(has("a.OnDestroy"));
    EXPECT_TRUE(has("b.Awake"));
    EXPECT_FALSE(has("k.OnDestroy"));
}

TEST_F(CoreTest, BackgroundLoadCompletesOnALaterFrameAndWaitsForActivation) {
    SceneManager::RegisterScene("Play", [](Scene&) { GameObject::Create("play-root"); });
    auto op = SceneManager::LoadSceneAsync("Play");
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone);
    Step(5);
    EXPECT_FALSE(op->isDone);
    // With activation held back, progress stops at 0.9 however many frames pass, so a caller that
    // waits for 1 before allowing activation would wait forever. The scene's objects do not exist
    // until then.
    EXPECT_NEAR(op->progress, 0.9f, 1e-6);
    EXPECT_EQ(GameObject::Find("play-root"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("play-root"), nullptr);
}

TEST_F(CoreTest, UnknownTemplateAndSceneAreReportedNotCrashing) {
    EXPECT_EQ(Instantiate("NoSuchThing"), nullptr);
    EXPECT_FALSE(SceneManager::LoadSceneImmediate("NoSuchScene"));
    // An unknown scene still gives back an operation, and one that is already done, so a caller
    // polling isDone does not hang.
    auto op = SceneManager::LoadSceneAsync("NoSuchScene");
    EXPECT_TRUE(op->isDone);
}

TEST_F(CoreTest, ComponentsAddedDuringUpdateStartNextFrame) {
    class Spawner : public Component {
    public:
        void Update() override {
            // The spawner logs nothing itself and makes one object only, so the log holds just the
            // newcomer's lines.
            if (!done) GameObject::Create("spawned")->AddComponent<Probe>("s");
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Step();
    // Awake and OnEnable run at once inside the Update that adds the probe, but even LateUpdate of
    // that same frame passes it by; its loop begins with Start in the next one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(CoreTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* g = GameObject::Create("g");
    Ref<GameObject> ref(g);
    engine::Destroy(g, 0.5f);
    // The two checks leave a gap around the deadline. With a step near 1/60 s, 29 frames are about
    // 0.483 s and 31 about 0.517 s, so rounding on the 30th frame cannot decide the result.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

namespace {
// Hooks of one kind only, next to components with none.
class OnlyUpdate : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
class OnlyLate : public Component {
public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
// Kept outside the components because they are gone by the time the count is read.
int g_idleDestroyed = 0;
class NoHooks : public Component {
public:
    void OnDestroy() override { ++g_idleDestroyed; }
};
}  // namespace

TEST_F(CoreTest, ComponentsWithoutFrameHooksLeaveTheLoopAndTheOthersKeepTheirs) {
    g_idleDestroyed = 0;
    std::vector<NoHooks*> idle;
    for (int i = 0; i < 50; ++i) idle.push_back(GameObject::Create("idle")->AddComponent<NoHooks>());
    auto* update = GameObject::Create("u")->AddComponent<OnlyUpdate>();
    auto* late = GameObject::Create("l")->AddComponent<OnlyLate>();
    Step(3);
    EXPECT_EQ(update->updates, 3);
    EXPECT_EQ(late->lates, 3);
    EXPECT_EQ(World::Get().behaviourCount(), 2u) << "the idle ones are no longer walked";

    // Leaving the loop changes nothing else: they are destroyed once, and the rest go on, also
    // after being switched off and on.
    for (NoHooks* n : idle) Destroy(n->gameObject());
    // Off for one frame, the update counter stays at 3 while the late one reaches 4. Two more
    // frames give 5 and 6, so the off and on switch of the late object inside a frame costs it
    // nothing.
    update->SetEnabled(false);
    Step();
    update->SetEnabled(true);
    late->gameObject()->SetActive(false);
    late->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(g_idleDestroyed, 50);
    EXPECT_EQ(update->updates, 5);
    EXPECT_EQ(late->lates, 6);
    // A component that arrives after the idle ones have left must still join the loop, on its
    // first frame.
    auto* later = GameObject::Create("later")->AddComponent<OnlyUpdate>();
    Step();
    EXPECT_EQ(later->updates, 1);
    EXPECT_EQ(update->updates, 6);
}

TEST_F(CoreTest, AnObjectKeptAcrossScenesWhileASceneIsBuiltStillWakesAndRuns) {
    // A service made on first use inside a scene's build, then kept: it must run like any other.
    SceneManager::RegisterScene("WithService", [](Scene&) {
        GameObject::Create("plain")->AddComponent<Probe>("plain");
        GameObject* service = GameObject::Create("service");
        service->AddComponent<Probe>("service");
        // The service is moved out of the scene while that scene is still being built, so a
        // wake-up pass over the scene's own objects alone would miss it.
        World::Get().DontDestroyOnLoad(service);
    });
    SceneManager::LoadSceneImmediate("WithService");
    Step();
    for (const char* hook : {"service.Awake", "service.Start", "service.Update", "plain.Update"})
        EXPECT_NE(std::find(g_log.begin(), g_log.end(), hook), g_log.end()) << hook;
    // The move must not lead to a second wake-up either, once from the scene and once from the
    // kept objects.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "service.Awake"), 1);
}

TEST_F(CoreTest, WorldPlacementUnderAnyParentLandsWhereAsked) {
    struct Case {
        const char* what;
        glm::vec3 position;
        float turnDegrees;
        float scale;
    };
    const Case cases[] = {{"at the origin", glm::vec3(0.0f), 0.0f, 1.0f},
                          {"moved", glm::vec3(5.0f, -3.0f, 0.0f), 0.0f, 1.0f},
                          {"moved, turned and scaled", glm::vec3(5.0f, -3.0f, 0.0f), 30.0f, 2.0f}};
    const glm::vec3 at(12.0f, 7.0f, 0.0f);
    const glm::quat facing = glm::angleAxis(glm::radians(75.0f), glm::vec3(0, 0, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetPosition(c.position);
        parent->transform()->SetEulerZ(c.turnDegrees);
        parent->transform()->SetLocalScale(glm::vec3(c.scale));
        GameObject* child = GameObject::Create("child", parent->transform());
        // World values go in and the transform has to undo the parent. In the third case the
        // offset (7, 10) turned back by 30 degrees and halved gives a local place near (5.53,
        // 2.58), and the local turn is 75 - 30 = 45 degrees.
        child->transform()->SetPositionAndRotation(at, facing);
        EXPECT_NEAR(glm::distance(child->transform()->position(), at), 0.0f, 1e-4f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 rather than the components.
        EXPECT_NEAR(std::abs(glm::dot(child->transform()->rotation(), facing)), 1.0f, 1e-5f);
        child->transform()->SetPosition(at + glm::vec3(1.0f, 0.0f, 0.0f));
        // The place is checked after this call, so a rotation change that shifted the child would
        // show up.
        child->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NEAR(glm::distance(child->transform()->position(), at + glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f,
                    1e-4f);
        EXPECT_NEAR(std::abs(child->transform()->rotation().w), 1.0f, 1e-5f);
        // Moving the parent carries the child along.
        parent->transform()->SetPosition(c.position + glm::vec3(0.0f, 10.0f, 0.0f));
        EXPECT_NEAR(glm::distance(child->transform()->position(), at + glm::vec3(1.0f, 10.0f, 0.0f)), 0.0f,
                    1e-4f);
        // Takes the child with it, so the next case starts without leftovers.
        Destroy(parent);
        Step();
    }
}
