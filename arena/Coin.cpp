#include "arena/Coin.h"

#include "arena/FoodManager.h"
#include "arena/Snake.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hubs/GameController.h"
#include "profile/MainModel.h"

namespace {
constexpr int kSortingOrder = -4990;  // over the food (-5000), under every snake part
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

void Coin::OnTaken(Snake* taker) {
    if (taker->isPlayer) GameController::UpdateCoin(quantity * MainModel::levelResult.ratioCoin);
}

void Coin::Refresh() {
    StopRoutine(m_returnRoutine);
    ResetForReturn();
}

void Coin::OnArrived() {
    HideOnField();
    m_returnRoutine =
        StartRoutine(ReturnLater(engine::Random::Range(MIN_RESPAWN_SECONDS, MAX_RESPAWN_SECONDS)));
}

engine::Routine Coin::ReturnLater(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    m_returnRoutine = {};  // Refresh must not stop the routine it is called from
    ReturnToField();
}

void Coin::ReturnToField() {
    StopWaiting();
    if (FoodManager* field = FoodManager::Instance()) {
        field->RespawnCoin(this);
        // The field places and refreshes it; make sure it is shown and can be taken again.
        ShowIfNotShowing();
        return;
    }
    Refresh();
    PlaceOnFieldSquare();
}
