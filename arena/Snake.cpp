#include "arena/Snake.h"

#include <algorithm>

#include "arena/AI.h"
#include "arena/Piece.h"
#include "arena/Population.h"
#include "arena/SnakeArrow.h"
#include "arena/SnakeHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "play/GameController.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

namespace {
constexpr float kPointCostPeriod = 0.25f;  // seconds between two sprint charges / floating texts
constexpr int32_t kSprintCost = 5;         // points per charge: 20 a second
constexpr float kShieldStartScale = 0.4f;
constexpr float kShieldTweenSeconds = 0.2f;
constexpr float kMinZoomRatio = 1.0f;
constexpr float kMaxZoomRatio = 5.0f;
}  // namespace

Snake::Snake() : m_snakeParts(GameExtension::GetCurrentLevel(0)) {}

void Snake::SetPoints(int32_t value) {
    m_points = value;
    m_snakeParts = GameExtension::GetCurrentLevel(value);
}

// ---------------------------------------------------------------- lifecycle

void Snake::Awake() {
    GameController::onSprintEvent.Add(this, &Snake::OnSprint);
    GameController::onSpeedUpBoosterEvent.Add(this, &Snake::OnSpeedUp);
    GameController::onMagnetBoosterEvent.Add(this, &Snake::OnMagnet);
    GameController::onManeuverabilityBoosterEvent.Add(this, &Snake::OnManeuverability);
    GameController::onViewBoosterEvent.Add(this, &Snake::OnZoomCamera);
    GameController::onRadaBoosterEvent.Add(this, &Snake::OnRada);
    GameController::onAccelerateBoosterEvent.Add(this, &Snake::OnAccelerate);
    GameController::onResetBoosterEvent.Add(this, &Snake::OnResetBooster);
    GameController::onClickSuperStartEvent.Add(this, &Snake::OnSuperStarEvent);
    GameController::initUIAlphabetEvent.Add(this, &Snake::OnInitUIAlphabet);
    GameController::onUpdateAlphabetSnakeEvent.Add(this, &Snake::OnUpdateAlphabet);

    m_startingPoints = 0;
    if (engine::GameObject* shield = objectShield.get()) m_scaleShield = shield->transform()->localScale();
    // The eating area keeps the template's depth scale and its sideways placement.
    if (engine::GameObject* area = objectEatArea.get()) {
        m_eatAreaScale = area->transform()->localScale();
        m_eatAreaPos = area->transform()->localPosition();
    }
    isImmport = isRevival = false;

    const SnakeHead* head = snakeHead.get();
    m_timeActiveScale = head && head->IsPlayer ? 5.0f : 0.0f;
    m_ratioScale = 1.0f + m_scaleCameraOffset;
    m_originalSpeedMultiplier = speedMultiplier;
}

void Snake::OnDestroy() {
    GameController::onSprintEvent.Remove(this, &Snake::OnSprint);
    GameController::onSpeedUpBoosterEvent.Remove(this, &Snake::OnSpeedUp);
    GameController::onMagnetBoosterEvent.Remove(this, &Snake::OnMagnet);
    GameController::onManeuverabilityBoosterEvent.Remove(this, &Snake::OnManeuverability);
    GameController::onViewBoosterEvent.Remove(this, &Snake::OnZoomCamera);
    GameController::onRadaBoosterEvent.Remove(this, &Snake::OnRada);
    GameController::onAccelerateBoosterEvent.Remove(this, &Snake::OnAccelerate);
    GameController::onResetBoosterEvent.Remove(this, &Snake::OnResetBooster);
    GameController::onClickSuperStartEvent.Remove(this, &Snake::OnSuperStarEvent);
    GameController::initUIAlphabetEvent.Remove(this, &Snake::OnInitUIAlphabet);
    GameController::onUpdateAlphabetSnakeEvent.Remove(this, &Snake::OnUpdateAlphabet);
}

