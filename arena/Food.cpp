/*
 * Runs a food item from its appearance to its removal. A touch by a head or magnet pays the snake
 * at once, then the item flies to the head and DisappearFood sends it to the pool or back to its
 * group. Items that do not respawn also carry an expiry timer that ends in DisappearFood.
 * m_beingEat ties these paths together: while it is set, further touches and the timer leave the
 * item alone.
 */
#include "arena/Food.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "arena/FoodGroup.h"
#include "arena/FoodManager.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rounding.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/SoundManager.h"

void Food::Awake() {
    gameObject()->SetTag(GameConstant::TAG_FOOD);
    // The lookup works by name, so the arena layers must be named before food is created;
    // otherwise the object keeps the layer it had.
    const int layer = engine::LayerMask::NameToLayer(LAYER);
    if (layer >= 0) gameObject()->layer = layer;
    if (!trigger) trigger = GetComponent<engine::Collider2D>();
}

// Being eaten switches the trigger off, so an item that is activated again needs it turned back on
// here.
void Food::OnEnable() {
    SetTriggerEnabled(true);
    if (!respawn) StartExpiry();
}

void Food::OnDisable() {
    StopRoutine(m_expiry);
}

void Food::StartExpiry() {
    StopRoutine(m_expiry);
    m_expiry = StartRoutine(ExpiryRoutine());
}

engine::Routine Food::ExpiryRoutine() {
    co_await engine::Wait::Seconds(EXPIRY_SECONDS);
    // Cleared first because DisappearFood can deactivate the object, and OnDisable would then stop
    // the very routine that is running.
    m_expiry = {};
    // An item in flight is pooled by its flight; expiring it too would pool it twice.
    if (m_beingEat) co_return;
    DisappearFood();
}

void Food::SetTriggerEnabled(bool enabled) {
    if (engine::Collider2D* c = trigger.get()) c->SetEnabled(enabled);
}

// Accepts heads and magnet areas of living snakes. The collider may sit on a child object, so the
// snake is looked up through its parents.
void Food::OnTriggerEnter2D(engine::Collider2D* other) {
    if (m_beingEat || !other) return;
    if (!other->CompareTag(GameConstant::TAG_HEAD) && !other->CompareTag(GameConstant::TAG_MAGNET)) return;
    Snake* eater = other->gameObject()->GetComponentInParent<Snake>();
    if (!eater || eater->dieing) return;

    // Set before anything is paid, so a head and a magnet touching together cannot both collect
    // the item.
    m_beingEat = true;
    SetTriggerEnabled(false);
    m_scaleTween.Kill();

    int32_t value = m_foodValue;
    if (eater->isPlayer)
        value =
            static_cast<int32_t>(engine::RoundHalfToEven(MainModel::ratioPoint * static_cast<float>(value)));
    m_foodValue = value;
    eater->SetPoints(eater->points() + value);

    if (SoundManager* sound = SoundManager::InstanceIfAny())
        sound->PlaySound3D(SoundType::SoundFruit, SOUND_DISTANCE, false, transform()->position());
    MoveAndDisappear(eater->snakeHead.get(), eater->isSuperStartMode);
}

// The points are rounded half to even, while the scale is clamped from the unrounded value: 2.5 is
// worth 2 points but is sized from 2.5.
void Food::SetSize(float value, bool needEffect) {
    m_foodValue = static_cast<int32_t>(engine::RoundHalfToEven(value));
    transform()->SetLocalScale(glm::vec3(std::clamp(value, MIN_SCALE, MAX_SCALE)));
    if (needEffect)
        if (engine::GameObject* highlight = effect.get()) highlight->SetActive(true);
}

void Food::SetSprite(const engine::Sprite& sprite) {
    if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->sprite = sprite;
}

// Covers a change made after OnEnable has already decided about the timer. A timer that is running
// is left alone, so repeated calls do not extend the item's life.
void Food::SetReSpawn(bool value) {
    respawn = value;
    if (respawn)
        StopRoutine(m_expiry);
    else if (isActiveAndEnabled() && !m_expiry.running())
        StartExpiry();
}

void Food::SetGroup(FoodGroup* value) {
    group = value;
}

void Food::ResetFood() {
    m_scaleTween.Kill();
    m_scaleTween = {};
    m_activeCamera = true;
    SetSize(static_cast<float>(m_foodValue), false);
}

// The scale at the time of the call becomes the end of the tween, so set the final size first, for
// example through ResetFood.
void Food::PlayAnimation(bool show, float delay) {
    if (!show) return;
    engine::Transform* t = transform();
    const glm::vec3 shown = t->localScale();
    t->SetLocalScale(glm::vec3(SHOW_FROM_SCALE));
    m_scaleTween.Kill();
    m_scaleTween = engine::Tweens::Scale(t, shown, SHOW_SECONDS).SetDelay(delay);
}

void Food::MoveAndDisappear(SnakeHead* head, bool superStar) {
    if (engine::GameObject* highlight = effect.get()) highlight->SetActive(false);
    // With no head to fly to, the item goes away at once; the points have already been paid.
    if (!head) {
        m_beingEat = false;
        DisappearFood();
        return;
    }
    engine::Transform* t = transform();
    // The target is where the head is now, not where it will be on landing. The time is the flat
    // x/y distance over the speed, so a longer way takes proportionally longer.
    const glm::vec3 to = head->transform()->position();
    const glm::vec3 from = t->position();
    const float distance = glm::length(glm::vec2(to.x - from.x, to.y - from.y));
    const float seconds = distance / (superStar ? FLY_SPEED_SUPER_STAR : FLY_SPEED);

    // The item or the snake may be gone before the flight ends, so the callback holds references
    // and checks both.
    engine::Ref<Food> self = this;
    engine::Ref<SnakeHead> eater = head;
    m_flight.Kill();
    m_flight = engine::Tweens::Move(t, to, seconds).OnComplete([self, eater] {
        Food* food = self.get();
        if (!food) return;
        food->m_beingEat = false;
        food->DisappearFood();
        if (SnakeHead* h = eater.get(); h && h->IsPlayer)
            if (Snake* snake = h->snakeParameters.get()) snake->pointFoods += food->m_foodValue;
    });
}

// An item goes back to its group only if it respawns and still has one; otherwise it goes to the
// food manager's pool, or is just deactivated when there is no manager.
void Food::DisappearFood() {
    m_flight.Kill();  // cut short (EatFast, expiry): it must not drag the item on afterwards
    FoodGroup* home = group.get();
    if (!respawn || !home) {
        if (FoodManager* manager = FoodManager::Instance())
            manager->AddFoodToPool(this);
        else
            gameObject()->SetActive(false);
        return;
    }
    // The tween is stopped before the scale is set to zero, or it would make the waiting item grow
    // again. The item stays active while its group holds it.
    m_scaleTween.Kill();
    transform()->SetLocalScale(glm::vec3(0.0f));
    home->RespawnLater(this);
}

void Food::Respawn() {
    if (FoodGroup* home = group.get()) home->Respawn(this);
}

// Removes the item at once without paying anyone; DisappearFood ends a flight still under way.
void Food::EatFast() {
    m_beingEat = false;
    DisappearFood();
}
