/*
 * Fills a field with rival snakes and keeps them moving. Awake copies the mode's counts and
 * subscribes to the ready event; OnReady then spawns the crowd through SpawnSnake and
 * FakeSpawnSnake, which append to snakeList, and LateUpdate walks that list each frame. Spawning
 * and respawning share RandomSpawnIn, which throws candidates away by asking IsOutCircle. Body
 * pieces that snakes give up wait in m_piecePool until a growing snake takes them back.
 */
#include "arena/Population.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "arena/AI.h"
#include "arena/CrowdScale.h"
#include "arena/FoodManager.h"
#include "arena/Piece.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Rounding.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "hubs/GameController.h"
#include "profile/AssetGameManager.h"
#include "profile/AssetRecords.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

namespace {
// Points of the big class, by index; every further big snake draws from kBigOther.
struct PointRange {
    int32_t from;  // inclusive
    int32_t to;    // exclusive
};
constexpr PointRange kSmall{100, 500};
constexpr PointRange kMedium{1000, 2000};
constexpr PointRange kBig[] = {{18000, 25000}, {10000, 18000}, {7000, 10000}};
constexpr PointRange kBigOther{5000, 15000};
constexpr PointRange kFake{300, 1000};

int32_t Draw(PointRange range) {
    return engine::Random::Range(range.from, range.to);
}

int32_t CheckedCount(int32_t count, const char* what) {
    if (count >= 0) return count;
    engine::Log::Warning(std::string("Population: negative ") + what + " count " + std::to_string(count) +
                         "; none are spawned");
    return 0;
}

// Either flag marks the player: Snake::Start copies the head's flag into isPlayer, so before that
// first frame the head alone may tell.
bool IsPlayersSnake(const Snake& snake) {
    const SnakeHead* head = snake.snakeHead.get();
    return snake.isPlayer || (head && head->IsPlayer);
}

// Before its first frame a snake has not chosen its AI yet: both take the flag, so whichever it
// chooses plays as asked.
void SetSmart(Snake& snake, bool smart) {
    snake.AISmart(smart);
    if (snake.AIModule()) return;
    if (AI* ai = snake.aiModule.get()) ai->smart = smart;
    if (AI* ai = snake.aiCollectionModule.get()) ai->smart = smart;
}
}  // namespace

// ---------------------------------------------------------------- snake list entries

const std::string& LeaderboardEntry::Name() const {
    // The result refers into the live snake or into this entry, so copy it before the list can
    // grow or the snake can go.
    if (const Snake* live = get()) return live->nameSnake;
    return name;
}

int32_t LeaderboardEntry::Points() const {
    if (const Snake* live = get()) return live->points();
    return point;
}

// ---------------------------------------------------------------- registry

Population* Population::Instance() {
    // The scene search covers a population whose Awake has not run yet; the find is remembered, so
    // later calls skip the search.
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
    // Without a loaded profile the population registers and stops here: nothing listens to the
    // ready event and the counts stay as they were set.
    if (!MainModel::isConfig) return;
    if (snakeList.size() != 1) snakeList.clear();
    m_piecePool.clear();
    m_subscriptions += GameController::onReadyEvent.Add(this, &Population::OnReady);
    if (!initByUser) CopyModeConfig();
}

void Population::OnDestroy() {
    // A newer population may have registered meanwhile, so only the current holder clears the
    // reference.
    if (s_instance.get() == this) s_instance.reset();
}

void Population::CopyModeConfig() {
    const AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const ModeConfig* modes = catalog ? catalog->modeConfig.get() : nullptr;
    const PopulationConfig* config = modes ? modes->GetPopulationConfig(MainModel::sceneType) : nullptr;
    if (!config) {
        engine::Log::Warning("Population: no population settings for this mode; the built-in counts stay");
        return;
    }
    // Scaling works on a copy, so the catalog's record keeps its values for the next field.
    PopulationConfig crowd = *config;
    CrowdScale::Apply(crowd);
    Initialized(crowd);
}

void Population::Initialized(const PopulationConfig& config) {
    small = config.small;
    medium = config.medium;
    big = config.big;
    fake = config.fake;
    // A zero, negative or non-finite size would leave RandomSpawnIn no disc to draw from, so the
    // former size is kept. Negative counts are let through here and dealt with by CheckedCount.
    if (std::isfinite(config.spawnCircleLenght) && config.spawnCircleLenght > 0.0f) {
        spawnCircleLenght = config.spawnCircleLenght;
    } else {
        engine::Log::Warning("Population: field size " + std::to_string(config.spawnCircleLenght) +
                             " is not positive; keeping " + std::to_string(spawnCircleLenght));
    }
    spawnFoodCircleLenght = config.spawnFoodCircleLenght;
}

