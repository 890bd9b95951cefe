/*
 * Keeps a cluster of food populated by reusing its items rather than making new ones. Start
 * creates them once; after that an eaten item goes through RespawnLater, a routine wait and
 * Respawn. Both creation and return pass through Dress for size and sprite and through RandomPlace
 * for a local offset, which IsOutCricle checks against the field and the snakes.
 */
#include "arena/FoodGroup.h"

#include <cmath>

#include "arena/Food.h"
#include "arena/FoodManager.h"
#include "arena/Population.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

void FoodGroup::Start() {
    // The first failure ends the loop, since the same template would fail for the remaining items
    // too.
    for (int32_t i = 0; i < totalFood; ++i)
        if (!SpawnFood(true)) break;
}

void FoodGroup::Dress(Food& food) {
    FoodManager* manager = FoodManager::Instance();
    food.SetSize(manager ? manager->GetSizeRandomFood() : FoodManager::DEFAULT_FOOD_MIN_SIZE, false);
    if (manager) food.SetSprite(manager->GetSpriteRandomFood());
    // Food starts with respawn clear, which lets its expiry run; setting it here ends that expiry.
    food.SetReSpawn(true);
    food.SetGroup(this);
    food.ResetFood();
}

Food* FoodGroup::SpawnFood(bool reSpawn) {
    engine::GameObject* made = engine::Instantiate(foodTemplate);
    Food* food = made ? made->GetComponent<Food>() : nullptr;
    if (!food) {
        if (made) engine::Destroy(made);
        if (!m_warnedTemplate) {
            m_warnedTemplate = true;
            engine::Log::Error("FoodGroup: food template '" + foodTemplate + "' does not make a Food");
        }
        return nullptr;
    }
    Dress(*food);
    // Group food always comes back; the flag is the caller's say for anything else.
    if (!reSpawn) food->SetReSpawn(false);
    engine::Transform* t = food->transform();
    t->SetParent(transform(), false);
    t->SetLocalPosition(RandomPlace());
    ++m_spawned;
    return food;
}

void FoodGroup::Respawn(Food* food) {
    if (!food) return;
    engine::GameObject* object = food->gameObject();
    // Off while it moves, so its trigger cannot be touched halfway through the change.
    object->SetActive(false);
    food->transform()->SetParent(transform(), false);
    Dress(*food);
    food->transform()->SetLocalPosition(RandomPlace());
    object->SetActive(true);
    food->PlayAnimation(true, 0.0f);
}

void FoodGroup::RespawnLater(Food* food) {
    if (!food) return;
    StartRoutine(RespawnAfter(food, engine::Random::Range(MIN_RESPAWN_SECONDS, MAX_RESPAWN_SECONDS)));
}

// Holds a Ref because the item may be destroyed during the wait; it is then skipped.
engine::Routine FoodGroup::RespawnAfter(engine::Ref<Food> food, float seconds) {
    co_await engine::Wait::Seconds(seconds);
    if (Food* item = food.get()) Respawn(item);
}

glm::vec3 FoodGroup::RandomPlace() const {
    // Inside the group's circle, in the field plane.
    glm::vec2 offset(0.0f);
    for (int attempt = 0; attempt < MAX_PLACE_TRIES; ++attempt) {
        offset = engine::Random::insideUnitCircle() * cricleLenght;
        if (!IsOutCricle(offset.x, offset.y)) break;
    }
    return glm::vec3(offset, 0.0f);
}

bool FoodGroup::IsOutCricle(float x, float y) const {
    const glm::vec3 centre = transform()->position();
    const glm::vec2 place(centre.x + x, centre.y + y);
    // With a radius of 100, a group at x = 95 rejects offsets above 5.
    const float radius = Population::SpawnRadius();
    if (std::fabs(place.x) > radius || std::fabs(place.y) > radius) return true;
    const int mask = FoodManager::SnakeLayerMask();
    return mask != 0 && engine::Physics2D::OverlapCircle(place, FREE_RADIUS, mask) != nullptr;
}
