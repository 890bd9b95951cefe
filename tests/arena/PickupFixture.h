#pragma once
// A headless field with the default pickup templates and a "Field" object that holds the pickups, as
// the food field's object does in a game. Random draws are seeded per test.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "ArenaFixture.h"
#include "arena/Booster.h"
#include "arena/Coin.h"
#include "arena/ObjectChest.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"

class PickupTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        Coin::RegisterTemplate();
        ObjectChest::RegisterTemplate();
        Booster::RegisterTemplates();
        engine::Random::InitState(1234);
        m_field = engine::GameObject::Create("Field");
        m_coinListening =
            GameController::onUpdateCoinEvent.Add([this](int32_t total) { coinEvents.push_back(total); });
    }
    void TearDown() override {
        m_coinListening.Reset();
        ArenaTest::TearDown();
    }

    // A pickup made from `templateName` under the field, at `at` (world).
    template <class T>
    T* Place(const std::string& templateName, glm::vec3 at) {
        engine::GameObject* object =
            engine::Instantiate(templateName, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), m_field->transform());
        T* pickup = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(pickup, nullptr) << templateName;
        return pickup;
    }
    // A player's / AI snake that has had its first frame.
    Snake* StartedPlayer(glm::vec3 at = glm::vec3(0.0f)) {
        Snake* snake = SpawnPlayer(0, at);
        Step();
        return snake;
    }
    Snake* StartedAi(glm::vec3 at = glm::vec3(0.0f)) {
        Snake* snake = SpawnAi(0, at);
        Step();
        return snake;
    }
    static glm::vec3 HeadPosition(const Snake* snake) { return snake->snakeHead->transform()->position(); }
    static bool TriggerOn(const engine::Component* pickup) {
        const auto* trigger = pickup->GetComponent<engine::Collider2D>();
        return trigger && trigger->enabled();
    }
    // Steps until `done` holds (bounded); returns the frames it took, or -1.
    template <class F>
    static int StepUntil(F done, int maxFrames = 2000) {
        for (int i = 1; i <= maxFrames; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }

    engine::GameObject* m_field = nullptr;
    std::vector<int32_t> coinEvents;
    engine::Subscription m_coinListening;
};
