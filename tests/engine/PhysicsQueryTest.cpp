// Overlap queries, layer names and masks, shape placement, and refused input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

using namespace physics_test;
using engine::LayerMask;
using engine::Physics2D;
using engine::World;
using Names = std::vector<std::string>;

namespace {

// Keeps the order and any repeats, so comparing the names also checks the order of the hits.
Names NamesOf(const std::vector<Collider2D*>& hits) {
    Names out;
    for (Collider2D* c : hits) out.push_back(c->name());
    return out;
}

// A miss becomes "-", so a null result can be compared and printed like a name.
std::string NameOf(Collider2D* c) {
    return c ? c->name() : "-";
}

class PhysicsQueryTest : public ::testing::Test {
protected:
    // Layer names, ignored pairs and query settings live in Physics2D and not in the world, so
    // both are reset or they would carry over into the next test.
    void SetUp() override {
        World::Get().Reset();
        Physics2D::Reset();
    }
    void TearDown() override {
        World::Get().Reset();
        Physics2D::Reset();
    }
};

TEST_F(PhysicsQueryTest, QueriesHitShapesOnTheMaskLayersInRegistrationOrder) {
    Physics2D::SetLayerName(8, "snake");
    Physics2D::SetLayerName(9, "food");
    Circle("A", {0, 0}, 1.0f, nullptr, Still(8));
    // B covers x from 0.5 to 2.5 and A reaches to 1, so the point (0.8, 0) used below lies in
    // both.
    Box("B", {1.5f, 0}, {2, 2}, nullptr, Kinematic(9));
    Circle("C", {10, 0}, 0.5f, nullptr, Still(8));
    GameObject* d = Box("D", {0, 5}, {4, 0.5f}, nullptr, Still());
    d->transform()->SetEulerZ(90.0f);  // stands up: x within 0.25, y from 3 to 7
    // D was registered lying flat; the step brings its turn into the shapes that the queries see.
    Physics2D::Step();

    const int snake = LayerMask::GetMask({"snake"});
    const int food = LayerMask::GetMask({"food"});
    // The query is stored as a function, so that it runs in the loop below, next to its label and
    // expected names.
    struct Row {
        const char* what;
        std::function<std::vector<Collider2D*>()> query;
        Names expected;
    };
    const std::vector<Row> rows = {
        {"point in A",
         [] {
             return Physics2D::OverlapPointAll({0, 0});
         },
         {"A"}},
        {"point in A and B",
         [] {
             return Physics2D::OverlapPointAll({0.8f, 0});
         },
         {"A", "B"}},
        {"point, snake mask",
         [=] {
             return Physics2D::OverlapPointAll({0.8f, 0}, snake);
         },
         {"A"}},
        {"point, food mask",
         [=] {
             return Physics2D::OverlapPointAll({0.8f, 0}, food);
         },
         {"B"}},
        {"point, empty mask",
         [] {
             // A mask of 0 selects no layer at all; it does not stand for "no filter".
             return Physics2D::OverlapPointAll({0.8f, 0}, 0);
         },
         {}},
        {"point on A's edge",
         [] {
             // A lies at the origin with radius 1, so this point is exactly on its rim, which
             // counts as a hit.
             return Physics2D::OverlapPointAll({-1.0f, 0});
         },
         {"A"}},
        {"point in nothing",
         [] {
             return Physics2D::OverlapPointAll({5, 5});
         },
         {}},
        {"wide circle",
         [] {
             // Covers x from 0.4 to 9.6 on the axis, just past C's near edge at 9.5.
             return Physics2D::OverlapCircleAll({5, 0}, 4.6f);
         },
         {"A", "B", "C"}},
        {"wide circle, snake",
         [=] {
             return Physics2D::OverlapCircleAll({5, 0}, 4.6f, snake);
         },
         {"A", "C"}},
        {"circle short of C",
         [] {
             // Now it ends at 9.4, short of C, while its other end at 0.6 still reaches into A.
             return Physics2D::OverlapCircleAll({5, 0}, 4.4f);
         },
         {"A", "B"}},
        {"box on D",
         [] {
             return Physics2D::OverlapBoxAll({0, 5}, {1, 1}, 0.0f);
         },
         {"D"}},
        {"box beside D",
         [] {
             // The box begins at x 0.5 and D ends at 0.25, so a gap remains.
             return Physics2D::OverlapBoxAll({1, 5}, {1, 1}, 0.0f);
         },
         {}},
        {"tall thin box",
         [] {
             // Covers y from 0 to 4: the upper half of A, and D from 3 upwards. It is only 0.1
             // wide to each side, so B at 0.5 is missed.
             return Physics2D::OverlapBoxAll({0, 2}, {0.2f, 4}, 0.0f);
         },
         {"A", "D"}},
        {"same box turned flat",
         [] {
             // Turned by 90 degrees it covers only y from 1.9 to 2.1, between A's top at 1 and D's
             // foot at 3.
             return Physics2D::OverlapBoxAll({0, 2}, {0.2f, 4}, 90.0f);
         },
         {}},
    };
    for (const Row& row : rows) EXPECT_EQ(NamesOf(row.query()), row.expected) << row.what;

    EXPECT_EQ(NameOf(Physics2D::OverlapCircle({0.8f, 0}, 0.1f)), "A");  // the earliest registered
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.8f, 0}, food)), "B");
    EXPECT_EQ(NameOf(Physics2D::OverlapBox({0, 5}, {1, 1}, 45.0f)), "D");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({50, 50})), "-");
}

