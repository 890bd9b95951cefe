#include "arena/Booster.h"

#include <cmath>
#include <string>

#include "arena/BoosterItems.h"
#include "arena/FoodManager.h"
#include "arena/PickupFlight.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Rounding.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/SoundManager.h"

namespace {
constexpr int kSortingOrder = -4990;  // over the food (-5000), under every snake part
constexpr float kFieldMargin = 5.0f;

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

const char* Booster::TemplateFor(BoosterType type) {
    const auto index = static_cast<size_t>(type);
    return index < TEMPLATES.size() ? TEMPLATES[index] : nullptr;
}

void Booster::Awake() {
    m_pop.Kill();
    beingEat = false;
    m_pop.Remember(transform());
}

void Booster::OnTriggerEnter2D(engine::Collider2D* other) {
    if (beingEat || !other) return;
    if (!other->CompareTag(GameConstant::TAG_HEAD) && !other->CompareTag(GameConstant::TAG_MAGNET)) return;
    Snake* taker = other->gameObject()->GetComponentInParent<Snake>();
    if (!taker || taker->dieing) return;
    beingEat = true;  // before anything a handler might set off
    m_pop.Kill();
    UpdatePoint(taker);
    DoAction(taker);
    MoveAndDisappear(other->transform());
}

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

void Booster::PlayAnimation(bool show, float delay) {
    if (!show) return;
    engine::Transform* t = transform();
    m_pop.Show(t, delay, SHOW_SECONDS, SHOW_FROM_SCALE);
}

void Booster::MoveAndDisappear(engine::Transform* target) {
    if (!target) return;
    beingEat = true;
    engine::Ref<Booster> self = this;
    m_fieldParent = PickupFlight::FlyInto(
        transform(), target, FLY_SPEED,
        [self] {
            if (Booster* booster = self.get()) booster->OnArrived();
        },
        m_flight);
}

void Booster::OnArrived() {
    beingEat = false;
    transform()->SetLocalScale(glm::vec3(0.0f));
    Destroy();
}

void Booster::Destroy() {
    if (!respawn) {
        engine::Destroy(gameObject());
        return;
    }
    if (FoodManager* field = FoodManager::Instance()) {
        field->RespawnBooster(this);
        if (!m_pop.isActive()) PlayAnimation(true, 0.0f);
        return;
    }
    ReturnToField();
}

void Booster::ReturnToField() {
    engine::Transform* t = transform();
    engine::GameObject* field = m_fieldParent.get();
    t->SetParent(field ? field->transform() : nullptr, true);
    const float half = Population::SpawnRadius() - kFieldMargin;
    t->SetLocalPosition(glm::vec3(engine::Random::Range(-1.0f, 1.0f) * half,
                                  engine::Random::Range(-1.0f, 1.0f) * half, 0.0f));
    PlayAnimation(true, 0.0f);
}
