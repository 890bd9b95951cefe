/*
 * Stocks the field once per game and recycles what is dropped on it afterwards. Awake hooks the
 * manager to the ready event; OnReady picks the sprites and starts a short routine that creates
 * the groups and then the pickups. From then on, callers drive it: SpawnFood and SpawnTextPoint
 * take from the two pools or instantiate, the AddToPool methods return items, and the Respawn
 * methods move a taken pickup to a new place. Template failures are logged and skipped, so a
 * missing template leaves the field poorer but the game running.
 */
#include "arena/FoodManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "arena/Booster.h"
#include "arena/Coin.h"
#include "arena/CrowdScale.h"
#include "arena/Food.h"
#include "arena/FoodGroup.h"
#include "arena/ObjectChest.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeBase.h"
#include "arena/SnakeHead.h"
#include "arena/TextPoint.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Rounding.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "profile/AssetGameManager.h"
#include "profile/AssetRecords.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

using engine::GameObject;

namespace {
// glm's quaternion constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Template look: food art is a quarter unit across and the item is scaled 4 to 6 by its size, so a
// food shows 1 to 1.5 units across (a snake head is 2).
constexpr float kFoodTriggerSize = 0.45f;  // matches the drawn orb (half a unit before its 4-6x scale)
constexpr float kFoodSpriteScale = 1.0f;
constexpr float kFoodEffectScale = 0.14f;  // the 2.56-unit ring around it
constexpr int kFoodOrder = -5000;          // below every snake part (pieces draw at -index)
constexpr int kTextOrder = 1000;
constexpr const char* kEffectSprite = "ring_soft";

// Recurses so that colliders on child objects end up on the same layer as the root.
void SetLayerDeep(GameObject& object, int layer) {
    object.layer = layer;
    for (const auto& child : object.children()) SetLayerDeep(*child, layer);
}

// A uniformly drawn direction in space (the field uses its x and y).
glm::vec3 RandomUnitVector() {
    // Points drawn evenly in a ball give evenly spread directions once normalized. A point almost
    // at the centre is redrawn, because dividing by its length would be unstable; after eight such
    // draws the x axis is used.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 v = engine::Random::insideUnitSphere();
        const float length = glm::length(v);
        if (length > 1e-4f) return v / length;
    }
    return glm::vec3(1.0f, 0.0f, 0.0f);
}

// Prefers the registered player snake and otherwise searches the population's list for one flagged
// as player. The result can be null, either because no player snake exists or because it has no
// head.
const SnakeHead* PlayerHead() {
    if (const Snake* player = MainModel::snakePlayer.get()) return player->snakeHead.get();
    if (const Population* population = Population::Instance())
        for (const LeaderboardEntry& entry : population->snakeList)
            if (const Snake* snake = entry.get(); snake && snake->isPlayer) return snake->snakeHead.get();
    return nullptr;
}

void BuildFood(GameObject& root) {
    root.SetTag(GameConstant::TAG_FOOD);
    auto* trigger = root.AddComponent<engine::BoxCollider2D>(glm::vec2(kFoodTriggerSize));
    trigger->SetIsTrigger(true);
    GameObject* picture = GameObject::Create("Sprite", root.transform());
    picture->transform()->SetLocalScale(glm::vec3(kFoodSpriteScale));
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kFoodOrder;
    GameObject* highlight = GameObject::Create("Effect", root.transform());
    highlight->transform()->SetLocalScale(glm::vec3(kFoodEffectScale));
    auto* glow = highlight->AddComponent<engine::SpriteRenderer>();
    glow->sprite = engine::SpriteCatalog::Get().Resolve(kEffectSprite);
    // One step below the food sprite, so the ring is drawn behind it.
    glow->sortingOrder = kFoodOrder - 1;
    // Hidden by default; SetSize turns it on for dropped food, while group food passes false.
    highlight->SetActive(false);
    auto* food = root.AddComponent<Food>();
    food->spriteRenderer = sprite;
    food->effect = highlight;
    food->trigger = trigger;
}

void BuildGroup(GameObject& root) {
    root.AddComponent<FoodGroup>();
}

void BuildText(GameObject& root) {
    GameObject* labelObject = GameObject::Create("Label", root.transform());
    auto* label = labelObject->AddComponent<engine::SpriteRenderer>();
    label->sortingOrder = kTextOrder;
    label->color = engine::Color::Hex(0xFFE066);
    root.AddComponent<TextPoint>()->label = label;
}
}  // namespace

// ---------------------------------------------------------------- instance and templates

