// Trigger contacts: enter/stay/exit, who pairs with whom, leaving, callbacks that change the world,
// and the order of delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using namespace physics_test;
using engine::Physics2D;
using engine::World;
using Lines = std::vector<std::string>;

namespace {

// Each test starts from an empty world and fresh physics state. The reset in TearDown runs while
// the journal member is still alive, which matters because tearing objects down can make Recorders
// write exit lines.
class PhysicsTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Physics2D::Reset();
    }
    void TearDown() override {
        World::Get().Reset();
        Physics2D::Reset();
    }
    // Steps the world once and returns the lines written since the last Take, including those a
    // test caused between frames.
    Lines Frame() {
        World::Get().Step(1.0f / 60.0f);
        return journal.Take();
    }
    Journal journal;
};

// The radii add up to 1.0, so the mover touches S while it is at most 1.0 away. At -1.2 a gap of
// 0.2 remains; at -0.5 the pair enters. S was created first and hears first.
TEST_F(PhysicsTriggerTest, MoverPassingAStillTriggerEntersStaysAndExits) {
    Circle("S", {0, 0}, 0.5f, &journal, Still());
    GameObject* m = Circle("M", {-3, 0}, 0.5f, &journal, Kinematic());
    struct Row {
        float x;
        Lines expected;
    };
    const std::vector<Row> rows = {
        {-3.0f, {}},
        {-1.2f, {}},
        {-0.5f, {"enter S<M", "enter M<S"}},
        {0.0f, {"stay S<M", "stay M<S"}},
        {0.9f, {"stay S<M", "stay M<S"}},
        {1.0f, {"stay S<M", "stay M<S"}},  // just touching still counts
        {3.0f, {"exit S<M", "exit M<S"}},
        {3.0f, {}},
        {0.2f, {"enter S<M", "enter M<S"}},
    };
    // The rows share one world and depend on their order: the second 3.0 is silent because the
    // first already gave the exit.
    for (const Row& row : rows) {
        MoveTo(m, {row.x, 0});
        EXPECT_EQ(Frame(), row.expected) << "mover at x = " << row.x;
    }
}

TEST_F(PhysicsTriggerTest, StayComesEveryStepWhileTouchingEvenWithoutMoving) {
    Circle("S", {0, 0}, 1.0f, &journal, Still());
    Circle("M", {0.5f, 0}, 1.0f, &journal, Kinematic());
    EXPECT_EQ(Frame(), (Lines{"enter S<M", "enter M<S"}));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Frame(), (Lines{"stay S<M", "stay M<S"})) << "step " << i;
}

TEST_F(PhysicsTriggerTest, EveryComponentOfBothObjectsHearsInComponentOrder) {
    Journal second;
    GameObject* s = Circle("S", {0, 0}, 1.0f, &journal, Still());
    s->AddComponent<Recorder>(&second);
    Circle("M", {0.5f, 0}, 1.0f, &journal, Kinematic());
    World::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(journal.Take(), (Lines{"enter S<M", "enter M<S"}));
    EXPECT_EQ(second.Take(), (Lines{"enter S<M"}));
    // The fixture's TearDown comes after this local journal is gone, and a Recorder writing an
    // exit then would use a dangling pointer.
    World::Get().Reset();  // before `second` goes
}

