/*
 * Runs one snake from its first frame through death and return. Its size follows from its points:
 * SetPoints derives the part target, and on every interval-th frame DoUpdate adds or removes one
 * part and eases the scale before the body moves. Part 0 is the head, and the later parts are
 * pieces borrowed from the population's pool. DeathRoutine sets dieing, which halts that step
 * while FadeRoutine turns the body into food. A rival then returns through Respawn and
 * Population::RespawnSnake, the player through Revival.
 */
#include "arena/Snake.h"

#include <algorithm>

#include "arena/AI.h"
#include "arena/FoodManager.h"
#include "arena/Piece.h"
#include "arena/Population.h"
#include "arena/SnakeArrow.h"
#include "arena/SnakeHead.h"
#include "arena/UILeaderBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "services/SoundManager.h"

namespace {
constexpr float kPointCostPeriod = 0.25f;  // seconds between two sprint charges / floating texts
constexpr int32_t kSprintCost = 5;         // points per charge: 20 a second
constexpr float kShieldStartScale = 0.4f;
constexpr float kShieldTweenSeconds = 0.2f;
constexpr float kMinZoomRatio = 1.0f;
constexpr float kMaxZoomRatio = 5.0f;
// death and respawn
constexpr size_t kShowAllBelowParts = 16;  // smaller snakes leave food at every part
constexpr size_t kDropEvery = 3;           // else at every 3rd piece (6th in the Collection mode)
constexpr size_t kDropEveryCollection = 6;
constexpr int kDropMinPower = 5;  // dropped food is worth 10 x power: 50 to 110
constexpr int kDropMaxPower = 11;
constexpr float kDropSpread = 3.0f;
constexpr float kPlayerPopupDelay = 0.5f;
constexpr float kRespawnDelay = 10.0f;
constexpr float kRespawnDelayCollection = 2.0f;
constexpr float kProtectSeconds = 2.0f;
constexpr float kSpawnEffectSeconds = 2.0f;
constexpr float kDieSoundDistance = 200.0f;
}  // namespace

// Begins with the part target of zero points, so the target is usable before SetPoints is first
// called.
Snake::Snake() : m_snakeParts(GameExtension::GetCurrentLevel(0)) {}

// Points and part target must change together; writing m_points alone would leave the body heading
// for the old length.
void Snake::SetPoints(int32_t value) {
    m_points = value;
    m_snakeParts = GameExtension::GetCurrentLevel(value);
}

// ---------------------------------------------------------------- lifecycle

void Snake::Awake() {
    m_subscriptions += GameController::onSprintEvent.Add(this, &Snake::OnSprint);
    m_subscriptions += GameController::onSpeedUpBoosterEvent.Add(this, &Snake::OnSpeedUp);
    m_subscriptions += GameController::onMagnetBoosterEvent.Add(this, &Snake::OnMagnet);
    m_subscriptions += GameController::onManeuverabilityBoosterEvent.Add(this, &Snake::OnManeuverability);
    m_subscriptions += GameController::onViewBoosterEvent.Add(this, &Snake::OnZoomCamera);
    m_subscriptions += GameController::onRadaBoosterEvent.Add(this, &Snake::OnRada);
    m_subscriptions += GameController::onAccelerateBoosterEvent.Add(this, &Snake::OnAccelerate);
    m_subscriptions += GameController::onResetBoosterEvent.Add(this, &Snake::OnResetBooster);
    m_subscriptions += GameController::onClickSuperStartEvent.Add(this, &Snake::OnSuperStarEvent);
    m_subscriptions += GameController::initUIAlphabetEvent.Add(this, &Snake::OnInitUIAlphabet);
    m_subscriptions += GameController::onUpdateAlphabetSnakeEvent.Add(this, &Snake::OnUpdateAlphabet);
    m_subscriptions += GameController::onActiveShieldEvent.Add(this, &Snake::OnActiveShieldEvent);

    // The floor for points: ControlSnakeLenght lifts lower values back to it, and sprinting needs
    // more than it.
    m_startingPoints = 0;
    // ActiveShield shrinks and regrows the shield, so its full scale is kept here as the target of
    // the opening tween.
    if (engine::GameObject* shield = objectShield.get()) m_scaleShield = shield->transform()->localScale();
    // The eating area keeps the template's depth scale and its sideways placement.
    if (engine::GameObject* area = objectEatArea.get()) {
        m_eatAreaScale = area->transform()->localScale();
        m_eatAreaPos = area->transform()->localPosition();
    }
    isImmport = isRevival = false;
    AssignTriggerLayers();

    const SnakeHead* head = snakeHead.get();
    m_timeActiveScale = head && head->IsPlayer ? 5.0f : 0.0f;
    // The threshold starts one step above 1, because ControlSnakeScale hands on the value from
    // before each step.
    m_ratioScale = 1.0f + m_scaleCameraOffset;
    // ControlSprint rewrites speedMultiplier each frame, so the template's value is kept apart as
    // the sprint factor.
    m_originalSpeedMultiplier = speedMultiplier;
}