FoodManager* FoodManager::Instance() {
    // The scene walk is needed only while nothing is registered, for example before Awake has run.
    // What it finds is stored, so later calls return at once.
    if (FoodManager* registered = s_instance.get()) return registered;
    if (engine::Scene* scene = engine::World::Get().activeScene()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (FoodManager* found = root->GetComponentInChildren<FoodManager>(true)) {
                s_instance = found;
                return found;
            }
        }
    }
    return nullptr;
}

void FoodManager::RegisterDefaultTemplates() {
    engine::Templates::Register(FOOD_TEMPLATE, BuildFood);
    engine::Templates::Register(GROUP_TEMPLATE, BuildGroup);
    engine::Templates::Register(TEXT_TEMPLATE, BuildText);
}

int FoodManager::SnakeLayerMask() {
    int mask = 0;
    for (const char* name : {SnakeBase::LAYER_HEAD, SnakeBase::LAYER_BODY, SnakeBase::LAYER_IMMPORT}) {
        const int layer = engine::LayerMask::NameToLayer(name);
        // Each layer index becomes one bit: layers 3 and 4 would give 8 + 16 = 24. An unnamed
        // layer yields a negative index and is left out, as shifting by it would be undefined.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

// ---------------------------------------------------------------- lifecycle

void FoodManager::Awake() {
    s_instance = this;
    // Looks the manager up on each call instead of capturing this, so the callback never holds a
    // pointer to a manager that is gone.
    Snake::spawnTextPoint = [](engine::Transform* at, int32_t point) {
        if (FoodManager* manager = FoodManager::Instance()) manager->SpawnTextPoint(at, point);
    };
    // Without a loaded profile the manager still serves as instance and text service, but it does
    // not listen for the ready event, so the field is not filled through it.
    if (!MainModel::isConfig) return;
    m_subscriptions += GameController::onReadyEvent.Add(this, &FoodManager::OnReady);
    m_textPool.clear();
    m_foodPool.clear();
    if (!initByUser) CopyModeConfig();
}

void FoodManager::OnDestroy() {
    // Only the registered instance clears these. If another manager has taken over in its own
    // Awake, the registration and the text callback belong to that one and must survive.
    if (s_instance.get() == this) {
        s_instance.reset();
        Snake::spawnTextPoint = nullptr;
    }
}

void FoodManager::CopyModeConfig() {
    const AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const ModeConfig* modes = catalog ? catalog->modeConfig.get() : nullptr;
    const FoodConfig* config = modes ? modes->GetFoodConfig(MainModel::sceneType) : nullptr;
    if (!config) {
        engine::Log::Warning("FoodManager: no food settings for this mode; the built-in counts stay");
        return;
    }
    // Works on a copy, because the scaling changes the counts and the catalog's record has to stay
    // as it was for the next game.
    FoodConfig crowd = *config;
    CrowdScale::Apply(crowd);
    Initialized(crowd);
}

void FoodManager::Initialized(const FoodConfig& config) {
    foodQuantity = config.foodQuantity;
    groupQuantity = config.groupQuantity;
    pickups = config.pickups;
}

void FoodManager::SetFoodSizeRange(float minSize, float maxSize) {
    // The finite checks are needed besides the comparison, since NaN compares false with
    // everything and would slip through. Equal bounds are accepted and give food of one fixed
    // size.
    if (!std::isfinite(minSize) || !std::isfinite(maxSize) || minSize > maxSize) {
        engine::Log::Warning("FoodManager: food size range [" + std::to_string(minSize) + ", " +
                             std::to_string(maxSize) + "] is not a range; keeping the old one");
        return;
    }
    m_foodMinSize = minSize;
    m_foodMaxSize = maxSize;
}

// ---------------------------------------------------------------- filling the field

void FoodManager::OnReady() {
    // Must come before the fill, because each group item asks for a random sprite from this list
    // when it is made.
    UpdateFoods();
    StartRoutine(FillLater());
}

engine::Routine FoodManager::FillLater() {
    // The population and the other listeners of the ready event settle first.
    co_await engine::Wait::Frames(FILL_DELAY_FRAMES);
    SpawnAllFood();
    SpawnPickups();
    // Says that the fill has run, not that every item exists: the groups make their food in their
    // own Start, and failed templates are skipped.
    m_filled = true;
}

void FoodManager::UpdateFoods() {
    const std::vector<int32_t>& ticks = MainModel::listFoodCheckBox;
    const auto ticked = static_cast<int>(std::count(ticks.begin(), ticks.end(), 1));
    if (ticked > 0) {
        // The upper bound is exclusive, hence the + 1: with two kinds ticked the pick is 1 or 2.
        const int pick = engine::Random::Range(1, ticked + 1);
        int seen = 0;
        for (size_t i = 0; i < ticks.size(); ++i) {
            // The counter moves only on ticked entries, because the first test short-circuits. For
            // ticks {0, 1, 0, 1} and pick 2, index 1 makes seen 1 and goes on, index 3 makes it 2
            // and stops, and kind 4 is chosen, as kinds count from 1.
            if (ticks[i] != 1 || ++seen != pick) continue;
            MainController::UpdateFood(static_cast<int32_t>(i) + 1);
            break;
        }
    }
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const FoodDataObject* kind = catalog ? catalog->GetFoods(MainModel::currentFood) : nullptr;
    if (kind && !kind->sprites.empty()) {
        foodSpriteRandomList = kind->sprites;
    } else if (!m_warnedSprites) {
        m_warnedSprites = true;
        engine::Log::Warning("FoodManager: no sprites for food kind " +
                             std::to_string(MainModel::currentFood) + "; the food keeps the sprites it had");
    }
}

void FoodManager::SpawnAllFood() {
    const int32_t groups = groupQuantity;
    // Also protects the division below from a zero group count.
    if (groups <= 0) return;
    // Integer division: 1500 items in 150 groups give 10 each, and 1510 still give 10, the
    // remaining 10 being dropped.
    const int32_t perGroup = foodQuantity / groups;
    const Population* population = Population::Instance();
    const float radius = population ? population->spawnFoodCircleLenght : 50.0f;
    for (int32_t i = 0; i < groups; ++i) {
        GameObject* made = engine::Instantiate(groupTemplate, glm::vec3(0.0f), kNoTurn, transform());
        FoodGroup* group = made ? made->GetComponent<FoodGroup>() : nullptr;
        if (!group) {
            if (made) engine::Destroy(made);
            engine::Log::Error("FoodManager: group template '" + groupTemplate +
                               "' does not make a FoodGroup");
            // Gives up on the whole fill, as every further group would come from the same
            // template.
            return;
        }
        // Radius, count and template have to be set before the group's first frame, when its Start
        // reads them to make the items.
        group->SetLenght(radius);
        group->SetTotalFoodGroups(perGroup);
        group->foodTemplate = foodTemplate;
        made->transform()->SetParent(transform(), false);
        made->transform()->SetLocalPosition(MoveTransformOnCircle());
    }
}

GameObject* FoodManager::PlacePickup(const std::string& templateName) {
    // Checked first, so an unknown name returns null and the caller logs it with the pickup's
    // kind.
    if (!engine::Templates::Has(templateName)) return nullptr;
    GameObject* item = engine::Instantiate(templateName, glm::vec3(0.0f), kNoTurn, transform());
    if (!item) return nullptr;
    const int layer = engine::LayerMask::NameToLayer(LAYER_PICKUP);
    if (layer >= 0) SetLayerDeep(*item, layer);
    item->transform()->SetLocalPosition(MoveTransformOnCircle());
    return item;
}

void FoodManager::SpawnPickups() {
    std::vector<std::string> boosters = boosterRandomList;
    // Falling back to the built-in templates also keeps the list non-empty, which the random index
    // in PlacePickupOf relies on.
    if (boosters.empty()) boosters.assign(Booster::TEMPLATES.begin(), Booster::TEMPLATES.end());
    for (const PickupEntry& entry : pickups) {
        for (int32_t i = 0; i < entry.count; ++i) {
            // Booster items draw their template each time; a coin or chest template that fails once
            // fails for the whole row.
            if (!PlacePickupOf(entry.kind, boosters) && entry.kind != PickupKind::Booster) break;
        }
    }
}

bool FoodManager::PlacePickupOf(PickupKind kind, const std::vector<std::string>& boosters) {
    switch (kind) {
        case PickupKind::Booster: {
            const std::string& name =
                boosters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(boosters.size())))];
            GameObject* item = PlacePickup(name);
            Booster* booster = item ? item->GetComponent<Booster>() : nullptr;
            if (!booster) {
                engine::Log::Warning("FoodManager: booster template '" + name + "' does not make a Booster");
                if (item) engine::Destroy(item);
                return false;
            }
            // Marks the item as one that comes back after being taken.
            booster->SetRespawn(true);
            booster->PlayAnimation(true, 0.0f);
            return true;
        }
        case PickupKind::Coin: {
            const std::string coinName = coinTemplate.empty() ? Coin::TEMPLATE : coinTemplate;
            GameObject* item = PlacePickup(coinName);
            Coin* coin = item ? item->GetComponent<Coin>() : nullptr;
            if (!coin) {
                engine::Log::Warning("FoodManager: coin template '" + coinName + "' does not make a Coin");
                if (item) engine::Destroy(item);
                return false;
            }
            coin->PlayAnimation(true, 0.0f);
            return true;
        }
        case PickupKind::Chest: {
            const std::string chestName = chestTemplate.empty() ? ObjectChest::TEMPLATE : chestTemplate;
            GameObject* item = PlacePickup(chestName);
            ObjectChest* chest = item ? item->GetComponent<ObjectChest>() : nullptr;
            if (!chest) {
                engine::Log::Warning("FoodManager: chest template '" + chestName +
                                     "' does not make an ObjectChest");
                if (item) engine::Destroy(item);
                return false;
            }
            chest->PlayAnimation(true, 0.0f);
            return true;
        }
    }
    // Reached only by a value outside the enum's handled cases. Returning false makes SpawnPickups
    // leave the row, so the warning appears once per row rather than once per item.
    engine::Log::Warning("FoodManager: pickup kind " + std::to_string(ToInt(kind)) +
                         " is unknown; none placed");
    return false;
}

