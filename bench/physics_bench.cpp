// Trigger physics at the size of a busy field: 40 snakes of 50 pieces each sweeping circles through
// 3000 food items. BM_Triggers runs our trigger layer; BM_TriggersB2World the same scene as sensors
// in a full b2World, so the ratio of the two is read from one run.
//
// Both move every head and piece a little each step (transforms here, SetTransform there) and count
// the callbacks. Layers/filters: heads touch heads, pieces and food; pieces touch only heads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Drives one generated field through two physics engines. Every head and piece gets its place from
// its snake's path and the elapsed time alone, so both benchmarks replay the same motion, while
// the food stays where it was put. Each benchmark builds the 2040 snake parts and the food at time
// zero, takes one untimed step and clears its counts. Then every iteration advances the clock,
// moves all parts and steps once.
constexpr int kSnakes = 40;
constexpr int kPiecesPerSnake = 50;  // 2000 pieces
constexpr int kFood = 3000;
constexpr float kFieldHalf = 100.0f;
constexpr float kHeadRadius = 1.5f;
constexpr float kPieceSize = 1.0f;
constexpr float kFoodRadius = 0.5f;
// Measured along the circle from one part to the next. It is less than the piece size, so
// neighbouring pieces overlap, and the first piece lies within its own head's radius, giving
// contacts that last.
constexpr float kSpacing = 0.9f;
// At 60 steps a second a part moves about 0.17 units per step, far less than its own size.
constexpr float kSpeed = 10.0f;  // units per second, a sprinting snake
constexpr float kStepSeconds = 1.0f / 60.0f;
constexpr int kHeadLayer = 8, kBodyLayer = 9, kFoodLayer = 10;

// The circle one snake follows. The radius must not be zero, because PartAt divides by it; phase
// is the head's angle in radians at time zero.
struct Path {
    glm::vec2 center;
    float radius;
    float phase;
    float turn;  // +1 or -1
};

struct Place {
    glm::vec2 position;
    float angleRadians;
};

// Part k (0 = head) of a snake going round its circle at `seconds`.
Place PartAt(const Path& p, int k, float seconds) {
    // Distance along the circle divided by the radius gives the angle. With radius 10, phase 0 and
    // turn +1, after one second the head is at 10 / 10 = 1 radian and piece 10 at (10 - 9) / 10 =
    // 0.1, so higher parts trail behind.
    float theta = p.phase + p.turn * (kSpeed * seconds - static_cast<float>(k) * kSpacing) / p.radius;
    // A quarter turn from the radius, in the direction of travel, makes the part face along the
    // circle.
    return {p.center + p.radius * glm::vec2(std::cos(theta), std::sin(theta)), theta + p.turn * 1.5707963f};
}

struct Field {
    std::vector<Path> snakes;
    std::vector<glm::vec2> food;
    Field() {
        // The fixed seed gives both benchmarks the same field. The scene depends on the order of
        // the draws, so adding or moving one changes everything drawn after it.
        std::mt19937 rng(1);
        // Centres stay within 75 of the middle and radii below 20, so paths stay within 95 and
        // inside the food's square. The smallest circle is about 50 units round and a body is 45
        // long, so a head does not run into its own tail.
        std::uniform_real_distribution<float> centre(-kFieldHalf + 25.0f, kFieldHalf - 25.0f),
            radius(8.0f, 20.0f), phase(0.0f, 6.2831853f), field(-kFieldHalf, kFieldHalf);
        for (int i = 0; i < kSnakes; ++i)
            snakes.push_back({{centre(rng), centre(rng)}, radius(rng), phase(rng), i % 2 ? 1.0f : -1.0f});
        for (int i = 0; i < kFood; ++i) food.push_back({field(rng), field(rng)});
    }
};

// Totals are static, shared by all instances, and so must be cleared by hand. Only heads carry
// this component.
class Counter : public engine::Component {
public:
    static inline int64_t enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
    void OnTriggerStay2D(engine::Collider2D*) override { ++stays; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++exits; }
};

