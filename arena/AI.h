#pragma once
// What an AI snake wants, as its head reads it every frame: a heading, whether that heading comes from
// a contact (and must be followed even near the edge of the field), and a sprint wish. The component
// sits on a sensor object under the head, whose trigger feels food, other snakes' bodies and walls.
//
// Intent comes from three sources: a roaming target drawn every second, a sprint wish drawn every
// three seconds, and the sensor's contacts. Contacts are judged in the trigger-stay handler, on every
// physics step: food is chased, a wall is always fled, another snake's body is fled only when a fresh
// draw says so (0.8 for a smart AI, 0.2 otherwise), so a crazy AI keeps its course through most steps.
//
// Cost: the stay handler runs for every pair the sensor is in, every step. It only compares a tag and
// writes a few fields. The sensor belongs to the snake's kinematic body, so it never pairs with its own
// snake; put it on LAYER_SENSOR and let the scene's contact matrix keep that layer away from heads,
// eating areas, magnets and other sensors, which it ignores anyway.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

class Snake;

class AI : public engine::Component {
public:
    static constexpr float WAIT_TIME_CHANGE_DIRECTION = 1.0f;  // seconds between roaming targets
    static constexpr float WAIT_TIME_SPRINT = 3.0f;            // seconds between sprint wishes
    static constexpr const char* LAYER_SENSOR = "snake-sensor";

    glm::vec3 direction{0.0f};  // wanted heading; x and y are used, a zero vector keeps the heading
    bool sprint = false;
    bool smart = false;        // reacts to threats far more often
    bool isDirection = false;  // set by a chase or an escape, cleared when a contact leaves

    // Caches the sensor's transform.
    void Awake() override;
    // isDirection cleared, routines (re)started.
    void OnEnable() override;
    void OnDisable() override;
    // (Re)starts the sprint and roaming routines; the population calls it after a respawn.
    virtual void Init();

    // Food is chased; another snake's body piece is fled when IsAvoid says so; a wall always.
    void OnTriggerStay2D(engine::Collider2D* other) override;
    // Any body leaving the sensor clears isDirection.
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // Heading away from `obj` (nothing for a missing one) with a one-in-seven sprint; with
    // drawReaction, only when a fresh IsAvoid draw says so (the draw is made even for a missing obj).
    virtual void Escape(engine::GameObject* obj, bool drawReaction);
    // Heading toward `obj`; isDirection set.
    virtual void Chase(engine::GameObject* obj);

    // A fresh draw: below 0.8 for a smart AI, below 0.2 otherwise.
    bool IsAvoid() const;
    // +1 or -1 with equal chance.
    static int GetDirection();

    // The sensor's world position, which stands for the snake's.
    glm::vec3 SensorPosition() const;

protected:
    // A collider on another snake (or anything else) than the sensor's own.
    bool IsOtherRoot(const engine::Collider2D* other) const;
    // direction = sensor - obj (away) or obj - sensor (toward), z = the sensor's z; isDirection set.
    void HeadAway(const engine::GameObject& obj);
    void HeadToward(const engine::GameObject& obj);
    // sprint = true with probability 1/7.
    void DrawEscapeSprint();

    engine::Transform* m_transform = nullptr;
    engine::RoutineHandle m_sprintRoutine;
    engine::RoutineHandle m_directionRoutine;

private:
    engine::Routine SprintRoutine();
    engine::Routine RoamingRoutine();

    // The snake this sensor belongs to, looked up on first need after each enable: every stay with
    // a body asks for it.
    mutable engine::Ref<Snake> m_ownSnake;
};