void Snake::Init() {
    for (engine::Countdown* timer : {&m_timerToSpeedUp, &m_timerToMagnet, &m_timerManeuverability,
                                     &m_timerZoomCamera, &m_timerRada, &m_timerAccelerate})
        timer->Clear();
    speedUpMultiplier = 1.0f;
    m_rotationMultiplier = rotatingSpeed;
    for (engine::RoutineHandle* handle :
         {&m_speedUpRoutine, &m_magnetRoutine, &m_maneuverabilityRoutine, &m_zoomCameraRoutine,
          &m_radaRoutine, &m_accelerateRoutine, &m_sprintCostRoutine, &m_textPointRoutine})
        *handle = {};
    const SnakeHead* head = snakeHead.get();
    // Rivals are already listed by Population::SpawnSnake, so only the player's snake adds itself
    // here.
    if (head && head->IsPlayer) {
        if (Population* population = Population::Instance())
            population->AddSnake(this);
        else
            engine::Log::Warning("Snake: no population on the field; the player's snake will not move");
    }
}

void Snake::Start() {
    // DoUpdate takes the frame count modulo interval, so a zero would divide by zero.
    if (interval <= 0) {
        engine::Log::Warning("Snake: interval " + std::to_string(interval) + " is not positive; using 4");
        interval = 4;
    }
    Init();
    ChooseSkin();

    SnakeHead* head = snakeHead.get();
    if (!head) engine::Log::Error("Snake '" + gameObject()->name + "' has no head; it will not move");
    snakePieces.clear();
    // From here on entry 0 is the head: loops over pieces start at 1, and RemovePart stops at one
    // entry.
    if (head) snakePieces.emplace_back(head);
    m_body.MarkChanged();
    m_dictCollection.clear();
    // This must be known before the routines start, since TextPointRoutine ends at once on a snake
    // that is not the player's.
    isPlayer = head && head->IsPlayer;

    StartSnakeRoutines();

    if (SnakeArrow* arrow = snakeArrow.get()) arrow->gameObject()->SetActive(isPlayer);

    // The same flag later selects the Collection rules on death: wider gaps between food drops and
    // the shorter respawn delay.
    m_canSwitchAI = MainModel::sceneType == SceneType::Collection && !isMainScene;
    m_aiModule = m_canSwitchAI ? aiCollectionModule : aiModule;
    if (m_canSwitchAI && !m_aiModule) {
        engine::Log::Warning("Snake: no collection AI on the template; using the ordinary AI");
        m_aiModule = aiModule;
    }
    // The player is steered from outside, so its chosen module is switched off.
    if (AI* ai = m_aiModule.get()) ai->gameObject()->SetActive(!isPlayer);

    if (isPlayer) SetPoints(m_points + MainModel::increaseSnake);
    // Set last, because DoUpdate takes it as the sign that interval, part list and AI are ready.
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
    if (!m_started || MainModel::isStop || dieing) {
        m_body.MarkChanged();  // a dying or paused body may be set from outside meanwhile
        return;
    }
    // The shared frame count is tested, so snakes with the same interval take their length and
    // scale steps in the same frame.
    const bool scaleFrame = engine::Time::frameCount % interval == 0;
    if (scaleFrame) {
        // Length and scale change before the move, so a part added now is already moved in this
        // frame.
        ControlSnakeLenght();
        ControlSnakeScale(deltaTime);
    }
    UpdateMove(scaleFrame, deltaTime);
    ControlSprint(deltaTime);
}

