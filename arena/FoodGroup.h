#pragma once
// A cluster of food that comes back in place: on its first frame it makes `totalFood` items inside
// its circle (radius `cricleLenght`, in the field plane); an eaten item reappears somewhere else in
// the circle 2 to 5 s after it reached the eater's head. Group food is never destroyed or pooled.
//
// Free place: a candidate is taken when no snake part (head, body or protected layer) lies within 2.5
// of it and it is inside the field square; after MAX_PLACE_TRIES candidates the last one is used.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Food;

class FoodGroup : public engine::Component {
public:
    static constexpr int MAX_PLACE_TRIES = 11;
    static constexpr float FREE_RADIUS = 2.5f;
    static constexpr float MIN_RESPAWN_SECONDS = 2.0f;
    static constexpr float MAX_RESPAWN_SECONDS = 5.0f;

    float cricleLenght = 50.0f;  // the cluster's radius
    int32_t totalFood = 0;
    std::string foodTemplate = "Food";

    void SetLenght(float value) { cricleLenght = value; }
    void SetTotalFoodGroups(int32_t value) { totalFood = value; }

    // First frame: totalFood times SpawnFood(true).
    void Start() override;
    // One new item from the food template: random size and sprite, respawning, in this group, at a
    // free place of the circle. nullptr (logged once) when the template makes no Food.
    Food* SpawnFood(bool reSpawn);
    // Back now: deactivated, re-parented, new size and sprite, reset, moved, shown again.
    void Respawn(Food* food);
    // Respawn after a uniform 2 to 5 s (the group's own routine).
    void RespawnLater(Food* food);
    // A local offset inside the circle at a free place (bounded draws, keeps the last).
    glm::vec3 RandomPlace() const;
    // The place (group position + offset, field plane) overlaps a snake part or leaves the field.
    bool IsOutCricle(float x, float y) const;

    int32_t spawnedCount() const { return m_spawned; }

private:
    engine::Routine RespawnAfter(engine::Ref<Food> food, float seconds);
    void Dress(Food& food);

    int32_t m_spawned = 0;
    bool m_warnedTemplate = false;
};