void Snake::Init() {
    m_timerToSpeedUp = m_timerToMagnet = m_timerManeuverability = 0.0f;
    m_timerZoomCamera = m_timerRada = m_timerAccelerate = 0.0f;
    speedUpMultiplier = 1.0f;
    m_rotationMultiplier = rotatingSpeed;
    for (engine::RoutineHandle* handle :
         {&m_speedUpRoutine, &m_magnetRoutine, &m_maneuverabilityRoutine, &m_zoomCameraRoutine,
          &m_radaRoutine, &m_accelerateRoutine, &m_sprintCostRoutine, &m_textPointRoutine})
        *handle = {};
    const SnakeHead* head = snakeHead.get();
    if (head && head->IsPlayer) {
        if (Population* population = Population::Instance())
            population->AddSnake(this);
        else
            engine::Log::Warning("Snake: no population on the field; the player's snake will not move");
    }
}

void Snake::Start() {
    if (interval <= 0) {
        engine::Log::Warning("Snake: interval " + std::to_string(interval) + " is not positive; using 4");
        interval = 4;
    }
    Init();

    SnakeHead* head = snakeHead.get();
    if (!head) engine::Log::Error("Snake '" + gameObject()->name + "' has no head; it will not move");
    snakePieces.clear();
    if (head) snakePieces.emplace_back(head);
    m_dictCollection.clear();
    isPlayer = head && head->IsPlayer;

    StartSnakeRoutines();

    if (SnakeArrow* arrow = snakeArrow.get()) arrow->gameObject()->SetActive(isPlayer);

    m_canSwitchAI = MainModel::sceneType == SceneType::Collection && !isMainScene;
    m_aiModule = m_canSwitchAI ? aiCollectionModule : aiModule;
    if (m_canSwitchAI && !m_aiModule) {
        engine::Log::Warning("Snake: no collection AI on the template; using the ordinary AI");
        m_aiModule = aiModule;
    }
    if (AI* ai = m_aiModule.get()) ai->gameObject()->SetActive(!isPlayer);

    if (isPlayer) SetPoints(m_points + MainModel::increaseSnake);
    m_started = true;
}

void Snake::SetSpawnEffect(engine::GameObject* effect) {
    m_effectVotexSpawn = effect;
}

void Snake::SetContentAlphabet(engine::GameObject* holder) {
    m_contentAlphabet = holder;
}

// ---------------------------------------------------------------- per-frame step

void Snake::DoUpdate(float deltaTime) {
    // A snake registered before its first frame has no part list yet.
    if (!m_started || MainModel::isStop || dieing) return;
    const bool scaleFrame = engine::Time::frameCount % interval == 0;
    if (scaleFrame) {
        ControlSnakeLenght();
        ControlSnakeScale(deltaTime);
    }
    UpdateMove(scaleFrame, deltaTime);
    ControlSprint(deltaTime);
}

void Snake::UpdateMove(bool updateScale, float deltaTime) {
    for (size_t i = 0; i < snakePieces.size(); ++i)
        if (SnakeBase* part = snakePieces[i].get()) part->DoUpdate(updateScale, deltaTime);
}

void Snake::InitPosition(const glm::vec3& position) {
    transform()->SetPosition(position);
    if (SnakeHead* head = snakeHead.get()) head->ResetPosition();
}

// ---------------------------------------------------------------- length

void Snake::ControlSnakeLenght() {
    if (m_points < m_startingPoints) SetPoints(m_startingPoints);
    const auto parts = static_cast<int32_t>(snakePieces.size());
    const int32_t target = m_snakeParts.first;
    if (parts < target)
        AddNewPart();
    else if (target < parts)
        RemovePart();
}