// The centres are 0.5 apart and the radii are 1.0, so the shapes overlap in each row and only body
// types and trigger flags decide. One trigger and one Kinematic or Dynamic body are enough.
TEST_F(PhysicsTriggerTest, PairsNeedAMovingBodyAndATrigger) {
    using T = RigidbodyType2D;
    struct Row {
        std::optional<T> bodyA;
        bool triggerA;
        std::optional<T> bodyB;
        bool triggerB;
        bool touch;
    };
    const std::vector<Row> rows = {
        {std::nullopt, true, std::nullopt, true, false},  // static-static never pairs
        {T::Static, true, std::nullopt, true, false},
        {T::Static, true, T::Static, true, false},
        {T::Kinematic, true, std::nullopt, true, true},
        {T::Dynamic, true, std::nullopt, true, true},
        {T::Kinematic, true, T::Kinematic, true, true},
        {T::Dynamic, true, T::Static, true, true},
        {std::nullopt, true, T::Dynamic, true, true},
        {T::Kinematic, false, std::nullopt, true, true},
        {T::Kinematic, true, std::nullopt, false, true},
        {T::Kinematic, false, std::nullopt, false, false},  // two solid shapes report nothing
        {T::Kinematic, false, T::Dynamic, false, false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        World::Get().Reset();
        Physics2D::Reset();
        journal.Take();  // the last row's teardown
        GameObject* a = Circle("A", {0, 0}, 1.0f, &journal, ColliderSetup{r.bodyA, r.triggerA, 0});
        GameObject* b = Circle("B", {0.5f, 0}, 1.0f, &journal, ColliderSetup{r.bodyB, r.triggerB, 0});
        Lines lines = Frame();
        Lines expected = r.touch ? Lines{"enter A<B", "enter B<A"} : Lines{};
        EXPECT_EQ(lines, expected) << "row " << i;
        EXPECT_EQ(a->GetComponent<Collider2D>()->IsTouching(b->GetComponent<Collider2D>()), r.touch)
            << "row " << i;
        EXPECT_EQ(Physics2D::contactCount(), r.touch ? 1u : 0u) << "row " << i;
    }
}

// C1 and C2 have no body of their own and overlap, so only sharing Root's body keeps them from
// pairing. Food is still, so its contacts exist because that same body is Kinematic. It reaches
// both: 0.5 and 1.0 away, against a radius sum of 1.5.
TEST_F(PhysicsTriggerTest, CollidersOfOneBodyNeverPairAndOnlyTheColliderObjectHears) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<engine::Rigidbody2D>(RigidbodyType2D::Kinematic);
    root->AddComponent<Recorder>(&journal);
    Circle("C1", {0, 0}, 1.0f, &journal, Still(), root->transform());
    Circle("C2", {0.5f, 0}, 1.0f, &journal, Still(), root->transform());
    Circle("Food", {-0.5f, 0}, 0.5f, &journal, Still());
    // C1 and C2 move with Root's body: both touch Food, not each other, and Root hears nothing.
    EXPECT_EQ(Frame(), (Lines{"enter C1<Food", "enter Food<C1", "enter C2<Food", "enter Food<C2"}));
}

TEST_F(PhysicsTriggerTest, LayerMatrixFiltersPairsAndLayerChangesTakeEffectNextStep) {
    Physics2D::SetLayerName(8, "snake-head");
    Physics2D::SetLayerName(9, "snake-body");
    Physics2D::SetLayerName(10, "food");
    Physics2D::SetLayerName(11, "snake-immport");
    Physics2D::IgnoreLayerCollision(9, 10);
    Physics2D::IgnoreLayerCollision(8, 11);
    Physics2D::IgnoreLayerCollision(10, 11);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(11, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));

    Circle("Head", {0, 0}, 1.0f, &journal, Kinematic(8));
    GameObject* body = Circle("Body", {0.5f, 0}, 1.0f, &journal, Kinematic(9));
    Circle("Food", {0.2f, 0}, 1.0f, &journal, Still(10));
    // Body and Food are 0.3 apart, but layers 9 and 10 ignore each other, so that pair is silent.
    EXPECT_EQ(Frame(), (Lines{"enter Head<Body", "enter Body<Head", "enter Head<Food", "enter Food<Head"}));

    // The layer changes during a running contact. Layer 11 ignores 8, so Head and Body get an exit
    // although neither has moved; it also ignores 10, so no contact with Food begins.
    body->layer = Physics2D::NameToLayer("snake-immport");
    EXPECT_EQ(Frame(), (Lines{"exit Head<Body", "exit Body<Head", "stay Head<Food", "stay Food<Head"}));
    body->layer = Physics2D::NameToLayer("snake-body");
    EXPECT_EQ(Frame(), (Lines{"enter Head<Body", "enter Body<Head", "stay Head<Food", "stay Food<Head"}));

    // Passing false lifts an ignore; 8 and 9 were not ignored, so Head and Body simply carry on.
    // Ignoring 8 and 10 ends the running contact between Head and Food at the next step.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    Physics2D::IgnoreLayerCollision(8, 10, true);
    EXPECT_EQ(Frame(), (Lines{"exit Head<Food", "exit Food<Head", "stay Head<Body", "stay Body<Head"}));
}