void Snake::UpdateMove(bool updateScale, float deltaTime) {
    m_body.Move(*this, updateScale, deltaTime);
}

void Snake::InitPosition(const glm::vec3& position) {
    transform()->SetPosition(position);
    if (SnakeHead* head = snakeHead.get()) head->ResetPosition();
}

// ---------------------------------------------------------------- length

void Snake::ControlSnakeLenght() {
    // The floor comes first because SetPoints also renews the target read below. A sprint charge
    // of 5 can take 3 points to -2, which becomes 0 here.
    if (m_points < m_startingPoints) SetPoints(m_startingPoints);
    const auto parts = static_cast<int32_t>(snakePieces.size());
    const int32_t target = m_snakeParts.first;
    // One part at most changes per call. A snake of only a head with a target of 30 needs 29
    // calls, or 116 frames at interval 4, to reach its full length.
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
    // A piece fresh from the template sets itself up in its own Awake and Start. A pooled one has
    // been through both and still carries its last snake's look, so it is refreshed and recoloured
    // at the end.
    const bool pooled = piece != nullptr;
    if (pooled) {
        piece->transform()->SetPositionAndRotation(at, templateRotation);
        piece->gameObject()->SetActive(true);
    } else {
        // New parts sit with the pooled ones, under the population, so they leave with the mode.
        engine::GameObject* made = engine::Instantiate(pieceTemplate, at, templateRotation,
                                                       population ? population->transform() : nullptr);
        piece = made ? made->GetComponent<Piece>() : nullptr;
        if (piece && population) population->NotePieceMade();
        if (!piece) {
            if (made) engine::Destroy(made);
            // The length step would try again every few frames, so the error is logged once per
            // snake.
            if (!m_warnedNoPiece) {
                m_warnedNoPiece = true;
                engine::Log::Error("Snake: body-piece template '" + pieceTemplate +
                                   "' does not make a Piece");
            }
            return;
        }
    }
    snakePieces.emplace_back(piece);
    m_body.MarkChanged();
    // The piece must already be in the list, because it looks up the entry in front of it there:
    // as the fifth part it gets index 4 and follows entry 3.
    piece->InitializePiece(static_cast<int>(snakePieces.size()) - 1, this);
    if (pooled) {
        piece->RefreshPiece();
        piece->SetColorBasedOnTemplate();
    }
}

void Snake::RemovePart() {
    if (snakePieces.size() <= 1) return;
    SnakeBase* last = snakePieces.back().get();
    // The entry leaves the list before the piece is pooled, because another snake may take the
    // piece from then on.
    snakePieces.pop_back();
    m_body.MarkChanged();
    auto* piece = dynamic_cast<Piece*>(last);
    // An entry whose piece is already destroyed casts to null and is simply dropped. The list has
    // shrunk in any case, which is what lets RemoveAllPieces come to an end.
    if (!piece) return;
    if (Population* population = Population::Instance())
        population->AddPieceToPool(piece);
    else
        engine::Destroy(piece->gameObject());
}

// ---------------------------------------------------------------- scale, eating area, camera steps

float Snake::ScaleTargetFor(int32_t parts) const {
    // Up to 10 parts the target stays 1; 30 parts give 1 plus 20 times the offset.
    return 1.0f + m_scaleOffset * static_cast<float>(std::max(0, parts - 10));
}

bool Snake::zoomBoosterRunning() const {
    return m_zoomCameraRoutine.running();
}