void Snake::AddNewPart() {
    if (snakePieces.empty()) return;
    SnakeBase* last = snakePieces.back().get();
    if (!last) return;
    const glm::vec3 at = last->transform()->position();
    const glm::quat templateRotation(1.0f, 0.0f, 0.0f, 0.0f);

    Population* population = Population::Instance();
    Piece* piece = population ? population->GetPieceInPool() : nullptr;
    const bool pooled = piece != nullptr;
    if (pooled) {
        piece->transform()->SetPositionAndRotation(at, templateRotation);
        piece->gameObject()->SetActive(true);
    } else {
        engine::GameObject* made = engine::Instantiate(pieceTemplate, at, templateRotation);
        piece = made ? made->GetComponent<Piece>() : nullptr;
        if (!piece) {
            if (made) engine::Destroy(made);
            if (!m_warnedNoPiece) {
                m_warnedNoPiece = true;
                engine::Log::Error("Snake: body-piece template '" + pieceTemplate +
                                   "' does not make a Piece");
            }
            return;
        }
    }
    snakePieces.emplace_back(piece);
    piece->InitializePiece(static_cast<int>(snakePieces.size()) - 1, this);
    if (pooled) {
        piece->RefreshPiece();
        piece->SetColorBasedOnTemplate();
    }
}

void Snake::RemovePart() {
    if (snakePieces.size() <= 1) return;
    SnakeBase* last = snakePieces.back().get();
    snakePieces.pop_back();
    auto* piece = dynamic_cast<Piece*>(last);
    if (!piece) return;
    if (Population* population = Population::Instance())
        population->AddPieceToPool(piece);
    else
        engine::Destroy(piece->gameObject());
}

// ---------------------------------------------------------------- scale, eating area, camera steps

float Snake::ScaleTargetFor(int32_t parts) const {
    return 1.0f + m_scaleOffset * static_cast<float>(std::max(0, parts - 10));
}

bool Snake::zoomBoosterRunning() const {
    return m_zoomCameraRoutine.running();
}

void Snake::ControlSnakeScale(float deltaTime) {
    const float target = ScaleTargetFor(m_snakeParts.first);
    referenceScale += (target - referenceScale) * std::clamp(deltaTime, 0.0f, 1.0f);
    ControlSnakeEatAreaScale(referenceScale);

    if (!isPlayer) return;
    m_timeActiveScale -= deltaTime;
    if (m_timeActiveScale >= 0.0f) return;
    // The ratio passed is the step before the change: the camera trails the snake by one step.
    if (target > m_ratioScale) {
        MainModel::levelResult.ratioZoom = std::clamp(m_ratioScale, kMinZoomRatio, kMaxZoomRatio);
        m_ratioScale += m_scaleCameraOffset;
        if (!zoomBoosterRunning()) GameController::UpdateCamera(MainModel::RatioZoom(), 1.0f, false);
    }
    if (target < m_ratioScale - m_scaleCameraOffset) {
        MainModel::levelResult.ratioZoom = std::clamp(m_ratioScale, kMinZoomRatio, kMaxZoomRatio);
        m_ratioScale -= m_scaleCameraOffset;
        if (!zoomBoosterRunning()) GameController::UpdateCamera(MainModel::RatioZoom(), 0.5f, false);
    }
}

void Snake::ControlSnakeEatAreaScale(float scale) {
    const float length = GameConstant::EAT_AREA_LENGTH_SCALE_VALUE * scale;
    m_eatAreaScale.x = length;
    m_eatAreaScale.y = GameConstant::EAT_AREA_WIDTH_SCALE_VALUE * scale;
    m_eatAreaPosXScale = length < 1.5f ? 0.5f : (length < 1.75f ? 1.0f : 1.5f);
    m_eatAreaPos.x = length * m_eatAreaPosXScale;
    if (engine::GameObject* area = objectEatArea.get()) {
        area->transform()->SetLocalScale(m_eatAreaScale);
        area->transform()->SetLocalPosition(m_eatAreaPos);
    }
}

// ---------------------------------------------------------------- sprint