// How a leaving collider ends its contact. S (static) was first, M (kinematic) second.
TEST_F(PhysicsTriggerTest, LeavingEndsContactsWithOneExitAndNothingAfter) {
    struct Row {
        const char* name;
        std::function<void(GameObject* s, GameObject* m)> act;
        // Lines are taken at three points: right after the act and before any step, after the next
        // frame, and after the one following.
        Lines atOnce, nextFrame, later;
    };
    // Who hears the exit depends on which Recorder is still working. Disabling or destroying just
    // the collider leaves both Recorders in place, so both sides hear. Deactivating or destroying
    // the whole object silences its own Recorder, so only the partner hears.
    const std::vector<Row> rows = {
        {"disable M's collider",
         [](GameObject*, GameObject* m) { m->GetComponent<Collider2D>()->SetEnabled(false); },
         {"exit S<M", "exit M<S"},
         {},
         {}},
        {"disable S's collider",
         [](GameObject* s, GameObject*) { s->GetComponent<Collider2D>()->SetEnabled(false); },
         {"exit S<M", "exit M<S"},
         {},
         {}},
        {"deactivate M", [](GameObject*, GameObject* m) { m->SetActive(false); }, {"exit S<M"}, {}, {}},
        {"deactivate S", [](GameObject* s, GameObject*) { s->SetActive(false); }, {"exit M<S"}, {}, {}},
        // Destroyed: no more stays from the request on; the exit comes at teardown (end of frame).
        {"destroy M", [](GameObject*, GameObject* m) { engine::Destroy(m); }, {}, {"exit S<M"}, {}},
        {"destroy S", [](GameObject* s, GameObject*) { engine::Destroy(s); }, {}, {"exit M<S"}, {}},
        {"destroy M's collider",
         [](GameObject*, GameObject* m) { engine::Destroy(m->GetComponent<Collider2D>()); },
         {},
         {"exit S<M", "exit M<S"},
         {}},
    };
    for (const Row& row : rows) {
        World::Get().Reset();
        Physics2D::Reset();
        journal.Take();
        GameObject* s = Circle("S", {0, 0}, 1.0f, &journal, Still());
        GameObject* m = Circle("M", {0.5f, 0}, 1.0f, &journal, Kinematic());
        ASSERT_EQ(Frame(), (Lines{"enter S<M", "enter M<S"})) << row.name;
        row.act(s, m);
        EXPECT_EQ(journal.Take(), row.atOnce) << row.name;
        EXPECT_EQ(Frame(), row.nextFrame) << row.name;
        EXPECT_EQ(Frame(), row.later) << row.name;
        EXPECT_EQ(Physics2D::contactCount(), 0u) << row.name;
    }
}

TEST_F(PhysicsTriggerTest, ReEnabledColliderEntersAgainNextStep) {
    Circle("S", {0, 0}, 1.0f, &journal, Still());
    GameObject* m = Circle("M", {0.5f, 0}, 1.0f, &journal, Kinematic());
    Frame();
    m->SetActive(false);
    journal.Take();
    EXPECT_EQ(Frame(), Lines{});
    m->SetActive(true);
    EXPECT_EQ(journal.Take(), Lines{});  // nothing before the physics step
    // M registered again, after S: S still hears first.
    EXPECT_EQ(Frame(), (Lines{"enter S<M", "enter M<S"}));
}

TEST_F(PhysicsTriggerTest, CallbackDestroyingTheOtherObjectEndsItQuietly) {
    GameObject* h = Circle("H", {0, 0}, 1.0f, &journal, Kinematic());
    Circle("F", {0.5f, 0}, 0.5f, &journal, Still());
    Circle("H2", {1.0f, 0}, 1.0f, &journal, Kinematic());
    // H also enters H2, so the hook has to check the name or it would destroy H2 as well.
    h->GetComponent<Recorder>()->onEnter = [](Recorder&, Collider2D* other) {
        if (other->name() == "F") engine::Destroy(other->gameObject());
    };
    // F is on its way out from H's callback on: neither F nor H2 hear about it; H hears the exit
    // when F is torn down at the end of the frame.
    EXPECT_EQ(Frame(), (Lines{"enter H<F", "enter H<H2", "enter H2<H", "exit H<F"}));
    EXPECT_EQ(Frame(), (Lines{"stay H<H2", "stay H2<H"}));
    EXPECT_EQ(Physics2D::colliderCount(), 2u);
}