// ---------------------------------------------------------------- food and texts

Food* FoodManager::SpawnFood(float power, const engine::Sprite& sprite, const glm::vec3& position,
                             bool randomPosition, bool reSpawn) {
    Food* food = nullptr;
    // Takes the oldest entry first and discards those whose object has been destroyed or is about
    // to be, so the loop ends with a usable item or an empty pool.
    while (!food && !m_foodPool.empty()) {
        Food* candidate = m_foodPool.front().get();
        m_foodPool.pop_front();
        if (candidate && !candidate->IsDestroyRequested()) food = candidate;
    }
    if (food) {
        // Has to be cleared on reuse; otherwise AddFoodToPool would take the item for one already
        // waiting and ignore it when it comes back.
        food->m_pooled = false;
        // A pooled item may be handed out for any purpose, so no group link is carried over.
        food->SetGroup(nullptr);
        food->transform()->SetParent(transform(), false);
        food->transform()->SetLocalPositionAndRotation(glm::vec3(0.0f), kNoTurn);
        food->gameObject()->SetActive(true);
    } else {
        GameObject* made = engine::Instantiate(foodTemplate, glm::vec3(0.0f), kNoTurn, transform());
        food = made ? made->GetComponent<Food>() : nullptr;
        if (!food) {
            if (made) engine::Destroy(made);
            if (!m_warnedFood) {
                m_warnedFood = true;
                engine::Log::Error("FoodManager: food template '" + foodTemplate + "' does not make a Food");
            }
            return nullptr;
        }
        ++m_dropFoodMade;
    }
    food->SetSize(power, true);
    // Must follow SetSize, which stores its own rounded value. Power 5 is drawn at scale 5 but
    // pays 50; in the other order it would pay 5. Halves go to the even number, so power 0.25
    // gives 2.5 and pays 2.
    food->SetFoodValue(static_cast<int32_t>(engine::RoundHalfToEven(power * 10.0f)));
    food->SetSprite(sprite);
    food->SetReSpawn(reSpawn);
    if (randomPosition)
        food->transform()->SetLocalPosition(MoveTransformOnCircle());
    else
        food->transform()->SetPosition(position);
    // Comes after SetSize because the animation grows the item back to the scale it has at this
    // moment.
    food->PlayAnimation(true, 0.0f);
    return food;
}

