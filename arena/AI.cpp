/*
 * Steers a computer snake by writing a heading, a sprint wish and a contact flag that other code
 * reads. Two timed routines supply the idle behaviour, and the trigger handlers overwrite their
 * results while something touches the sensor. Both sides write the same fields without priority,
 * so the latest write wins. Enabling the component restarts the routines, and disabling it stops
 * them.
 */
#include "arena/AI.h"

#include "arena/Snake.h"

#include "arena/Population.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "profile/GameConstant.h"

void AI::Awake() {
    m_transform = transform();
    m_sprintRoutine = {};
    m_directionRoutine = {};
}

void AI::OnEnable() {
    isDirection = false;
    // The owner is looked up again after each enable, in case the sensor now sits under another
    // snake.
    m_ownSnake.reset();
    Init();
}

void AI::OnDisable() {
    StopAllRoutines();
}

void AI::Init() {
    // Each old routine is stopped first, because Init also runs after a respawn and a second loop
    // would double the draws.
    StopRoutine(m_sprintRoutine);
    m_sprintRoutine = StartRoutine(SprintRoutine());
    StopRoutine(m_directionRoutine);
    m_directionRoutine = StartRoutine(RoamingRoutine());
}

engine::Routine AI::SprintRoutine() {
    for (;;) {
        co_await engine::Wait::Seconds(WAIT_TIME_SPRINT);
        // One chance in four. The draw also replaces a sprint wish left by an escape.
        sprint = engine::Random::Range(0, 4) == 0;
    }
}

engine::Routine AI::RoamingRoutine() {
    for (;;) {
        co_await engine::Wait::Seconds(WAIT_TIME_CHANGE_DIRECTION);
        // Draw order a, sx, b, sy: one seed gives one path.
        const float a = engine::Random::value();
        const int sx = GetDirection();
        const float b = engine::Random::value();
        const int sy = GetDirection();
        const float radius = Population::SpawnRadius();
        // With radius 100, sx -1 and a 0.5, the target x is -50; a sensor at x 20 then gets
        // direction.x -70.
        const glm::vec3 target(static_cast<float>(sx) * a * radius, static_cast<float>(sy) * b * radius,
                               0.0f);
        const glm::vec3 at = SensorPosition();
        direction = glm::vec3(target.x - at.x, target.y - at.y, 0.0f);
    }
}

glm::vec3 AI::SensorPosition() const {
    return m_transform ? m_transform->position() : transform()->position();
}

bool AI::IsOtherRoot(const engine::Collider2D* other) const {
    // Snakes may sit under a mode tree, so "the same snake" is the owning Snake, not the scene root.
    const Snake* mine = m_ownSnake.get();
    if (!mine) {
        mine = gameObject()->GetComponentInParent<Snake>();
        m_ownSnake = const_cast<Snake*>(mine);
    }
    const Snake* theirs = other->gameObject()->GetComponentInParent<Snake>();
    // With no Snake on either side both pointers are null and would compare as equal, so the scene
    // roots decide.
    if (!mine && !theirs) return other->gameObject()->root() != gameObject()->root();
    return theirs != mine;
}

void AI::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* obj = other->gameObject();
    if (obj->CompareTag(GameConstant::TAG_FOOD)) {
        Chase(obj);
    } else if (obj->CompareTag(GameConstant::TAG_PLAYER)) {
        if (IsOtherRoot(other)) Escape(obj, true);
    } else if (obj->CompareTag(GameConstant::TAG_WALL)) {
        Escape(obj, false);
    }
}

void AI::OnTriggerExit2D(engine::Collider2D* /*other*/) {
    // Other bodies may still touch the sensor; their next stay call can set the flag again.
    isDirection = false;
}

bool AI::IsAvoid() const {
    const float ratio = smart ? GameConstant::RATIO_AVOID_SMART_SNAKE : GameConstant::RATIO_AVOID_CRAZY_SNAKE;
    // Drawn per contact step, so reactions add up: at 0.2, ten steps give about an 89% chance of
    // at least one escape.
    return engine::Random::value() < ratio;
}

int AI::GetDirection() {
    return engine::Random::Range(0, 2) == 0 ? 1 : -1;
}

void AI::HeadAway(const engine::GameObject& obj) {
    const glm::vec3 at = SensorPosition();
    const glm::vec3 from = obj.transform()->position();
    direction = glm::vec3(at.x - from.x, at.y - from.y, at.z);
    isDirection = true;
}

void AI::HeadToward(const engine::GameObject& obj) {
    const glm::vec3 at = SensorPosition();
    const glm::vec3 to = obj.transform()->position();
    direction = glm::vec3(to.x - at.x, to.y - at.y, at.z);
    isDirection = true;
}

void AI::DrawEscapeSprint() {
    sprint = engine::Random::Range(0, 7) == 0;
}

void AI::Escape(engine::GameObject* obj, bool drawReaction) {
    if (drawReaction && !IsAvoid()) return;
    if (!obj) return;
    HeadAway(*obj);
    DrawEscapeSprint();
}

void AI::Chase(engine::GameObject* obj) {
    if (!obj) return;
    HeadToward(*obj);
}