TEST_F(PhysicsTriggerTest, CallbackTurningTheOtherOffStopsItsSideOfTheEnter) {
    struct Row {
        const char* name;
        std::function<void(Collider2D*)> act;
    };
    const std::vector<Row> rows = {
        {"disable", [](Collider2D* other) { other->SetEnabled(false); }},
        {"deactivate", [](Collider2D* other) { other->gameObject()->SetActive(false); }},
    };
    for (const Row& row : rows) {
        World::Get().Reset();
        Physics2D::Reset();
        journal.Take();
        GameObject* h = Circle("H", {0, 0}, 1.0f, &journal, Kinematic());
        Circle("F", {0.5f, 0}, 0.5f, &journal, Still());
        h->GetComponent<Recorder>()->onEnter = [&row](Recorder&, Collider2D* other) { row.act(other); };
        // F never heard the enter, so it hears no exit; H's exit comes right after its callback.
        EXPECT_EQ(Frame(), (Lines{"enter H<F", "exit H<F"})) << row.name;
        EXPECT_EQ(Frame(), Lines{}) << row.name;
        // The hook refers to an element of rows, which is gone before TearDown runs, so it is
        // cleared while both still exist.
        h->GetComponent<Recorder>()->onEnter = nullptr;
    }
}

TEST_F(PhysicsTriggerTest, CallbackDestroyingItsOwnObjectOrMovingTheOther) {
    GameObject* h = Circle("H", {0, 0}, 1.0f, &journal, Kinematic());
    GameObject* f = Circle("F", {0.5f, 0}, 0.5f, &journal, Still());
    // Moves seen in a callback take effect at the next step; this step's contacts stand.
    h->GetComponent<Recorder>()->onEnter = [f](Recorder&, Collider2D*) { MoveTo(f, {50, 0}); };
    // H's hook has already moved F to x = 50 when F's turn comes, yet F still hears the enter.
    EXPECT_EQ(Frame(), (Lines{"enter H<F", "enter F<H"}));
    EXPECT_EQ(Frame(), (Lines{"exit H<F", "exit F<H"}));

    GameObject* g = Circle("G", {0.5f, 0}, 0.5f, &journal, Still());
    g->GetComponent<Recorder>()->onEnter = [](Recorder& self, Collider2D*) {
        engine::Destroy(self.gameObject());
    };
    // G asks for its own destruction after its line is written, so both enters appear. At the end
    // of the frame H hears the exit; G, being torn down, does not.
    EXPECT_EQ(Frame(), (Lines{"enter H<G", "enter G<H", "exit H<G"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PhysicsTriggerTest, CollidersCreatedInCallbacksPairFromTheNextStep) {
    GameObject* h = Circle("H", {0, 0}, 1.0f, &journal, Kinematic());
    Circle("F", {0.5f, 0}, 0.5f, &journal, Still());
    int drops = 0;
    h->GetComponent<Recorder>()->onEnter = [this, &drops](Recorder&, Collider2D* other) {
        // Drop enters H in the next frame and runs this hook too. Without the check it would leave
        // another Drop and destroy the first, and drops would pass 1.
        if (other->name() != "F") return;
        ++drops;
        Circle("Drop", {0, 0}, 0.5f, &journal, Still());
        engine::Destroy(other->gameObject());
    };
    // Drop already lies inside H when it is created, but the running step does not take it in.
    EXPECT_EQ(Frame(), (Lines{"enter H<F", "exit H<F"}));
    EXPECT_EQ(Frame(), (Lines{"enter H<Drop", "enter Drop<H"}));
    EXPECT_EQ(drops, 1);
    // The hook holds a reference to the local counter, which is gone before TearDown.
    h->GetComponent<Recorder>()->onEnter = nullptr;
}

TEST_F(PhysicsTriggerTest, ExitsThenEntersThenStaysEachInRegistrationOrder) {
    Circle("A", {0, 0}, 0.5f, &journal, Still());
    Circle("C", {2, 0}, 0.5f, &journal, Still());
    Circle("D", {4, 0}, 0.5f, &journal, Still());
    // B's radius of 0.6 gives a reach of 1.1 to each still circle, and these stand 2 apart. So at
    // x = 1 B touches both A and C, each 1 away, and at x = 3 it has left A and touches C and D.
    GameObject* b = Circle("B", {0, 0}, 0.6f, &journal, Kinematic());
    EXPECT_EQ(Frame(), (Lines{"enter A<B", "enter B<A"}));
    MoveTo(b, {1, 0});
    // A was registered before C, yet its stay comes after C's enter: the kind of event decides the
    // order first, registration only within a kind.
    EXPECT_EQ(Frame(), (Lines{"enter C<B", "enter B<C", "stay A<B", "stay B<A"}));
    MoveTo(b, {3, 0});
    EXPECT_EQ(Frame(), (Lines{"exit A<B", "exit B<A", "enter D<B", "enter B<D", "stay C<B", "stay B<C"}));
}

TEST_F(PhysicsTriggerTest, BodyChangesTakeEffectAtTheNextStep) {
    GameObject* a = Circle("A", {0, 0}, 1.0f, &journal, Still());
    Circle("B", {0.5f, 0}, 1.0f, &journal, Still());
    EXPECT_EQ(Frame(), Lines{});
    auto* body = a->AddComponent<engine::Rigidbody2D>(RigidbodyType2D::Kinematic);
    EXPECT_EQ(Frame(), (Lines{"enter A<B", "enter B<A"}));
    body->SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(Frame(), (Lines{"exit A<B", "exit B<A"}));
    body->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(Frame(), (Lines{"enter A<B", "enter B<A"}));
    body->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"exit A<B", "exit B<A"}));
    body->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"enter A<B", "enter B<A"}));
    // Disabling took effect in the very next step. Destroying waits for the end of a frame, so the
    // exits come one frame later.
    engine::Destroy(body);
    Frame();  // the body goes at the end of this frame
    EXPECT_EQ(Frame(), (Lines{"exit A<B", "exit B<A"}));
}