TextPoint* FoodManager::SpawnTextPoint(engine::Transform* at, int32_t point) {
    // Without a transform to follow, the text appears at the manager's own position.
    const glm::vec3 place = at ? at->position() : transform()->position();
    TextPoint* text = nullptr;
    while (!text && !m_textPool.empty()) {
        TextPoint* candidate = m_textPool.front().get();
        m_textPool.pop_front();
        if (candidate && !candidate->IsDestroyRequested()) text = candidate;
    }
    if (text) {
        // Placed before activation, so the text never shows at the spot where it was last used.
        text->transform()->SetPositionAndRotation(place, kNoTurn);
        text->gameObject()->SetActive(true);
    } else {
        GameObject* made = engine::Instantiate(textTemplate, place, kNoTurn, transform());
        text = made ? made->GetComponent<TextPoint>() : nullptr;
        if (!text) {
            if (made) engine::Destroy(made);
            if (!m_warnedText) {
                m_warnedText = true;
                engine::Log::Error("FoodManager: text template '" + textTemplate +
                                   "' does not make a TextPoint");
            }
            return nullptr;
        }
        ++m_textsMade;
    }
    text->SetPoint(point);
    return text;
}

engine::Sprite FoodManager::GetSpriteRandomFood() const {
    // An empty list would leave no valid index to draw.
    if (foodSpriteRandomList.empty()) return {};
    return foodSpriteRandomList[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(foodSpriteRandomList.size())))];
}

