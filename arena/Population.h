#pragma once
// The snake registry of a field: the snake list, the per-frame pass that moves every snake after all
// per-frame updates, and the piece pool shared by all snakes. One per scene with a field.
//
// The pass runs in LateUpdate, in list order, skipping entries whose snake is gone: snakes have no
// per-frame hook of their own. Within a snake, the head moves first and then each piece from front
// to tail, so every piece follows its front neighbour's placement of this same frame.
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Piece;
class Snake;

class Population : public engine::Component {
public:
    static constexpr float DEFAULT_SPAWN_CIRCLE_LENGHT = 1000.0f;

    // The registered instance, else the first Population found in the active scene; nullptr if none.
    static Population* Instance();
    // R of the instance, or the default when there is none.
    static float SpawnRadius();

    float spawnCircleLenght = DEFAULT_SPAWN_CIRCLE_LENGHT;  // R: half-size of the field square
    std::vector<engine::Ref<Snake>> snakeList;              // destroyed entries stay as empty Refs

    void AddSnake(Snake* snake);
    // Removes the first entry of the snake; an absent snake does nothing.
    void RemoveSnake(Snake* snake);
    // The oldest pooled piece (removed from the pool), or nullptr when the pool is empty.
    Piece* GetPieceInPool();
    // Deactivates the piece, parents it under the population and appends it to the pool.
    void AddPieceToPool(Piece* piece);
    size_t poolCount() const { return m_piecePool.size(); }

    // The per-frame pass: DoUpdate(deltaTime) of every snake still there, in list order.
    void UpdateSnakes(float deltaTime);

    // Registers as the instance; with the profile loaded, starts from empty lists (a single entry
    // already registered is kept).
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<Population> s_instance;
    std::deque<engine::Ref<Piece>> m_piecePool;
};