TEST_F(PhysicsTriggerTest, ReparentingUnderABodyMakesAColliderMove) {
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<engine::Rigidbody2D>(RigidbodyType2D::Kinematic);
    GameObject* c = Circle("C", {0, 0}, 1.0f, &journal, Still());
    Circle("F", {0.5f, 0}, 1.0f, &journal, Still());
    EXPECT_EQ(Frame(), Lines{});
    // C's own object gets no body; it counts as moving through its new parent, and stops doing so
    // once detached.
    c->transform()->SetParent(mover->transform());
    EXPECT_EQ(Frame(), (Lines{"enter C<F", "enter F<C"}));
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(Frame(), (Lines{"exit C<F", "exit F<C"}));
}

TEST_F(PhysicsTriggerTest, InstallIsIdempotentAndStepInsideACallbackIsRefused) {
    Physics2D::Install();
    Physics2D::Install();
    GameObject* s = Circle("S", {0, 0}, 1.0f, &journal, Still());
    Circle("M", {0.5f, 0}, 1.0f, &journal, Kinematic());
    // Installing again with colliders already registered must keep them, or the enters below would
    // be missing. Had a call hooked in another step, stays would already follow the enters in the
    // first frame.
    Physics2D::Install();
    EXPECT_EQ(Frame(), (Lines{"enter S<M", "enter M<S"}));
    EXPECT_EQ(Frame(), (Lines{"stay S<M", "stay M<S"}));  // one step per frame

    LogWatch log;
    // The refused Step must leave the running one intact: it is called from S's callback, and M's
    // stay still has to follow, once.
    s->GetComponent<Recorder>()->onStay = [](Recorder&, Collider2D*) { Physics2D::Step(); };
    EXPECT_EQ(Frame(), (Lines{"stay S<M", "stay M<S"}));
    EXPECT_TRUE(log.Has("trigger callback"));
    s->GetComponent<Recorder>()->onStay = nullptr;
}