void BM_Triggers(benchmark::State& state) {
    using namespace engine;
    // The world and the physics are shared by the whole process, and the library may call this
    // function several times while it settles on an iteration count, so each call starts from
    // empty.
    World::Get().Reset();
    Physics2D::Reset();
    Physics2D::SetLayerName(kHeadLayer, "snake-head");
    Physics2D::SetLayerName(kBodyLayer, "snake-body");
    Physics2D::SetLayerName(kFoodLayer, "food");
    // Ignoring these three pairs leaves only those that involve a head. Otherwise the overlapping
    // pieces of each body would add contacts with one another.
    Physics2D::IgnoreLayerCollision(kBodyLayer, kBodyLayer);
    Physics2D::IgnoreLayerCollision(kBodyLayer, kFoodLayer);
    Physics2D::IgnoreLayerCollision(kFoodLayer, kFoodLayer);

    const Field scene;
    struct Part {
        Transform* transform;
        int snake, index;
    };
    std::vector<Part> parts;
    for (int s = 0; s < kSnakes; ++s)
        for (int k = 0; k <= kPiecesPerSnake; ++k) {
            GameObject* g = GameObject::Create(k == 0 ? "Head" : "Piece");
            Place at = PartAt(scene.snakes[static_cast<size_t>(s)], k, 0.0f);
            g->transform()->SetPositionAndRotation(glm::vec3(at.position, 0.0f),
                                                   glm::angleAxis(at.angleRadians, glm::vec3(0, 0, 1)));
            g->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            if (k == 0) {
                g->layer = kHeadLayer;
                g->AddComponent<CircleCollider2D>(kHeadRadius)->SetIsTrigger(true);
                g->AddComponent<Counter>();
            } else {
                g->layer = kBodyLayer;
                g->AddComponent<BoxCollider2D>(glm::vec2(kPieceSize, kPieceSize))->SetIsTrigger(true);
            }
            parts.push_back({g->transform(), s, k});
        }
    for (glm::vec2 p : scene.food) {
        GameObject* g = GameObject::Create("Food");
        g->layer = kFoodLayer;
        g->transform()->SetPosition(glm::vec3(p, 0.0f));
        g->AddComponent<CircleCollider2D>(kFoodRadius)->SetIsTrigger(true);
    }
    // Takes the contacts that exist at the start, so that the enters counted later come from
    // movement.
    Physics2D::Step();
    Counter::enters = Counter::stays = Counter::exits = 0;

    float seconds = 0.0f;
    for (auto _ : state) {
        seconds += kStepSeconds;
        for (const Part& part : parts) {
            // Computed from the total time, not from the last position, so step n has the same
            // places in both benchmarks. The cost of this calculation is part of both timings.
            Place at = PartAt(scene.snakes[static_cast<size_t>(part.snake)], part.index, seconds);
            part.transform->SetPositionAndRotation(glm::vec3(at.position, 0.0f),
                                                   glm::angleAxis(at.angleRadians, glm::vec3(0, 0, 1)));
        }
        Physics2D::Step();
    }
    // kAvgIterations divides by the iteration count: 500 enters over 100 iterations show as 5. The
    // contacts value below is not averaged; it is read once, after the last step.
    state.counters["enters"] =
        benchmark::Counter(static_cast<double>(Counter::enters), benchmark::Counter::kAvgIterations);
    state.counters["stays"] =
        benchmark::Counter(static_cast<double>(Counter::stays), benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = static_cast<double>(Physics2D::contactCount());
    // Comes after the contact count has been read. The transforms in parts must not be used from
    // here on.
    World::Get().Reset();
    Physics2D::Reset();
}
BENCHMARK(BM_Triggers)->Unit(benchmark::kMicrosecond);

// Box2D reports a sensor pair when it starts and when it stops touching, with no call for the
// steps between, so stays has no counterpart here.
class ContactCounter : public b2ContactListener {
public:
    int64_t begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};

void BM_TriggersB2World(benchmark::State& state) {
    const Field scene;
    // Without gravity, so the dynamic heads are not pulled off their paths.
    b2World world(b2Vec2(0.0f, 0.0f));
    // Bodies are placed, never pushed: without this they would fall asleep and stop reporting.
    world.SetAllowSleeping(false);
    ContactCounter counter;
    world.SetContactListener(&counter);
    // A pair is considered only if each side's category is in the other's mask. Head and food
    // pass, as 7 & 4 and 1 & 1 are both non-zero; piece and food fail, as 1 & 4 is 0.
    const uint16 head = 1, body = 2, food = 4;

    struct Part {
        b2Body* body;
        int snake, index;
    };
    std::vector<Part> parts;
    for (int s = 0; s < kSnakes; ++s)
        for (int k = 0; k <= kPiecesPerSnake; ++k) {
            Place at = PartAt(scene.snakes[static_cast<size_t>(s)], k, 0.0f);
            b2BodyDef def;
            // Box2D makes contacts only where at least one body is dynamic, so the heads have to
            // be. Kinematic heads would report nothing against pieces, food or each other.
            def.type = k == 0 ? b2_dynamicBody : b2_kinematicBody;
            def.position.Set(at.position.x, at.position.y);
            def.angle = at.angleRadians;
            b2Body* b = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kHeadRadius;
            b2PolygonShape box;
            // SetAsBox takes half extents.
            box.SetAsBox(0.5f * kPieceSize, 0.5f * kPieceSize);
            b2FixtureDef fixture;
            fixture.isSensor = true;
            fixture.shape = k == 0 ? static_cast<const b2Shape*>(&circle) : &box;
            fixture.filter.categoryBits = k == 0 ? head : body;
            fixture.filter.maskBits = k == 0 ? (head | body | food) : head;
            // CreateFixture copies the shape, so the local shapes may go out of scope.
            b->CreateFixture(&fixture);
            parts.push_back({b, s, k});
        }
    for (glm::vec2 p : scene.food) {
        b2BodyDef def;
        // The type is left at its default, static, as food does not move.
        def.position.Set(p.x, p.y);
        b2Body* b = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kFoodRadius;
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.shape = &circle;
        fixture.filter.categoryBits = food;
        fixture.filter.maskBits = head;
        b->CreateFixture(&fixture);
    }
    world.Step(kStepSeconds, 8, 3);
    counter.begins = counter.ends = 0;

    float seconds = 0.0f;
    for (auto _ : state) {
        seconds += kStepSeconds;
        for (const Part& part : parts) {
            Place at = PartAt(scene.snakes[static_cast<size_t>(part.snake)], part.index, seconds);
            // Moves the body directly and gives it no velocity. It must happen between steps,
            // since Box2D does not allow it during one.
            part.body->SetTransform(b2Vec2(at.position.x, at.position.y), at.angleRadians);
        }
        world.Step(kStepSeconds, 8, 3);
    }
    int touching = 0;
    // The list also holds pairs whose bounding boxes overlap without the shapes touching, so only
    // the touching ones are added.
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
    state.counters["begins"] =
        benchmark::Counter(static_cast<double>(counter.begins), benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = touching;
}
BENCHMARK(BM_TriggersB2World)->Unit(benchmark::kMicrosecond);

}  // namespace
