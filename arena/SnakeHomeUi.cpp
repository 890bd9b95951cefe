/*
 * Gives the main scene's snake the player's skin and bonus length by listening to the menu hub.
 * Awake subscribes first, so the handlers are in place when Start calls the hub for the starting
 * bonus and skin.
 */
#include "arena/SnakeHomeUi.h"

#include "arena/Population.h"
#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hubs/MainController.h"
#include "profile/MainModel.h"

void SnakeHomeUi::Awake() {
    Snake* snake = GetComponent<Snake>();
    m_snakeUi = snake;
    if (!snake) {
        engine::Log::Warning("SnakeHomeUi: no snake on '" + gameObject()->name + "'");
        return;
    }
    snake->isMainScene = true;
    if (Population* population = Population::Instance()) population->AddSnake(snake);
    m_subscriptions += MainController::increaseLenghtEvent.Add(this, &SnakeHomeUi::OnIncreaseLenght);
    m_subscriptions += MainController::updateSkinUiEvent.Add(this, &SnakeHomeUi::OnUpdateSkin);
}

void SnakeHomeUi::Start() {
    MainController::IncreaseLenghtUi(MainModel::increaseSnake);
    MainController::UpdateSkinUi();
}

void SnakeHomeUi::OnIncreaseLenght(int32_t point) {
    if (Snake* snake = m_snakeUi.get()) snake->SetPoints(snake->points() + point);
}

void SnakeHomeUi::OnUpdateSkin() {
    Snake* snake = m_snakeUi.get();
    if (!snake) return;
    snake->GetSkinForPlayer();
    // A second skin change inside the three-frame wait replaces the pending routine, leaving one
    // UpdateSkin for the newest skin.
    StopRoutine(m_skinRoutine);
    m_skinRoutine = StartRoutine(ApplySkinLater());
}

engine::Routine SnakeHomeUi::ApplySkinLater() {
    co_await engine::Wait::Frames(3);
    // Looked up again because the snake may have gone during the wait.
    if (Snake* snake = m_snakeUi.get()) snake->UpdateSkin();
}