void Snake::OnSprint(bool sprint) {
    if (isPlayer) m_sprint = sprint;
}

bool Snake::WantsSprint() const {
    if (isPlayer) return m_sprint;
    const AI* ai = m_aiModule.get();
    return ai && ai->sprint;
}

void Snake::ControlSprint(float deltaTime) {
    if (WantsSprint() && m_points > m_startingPoints) {
        speedMultiplier += (m_originalSpeedMultiplier * speedUpMultiplier - speedMultiplier) *
                           std::clamp(deltaTime, 0.0f, 1.0f);
    } else {
        speedMultiplier = speedUpMultiplier;
    }
}

void Snake::StartSnakeRoutines() {
    StopRoutine(m_sprintCostRoutine);
    StopRoutine(m_textPointRoutine);
    m_sprintCostRoutine = StartRoutine(SprintCostRoutine());
    m_textPointRoutine = StartRoutine(TextPointRoutine());
}

engine::Routine Snake::SprintCostRoutine() {
    for (;;) {
        co_await engine::Wait::Seconds(kPointCostPeriod);
        // While the game is stopped or the snake is dying the multiplier is frozen where it was, and
        // the floor is not restored: charging then would drain the points without limit.
        if (MainModel::isStop || dieing) continue;
        if (speedMultiplier != speedUpMultiplier && isPlayer) SetPoints(m_points - kSprintCost);
    }
}

engine::Routine Snake::TextPointRoutine() {
    if (!isPlayer) co_return;
    for (;;) {
        co_await engine::Wait::Seconds(kPointCostPeriod);
        if (pointFoods == 0) continue;
        SnakeHead* head = snakeHead.get();
        if (spawnTextPoint && head) spawnTextPoint(head->transform(), pointFoods);
        pointFoods = 0;
    }
}

// ---------------------------------------------------------------- protection

void Snake::ActiveShield(bool active) {
    if (engine::GameObject* shield = objectShield.get()) {
        engine::Transform* t = shield->transform();
        engine::Tweens::KillAll(t);
        if (active) {
            shield->SetActive(true);
            t->SetLocalScale(glm::vec3(kShieldStartScale));
            engine::Tweens::Scale(t, m_scaleShield, kShieldTweenSeconds);
        } else {
            engine::Ref<engine::GameObject> target = shield;
            engine::Tweens::Scale(t, glm::vec3(0.0f), kShieldTweenSeconds).OnComplete([target] {
                if (engine::GameObject* s = target.get()) s->SetActive(false);
            });
        }
    }
    isImmport = active;
}

void Snake::UpdateImmport(bool active) {
    isRevival = active;
    if (snakePieces.empty())
        if (SnakeHead* head = snakeHead.get()) head->UpdateImmport();
    for (const auto& entry : snakePieces)
        if (SnakeBase* part = entry.get()) part->UpdateImmport();
}

void Snake::AISmart(bool smart) {
    if (AI* ai = m_aiModule.get()) ai->smart = smart;
}

// ---------------------------------------------------------------- hub handlers

void Snake::OnSpeedUp(Snake* /*snake*/, float /*speed*/, float /*time*/) {}
void Snake::OnMagnet(Snake* /*snake*/, float /*time*/) {}
void Snake::OnManeuverability(Snake* /*snake*/, float /*multip*/, float /*time*/) {}
void Snake::OnZoomCamera(Snake* /*snake*/, float /*multip*/, float /*time*/) {}
void Snake::OnRada(Snake* /*snake*/, float /*time*/) {}
void Snake::OnAccelerate(Snake* /*snake*/, float /*time*/) {}
void Snake::OnResetBooster(Snake* /*snake*/) {}
void Snake::OnSuperStarEvent() {}
void Snake::OnInitUIAlphabet(std::any /*data*/) {}
void Snake::OnUpdateAlphabet(Snake* /*snake*/, int32_t /*index*/) {}
