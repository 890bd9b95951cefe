#include "arena/ObjectChest.h"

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
#include "hubs/GameController.h"
#include "profile/GameClock.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

namespace {
constexpr int kSortingOrder = -4990;  // over the food (-5000), under every snake part
constexpr float kFieldMargin = 5.0f;
}  // namespace

void ObjectChest::Build(engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kSortingOrder;
    root.AddComponent<engine::CircleCollider2D>(TRIGGER_RADIUS)->SetIsTrigger(true);
    auto* chest = root.AddComponent<ObjectChest>();
    chest->spriteRenderer = sprite;
    chest->SetSprite(chest->closedSprite);
}

void ObjectChest::RegisterTemplate() {
    engine::Templates::Register(TEMPLATE, Build);
}

int32_t ObjectChest::DrawQuantity() {
    return engine::Random::Range(GameConstant::MIN_COIN_CHEST, GameConstant::MAX_COIN_CHEST);
}

void ObjectChest::Awake() {
    m_trigger = GetComponent<engine::Collider2D>();
    m_pop.Remember(transform());
    m_quantity = DrawQuantity();
}

void ObjectChest::OnTriggerEnter2D(engine::Collider2D* other) {
    if (m_opened || m_waiting || !other || !other->CompareTag(GameConstant::TAG_HEAD)) return;
    Snake* taker = other->gameObject()->GetComponentInParent<Snake>();
    if (!taker || taker->dieing) return;
    m_opened = true;
    m_pop.Kill();
    SetSprite(openedSprite);
    if (taker->isPlayer) GameController::UpdateCoin(m_quantity * MainModel::levelResult.ratioCoin);
    MoveAndDisappear(other->transform());
}

void ObjectChest::PlayAnimation(bool show, float delay) {
    if (!show) return;
    engine::Transform* t = transform();
    m_pop.Show(t, delay, SHOW_SECONDS, SHOW_FROM_SCALE);
    SetTriggerEnabled(true);
}

void ObjectChest::Refresh() {
    m_opened = m_waiting = false;
    m_quantity = DrawQuantity();
    m_pop.Kill();
    m_flight.Kill();
    StopRoutine(m_returnCall);
    SetSprite(closedSprite);
    m_pop.Restore(transform());
    SetTriggerEnabled(true);
}

void ObjectChest::MoveAndDisappear(engine::Transform* target) {
    if (!target) return;
    m_opened = true;
    engine::Ref<ObjectChest> self = this;
    m_fieldParent = PickupFlight::FlyInto(
        transform(), target, FLY_SPEED,
        [self] {
            if (ObjectChest* chest = self.get()) chest->OnArrived();
        },
        m_flight);
}

void ObjectChest::OnArrived() {
    m_opened = false;
    m_waiting = true;
    SetTriggerEnabled(false);
    PickupFlight::WaitOnField(transform(), m_fieldParent.get());
    m_returnCall = StartRoutine(ReturnAfter(engine::Random::Range(MIN_RESPAWN_SECONDS, MAX_RESPAWN_SECONDS)));
}

engine::Routine ObjectChest::ReturnAfter(float seconds) {
    co_await GameClock::Get().Seconds(seconds);
    Destroy();
}

void ObjectChest::Destroy() {
    if (FoodManager* field = FoodManager::Instance()) {
        m_waiting = false;
        field->RespawnChestCoin(this);
        if (!m_pop.isActive()) PlayAnimation(true, 0.0f);
        return;
    }
    ReturnToField();
}

void ObjectChest::ReturnToField() {
    const float half = Population::SpawnRadius() - kFieldMargin;
    Refresh();
    transform()->SetLocalPosition(glm::vec3(engine::Random::Range(-1.0f, 1.0f) * half,
                                            engine::Random::Range(-1.0f, 1.0f) * half, 0.0f));
    PlayAnimation(true, 0.0f);
}

void ObjectChest::SetTriggerEnabled(bool enabled) {
    if (engine::Collider2D* trigger = m_trigger.get()) trigger->SetEnabled(enabled);
}

void ObjectChest::SetSprite(const std::string& name) {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite || name.empty()) return;
    sprite->sprite = engine::SpriteCatalog::Get().Resolve(name);
}
