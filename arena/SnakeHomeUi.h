#pragma once
// The main screen's home snake: the player's look on a snake of the background field (isMainScene).
// It grows by what the menu hub's increaseLenghtEvent grants and takes the player's skin again on
// updateSkinUiEvent (reloaded, then applied three frames later, once the pieces exist).
//
// First frame: the start bonus (IncreaseLenghtUi with MainModel::increaseSnake) and the skin.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class Snake;

class SnakeHomeUi : public engine::Component {
public:
    engine::Ref<Snake> m_snakeUi;  // the Snake on this object, found on creation

    void OnIncreaseLenght(int32_t point);
    void OnUpdateSkin();

    // Creation: finds the snake, marks it the menu snake, registers it with the field's population
    // (whose pass moves it) and subscribes to the hub.
    void Awake() override;
    void Start() override;

private:
    engine::Routine ApplySkinLater();
    engine::RoutineHandle m_skinRoutine;
    engine::Subscriptions m_subscriptions;
};
