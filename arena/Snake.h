#pragma once
// One snake on the field, the player's or an AI rival's: a head followed by a chain of pooled body
// pieces. Its points are its score and its size at once: the level table turns points into a target
// number of parts, and the number of parts into the drawn scale of every part.
//
// Frames: the population's per-frame pass calls DoUpdate once per frame. Length and scale move only on
// every `interval`-th frame (one part per such frame); movement and sprint every frame. Nothing moves
// while MainModel::isStop is set or the snake is dying.
//
// Hub: every snake subscribes its handlers on creation and keeps the subscriptions, which go with it.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "arena/SnakeBody.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Countdown.h"
#include "engine/routine/Routine.h"
#include "profile/GameClock.h"
#include "profile/GameEnums.h"

class AI;
class SnakeArrow;
class SnakeBase;
class SnakeHead;
struct Bone;
struct SkinDataObject;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Snake final : public engine::Component {
public:
    static constexpr float MIN_COLOR = 0.0f;  // glow alpha at rest
    static constexpr float MAX_COLOR = 0.6f;  // glow alpha while sprinting
    static constexpr const char* DEFAULT_PIECE_TEMPLATE = "SnakePiece";

    // Floating score text at a head: the food field sets this to its text pool while it exists.
    static inline std::function<void(engine::Transform* at, int32_t point)> spawnTextPoint;

    float speed = 5.0f;              // forward speed, in marker lengths per second
    float rotatingSpeed = 0.7f;      // turning rate
    float speedMultiplier = 2.0f;    // live multiplier; its value at creation is the sprint multiplier
    float speedUpMultiplier = 1.0f;  // SpeedUp booster factor, 1 when none runs
    bool isMainScene = false;        // the main menu's display snake
    engine::Ref<AI> aiModule;
    engine::Ref<AI> aiCollectionModule;
    std::string pieceTemplate = DEFAULT_PIECE_TEMPLATE;  // what a new body piece is made from
    engine::Ref<SnakeHead> snakeHead;
    std::vector<engine::Ref<SnakeBase>> snakePieces;  // head at 0, then the pieces front to tail
    engine::Ref<SnakeArrow> snakeArrow;
    engine::Ref<engine::GameObject> objectEatArea;
    engine::Ref<engine::GameObject> objectMagnet;
    engine::Ref<engine::GameObject> objectShield;
    engine::Ref<engine::GameObject> superStarSector;
    bool isSuperStartMode = false;
    int32_t rankLeaderBoard = -1;
    int32_t pointFoods = 0;  // the player's points eaten since the last floating text
    std::string nameSnake;
    bool isPlayer = false;
    bool dieing = false;
    float referenceScale = 1.0f;  // uniform scale of every part
    bool isImmport = false;       // shield up
    bool isRevival = false;       // protected contact layers in force
    int interval = 4;             // length and scale change on every interval-th frame

    Snake();

    int32_t points() const { return m_points; }
    // Stores the points and their level (target parts, next threshold).
    void SetPoints(int32_t value);
    AI* AIModule() const { return m_aiModule.get(); }
    bool IsSuvivalMission() const { return m_suvivalMission; }
    std::map<int32_t, int32_t>& DictionaryCollection() { return m_dictCollection; }

    // The per-frame step (population pass only).
    void DoUpdate(float deltaTime);
    // Moves the root to `position` and resets the head onto it.
    void InitPosition(const glm::vec3& position);
    // Sprint input from the hub; only the player's snake takes it.
    void OnSprint(bool sprint);
    // Sets the smart flag of the AI in use, if any.
    void AISmart(bool smart);

    // skins (SnakeSkin.cpp). The record worn, chosen on the first frame; null keeps the template's
    // look. A catalog record is shared and never changed: the player's own colour mix is a copy.
    std::shared_ptr<const SkinDataObject> skinTemplate;
    // First frame: the player's look (and face) for the player's and the menu snake; any other snake
    // a random catalog skin other than the player's current one.
    void ChooseSkin();
    // skinTemplate = the player's current skin; for a current skin <= 0, a copy whose bones are the
    // colours of MainModel::customizeSkin in order (unknown colour ids are skipped, logged).
    void GetSkinForPlayer();
    // Face, the head's colours, then every piece's colours again (the menu snake after a change).
    void UpdateSkin();
    // The bone piece `pieceIndex` wears (index mod the number of bones); null without bones.
    const Bone* BoneFor(int pieceIndex) const;

    // Scale frames: raises points back to the floor, then adds or removes one part toward the target.
    void ControlSnakeLenght();
    // Scale frames: blends referenceScale toward its target, sizes the eating area, and for the player
    // steps the camera zoom once the initial delay (counted on scale frames only) has run out.
    void ControlSnakeScale(float deltaTime);
    // Eating area: local scale (1.3 s, 0.8 s) and forward offset 1.3 s x (0.5 | 1 | 1.5).
    void ControlSnakeEatAreaScale(float scale);
    // Every frame: blends toward the sprint multiplier while sprinting with points above the floor,
    // else drops to speedUpMultiplier at once.
    void ControlSprint(float deltaTime);
    // One part more, from the shared pool when it has one.
    void AddNewPart();
    // The tail goes back to the shared pool; the head is never removed.
    void RemovePart();

