#include "arena/SnakeHead.h"

#include <glm/geometric.hpp>

#include "arena/AI.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeArrow.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

void SnakeHead::Awake() {
    SnakeBase::Awake();
    const float radius = 0.98f * Population::SpawnRadius();
    m_distance = radius * radius;
    if (IsPlayer) {
        currentPosition = myTransform->position();
        currentRotation = myTransform->rotation();
    }
    const Snake* snake = snakeParameters.get();
    const bool menuSnake = snake && snake->isMainScene;
    m_aiModule = (MainModel::sceneType == SceneType::Collection && !menuSnake) ? aiCollectModule : aimodule;
    UpdateImmport();
}

void SnakeHead::Start() {
    StartRoutine(ApplyColorsLater());
}

engine::Routine SnakeHead::ApplyColorsLater() {
    co_await engine::Wait::Frames(3);
    SetColorBasedOnTemplate();
}

void SnakeHead::DoUpdate(bool updateScale, float deltaTime) {
    Snake* snake = snakeParameters.get();
    if (!snake) return;

    const glm::vec3 forward = right();
    currentPosition += forward * (snake->speed * deltaTime * snake->speedMultiplier);

    if (IsPlayer) {
        if (const SnakeArrow* arrow = snake->snakeArrow.get()) {
            const glm::quat& wanted = arrow->currentRotation;
            if (!(glm::dot(currentRotation, wanted) > 0.999999f))
                currentRotation = Blend(currentRotation, wanted, snake->rotatingSpeed * 2.0f * deltaTime);
        }
    } else {
        const AI* ai = m_aiModule.get();
        const glm::vec2 position(currentPosition.x, currentPosition.y);
        glm::vec2 wanted(0.0f);
        bool turn = false;
        if (glm::dot(position, position) <= m_distance || (ai && ai->isDirection)) {
            if (ai) {
                wanted = glm::vec2(ai->direction.x, ai->direction.y);
                turn = glm::dot(wanted, wanted) >= 1e-10f;
            }
        } else {
            wanted = -position;
            turn = true;
        }
        if (turn) currentRotation = Blend(currentRotation, TurnZ(wanted), snake->rotatingSpeed * deltaTime);
    }

    ApplyPlacement();
    StepGlow(glow.get(), *snake, deltaTime);
    if (updateScale) myTransform->SetLocalScale(glm::vec3(snake->referenceScale));
}

void SnakeHead::UpdateImmport() {
    const Snake* snake = snakeParameters.get();
    SetLayerByName(snake && snake->isRevival ? LAYER_IMMPORT : LAYER_HEAD);
}

void SnakeHead::ResetPosition() {
    myTransform->SetLocalPosition(glm::vec3(0.0f));
    currentPosition = myTransform->position();
    currentRotation = myTransform->rotation();
    if (const Snake* snake = snakeParameters.get())
        myTransform->SetLocalScale(glm::vec3(snake->referenceScale));
}

void SnakeHead::SetActiveSprite(bool active) {
    if (auto* sprite = spriteRenderer.get()) sprite->SetEnabled(active);
    if (auto* halo = glow.get()) halo->SetEnabled(active);
}

void SnakeHead::RefreshPiece() {
    SetActiveSprite(true);
    if (auto* sprite = spriteRenderer.get()) sprite->color.a = 1.0f;
    if (auto* halo = glow.get()) halo->color = engine::Color::White().WithAlpha(0.0f);
    for (engine::SpriteRenderer* part : {eyes.get(), mouth.get(), hair.get(), objectOther.get()})
        if (part) part->color = engine::Color::White();
    for (const auto& ear : ears)
        if (auto* part = ear.get()) part->color = engine::Color::White();
    gameObject()->SetTag(GameConstant::TAG_HEAD);
}

void SnakeHead::RefreshPlayer() {
    IsPlayer = true;
    RefreshPiece();
    ResetPosition();
}
