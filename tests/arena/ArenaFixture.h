#pragma once
// A headless field: fresh world, default snake templates, a population, and the game state at
// process start. Frames are fixed 1/60 s steps. Every snake must have left the hub by tear-down.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "arena/AI.h"
#include "arena/GlobalsTestKit.h"
#include "arena/Piece.h"
#include "arena/PlayerInput.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeArrow.h"
#include "arena/SnakeHead.h"
#include "arena/SnakeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        SnakeTemplates::RegisterDefaults();
        m_population = engine::GameObject::Create("Population")->AddComponent<Population>();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        EXPECT_EQ(GameController::HandlerCount(), 0u) << "a destroyed snake left a hub handler behind";
        Clean();
    }
    static void Clean() { ResetArenaGlobalsForTests(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    }
    // Steps until the next frame would be a scale frame of the default interval.
    static void StepToScaleBoundary() {
        while (engine::Time::frameCount % 4 != 0) Step();
    }

    // An AI snake registered with the population, placed at `at` facing +x; it starts next frame.
    Snake* SpawnAi(int points, glm::vec3 at = glm::vec3(0.0f)) {
        engine::GameObject* root = engine::Instantiate(SnakeTemplates::SNAKE, at);
        Snake* snake = root->GetComponent<Snake>();
        m_population->AddSnake(snake);
        snake->SetPoints(points);
        snake->InitPosition(at);
        return snake;
    }
    // The player's snake: registers itself on its first frame.
    Snake* SpawnPlayer(int points, glm::vec3 at = glm::vec3(0.0f)) {
        engine::GameObject* root = engine::Instantiate(SnakeTemplates::SNAKE_PLAYER, at);
        Snake* snake = root->GetComponent<Snake>();
        snake->SetPoints(points);
        return snake;
    }
    // Steps until the snake has the number of parts its points ask for (bounded).
    static void GrowFully(Snake* snake, int maxFrames = 5000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (snake->started() && static_cast<int>(snake->snakePieces.size()) == snake->snakeParts().first)
                return;
            Step();
        }
        ADD_FAILURE() << "snake did not reach its length";
    }

    static Piece* PieceAt(Snake* snake, size_t index) {
        return dynamic_cast<Piece*>(snake->snakePieces.at(index).get());
    }
    static std::vector<int> ActiveTriggers(Snake* snake) {
        std::vector<int> active;
        for (size_t i = 1; i < snake->snakePieces.size(); ++i)
            if (PieceAt(snake, i)->isColliderActive()) active.push_back(static_cast<int>(i));
        return active;
    }
    static glm::vec2 Heading(const SnakeBase* part) {
        const glm::vec3 x = part->currentRotation * glm::vec3(1.0f, 0.0f, 0.0f);
        return glm::normalize(glm::vec2(x.x, x.y));
    }
    static size_t CountPieces() {
        size_t count = 0;
        for (engine::GameObject* root : engine::World::Get().activeScene()->GetRootGameObjects())
            count += root->GetComponentsInChildren<Piece>(true).size();
        return count;
    }

    Population* m_population = nullptr;
};