    // Shield up (grows in from 0.4 over 0.2 s) or down (shrinks and hides); isImmport follows at once.
    void ActiveShield(bool active);
    // isRevival = active; the head and every piece move to their protected or normal contact layer.
    void UpdateImmport(bool active);
    // (Re)starts the sprint-cost and floating-text routines, stopping running ones first.
    void StartSnakeRoutines();

    // death and respawn. A head contact starts the death (DeathRoutine, idempotent): the body fades
    // piece by piece into food, then an AI snake respawns elsewhere (Population::RespawnSnake) and the
    // player's snake waits for a revival. Services that live elsewhere come in through hooks; unset,
    // the death goes on without them.
    static constexpr const char* LAYER_EAT = "snake-eat";  // eating area, magnet and super-star area
    // Drops the carried letters at a dead head; the letter field sets it.
    static inline std::function<void(engine::Transform* at, const std::map<int32_t, int32_t>& letters)>
        spawnRandomAlphabet;
    // Starts the death: rank stored, letters dropped, arrow hidden, the fade started, SoundDie played,
    // the survival mission ended through GameController::Finish. Nothing when already dying.
    void DeathRoutine();
    // AI snake, at the end of its death: pieces pooled, letters forgotten, back through the population
    // with CalculatePointInRespawn(points).
    void Respawn();
    // The player's snake, once the mode controller has placed and activated its root: fewer smart
    // snakes, kept points, live look, spawn effect, arrow back, pieces pooled, routines restarted.
    void Revival();
    // Points kept: r in 1..100; rank <= 5 (the initial -1 too): r <= 100 - inTop5 gives 60 % (integer),
    // else all; other ranks: r <= 100 - outTop5 gives the floor (0), else all.
    int32_t CalculatePointInRespawn(int32_t pointBeforeDead);
    // 2 s of protection: protected layers and shield on, then both off (restarts a running one).
    void Immport();
    // 2 s spawn effect at the head (restarts a running one).
    void SpawnEffect();
    // After a respawn: not dying; length, scale and sprint steps once; head and pieces back to life.
    void RefreshSnake();
    // Every piece back to the shared pool; the head stays.
    void RemoveAllPieces();
    // The rank the death stores: the live leaderboard's (UILeaderBoard::GetUserRank); without one,
    // 1 + the population's entries with more points (0 when not listed).
    int32_t UserRank() const;
    // The fade is running or waiting to respawn (diagnostics).
    bool deathRunning() const { return m_deathRoutine.running(); }

    // Drawn scale for a snake of `parts` parts: 1 up to 10 parts, + m_scaleOffset per part above.
    float ScaleTargetFor(int32_t parts) const;
    std::pair<int32_t, int32_t> snakeParts() const { return m_snakeParts; }
    float ratioScale() const { return m_ratioScale; }
    float timeActiveScale() const { return m_timeActiveScale; }
    float originalSpeedMultiplier() const { return m_originalSpeedMultiplier; }
    int32_t startingPoints() const { return m_startingPoints; }
    const glm::vec3& eatAreaScale() const { return m_eatAreaScale; }
    const glm::vec3& eatAreaPos() const { return m_eatAreaPos; }
    float eatAreaPosXScale() const { return m_eatAreaPosXScale; }
    const glm::vec3& scaleShield() const { return m_scaleShield; }
    bool started() const { return m_started; }
    bool zoomBoosterRunning() const;

    // Template wiring of the objects that only the snake touches.
    void SetSpawnEffect(engine::GameObject* effect);
    void SetContentAlphabet(engine::GameObject* holder);

    // Hub handlers. The booster ones and the super-star burst live in SnakeBooster.cpp.
    void OnSpeedUp(Snake* snake, float speed, float time);
    void OnMagnet(Snake* snake, float time);
    void OnManeuverability(Snake* snake, float multip, float time);
    void OnZoomCamera(Snake* snake, float multip, float time);
    void OnRada(Snake* snake, float time);
    void OnAccelerate(Snake* snake, float time);
    void OnResetBooster(Snake* snake);
    void OnSuperStarEvent();
    void OnActiveShieldEvent(bool active);
    // Letters carried in the Collection mode. data: std::vector<engine::Sprite>, the word's letters;
    // builds the hidden icon row from the holder's first child (nothing for an empty list). A holder
    // without a child gets the default icon template first (MakeLetterIconTemplate).
    void OnInitUIAlphabet(std::any data);
    // Only for the named snake: counts the letter, shows its icon; the whole word starts the survival
    // mission (ActiveCountDownKillTarget, TargetEnemyModeCollection with the head), once.
    void OnUpdateAlphabet(Snake* snake, int32_t index);
    // The default letter icon: a small hidden sprite beside the head, drawn over every body part.
    static constexpr glm::vec3 LETTER_ICON_POSITION{-1.5f, 2.4f, 0.0f};
    static constexpr float LETTER_ICON_SCALE = 0.5f;
    static constexpr int LETTER_ICON_SORTING_ORDER = 30000;
    static void MakeLetterIconTemplate(engine::GameObject& holder);