void Snake::ControlSnakeScale(float deltaTime) {
    const float target = ScaleTargetFor(m_snakeParts.first);
    // Closes a share of the gap per step: at 1/60 s a gap of 0.6 shrinks by 0.01. The clamp keeps
    // a very long frame from overshooting the target.
    referenceScale += (target - referenceScale) * std::clamp(deltaTime, 0.0f, 1.0f);
    ControlSnakeEatAreaScale(referenceScale);

    if (!isPlayer) return;
    // One frame's time is taken off per scale step, not per frame, so at interval 4 the player's
    // opening 5 seconds last about 20 seconds of play.
    m_timeActiveScale -= deltaTime;
    if (m_timeActiveScale >= 0.0f) return;
    // The ratio passed is the step before the change: the camera trails the snake by one step.
    if (target > m_ratioScale) {
        // Say the step is 0.1 and the threshold 1.1: a target of 1.15 stores the ratio 1.1 and
        // raises the threshold to 1.2.
        MainModel::levelResult.ratioZoom = std::clamp(m_ratioScale, kMinZoomRatio, kMaxZoomRatio);
        m_ratioScale += m_scaleCameraOffset;
        // A running Zoom booster keeps the camera to itself, yet the stored ratio and the
        // threshold move on, so they are current when it ends.
        if (!zoomBoosterRunning()) GameController::UpdateCamera(MainModel::RatioZoom(), 1.0f, false);
    }
    // Shrinking needs the target a full step below the threshold. In the example above, targets
    // from 1.1 to 1.2 change nothing; without that band a snake at the border would zoom in and
    // out again and again.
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
    // The area's forward shift grows in jumps: length 1.2 puts its centre at 0.6, length 1.6 at
    // 1.6 and length 2 at 3.
    m_eatAreaPosXScale = length < 1.5f ? 0.5f : (length < 1.75f ? 1.0f : 1.5f);
    m_eatAreaPos.x = length * m_eatAreaPosXScale;
    if (engine::GameObject* area = objectEatArea.get()) {
        area->transform()->SetLocalScale(m_eatAreaScale);
        area->transform()->SetLocalPosition(m_eatAreaPos);
    }
}

// ---------------------------------------------------------------- sprint

void Snake::OnSprint(bool sprint) {
    // The event names no snake, so all of them hear it; rivals sprint by their AI's own flag,
    // which WantsSprint reads.
    if (isPlayer) m_sprint = sprint;
}

bool Snake::WantsSprint() const {
    if (isPlayer) return m_sprint;
    const AI* ai = m_aiModule.get();
    return ai && ai->sprint;
}

void Snake::ControlSprint(float deltaTime) {
    if (WantsSprint() && m_points > m_startingPoints) {
        // Speed builds up gradually: with an original multiplier of 2 and no booster it climbs
        // from 1 towards 2, reaching about 1.017 after the first 1/60 s.
        speedMultiplier += (m_originalSpeedMultiplier * speedUpMultiplier - speedMultiplier) *
                           std::clamp(deltaTime, 0.0f, 1.0f);
    } else {
        // Falls back in one jump, and to exactly this value: SprintCostRoutine takes any
        // difference between the two as sprinting, so an eased return would go on costing points.
        speedMultiplier = speedUpMultiplier;
    }
}

void Snake::StartSnakeRoutines() {
    // Revival calls this again, and two cost routines running side by side would charge twice.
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
        // Unequal multipliers mean the snake is sprinting, as ControlSprint leaves them equal
        // otherwise. Rivals sprint for free.
        if (speedMultiplier != speedUpMultiplier && isPlayer) SetPoints(m_points - kSprintCost);
    }
}

engine::Routine Snake::TextPointRoutine() {
    if (!isPlayer) co_return;
    for (;;) {
        co_await engine::Wait::Seconds(kPointCostPeriod);
        // Points gathered within a quarter of a second appear as one sum, and a pause in eating
        // shows nothing.
        if (pointFoods == 0) continue;
        SnakeHead* head = snakeHead.get();
        if (spawnTextPoint && head) spawnTextPoint(head->transform(), pointFoods);
        // Cleared even when no text could be shown, so that a later text does not carry old
        // points.
        pointFoods = 0;
    }
}

// ---------------------------------------------------------------- protection

// The hub's shield is the player's: rivals hear the event and ignore it.
void Snake::OnActiveShieldEvent(bool active) {
    if (MainModel::snakePlayer.get() == this) ActiveShield(active);
}