TEST_F(PhysicsQueryTest, DisabledDestroyedAndFilteredTriggersAreNotHit) {
    GameObject* a = Circle("A", {0, 0}, 1.0f, nullptr, Still());
    GameObject* b = Circle("B", {0, 0}, 1.0f, nullptr, ColliderSetup{std::nullopt, false, 0});
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), (Names{"A", "B"}));
    // A is a trigger and B is not, so this drops A alone although both cover the point.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), (Names{"B"}));
    Physics2D::SetQueriesHitTriggers(true);
    // Triggers count again by now, so A's absence below is due to its being disabled.
    a->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), (Names{"B"}));
    engine::Destroy(b);  // gone for queries as soon as it is asked for
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), Names{});
    // Enabling takes effect without a step in between, and A is hit again while B stays gone.
    a->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(NamesOf(Physics2D::OverlapPointAll({0, 0})), (Names{"A"}));
}

TEST_F(PhysicsQueryTest, QueriesSeeTheLastStepUnlessSynced) {
    GameObject* a = Circle("A", {0, 0}, 1.0f, nullptr, Still());
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "A");  // placed at registration
    MoveTo(a, {5, 0});
    // The move has changed only the transform; the shape still answers at its old place until
    // something syncs it.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({5, 0})), "-");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "A");
    Physics2D::SyncTransforms();
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({5, 0})), "A");
    MoveTo(a, {9, 0});
    // With this on, the query itself picks up the move, with neither a step nor a SyncTransforms
    // call.
    Physics2D::SetAutoSyncTransforms(true);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({9, 0})), "A");
    // Switched off again so that the last check shows the world step doing the sync.
    Physics2D::SetAutoSyncTransforms(false);
    MoveTo(a, {12, 0});
    World::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({12, 0})), "A");
}

