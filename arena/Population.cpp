#include "arena/Population.h"

#include <algorithm>

#include "arena/Piece.h"
#include "arena/Snake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/MainModel.h"

Population* Population::Instance() {
    if (Population* registered = s_instance.get()) return registered;
    if (engine::Scene* scene = engine::World::Get().activeScene()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (Population* found = root->GetComponentInChildren<Population>(true)) {
                s_instance = found;
                return found;
            }
        }
    }
    return nullptr;
}

float Population::SpawnRadius() {
    const Population* population = Instance();
    return population ? population->spawnCircleLenght : DEFAULT_SPAWN_CIRCLE_LENGHT;
}

void Population::Awake() {
    s_instance = this;
    if (MainModel::isConfig) {
        if (snakeList.size() != 1) snakeList.clear();
        m_piecePool.clear();
    }
}

void Population::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void Population::AddSnake(Snake* snake) {
    if (!snake) {
        engine::Log::Warning("Population::AddSnake: no snake given");
        return;
    }
    snakeList.emplace_back(snake);
}

void Population::RemoveSnake(Snake* snake) {
    auto it = std::find_if(snakeList.begin(), snakeList.end(),
                           [snake](const engine::Ref<Snake>& entry) { return entry.get() == snake; });
    if (it != snakeList.end()) snakeList.erase(it);
}

Piece* Population::GetPieceInPool() {
    while (!m_piecePool.empty()) {
        Piece* piece = m_piecePool.front().get();
        m_piecePool.pop_front();
        if (piece && !piece->IsDestroyRequested()) return piece;
    }
    return nullptr;
}

void Population::AddPieceToPool(Piece* piece) {
    if (!piece) return;
    piece->gameObject()->SetActive(false);
    piece->transform()->SetParent(transform(), true);
    m_piecePool.emplace_back(piece);
}

void Population::UpdateSnakes(float deltaTime) {
    // Index loop: a step may register another snake.
    for (size_t i = 0; i < snakeList.size(); ++i)
        if (Snake* snake = snakeList[i].get()) snake->DoUpdate(deltaTime);
}

void Population::LateUpdate() {
    UpdateSnakes(engine::Time::deltaTime);
}
