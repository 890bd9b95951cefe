#pragma once
// One letter of the Collection mode's word lying on the field. A live snake's head (not its eating or
// magnet area) takes it: the HUD hears of it when the taker is the player's, every snake hears which
// snake took which index, and the letter flies into the head at FLY_SPEED and goes back to the letter
// manager's pool, hidden. A dying snake's letters come out of that pool and fly to a nearby place with
// their trigger off (a flying letter cannot be taken), then lie on the field again.
//
// Life: on the field (trigger on) -> flying into a head (beingEat) -> pooled (inactive) -> dropped
// (flying, trigger off) -> on the field.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class ObjectAlphabet : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "ObjectAlphabet";
    static constexpr float FLY_SPEED = 50.0f;     // units per second, into a head and when dropped
    static constexpr float FIELD_SCALE = 2.0f;    // the letter's size on the field
    static constexpr float TRIGGER_SIZE = 1.1f;   // local units: the badge without its rim
    static constexpr float SHOW_SECONDS = 0.25f;  // the pop-in when placed
    static constexpr int SORTING_ORDER = -4980;   // over food and coins, under every snake part

    int32_t indexAlphabet = 0;     // position in the word
    engine::Sprite miniMapSprite;  // the mini-map's picture of it

    // Sprite, box trigger on the letter layer, tag "alphabet", ObjectAlphabet: the default template.
    static void Build(engine::GameObject& root);
    // Registers Build as TEMPLATE (replacing one of that name).
    static void RegisterTemplate();

    // Takes the index and its picture.
    void Initialized(int32_t index, const engine::Sprite& sprite);
    void InitSpriteMiniMap(const engine::Sprite& sprite);
    // Grows in from a tenth of FIELD_SCALE (the start's letters).
    void PlayAnimation();
    // Trigger off, flies to (x, y, 0) over distance / FLY_SPEED s with an out-quart ease, trigger on.
    void MoveToPoint(float x, float y);
    // Marked taken, made a child of `target` one unit lower, flown into it over distance / FLY_SPEED s;
    // on arrival scale 0 and back to the manager's pool.
    void MoveAndDisappear(engine::Transform* target);

    bool beingEat() const { return m_beingEat; }
    bool triggerEnabled() const;
    const engine::Sprite& sprite() const;

    void Awake() override;
    // Only a collider tagged "Head" of a live snake counts, and never while the letter is flying in.
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void SetTriggerEnabled(bool enabled);

    engine::Ref<engine::SpriteRenderer> m_rendererAlphabet;
    engine::Ref<engine::Collider2D> m_collider2D;
    bool m_beingEat = false;
    engine::TweenHandle m_scaleTweener;
    engine::TweenHandle m_moveTweener;
};