void Snake::ActiveShield(bool active) {
    if (engine::GameObject* shield = objectShield.get()) {
        engine::Transform* t = shield->transform();
        // A closing tween left running would switch the shield off at its end, even if it had been
        // opened again meanwhile.
        engine::Tweens::KillAll(t);
        if (active) {
            shield->SetActive(true);
            t->SetLocalScale(glm::vec3(kShieldStartScale));
            engine::Tweens::Scale(t, m_scaleShield, kShieldTweenSeconds);
        } else {
            // The callback keeps a Ref and not the bare pointer, because the shield can be
            // destroyed before the tween ends.
            engine::Ref<engine::GameObject> target = shield;
            engine::Tweens::Scale(t, glm::vec3(0.0f), kShieldTweenSeconds).OnComplete([target] {
                if (engine::GameObject* s = target.get()) s->SetActive(false);
            });
        }
    }
    // The flag changes at once, so it is already false while the shield is still shrinking.
    isImmport = active;
}

void Snake::UpdateImmport(bool active) {
    // The flag is set before the parts are told, because each piece reads it to choose its contact
    // layer.
    isRevival = active;
    // Before Start the list is empty and the head is told directly; later it is entry 0 and the
    // loop reaches it.
    if (snakePieces.empty())
        if (SnakeHead* head = snakeHead.get()) head->UpdateImmport();
    for (const auto& entry : snakePieces)
        if (SnakeBase* part = entry.get()) part->UpdateImmport();
}

void Snake::AISmart(bool smart) {
    if (AI* ai = m_aiModule.get()) ai->smart = smart;
}

// ---------------------------------------------------------------- hub handlers

// The booster handlers and the super-star burst are in SnakeBooster.cpp.

// ---------------------------------------------------------------- death and respawn

void Snake::AssignTriggerLayers() {
    const auto put = [](engine::GameObject* object, const char* layerName) {
        const int layer = engine::LayerMask::NameToLayer(layerName);
        // A missing object or an unknown layer name leaves the layer as it was.
        if (object && layer >= 0) object->layer = layer;
    };
    put(objectEatArea.get(), LAYER_EAT);
    put(objectMagnet.get(), LAYER_EAT);
    put(superStarSector.get(), LAYER_EAT);
    // Both modules get the sensor layer, since the choice between them is made only in Start.
    for (AI* ai : {aiModule.get(), aiCollectionModule.get()})
        if (ai) put(ai->gameObject(), AI::LAYER_SENSOR);
}

int32_t Snake::UserRank() const {
    if (const UILeaderBoard* board = UILeaderBoard::Instance()) return board->GetUserRank(nameSnake);
    const Population* population = Population::Instance();
    if (!population) return 0;
    // Counts the entries with more points, so ties share a rank: a snake with 700 beside 900, 700
    // and 500 comes out second. A snake that is not listed gets 0.
    int32_t rank = 1;
    bool listed = false;
    for (const LeaderboardEntry& entry : population->snakeList) {
        if (!entry.IsRanked()) continue;
        if (entry.get() == this)
            listed = true;
        else if (entry.Points() > m_points)
            ++rank;
    }
    return listed ? rank : 0;
}

void Snake::DeathRoutine() {
    // Further hits during the same death end here, so the food, the sound and the Finish event
    // come once.
    if (dieing) return;
    dieing = true;
    // The rank is taken now, while the snake still holds its points; CalculatePointInRespawn uses
    // it later to decide how many are kept.
    if (!MainModel::isPlayCollectionMode) rankLeaderBoard = UserRank();
    if (isPlayer) MainModel::UpdateCurrentRankWhenDied(rankLeaderBoard);

    SnakeHead* head = snakeHead.get();
    // The carried letters are handed out before Respawn or Revival empties the collection.
    if (spawnRandomAlphabet && head && !m_dictCollection.empty())
        spawnRandomAlphabet(head->transform(), m_dictCollection);
    for (size_t i = 0; i < m_objectAlphabet.size(); ++i) {
        if (engine::GameObject* icon = m_objectAlphabet[i].get()) icon->SetActive(false);
        if (isPlayer) GameController::UpdateAlphabetIngame(static_cast<int32_t>(i), false);
    }

    if (SnakeArrow* arrow = snakeArrow.get()) arrow->gameObject()->SetActive(false);
    StopRoutine(m_deathRoutine);
    m_deathRoutine = StartRoutine(FadeRoutine());

    if (SoundManager* sound = SoundManager::InstanceIfAny())
        sound->PlaySound3D(SoundType::SoundDie, kDieSoundDistance, false,
                           head ? head->transform()->position() : transform()->position());
    if (m_suvivalMission) {
        // Lowered before the event is raised, so the hunt is finished once.
        m_suvivalMission = false;
        GameController::Finish();
    }
}

