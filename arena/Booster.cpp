/*
 * Builds the templates of the booster items and carries an item from being taken to its return.
 * OnTaken pays the points and starts the effect at once, while the item is still to fly; OnArrived
 * then hides it and hands it to Destroy. That either destroys the object, passes it to the food
 * field, or puts it back without one.
 */
#include "arena/Booster.h"

#include <cmath>
#include <string>

#include "arena/BoosterItems.h"
#include "arena/FoodManager.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rounding.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/SoundManager.h"

namespace {
constexpr int kSortingOrder = -4990;  // over the food (-5000), under every snake part

// T must be the item class that belongs to `type`, since the name and sprite come from `type` and
// the behaviour from T. The lambda holds its own copy of the sprite name because it runs later,
// when an item is built.
template <class T>
void Register(BoosterType type) {
    const char* name = Booster::TemplateFor(type);
    const std::string sprite = "item_" + std::string(ToString(type));
    engine::Templates::Register(name, [sprite](engine::GameObject& root) {
        auto* renderer = root.AddComponent<engine::SpriteRenderer>();
        renderer->sprite = engine::SpriteCatalog::Get().Resolve(sprite);
        renderer->sortingOrder = kSortingOrder;
        root.AddComponent<engine::CircleCollider2D>(Booster::TRIGGER_RADIUS)->SetIsTrigger(true);
        root.AddComponent<T>();
    });
}
}  // namespace

void Booster::RegisterTemplates() {
    Register<SpeedUpBooster>(BoosterType::SpeedUp);
    Register<MagnetBooster>(BoosterType::Magnet);
    Register<MultiplierBooster>(BoosterType::Multipliper);
    Register<ViewBooster>(BoosterType::Zoom);
    Register<ManeuverabilityBooster>(BoosterType::Maneuverability);
    Register<RadaBooster>(BoosterType::Rada);
    Register<AccelerateBooster>(BoosterType::Accelerate);
}

// TEMPLATES is indexed by the enum's number, so both must keep the same order. A negative value
// becomes a huge index and also ends in nullptr.
const char* Booster::TemplateFor(BoosterType type) {
    const auto index = static_cast<size_t>(type);
    return index < TEMPLATES.size() ? TEMPLATES[index] : nullptr;
}

void Booster::OnTaken(Snake* taker) {
    UpdatePoint(taker);
    DoAction(taker);
}

// Only the player's payment is scaled: 250 points at ratio 1.25 make 312.5, which rounds to the
// even 312. The floating text shows that same amount and is left out when there is no head or no
// text hook; the points are paid regardless.
void Booster::UpdatePoint(Snake* snake) {
    if (!snake) return;
    if (snake->isPlayer) {
        // Ties go to the even number, as the food does.
        const auto paid =
            static_cast<int32_t>(engine::RoundHalfToEven(MainModel::ratioPoint * static_cast<float>(point)));
        snake->SetPoints(snake->points() + paid);
        SnakeHead* head = snake->snakeHead.get();
        if (Snake::spawnTextPoint && head) Snake::spawnTextPoint(head->transform(), paid);
    } else {
        snake->SetPoints(snake->points() + point);
    }
    if (SoundManager* sound = SoundManager::InstanceIfAny())
        sound->PlaySound3D(SoundType::SoundBooster, SOUND_DISTANCE, false, transform()->position());
}

void Booster::OnArrived() {
    ClearTaken();
    transform()->SetLocalScale(glm::vec3(0.0f));
    Destroy();
}

// The order of the checks matters: without `respawn` the object is gone, so nothing may touch it
// after that branch.
void Booster::Destroy() {
    if (!respawn) {
        engine::Destroy(gameObject());
        return;
    }
    if (FoodManager* field = FoodManager::Instance()) {
        field->RespawnBooster(this);
        ShowIfNotShowing();
        return;
    }
    ReturnToField();
}

void Booster::ReturnToField() {
    engine::GameObject* field = fieldParent();
    transform()->SetParent(field ? field->transform() : nullptr, true);
    PlaceOnFieldSquare();
}
