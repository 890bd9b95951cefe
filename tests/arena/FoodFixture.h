#pragma once
// A headless field with its contact layers, the food field's templates and a food manager (no
// catalog: the food uses two named test sprites). Adds helpers to count food and to find parts.
#include <set>
#include <string>

#include "ArenaFixture.h"
#include "arena/ArenaLayers.h"
#include "arena/Food.h"
#include "arena/FoodGroup.h"
#include "arena/FoodManager.h"
#include "arena/ObjectsManager.h"
#include "arena/TextPoint.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"

class FoodFieldTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        ArenaLayers::Setup();
        FoodManager::RegisterDefaultTemplates();
        ObjectsManager::RegisterDefaultTemplates();
        Snake::spawnRandomAlphabet = nullptr;
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        Snake::spawnRandomAlphabet = nullptr;
        ArenaTest::TearDown();
    }

    // A food manager at the origin; with the profile "loaded" it listens to the ready event.
    FoodManager* MakeFoodManager(bool listen = false) {
        MainModel::isConfig = listen;
        engine::GameObject* holder = engine::GameObject::Create("FoodManager");
        holder->SetActive(false);
        auto* manager = holder->AddComponent<FoodManager>();
        manager->initByUser = true;
        manager->foodSpriteRandomList = {Named("food_a"), Named("food_b")};
        holder->SetActive(true);
        m_manager = manager;
        return manager;
    }
    static engine::Sprite Named(const std::string& name) {
        engine::Sprite sprite;
        sprite.name = name;
        return sprite;
    }

    // Active food items of the scene (pooled ones are inactive).
    static std::vector<Food*> ActiveFood() {
        std::vector<Food*> out;
        for (engine::GameObject* root : engine::World::Get().activeScene()->GetRootGameObjects())
            for (Food* food : root->GetComponentsInChildren<Food>(false)) out.push_back(food);
        return out;
    }
    static size_t CountActiveDroppedFood() {
        size_t n = 0;
        for (Food* food : ActiveFood())
            if (!food->group) ++n;
        return n;
    }
    // The collider a snake's eating area carries.
    static engine::Collider2D* EatArea(Snake* snake) {
        return snake->objectEatArea->GetComponent<engine::Collider2D>();
    }
    static engine::Collider2D* HeadCollider(Snake* snake) {
        return snake->snakeHead->GetComponent<engine::Collider2D>();
    }

    FoodManager* m_manager = nullptr;
};