engine::Routine Snake::FadeRoutine() {
    // A body of 15 parts drops food at each of them. One of 30 drops it at the head and at parts
    // 3, 6 and so on to 27, ten in all; in Collection mode at the head and at 6, 12, 18 and 24.
    const bool showAll = snakePieces.size() < kShowAllBelowParts;
    const size_t every = m_canSwitchAI ? kDropEveryCollection : kDropEvery;

    if (SnakeHead* head = snakeHead.get()) {
        head->SetTag();
        head->SetColorSprite();
        RandomFood(head->transform()->position());
    }
    // All triggers go off before the first wait below: the fade lasts several frames, and the
    // parts not yet faded would otherwise still be hit.
    for (size_t i = 1; i < snakePieces.size(); ++i)
        if (auto* piece = dynamic_cast<Piece*>(snakePieces[i].get())) piece->ActiveCollider(false, true);

    for (size_t i = 1; i < snakePieces.size(); ++i) {
        auto* piece = dynamic_cast<Piece*>(snakePieces[i].get());
        if (!piece) continue;
        piece->SetTag();
        piece->SetColorSprite();
        if (showAll || i % every == 0) {
            RandomFood(piece->transform()->position());
            // One drop per frame makes the body dissolve from head to tail and spreads the cost of
            // making the food.
            co_await engine::Wait::EndOfFrame();
        }
    }

    if (isPlayer) {
        co_await engine::Wait::Seconds(kPlayerPopupDelay);
        GameController::OpenPopup(PopupType::Revival);
        // The player's snake stays inactive and dieing until it is revived; a rival brings itself
        // back after its delay.
        gameObject()->SetActive(false);
    } else {
        co_await engine::Wait::Seconds(m_canSwitchAI ? kRespawnDelayCollection : kRespawnDelay);
        Respawn();
    }
}

void Snake::RandomFood(const glm::vec3& at) {
    FoodManager* manager = FoodManager::Instance();
    if (!manager) return;
    // Range leaves out its upper bound for integers, so the added 1 lets power 11 be drawn.
    const auto power = static_cast<float>(engine::Random::Range(kDropMinPower, kDropMaxPower + 1));
    const glm::vec3 u = engine::Random::insideUnitSphere();
    // The depth of the drawn point is dropped, so food lies on the field plane at most 3 units
    // from the part.
    const glm::vec3 place(at.x + kDropSpread * u.x, at.y + kDropSpread * u.y, 0.0f);
    manager->SpawnFood(power, manager->GetSpriteRandomFood(), place, false, false);
}

void Snake::RemoveAllPieces() {
    while (snakePieces.size() > 1) RemovePart();
}

void Snake::Respawn() {
    // The pieces return to the pool first, so the snake starts again from its head and regrows
    // step by step.
    RemoveAllPieces();
    m_dictCollection = {};
    // Worked out before the points are overwritten, since it depends on the points held at death.
    const int32_t kept = CalculatePointInRespawn(m_points);
    if (Population* population = Population::Instance()) {
        population->RespawnSnake(this, kept);
        return;
    }
    // No field to place it on: it comes back where it died.
    engine::Log::Warning("Snake: no population to respawn '" + nameSnake + "'; it comes back in place");
    SetPoints(kept);
    RefreshSnake();
    Immport();
    SpawnEffect();
}

