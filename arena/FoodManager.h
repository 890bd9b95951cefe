#pragma once
// The food field of a play scene: fills the field when the game is ready (food groups, booster items,
// coins, chests), drops food for dying snakes, and shows the floating score texts. One per play
// scene, reachable through Instance.
//
// Pools: dropped food and floating texts are reused, oldest first, and each item is pooled at most
// once; group food is never pooled (it comes back in its group). Pickups are placed here and come
// back here (RespawnBooster near the player, RespawnCoin and RespawnChestCoin anywhere in the square).
//
// Places: the field square is the one of half-side R - 5 around the origin (R = the population's
// spawnCircleLenght). A place "near the player" is drawn within 500 of the player's head and redrawn
// (at most MAX_NEAR_TRIES candidates, keeping the last) while a box of 2.5 there overlaps a snake part
// or it leaves the field.
//
// While it exists it is the snakes' floating-text service (Snake::spawnTextPoint).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "profile/AssetRecords.h"

class Booster;
class Coin;
class Food;
class ObjectChest;
class TextPoint;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FoodManager : public engine::Component {
public:
    static constexpr const char* LAYER_PICKUP = "pickup";  // every pickup the field places
    static constexpr const char* FOOD_TEMPLATE = "Food";
    static constexpr const char* GROUP_TEMPLATE = "FoodGroup";
    static constexpr const char* TEXT_TEMPLATE = "TextPoint";
    static constexpr float DEFAULT_FOOD_MIN_SIZE = 2.0f;
    static constexpr float DEFAULT_FOOD_MAX_SIZE = 6.0f;
    static constexpr float FIELD_MARGIN = 5.0f;     // the field square is R - 5
    static constexpr float NEAR_DISTANCE = 500.0f;  // reach of a place near the player
    static constexpr int MAX_NEAR_TRIES = 101;      // candidates of a place near the player
    static constexpr float FREE_BOX = 2.5f;         // side of the free-place test box
    static constexpr int FILL_DELAY_FRAMES = 2;     // after the ready event

    // The registered instance, else the first FoodManager of the active scene; nullptr if none.
    static FoodManager* Instance();
    // Registers the default food, group and text templates (replacing ones of those names).
    static void RegisterDefaultTemplates();
    // Layer mask of the snake parts (head, body, protected); 0 while those layers are unnamed.
    static int SnakeLayerMask();

    bool initByUser = false;  // set before the creation hook to keep these counts
    int32_t foodQuantity = 1500;
    int32_t groupQuantity = 150;
    std::vector<PickupEntry> pickups = FoodConfig::DefaultPickups();  // placed in this order
    std::string groupTemplate = GROUP_TEMPLATE;
    std::string foodTemplate = FOOD_TEMPLATE;
    std::string coinTemplate;  // the pickups' own templates unless set
    std::string chestTemplate;
    std::string textTemplate = TEXT_TEMPLATE;
    std::vector<engine::Sprite> foodSpriteRandomList;
    std::vector<std::string> boosterRandomList;  // booster item templates; empty: all seven

    // Copies a mode's counts.
    void Initialized(const FoodConfig& config);

    // Ready-event handler: picks the food kind, then fills the field FILL_DELAY_FRAMES frames later.
    void OnReady();
    // The food kind for this game: a uniform pick among the kinds ticked in listFoodCheckBox (none
    // ticked: the stored kind stays), then its sprites.
    void UpdateFoods();
    // `groupQuantity` groups of foodQuantity / groupQuantity items each, at random places.
    void SpawnAllFood();
    // One item, from the pool or the template: size `power` with its highlight, worth power x 10,
    // at `position` or a random place of the field square. nullptr when no Food can be made.
    Food* SpawnFood(float power, const engine::Sprite& sprite, const glm::vec3& position, bool randomPosition,
                    bool reSpawn);
    // "+" and `point` at the position of `at`, rising for 0.5 s.
    TextPoint* SpawnTextPoint(engine::Transform* at, int32_t point);
    // Uniform among the current kind's sprites; the empty sprite when there are none.
    engine::Sprite GetSpriteRandomFood() const;
    // Uniform in [m_foodMinSize, m_foodMaxSize].
    float GetSizeRandomFood() const;

    // Pickups. The spawner places the rows of `pickups` in order on OnReady (one loop over the
    // table); a taken one comes back through these.
    void RespawnBooster(Booster* booster);
    void RespawnCoin(Coin* coin);
    void RespawnChestCoin(ObjectChest* chest);

    // Deactivates the item and appends it to its pool; an item already pooled is left alone.
    void AddFoodToPool(Food* food);
    void AddTextToPool(TextPoint* text);

    // A place of the field square: (a (R - 5), b (R - 5), 0), a and b uniform in [-1, 1].
    glm::vec3 MoveTransformOnCircle() const;
    // A local place within 500 of the player's head (the origin without a player snake).
    glm::vec3 GetRandomAtNear() const;
    // The place (manager position + (x, y)) overlaps a snake part or lies outside the field.
    bool IsOutCricle(float x, float y) const;

    float foodMinSize() const { return m_foodMinSize; }
    float foodMaxSize() const { return m_foodMaxSize; }
    void SetFoodSizeRange(float minSize, float maxSize);
    size_t foodPoolCount() const { return m_foodPool.size(); }
    size_t textPoolCount() const { return m_textPool.size(); }
    // Items ever made for the pools (diagnostics: once warm, these stop growing).
    int32_t dropFoodMade() const { return m_dropFoodMade; }
    int32_t textsMade() const { return m_textsMade; }
    bool filled() const { return m_filled; }

    // Registers as the instance; with the profile loaded, subscribes to the ready event, clears the
    // pools and (unless initByUser) copies the mode's FoodConfig. Becomes the floating-text service.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine FillLater();
    void SpawnPickups();
    // One pickup of `kind` at a random place of the square; false (logged) when its template does not
    // make one. A booster item's template is drawn from `boosters`.
    bool PlacePickupOf(PickupKind kind, const std::vector<std::string>& boosters);
    // An instance of `templateName` placed at a random place of the square as the manager's child,
    // on the pickup layer; nullptr when the template is unknown.
    engine::GameObject* PlacePickup(const std::string& templateName);
    void CopyModeConfig();

    static inline engine::Ref<FoodManager> s_instance;
    float m_foodMinSize = DEFAULT_FOOD_MIN_SIZE;
    float m_foodMaxSize = DEFAULT_FOOD_MAX_SIZE;
    std::deque<engine::Ref<TextPoint>> m_textPool;
    std::deque<engine::Ref<Food>> m_foodPool;
    int32_t m_dropFoodMade = 0;
    int32_t m_textsMade = 0;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
    bool m_filled = false;
    bool m_warnedFood = false;
    bool m_warnedText = false;
    bool m_warnedSprites = false;
};