void Population::AddSnake(Snake* snake) {
    if (!snake) {
        engine::Log::Warning("Population::AddSnake: no snake given");
        return;
    }
    // A snake must be added once only: a second entry would make UpdateSnakes step it twice a
    // frame, and RemoveSnake takes out a single entry.
    snakeList.push_back(LeaderboardEntry{snake, {}, 0, false});
}

void Population::RemoveSnake(Snake* snake) {
    if (!snake) return;
    auto it = std::find_if(snakeList.begin(), snakeList.end(),
                           [snake](const LeaderboardEntry& entry) { return entry.get() == snake; });
    // Erasing moves the later entries down, so a removal during UpdateSnakes can make that pass
    // skip a snake for one frame.
    if (it != snakeList.end()) snakeList.erase(it);
}

// Entries whose piece is destroyed, or about to be, are dropped on the way, so one call can
// shorten the pool by several. The piece comes back inactive; Snake::AddNewPart places it and then
// activates it.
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
    // Under the population the piece belongs to the field and not to the snake that last wore it.
    piece->transform()->SetParent(transform(), true);
    m_piecePool.emplace_back(piece);
}

// The size is read again each round, so a snake registered during the pass also gets its step this
// frame, and no reference into the vector is held across a DoUpdate that may reallocate it.
void Population::UpdateSnakes(float deltaTime) {
    // Index loop: a step may register another snake.
    for (size_t i = 0; i < snakeList.size(); ++i)
        if (Snake* snake = snakeList[i].get()) snake->DoUpdate(deltaTime);
}

void Population::LateUpdate() {
    UpdateSnakes(engine::Time::deltaTime);
    // Once a simulated minute: the pools' sizes, so a long run shows them level off once warm.
    constexpr int64_t kPoolLogFrames = 3600;
    if (engine::Time::frameCount % kPoolLogFrames != 0) return;
    std::string line = "[DEBUG] pools: pieces made " + std::to_string(m_piecesMade) + ", pooled " +
                       std::to_string(m_piecePool.size());
    if (const FoodManager* food = FoodManager::Instance())
        line += "; dropped food made " + std::to_string(food->dropFoodMade()) + ", pooled " +
                std::to_string(food->foodPoolCount()) + "; texts made " + std::to_string(food->textsMade()) +
                ", pooled " + std::to_string(food->textPoolCount());
    engine::Log::Debug(line);
}

// ---------------------------------------------------------------- spawning

void Population::OnReady() {
    // Negative counts add nothing, in line with CheckedCount, and name-only entries are left out.
    // The built-in 20, 10 and 5 give 35, the total from which InitializedSmartSnake takes its
    // share.
    m_totalSnake = std::max(small, 0) + std::max(medium, 0) + std::max(big, 0);
    SpawnPopulation();
}

void Population::SpawnPopulation() {
    const int32_t smallCount = CheckedCount(small, "small");
    const int32_t mediumCount = CheckedCount(medium, "medium");
    const int32_t bigCount = CheckedCount(big, "big");
    const int32_t fakeCount = CheckedCount(fake, "fake");
    // Points, names and candidate places below all draw from this seed, so a crowd follows one of
    // 99 sequences; an added or reordered draw shifts the ones after it.
    engine::Random::InitState(static_cast<uint32_t>(engine::Random::Range(1, 100)));
    for (int32_t i = 0; i < smallCount; ++i) SpawnSnake(Draw(kSmall));
    for (int32_t i = 0; i < mediumCount; ++i) SpawnSnake(Draw(kMedium));
    constexpr int32_t kRankedBig = static_cast<int32_t>(std::size(kBig));
    // With five big snakes, indices 0 to 2 take the ranked ranges and 3 and 4 draw from kBigOther.
    for (int32_t i = 0; i < bigCount; ++i) SpawnSnake(Draw(i < kRankedBig ? kBig[i] : kBigOther));
    for (int32_t i = 0; i < fakeCount; ++i) FakeSpawnSnake(Draw(kFake));
}