    // boosters (SnakeBooster.cpp). Each booster event acts only on the snake it names, and not while
    // that snake's object is inactive; the player's boosters last (1 + level / 10) times longer,
    // SpeedUp and Maneuverability also act that much harder. Timers count on the game clock
    // (GameClock: they stand still while MainModel::isStop is set), and end on the frame after the
    // snake starts dying.
    // Seconds left of a running booster; 0 when idle (and always for Multipliper: the HUD owns it).
    float BoosterTimeLeft(BoosterType booster) const;
    bool IsBoosterRunning(BoosterType booster) const;
    // The turning rate Maneuverability gives back at its end (rotatingSpeed at the first frame).
    float rotationMultiplier() const { return m_rotationMultiplier; }
    // 1 + level / 10 as a float; a level outside 0..10 is clamped (logged).
    static float LevelBonus(int32_t level);

    // Creation: subscribes to the hub, sets the floors and the zoom state.
    void Awake() override;
    // First frame: registers the player's snake, builds the part list (the head alone), starts the
    // routines, shows the arrow for the player, chooses the AI, grants the player's start bonus.
    void Start() override;

private:
    void Init();
    void UpdateMove(bool updateScale, float deltaTime);
    bool WantsSprint() const;
    engine::Routine SprintCostRoutine();
    engine::Routine TextPointRoutine();

    engine::Ref<AI> m_aiModule;
    engine::Ref<engine::GameObject> m_effectVotexSpawn;
    engine::Ref<engine::GameObject> m_contentAlphabet;
    int32_t m_points = 0;
    bool m_suvivalMission = false;
    float m_ratioScale = 1.125f;
    float m_originalSpeedMultiplier = 2.0f;
    float m_rotationMultiplier = 0.7f;
    int32_t m_startingPoints = 350;
    float m_scaleOffset = 0.0025f;
    float m_scaleCameraOffset = 0.125f;
    bool m_sprint = false;
    float m_timeActiveScale = 0.0f;
    glm::vec3 m_eatAreaScale{0.0f};
    glm::vec3 m_eatAreaPos{0.0f};
    float m_eatAreaPosXScale = 1.0f;
    glm::vec3 m_scaleShield{1.0f};
    std::pair<int32_t, int32_t> m_snakeParts;
    std::map<int32_t, int32_t> m_dictCollection;
    std::vector<engine::Ref<engine::GameObject>> m_objectAlphabet;
    bool m_canSwitchAI = false;
    engine::Countdown m_timerToSpeedUp{GameClock::Get()};
    engine::Countdown m_timerToMagnet{GameClock::Get()};
    engine::Countdown m_timerManeuverability{GameClock::Get()};
    engine::Countdown m_timerZoomCamera{GameClock::Get()};
    engine::Countdown m_timerRada{GameClock::Get()};
    engine::Countdown m_timerAccelerate{GameClock::Get()};
    engine::RoutineHandle m_speedUpRoutine;
    engine::RoutineHandle m_magnetRoutine;
    engine::RoutineHandle m_maneuverabilityRoutine;
    engine::RoutineHandle m_zoomCameraRoutine;
    engine::RoutineHandle m_radaRoutine;
    engine::RoutineHandle m_accelerateRoutine;
    engine::RoutineHandle m_sprintCostRoutine;
    engine::RoutineHandle m_textPointRoutine;
    bool m_started = false;
    bool m_warnedNoPiece = false;
    SnakeBody m_body;  // the pieces' packed state for the per-frame pass

    // death and respawn
    engine::Routine FadeRoutine();
    engine::Routine ImmportRoutine();
    engine::Routine SpawnEffectRoutine();
    // One food of power 5 to 11 within 3 of `at` (no respawn, no random place).
    void RandomFood(const glm::vec3& at);
    void AssignTriggerLayers();
    engine::RoutineHandle m_deathRoutine;
    engine::RoutineHandle m_immportRoutine;
    engine::RoutineHandle m_spawnEffectRoutine;

    // boosters
    using BoosterEnd = void (Snake::*)();
    void StartBooster(engine::Countdown Snake::*timer, engine::RoutineHandle Snake::*handle, BoosterEnd end,
                      float seconds);
    void ResetOneBooster(engine::Countdown Snake::*timer, engine::RoutineHandle Snake::*handle,
                         BoosterEnd end);
    engine::Routine BoosterRoutine(engine::Countdown Snake::*timer, engine::RoutineHandle Snake::*handle,
                                   BoosterEnd end);
    // The event names this snake and it is on the field (an inactive snake could not end a booster).
    bool Takes(const Snake* named) const;
    // The player's protected period defers SpeedUp, Magnet, Maneuverability, Accelerate and Rada.
    bool InProtectedPeriod() const;
    void EndSpeedUp();
    void EndMagnet();
    void EndManeuverability();
    void EndZoomCamera() {}
    void EndRada() {}
    void EndAccelerate();
    engine::Routine SuperStarBurst();
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