// The broadphase (fat boxes, skipped unmoved colliders, jumps) agrees with testing every pair.
TEST_F(PhysicsTriggerTest, ContactsMatchABruteForceCheckOverARandomWalk) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-12.0f, 12.0f), step(-0.4f, 0.4f), angle(0.0f, 360.0f);
    std::vector<GameObject*> movers, stills;
    // Odd movers are boxes and even ones circles; among the still objects below, S0 and then each
    // third one is a box.
    for (int i = 0; i < 24; ++i) {
        ColliderSetup setup = Kinematic();
        glm::vec2 p{place(rng), place(rng)};
        GameObject* g = i % 2 ? Box("M" + std::to_string(i), p, {1.5f, 0.5f}, nullptr, setup)
                              : Circle("M" + std::to_string(i), p, 0.7f, nullptr, setup);
        movers.push_back(g);
    }
    for (int i = 0; i < 40; ++i) {
        glm::vec2 p{place(rng), place(rng)};
        GameObject* g = i % 3 ? Circle("S" + std::to_string(i), p, 0.5f, nullptr, Still())
                              : Box("S" + std::to_string(i), p, {1.0f, 2.0f}, nullptr, Still());
        g->transform()->SetEulerZ(angle(rng));
        stills.push_back(g);
    }
    std::vector<GameObject*> all = movers;
    all.insert(all.end(), stills.begin(), stills.end());
    size_t touches = 0;
    for (int frame = 0; frame < 150; ++frame) {
        for (size_t i = 0; i < movers.size(); ++i) {
            auto* t = movers[i]->transform();
            // Spreads the jumps out: mover i jumps when frame + i is a multiple of 37, so mover 0
            // jumps at frames 0, 37, 74, 111 and 148, mover 5 at 32, 69, 106 and 143.
            if ((frame + static_cast<int>(i)) % 37 == 0) {
                MoveTo(movers[i], {place(rng), place(rng)});  // a jump, like a pooled piece
            } else {
                t->SetPosition(t->position() + glm::vec3(step(rng), step(rng), 0.0f));
            }
            t->SetEulerZ(t->eulerZ() + 5.0f);
        }
        // Still objects are moved as well, one each tenth frame. The index wraps at 40, so the
        // same four take turns: 0, 10, 20, 30, then 0 again at frame 40.
        if (frame % 10 == 0)
            MoveTo(stills[static_cast<size_t>(frame) % stills.size()], {place(rng), place(rng)});
        Frame();
        for (size_t i = 0; i < movers.size(); ++i) {
            auto* a = movers[i]->GetComponent<Collider2D>();
            // Still objects are compared with movers but not with each other, because two bodiless
            // colliders do not pair even when they overlap. Pairs of movers are checked twice,
            // once from each side.
            for (GameObject* og : all) {
                if (og == movers[i]) continue;
                auto* b = og->GetComponent<Collider2D>();
                // The shapes come from the current transforms, which the test last changed before
                // the frame, so they match what the step saw.
                bool expected = a->ComputeWorldShape().Overlaps(b->ComputeWorldShape());
                ASSERT_EQ(a->IsTouching(b), expected)
                    << "frame " << frame << " " << movers[i]->name << "-" << og->name;
                touches += expected;
            }
        }
    }
    EXPECT_GT(touches, 100u);  // the walk really makes contacts
}

// Same seed, same moves: the same callbacks in the same order, destructions included.
TEST_F(PhysicsTriggerTest, SameSeedGivesTheSameCallbacks) {
    // Builds a scene from the seed and returns the lines of 60 frames in order. Resetting first
    // keeps a run independent of the one before it.
    auto run = [this](unsigned seed) {
        World::Get().Reset();
        Physics2D::Reset();
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> place(-8.0f, 8.0f), step(-0.3f, 0.3f);
        std::vector<GameObject*> heads;
        for (int i = 0; i < 12; ++i) {
            GameObject* h =
                Circle("H" + std::to_string(i), {place(rng), place(rng)}, 1.0f, &journal, Kinematic());
            // Heads eat food: the food object is destroyed from the callback.
            h->GetComponent<Recorder>()->onEnter = [](Recorder&, Collider2D* other) {
                // Heads are named H and food F, so heads that meet leave each other alone. That
                // also keeps the pointers in heads valid for the whole run.
                if (other->name()[0] == 'F') engine::Destroy(other->gameObject());
            };
            heads.push_back(h);
        }
        for (int i = 0; i < 60; ++i)
            Circle("F" + std::to_string(i), {place(rng), place(rng)}, 0.4f, &journal, Still());
        Lines all;
        for (int frame = 0; frame < 60; ++frame) {
            for (GameObject* h : heads)
                h->transform()->SetPosition(h->transform()->position() + glm::vec3(step(rng), step(rng), 0));
            Lines lines = Frame();
            all.insert(all.end(), lines.begin(), lines.end());
        }
        // The reset can write exits for contacts still open. They are dropped, so neither this
        // result nor the next run's contains them.
        World::Get().Reset();
        journal.Take();
        return all;
    };
    Lines first = run(42);
    Lines second = run(42);
    // Two empty lists would be equal too, so the run has to show it made contacts.
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, run(43));
}

}  // namespace