Snake* Population::SpawnSnake(int32_t points) {
    // Rivals live in the same mode tree as the population, so a mode torn down takes them along.
    engine::GameObject* root = engine::Instantiate(snakeTemplate, glm::vec3(0.0f),
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform()->parent());
    Snake* snake = root ? root->GetComponent<Snake>() : nullptr;
    if (!snake) {
        engine::Log::Error("Population: snake template '" + snakeTemplate + "' does not make a Snake");
        // The template did make an object, so it is removed again instead of being left in the
        // mode tree.
        if (root) engine::Destroy(root);
        return nullptr;
    }
    // The snake is listed before its Start has run; DoUpdate does nothing for it until then.
    AddSnake(snake);
    snake->SetPoints(points);
    snake->nameSnake = GetNameSnake();
    // Both flags must be down before Snake::Start reads the head's: a rival taken for the player
    // would add itself to the list a second time and have its AI switched off.
    if (SnakeHead* head = snake->snakeHead.get()) head->IsPlayer = false;
    snake->isPlayer = false;

    engine::Transform* placed = root->transform();
    // RandomSpawnIn tested the offset with this same position added, so the sum is the tested
    // point: offset (600, 0) from an object at (10, 0) is tested and used as (610, 0).
    snake->InitPosition(RandomSpawnCircle(placed) + placed->position());
    snake->SpawnEffect();
    return snake;
}

void Population::FakeSpawnSnake(int32_t points) {
    snakeList.push_back(LeaderboardEntry{nullptr, GetNameSnake(), points, true});
}

std::string Population::GetNameSnake() {
    std::string name;
    // The first draw plus 32 more. If all 33 hit used names, the last one is given out twice and
    // the insert changes nothing. With 9000 possible names and about 135 entries, a single draw
    // collides in at most 1.5 percent of cases.
    for (int attempt = 0; attempt <= MAX_NAME_TRIES; ++attempt) {
        name = "Guest " + std::to_string(engine::Random::Range(1000, 10000));
        if (!m_usedNames.contains(name)) break;
    }
    m_usedNames.insert(name);
    return name;
}

void Population::RespawnSnake(Snake* snake, int32_t points) {
    if (!snake) {
        engine::Log::Warning("Population::RespawnSnake: no snake given");
        return;
    }
    engine::GameObject* object = snake->gameObject();
    // The snake is inactive while it is moved and rebuilt, and shows again at its new place.
    object->SetActive(false);
    // Points go first, because RefreshSnake works from the part target that SetPoints derives from
    // them.
    snake->SetPoints(points);
    // The place is used as an absolute position, so it is tested where the snake will stand (not
    // offset from where it died).
    snake->InitPosition(RandomSpawnCircle(nullptr));
    snake->RefreshSnake();
    object->SetActive(true);
    if (AI* ai = snake->AIModule()) ai->Init();
    // Protection and effect start once the snake is active and in place; the effect is put where
    // the head stands at that moment.
    snake->Immport();
    snake->SpawnEffect();
}

glm::vec3 Population::RandomSpawnCircle(const engine::Transform* t) const {
    return RandomSpawnIn(t, spawnCircleLenght);
}

glm::vec3 Population::RandomSpawnPlayer(const engine::Transform* t) const {
    // For the default field this is a disc of radius 500, while IsOutCircle still tests against
    // the full square.
    return RandomSpawnIn(t, 0.5f * spawnCircleLenght);
}

glm::vec3 Population::RandomSpawnIn(const engine::Transform* t, float discRadius) const {
    if (!std::isfinite(discRadius) || discRadius <= 0.0f) {
        engine::Log::Warning("Population: field size " + std::to_string(spawnCircleLenght) +
                             " leaves no spawn place; spawning at the centre");
        // With a zero offset SpawnSnake leaves the snake at the new object's own position.
        return glm::vec3(0.0f);
    }
    const glm::vec3 base = t ? t->position() : glm::vec3(0.0f);
    glm::vec3 offset(0.0f);
    for (int attempt = 0; attempt < MAX_SPAWN_TRIES; ++attempt) {
        const glm::vec2 u = engine::Random::insideUnitCircle();
        offset = glm::vec3(u.x * discRadius, u.y * discRadius, 0.0f);
        // The base takes part in the test but not in the result, so the caller must add it back or
        // pass nullptr.
        if (!IsOutCircle(offset + base)) return offset;
    }
    if (!m_warnedNoSpawnPlace) {
        m_warnedNoSpawnPlace = true;
        engine::Log::Warning("Population: no free spawn place after " + std::to_string(MAX_SPAWN_TRIES) +
                             " tries (field half-size " + std::to_string(spawnCircleLenght) + ", view size " +
                             std::to_string(LargestViewSize(MainModel::sceneType, MainModel::RatioZoom())) +
                             "); using the last one, which may be in view");
    }
    return offset;
}