void Snake::Revival() {
    isPlayer = true;
    m_dictCollection = {};
    GameController::SmartSnake(
        Population::SmartSnakeAfterRevival(MainModel::smartSnake, RemoteConfig::difficultyRank));
    SetPoints(CalculatePointInRespawn(m_points));
    SnakeHead* head = snakeHead.get();
    if (head) head->RefreshPlayer();
    SpawnEffect();
    // The multiplier was frozen at death, perhaps in the middle of a sprint, so it goes back to
    // the value that means no sprint.
    speedMultiplier = speedUpMultiplier;
    if (SnakeArrow* arrow = snakeArrow.get()) {
        arrow->gameObject()->SetActive(true);
        if (head) arrow->transform()->SetPosition(head->transform()->position());
    }
    RemoveAllPieces();
    // The object was switched off at the end of the fade, so the cost and text routines are begun
    // afresh.
    StartSnakeRoutines();
    // Cleared last: until then DoUpdate leaves the snake alone, and it never moves with the old
    // body.
    dieing = false;
}

int32_t Snake::CalculatePointInRespawn(int32_t pointBeforeDead) {
    const Population* population = Population::Instance();
    const int32_t inTop5 = population ? population->percentGetFullSizeWhenDiedInTop5 : 80;
    const int32_t outTop5 = population ? population->percentGetFullSizeWhenDiedOutTop5 : 50;
    const int r = engine::Random::Range(1, 101);
    // At the default 80 percent, a roll of 1 to 20 keeps 60 percent of the points and 21 to 100
    // keeps them all: 1000 becomes 600, and 999 becomes 599 by integer division. Multiplying first
    // keeps the precision and fits 32 bits up to about 35.7 million points.
    if (rankLeaderBoard <= 5) return r <= 100 - inTop5 ? pointBeforeDead * 60 / 100 : pointBeforeDead;
    // Outside the top five a failed roll costs everything above the floor; at the default 50
    // percent that is a roll of 1 to 50.
    return r <= 100 - outTop5 ? m_startingPoints : pointBeforeDead;
}

void Snake::Immport() {
    // An earlier run would end the protection at its own time, cutting the new two seconds short.
    StopRoutine(m_immportRoutine);
    m_immportRoutine = StartRoutine(ImmportRoutine());
}

engine::Routine Snake::ImmportRoutine() {
    UpdateImmport(true);
    ActiveShield(true);
    co_await engine::Wait::Seconds(kProtectSeconds);
    UpdateImmport(false);
    ActiveShield(false);
}

void Snake::SpawnEffect() {
    // Stopped first, so the end of an earlier run does not hide the new effect too soon.
    StopRoutine(m_spawnEffectRoutine);
    m_spawnEffectRoutine = StartRoutine(SpawnEffectRoutine());
}

engine::Routine Snake::SpawnEffectRoutine() {
    engine::GameObject* effect = m_effectVotexSpawn.get();
    if (!effect) co_return;
    // The effect is placed once and does not follow the head as it moves away.
    if (SnakeHead* head = snakeHead.get()) effect->transform()->SetPosition(head->transform()->position());
    effect->SetActive(true);
    co_await engine::Wait::Seconds(kSpawnEffectSeconds);
    // Looked up again after the wait, as the effect may have been destroyed in the meantime.
    if (engine::GameObject* shown = m_effectVotexSpawn.get()) shown->SetActive(false);
}

void Snake::RefreshSnake() {
    dieing = false;
    // Makes up one round of the steps DoUpdate skipped during death, so scale and eating area fit
    // the new points before the snake is shown. It adds one part at most; the rest follow in later
    // frames.
    ControlSnakeLenght();
    ControlSnakeScale(engine::Time::deltaTime);
    ControlSprint(engine::Time::deltaTime);
    if (SnakeHead* head = snakeHead.get()) head->RefreshPiece();
    for (size_t i = 1; i < snakePieces.size(); ++i)
        if (auto* piece = dynamic_cast<Piece*>(snakePieces[i].get())) piece->RefreshPiece();
}

// ---------------------------------------------------------------- letters carried (Collection mode)

