#include "arena/Coin.h"

#include "arena/FoodManager.h"
#include "arena/PickupFlight.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

namespace {
constexpr int kSortingOrder = -4990;  // over the food (-5000), under every snake part
constexpr float kFieldMargin = 5.0f;  // a returning coin stays this far inside the walls
}  // namespace

void Coin::Build(engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteCatalog::Get().Resolve(SPRITE);
    sprite->sortingOrder = kSortingOrder;
    root.AddComponent<engine::CircleCollider2D>(TRIGGER_RADIUS)->SetIsTrigger(true);
    root.AddComponent<Coin>();
}

void Coin::RegisterTemplate() {
    engine::Templates::Register(TEMPLATE, Build);
}

void Coin::Awake() {
    m_trigger = GetComponent<engine::Collider2D>();
    m_pop.Remember(transform());
}

void Coin::OnTriggerEnter2D(engine::Collider2D* other) {
    // Magnet areas pull food and booster items, never coins.
    if (m_beingEat || m_waiting || !other || !other->CompareTag(GameConstant::TAG_HEAD)) return;
    Snake* taker = other->gameObject()->GetComponentInParent<Snake>();
    if (!taker || taker->dieing) return;
    m_pop.Kill();
    if (taker->isPlayer) GameController::UpdateCoin(quantity * MainModel::levelResult.ratioCoin);
    MoveAndDisappear(other->transform());
}

void Coin::PlayAnimation(bool show, float delay) {
    if (!show) return;
    engine::Transform* t = transform();
    m_pop.Show(t, delay, SHOW_SECONDS, SHOW_FROM_SCALE);
    SetTriggerEnabled(true);
}

void Coin::Refresh() {
    m_beingEat = m_waiting = false;
    m_pop.Kill();
    m_flight.Kill();
    StopRoutine(m_returnRoutine);
    m_pop.Restore(transform());
    SetTriggerEnabled(true);
}

void Coin::MoveAndDisappear(engine::Transform* target) {
    if (!target) return;
    m_beingEat = true;
    engine::Ref<Coin> self = this;
    m_fieldParent = PickupFlight::FlyInto(
        transform(), target, FLY_SPEED,
        [self] {
            if (Coin* coin = self.get()) coin->OnArrived();
        },
        m_flight);
}

void Coin::OnArrived() {
    m_beingEat = false;
    m_waiting = true;
    SetTriggerEnabled(false);
    PickupFlight::WaitOnField(transform(), m_fieldParent.get());
    m_returnRoutine =
        StartRoutine(ReturnLater(engine::Random::Range(MIN_RESPAWN_SECONDS, MAX_RESPAWN_SECONDS)));
}

engine::Routine Coin::ReturnLater(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    m_returnRoutine = {};  // Refresh must not stop the routine it is called from
    ReturnToField();
}

void Coin::ReturnToField() {
    m_waiting = false;
    if (FoodManager* field = FoodManager::Instance()) {
        field->RespawnCoin(this);
        // The field places and refreshes it; make sure it is shown and can be taken again.
        if (!m_pop.isActive()) PlayAnimation(true, 0.0f);
        return;
    }
    const float half = Population::SpawnRadius() - kFieldMargin;
    Refresh();
    transform()->SetLocalPosition(glm::vec3(engine::Random::Range(-1.0f, 1.0f) * half,
                                            engine::Random::Range(-1.0f, 1.0f) * half, 0.0f));
    PlayAnimation(true, 0.0f);
}

void Coin::SetTriggerEnabled(bool enabled) {
    if (engine::Collider2D* trigger = m_trigger.get()) trigger->SetEnabled(enabled);
}