bool Population::IsOutCircle(const glm::vec3& p) const {
    const float r = spawnCircleLenght;
    // A disc around the origin lies wholly inside this square, so the test matters for candidates
    // shifted by a base. A point exactly on the edge counts as inside.
    if (std::abs(p.x) > r || std::abs(p.y) > r) return true;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const glm::vec3 eye = camera->transform()->position();
    // For R = 1000 the limit is 333.3: with the camera at the origin, (200, 100) is 223.6 away and
    // is dropped, while (400, 0) goes on to the view test.
    if (glm::length(glm::vec2(p.x - eye.x, p.y - eye.y)) < r / 3.0f) return true;
    return IsInLargestView(p);
}

float Population::LargestViewSize(SceneType mode, float ratioZoom) {
    const bool collection = mode == SceneType::Collection;
    const float opening = collection ? OPENING_VIEW_SIZE_COLLECTION : OPENING_VIEW_SIZE;
    const float perRatio =
        collection ? GameConstant::ORTHOGRAPHIC_SIZE_COLLECTION : GameConstant::ORTHOGRAPHIC_SIZE;
    // Ratios below 1 count as 1, and a NaN or infinite ratio is caught before std::max, so it
    // cannot spread into the size.
    const float ratio = std::isfinite(ratioZoom) ? std::max(ratioZoom, 1.0f) : 1.0f;
    return std::max(opening, (ratio + GameConstant::RATIO_ZOOM_BOOSTER) * perRatio);
}

bool Population::IsInLargestView(const glm::vec3& p) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const float size =
        std::max(LargestViewSize(MainModel::sceneType, MainModel::RatioZoom()), camera->halfHeight());
    const float halfHeight = size + SPAWN_VIEW_MARGIN;
    // The margin is added after the aspect, so it is the same width on all sides: size 80 at
    // aspect 2 gives half extents of 164 by 84.
    const float halfWidth = size * camera->aspect() + SPAWN_VIEW_MARGIN;
    const glm::vec3 eye = camera->transform()->position();
    return std::abs(p.x - eye.x) < halfWidth && std::abs(p.y - eye.y) < halfHeight;
}

// ---------------------------------------------------------------- difficulty

void Population::InitializedSmartSnake(float percent) {
    // The product in float, as the share is given, so that 0.1 of 5 is a tie (0.5) rounded to 0.
    const float wanted = static_cast<float>(m_totalSnake) * percent;
    // m_totalSnake is set at the ready event, so snakes lost since then do not change the share.
    float rounded = engine::RoundHalfToEven(wanted);
    if (!std::isfinite(rounded)) rounded = 0.0f;
    // The clamp works on the float because converting one outside the integer's range is
    // undefined. With 136 entries the limits are -1 and 137, still enough to mean none or every AI
    // snake.
    int64_t n = static_cast<int64_t>(std::clamp(rounded, -1.0f, static_cast<float>(snakeList.size()) + 1.0f));
    for (const LeaderboardEntry& entry : snakeList) {
        Snake* snake = entry.get();
        // Gone snakes, name-only entries and the player are passed over without using up a place:
        // n = 2 makes the first two AI snakes after them smart.
        if (!snake || IsPlayersSnake(*snake)) continue;
        SetSmart(*snake, n > 0);
        --n;
    }
}

int32_t Population::ClampSmartSnake(int32_t value, int32_t difficultyRank) {
    // std::clamp would be undefined with a floor above the maximum, hence min first and max
    // second.
    return std::max(std::min(value, GameConstant::MAX_SMART_SNAKE), difficultyRank);
}

int32_t Population::SmartSnakeAfterRevival(int32_t smartSnake, int32_t difficultyRank) {
    // The halving drops the remainder, so 7 becomes 3 and 1 becomes 0 before the limits apply.
    return ClampSmartSnake(smartSnake / 2, difficultyRank);
}

int32_t Population::SmartSnakeAfterDifficultyStep(int32_t smartSnake, int32_t difficultyRank) {
    return ClampSmartSnake(smartSnake + 2, difficultyRank);
}