float FoodManager::GetSizeRandomFood() const {
    return engine::Random::Range(m_foodMinSize, m_foodMaxSize);
}

void FoodManager::AddFoodToPool(Food* food) {
    // The flag keeps an item from entering the queue twice, which would hand the same food to two
    // callers.
    if (!food || food->m_pooled) return;
    // Set before deactivating, so a call that comes back here during the deactivation is ignored.
    food->m_pooled = true;
    food->gameObject()->SetActive(false);
    m_foodPool.emplace_back(food);
}

void FoodManager::AddTextToPool(TextPoint* text) {
    // Texts carry no pooled flag; being inactive stands for it, so a text switched off elsewhere
    // is not accepted.
    if (!text || !text->gameObject()->activeSelf()) return;
    text->gameObject()->SetActive(false);
    m_textPool.emplace_back(text);
}

// ---------------------------------------------------------------- pickups coming back

void FoodManager::RespawnBooster(Booster* booster) {
    if (!booster) return;
    engine::Transform* t = booster->transform();
    // Re-parented first, so that the local place set next is measured from the field and not from
    // a former parent.
    t->SetParent(transform(), true);
    t->SetLocalPosition(GetRandomAtNear());
    booster->PlayAnimation(true, 0.0f);
}

void FoodManager::RespawnCoin(Coin* coin) {
    if (!coin) return;
    engine::Transform* t = coin->transform();
    t->SetParent(transform(), true);
    coin->Refresh();
    t->SetLocalPosition(MoveTransformOnCircle());
    coin->PlayAnimation(true, 0.0f);
}

void FoodManager::RespawnChestCoin(ObjectChest* chest) {
    if (!chest) return;
    engine::Transform* t = chest->transform();
    t->SetParent(transform(), true);
    chest->Refresh();
    t->SetLocalPosition(MoveTransformOnCircle());
    chest->PlayAnimation(true, 0.0f);
}

// ---------------------------------------------------------------- places

glm::vec3 FoodManager::MoveTransformOnCircle() const {
    // Despite the name, the square of half-side R - 5.
    const float half = Population::SpawnRadius() - FIELD_MARGIN;
    // With R = 100 the half-side is 95, so draws of -0.5 and 1 give (-47.5, 95, 0). Snakes are not
    // checked here, so a place may lie on top of one.
    return glm::vec3(engine::Random::Range(-1.0f, 1.0f) * half, engine::Random::Range(-1.0f, 1.0f) * half,
                     0.0f);
}

glm::vec3 FoodManager::GetRandomAtNear() const {
    glm::vec2 centre(0.0f);
    if (const SnakeHead* head = PlayerHead()) {
        // Subtracting positions gives a local place only while the manager is neither rotated nor
        // scaled.
        const glm::vec3 local = head->transform()->position() - transform()->position();
        centre = glm::vec2(local.x, local.y);
    }
    glm::vec2 candidate = centre;
    for (int attempt = 0; attempt < MAX_NEAR_TRIES; ++attempt) {
        const glm::vec3 u = RandomUnitVector();
        // The direction is drawn in space and its z dropped, so the distance varies from 0 to 500:
        // (0.6, 0, 0.8) lands 300 away. Far places are favoured, with half of the draws beyond
        // about 433.
        candidate = centre + NEAR_DISTANCE * glm::vec2(u.x, u.y);
        if (!IsOutCricle(candidate.x, candidate.y)) break;
    }
    return glm::vec3(candidate, 0.0f);
}

bool FoodManager::IsOutCricle(float x, float y) const {
    const float radius = Population::SpawnRadius();
    // The bounds are tested on local coordinates and against the full R, without the margin that
    // MoveTransformOnCircle keeps. Doing this first spares the physics query for places outside.
    if (std::fabs(x) > radius || std::fabs(y) > radius) return true;
    const int mask = SnakeLayerMask();
    // With no snake layers named there is nothing to overlap, so any place within the bounds
    // counts as free.
    if (mask == 0) return false;
    const glm::vec3 origin = transform()->position();
    // The physics query works in world space, so the manager's position is added back here.
    return engine::Physics2D::OverlapBox(glm::vec2(origin.x + x, origin.y + y), glm::vec2(FREE_BOX), 0.0f,
                                         mask) != nullptr;
}
