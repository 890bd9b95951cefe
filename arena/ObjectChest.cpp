/*
 * Pays out a coin chest when it is taken, then reuses the same object for the next one. The base
 * class reports the take and the arrival, and this class answers with the payment and a timed wait
 * in hiding. When the wait ends, Destroy hands the chest to the food field or, without one, places
 * it again itself.
 */
#include "arena/ObjectChest.h"

#include "arena/FoodManager.h"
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
}  // namespace

void ObjectChest::Build(engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kSortingOrder;
    // Added ahead of the chest component, so Pickup::Awake finds a collider to cache.
    root.AddComponent<engine::CircleCollider2D>(TRIGGER_RADIUS)->SetIsTrigger(true);
    auto* chest = root.AddComponent<ObjectChest>();
    chest->spriteRenderer = sprite;
    // Needs spriteRenderer set first, since SetSprite does nothing without one.
    chest->SetSprite(chest->closedSprite);
}

void ObjectChest::RegisterTemplate() {
    engine::Templates::Register(TEMPLATE, Build);
}

int32_t ObjectChest::DrawQuantity() {
    return engine::Random::Range(GameConstant::MIN_COIN_CHEST, GameConstant::MAX_COIN_CHEST);
}

void ObjectChest::Awake() {
    Pickup::Awake();
    m_quantity = DrawQuantity();
}

void ObjectChest::OnTaken(Snake* taker) {
    SetSprite(openedSprite);
    // Paid at the touch, before the flight: 7 coins at a ratio of 2 add 14.
    if (taker->isPlayer) GameController::UpdateCoin(m_quantity * MainModel::levelResult.ratioCoin);
}

void ObjectChest::Refresh() {
    m_quantity = DrawQuantity();
    // A return still pending would otherwise move the chest again after it is back.
    StopRoutine(m_returnCall);
    SetSprite(closedSprite);
    ResetForReturn();
}

void ObjectChest::OnArrived() {
    HideOnField();
    m_returnCall = StartRoutine(ReturnAfter(engine::Random::Range(MIN_RESPAWN_SECONDS, MAX_RESPAWN_SECONDS)));
}

engine::Routine ObjectChest::ReturnAfter(float seconds) {
    co_await GameClock::Get().Seconds(seconds);
    Destroy();
}

void ObjectChest::Destroy() {
    if (FoodManager* field = FoodManager::Instance()) {
        // The waiting mark goes before the hand-over, and the pop-in afterwards starts only if the
        // field has not already started one.
        StopWaiting();
        field->RespawnChestCoin(this);
        ShowIfNotShowing();
        return;
    }
    ReturnToField();
}

void ObjectChest::ReturnToField() {
    Refresh();
    PlaceOnFieldSquare();
}

void ObjectChest::SetSprite(const std::string& name) {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite || name.empty()) return;
    sprite->sprite = engine::SpriteCatalog::Get().Resolve(name);
}