void Snake::MakeLetterIconTemplate(engine::GameObject& holder) {
    engine::GameObject* icon = engine::GameObject::Create("LetterIcon", holder.transform());
    icon->layer = holder.layer;
    icon->transform()->SetLocalPosition(LETTER_ICON_POSITION);
    icon->transform()->SetLocalScale(glm::vec3(LETTER_ICON_SCALE));
    icon->AddComponent<engine::SpriteRenderer>()->sortingOrder = LETTER_ICON_SORTING_ORDER;
    // It stays hidden, as it serves only as the pattern whose placement and look the real icons
    // copy.
    icon->SetActive(false);
}

void Snake::OnInitUIAlphabet(std::any data) {
    // The pointer form of any_cast gives null for another type where the value form would throw,
    // so a foreign payload is ignored just like an empty list.
    const auto* sprites = std::any_cast<std::vector<engine::Sprite>>(&data);
    if (!sprites || sprites->empty()) return;
    engine::GameObject* holder = m_contentAlphabet.get();
    if (!holder) {
        engine::Log::Warning("Snake: no letter holder on the template; no letter row");
        return;
    }
    // Child 0 is read as the pattern right after this, so one has to exist.
    if (holder->transform()->childCount() == 0) MakeLetterIconTemplate(*holder);
    const engine::Transform* pattern = holder->transform()->GetChild(0);
    const auto* patternSprite = pattern->gameObject()->GetComponent<engine::SpriteRenderer>();
    // Only the icons made by an earlier call are destroyed. The pattern is not in this list, so it
    // survives for the new row.
    for (const auto& old : m_objectAlphabet)
        if (engine::GameObject* icon = old.get()) engine::Destroy(icon);
    m_objectAlphabet.clear();

    // Laid out from the last letter leftwards; the list is then reversed so icon k shows letter k.
    const engine::SpriteRenderer* previous = nullptr;
    for (auto it = sprites->rbegin(); it != sprites->rend(); ++it) {
        engine::GameObject* icon = engine::GameObject::Create("Letter", holder->transform());
        icon->layer = pattern->gameObject()->layer;
        engine::Transform* t = icon->transform();
        t->SetLocalPositionAndRotation(pattern->localPosition(), pattern->localRotation());
        t->SetLocalScale(pattern->localScale());
        auto* renderer = icon->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = *it;
        if (patternSprite) {
            renderer->color = patternSprite->color;
            renderer->sortingOrder = patternSprite->sortingOrder;
        }
        if (previous) {
            glm::vec3 p = previous->transform()->localPosition();
            // Each icon sits left of the one before by its scaled width plus a tenth: at scale 0.4
            // and a picture 1 unit wide, that is 0.5.
            p.x -= (t->localScale().x + 0.1f) * previous->sprite.worldSize().x;
            t->SetLocalPosition(p);
        }
        // Hidden until OnUpdateAlphabet reports the letter as gathered.
        icon->SetActive(false);
        m_objectAlphabet.emplace_back(icon);
        previous = renderer;
    }
    std::reverse(m_objectAlphabet.begin(), m_objectAlphabet.end());
}

void Snake::OnUpdateAlphabet(Snake* snake, int32_t index) {
    if (snake != this) return;
    // A repeated letter raises its count but adds no entry, so the size is the number of different
    // letters. For a word of four, gathering 0, 1, 1 and 2 gives size 3, and letter 3 then
    // completes it.
    ++m_dictCollection[index];
    if (index >= 0 && static_cast<size_t>(index) < m_objectAlphabet.size())
        if (engine::GameObject* icon = m_objectAlphabet[static_cast<size_t>(index)].get())
            icon->SetActive(true);
    // Once the word is whole the hunt starts; a letter gathered again must not restart it.
    if (m_suvivalMission || m_objectAlphabet.empty() || m_objectAlphabet.size() != m_dictCollection.size())
        return;
    // Set before the events go out, so a letter reported from within them cannot start the hunt
    // twice.
    m_suvivalMission = true;
    GameController::ActiveCountDownKillTarget(this, true);
    SnakeHead* head = snakeHead.get();
    // The payload holds a Transform pointer, the head's when there is one, and a receiver has to
    // cast to that same type.
    GameController::TargetEnemyModeCollection(std::any(head ? head->transform() : transform()));
}