TEST_F(PhysicsQueryTest, ShapesFollowScaleRotationAndOffset) {
    // Each row gives points just inside and just outside the expected edges, so a shape that is
    // too large fails as well as one that is too small.
    struct Row {
        const char* what;
        std::function<GameObject*()> build;
        std::vector<glm::vec2> inside, outside;
    };
    auto circle = [](glm::vec2 pos, float radius, glm::vec2 offset, float degrees, glm::vec3 scale) {
        GameObject* g = Circle("X", pos, radius, nullptr, Still());
        // Offset, turn and scale are set after registration, so the row needs the Step in the loop
        // below before its shape is current.
        g->GetComponent<Collider2D>()->SetOffset(offset);
        g->transform()->SetEulerZ(degrees);
        g->transform()->SetLocalScale(scale);
        return g;
    };
    auto box = [](glm::vec2 pos, glm::vec2 size, glm::vec2 offset, float degrees, glm::vec3 scale) {
        GameObject* g = Box("X", pos, size, nullptr, Still());
        g->GetComponent<Collider2D>()->SetOffset(offset);
        g->transform()->SetEulerZ(degrees);
        g->transform()->SetLocalScale(scale);
        return g;
    };
    const std::vector<Row> rows = {
        {"circle takes the larger scale",
         [=] {
             // The factors are 2 and 0.5; the larger one sets the radius in both directions, so
             // the circle stays round with radius 2.
             return circle({0, 0}, 1, {0, 0}, 0, {2, 0.5f, 1});
         },
         {{1.9f, 0}, {0, 1.9f}},
         {{2.1f, 0}, {0, 2.1f}}},
        {"mirrored circle",
         [=] {
             // The size of the factor counts and not its sign: -3 gives radius 3.
             return circle({0, 0}, 1, {0, 0}, 0, {-3, 1, 1});
         },
         {{2.9f, 0}},
         {{3.1f, 0}}},
        {"offset turns with the object",
         [=] {
             // The turn takes the offset (1, 0) to (0, 1), so the centre is (5, 6) and not (6, 5).
             return circle({5, 5}, 1, {1, 0}, 90, {1, 1, 1});
         },
         {{5, 6.9f}, {5, 5.1f}},
         {{6, 5}, {5, 4.9f}}},
        {"offset scales with the object",
         [=] {
             // Scaling doubles the offset as well as the radius: the centre is (2, 0), and the
             // circle covers x from 0 to 4.
             return circle({0, 0}, 1, {1, 0}, 0, {2, 2, 1});
         },
         {{3.9f, 0}, {0.1f, 0}},
         {{-0.1f, 0}, {4.1f, 0}}},
        {"box turned upright",
         [=] {
             // The half sizes 1 and 0.5 swap axes, so the box now reaches 0.5 along x and 1 along
             // y.
             return box({0, 0}, {2, 1}, {0, 0}, 90, {1, 1, 1});
         },
         {{0, 0.9f}, {0.4f, 0}},
         {{0.9f, 0}, {0, 1.1f}}},
        {"box scaled on y",
         [=] {
             // Unlike a circle, a box takes each axis' own factor: half the height becomes 1.5
             // while half the width stays 1.
             return box({0, 0}, {2, 1}, {0, 0}, 0, {1, 3, 1});
         },
         {{0, 1.4f}, {0.9f, 0}},
         {{1.1f, 0}, {0, 1.6f}}},
        {"square turned 45",
         [=] {
             // The corners now lie on the axes at about 1.41, so 1.3 is inside. The point (0.8,
             // 0.8) is about 1.13 from the centre along the diagonal, past the flat side at 1.
             return box({0, 0}, {2, 2}, {0, 0}, 45, {1, 1, 1});
         },
         {{1.3f, 0}, {0, -1.3f}},
         {{0.8f, 0.8f}, {1.5f, 0}}},
        {"child of a turned, scaled parent",
         [] {
             // The child's place goes through the parent's scale, turn and position in that order:
             // (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
             GameObject* parent = GameObject::Create("P");
             parent->transform()->SetPosition({10, 0, 0});
             parent->transform()->SetEulerZ(90);
             parent->transform()->SetLocalScale({2, 2, 1});
             GameObject* g = Circle("X", {0, 0}, 0.5f, nullptr, Still(), parent->transform());
             g->transform()->SetLocalPosition({1, 0, 0});  // world (10, 2), radius 1
             return g;
         },
         {{10, 2.9f}, {9.1f, 2}},
         {{10, 3.1f}, {10, 0.9f}}},
    };
    for (const Row& row : rows) {
        // The rows share much of the same space, so a shape left from the last one could answer
        // this row's queries.
        World::Get().Reset();
        Physics2D::Reset();
        GameObject* g = row.build();
        Collider2D* c = g->GetComponent<Collider2D>();
        Physics2D::Step();
        for (glm::vec2 p : row.inside) {
            EXPECT_TRUE(c->OverlapPoint(p)) << row.what << " (" << p.x << ", " << p.y << ")";
            // The collider's own test and the world query must agree on every point.
            EXPECT_EQ(Physics2D::OverlapPoint(p), c) << row.what << " (" << p.x << ", " << p.y << ")";
        }
        for (glm::vec2 p : row.outside) {
            EXPECT_FALSE(c->OverlapPoint(p)) << row.what << " (" << p.x << ", " << p.y << ")";
            EXPECT_EQ(Physics2D::OverlapPoint(p), nullptr) << row.what << " (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST_F(PhysicsQueryTest, LayerNamesAndMasks) {
    LogWatch log;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // An unknown name gives -1 and not 0, since 0 is the valid layer "Default".
    EXPECT_EQ(LayerMask::NameToLayer("snake-head"), -1);
    Physics2D::SetLayerName(8, "snake-head");
    Physics2D::SetLayerName(31, "top");
    EXPECT_EQ(Physics2D::NameToLayer("snake-head"), 8);
    EXPECT_EQ(Physics2D::LayerToName(8), "snake-head");
    // A layer without a name and an index past the last layer both give an empty name, and neither
    // logs a warning, as the check further down confirms.
    EXPECT_EQ(LayerMask::LayerToName(7), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Default", "snake-head"}), 1 | (1 << 8));
    // Layer 31 uses the sign bit of the int mask, so the comparison is made unsigned.
    EXPECT_EQ(static_cast<unsigned>(LayerMask::GetMask({"top"})), 1u << 31);
    EXPECT_TRUE((LayerMask{LayerMask::GetMask({"snake-head"})}.Contains(8)));
    EXPECT_FALSE((LayerMask{LayerMask::GetMask({"snake-head"})}.Contains(0)));
    EXPECT_TRUE(log.warnings.empty());

    // The unknown name is left out with a warning, and the known one still sets its bit.
    EXPECT_EQ(LayerMask::GetMask({"snake-head", "nope"}), 1 << 8);
    EXPECT_TRUE(log.Has("no layer named 'nope'"));
    Physics2D::SetLayerName(32, "x");
    EXPECT_TRUE(log.Has("layer index 32"));
    // A name belongs to one layer: the second claim is refused, layer 8 keeps the name and layer 9
    // stays without one.
    Physics2D::SetLayerName(9, "snake-head");
    EXPECT_TRUE(log.Has("already names layer 8"));
    EXPECT_EQ(Physics2D::LayerToName(9), "");
    Physics2D::IgnoreLayerCollision(40, 1);
    EXPECT_TRUE(log.Has("outside 0..31"));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(40, 1));

    Physics2D::SetLayerName(8, "snake-body");  // renaming a layer is fine
    EXPECT_EQ(Physics2D::NameToLayer("snake-body"), 8);
    EXPECT_EQ(Physics2D::NameToLayer("snake-head"), -1);
    Physics2D::IgnoreLayerCollision(3, 4);
    // Drops the given names and the ignored pair, but the built-in "Default" must be there again
    // afterwards.
    Physics2D::Reset();
    EXPECT_EQ(Physics2D::NameToLayer("snake-body"), -1);
    EXPECT_EQ(Physics2D::NameToLayer("Default"), 0);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
}

TEST_F(PhysicsQueryTest, BadInputIsRefusedWithALogLine) {
    LogWatch log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject* g = Circle("G", {0, 0}, 1.0f, nullptr, Still());
    auto* circle = g->GetComponent<engine::CircleCollider2D>();
    circle->SetRadius(-2.0f);
    // NaN is tried besides the negative value because every ordering comparison with it is false,
    // so a check for "below zero" alone would let it through.
    circle->SetRadius(nan);
    EXPECT_EQ(circle->radius(), 1.0f);
    EXPECT_TRUE(log.Has("radius"));
    circle->SetOffset({nan, 0});
    EXPECT_EQ(circle->offset(), glm::vec2(0, 0));

    GameObject* b = Box("B", {0, 0}, {1, 1}, nullptr, Still());
    auto* box = b->GetComponent<engine::BoxCollider2D>();
    box->SetSize({-1, 1});
    EXPECT_EQ(box->size(), glm::vec2(1, 1));
    EXPECT_TRUE(log.Has("size"));

    // Cleared so that the count of two covers only the two refused queries, one line each.
    log.warnings.clear();
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, -1.0f), nullptr);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {nan, 1}, 0).empty());
    EXPECT_EQ(log.warnings.size(), 2u);
    // Comes after the count, so only the empty result is required here and not a log line.
    EXPECT_EQ(Physics2D::OverlapPoint({nan, 0}), nullptr);

    // An object on a layer that does not exist collides as layer 0, with one line about it.
    Journal journal;
    log.warnings.clear();
    GameObject* m = Circle("M", {0.5f, 0}, 1.0f, &journal, Kinematic(99));
    GameObject* s = Circle("S", {0, 0}, 1.0f, &journal, Still());
    Physics2D::Step();
    // The second step turns each "enter" into a "stay", and it must not repeat the warning about
    // layer 99.
    Physics2D::Step();
    // G and B have no recorder; M was registered before S.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"enter M<G", "enter M<B", "enter M<S", "enter S<M",
                                                        "stay M<G", "stay M<B", "stay M<S", "stay S<M"}));
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(log.Has("outside 0..31"));
    (void)m;
    (void)s;
    World::Get().Reset();  // before `journal` goes
}

}  // namespace
