#pragma once
// What coins, chests and booster items share on the field. A live snake's head (and, for the kinds that
// allow it, its magnet area) takes an item that is neither taken nor waiting; the taken mark is set
// before anything else runs, so the item pays once even when several heads touch it in one frame. The
// item then flies into the collider that took it at FLY_SPEED (as that collider's child, one unit lower,
// over distance / FLY_SPEED s), and each kind decides what its arrival does. Kinds that come back later
// hide on the field where they arrived (scale 0, trigger off: a hidden item in a snake's path is not
// taken again), not on the taker, which may move or die meanwhile.
//
// The pop-in grows an item from SHOW_FROM_SCALE of its shown size back to it; a pop that starts while
// the item is hidden grows it to the size it was made with.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

class Snake;
namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

class Pickup : public engine::Component {
public:
    static constexpr float FLY_SPEED = 50.0f;  // units per second into the head
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float SHOW_FROM_SCALE = 0.1f;

    // Creation: not taken, no pop; caches the trigger and the shown scale.
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // show: from 0.1 of the shown scale back to it over 0.2 s after `delay` seconds; the trigger is on.
    // A hidden (zero-scale) item grows back to the scale it had on creation.
    void PlayAnimation(bool show, float delay);
    // Marks the item taken and flies it into `target` (as its child) over distance / FLY_SPEED s.
    void MoveAndDisappear(engine::Transform* target);

    // Hidden and waiting to come back.
    bool waiting() const { return m_waiting; }

protected:
    // Whether a magnet area takes it like a head does.
    virtual bool TakenByMagnet() const { return false; }
    // What taking it does for `taker`; the mark is set and the pop stopped, the flight follows.
    virtual void OnTaken(Snake* taker) = 0;
    // The flight reached the head.
    virtual void OnArrived() = 0;

    bool taken() const { return m_taken; }
    void ClearTaken() { m_taken = false; }
    void StopWaiting() { m_waiting = false; }
    // After the flight: not taken, waiting, hidden where it lay before the take, trigger off.
    void HideOnField();
    // Before a return: not taken or waiting, no pop or flight, shown scale, trigger on.
    void ResetForReturn();
    // Pops it in unless the food field that placed it already did.
    void ShowIfNotShowing();
    // Where it lay before the take (empty when that object is gone).
    engine::GameObject* fieldParent() const { return m_fieldParent.get(); }
    // A random place of the field square (half-side R - 5) under its current parent, then the pop-in.
    void PlaceOnFieldSquare();

private:
    void SetTriggerEnabled(bool enabled);

    bool m_taken = false;
    bool m_waiting = false;
    engine::TweenHandle m_pop;
    glm::vec3 m_shownScale{1.0f};
    glm::vec3 m_createdScale{1.0f};
    engine::TweenHandle m_flight;
    engine::Ref<engine::Collider2D> m_trigger;
    engine::Ref<engine::GameObject> m_fieldParent;
};
