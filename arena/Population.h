#pragma once
// The snakes of a field: the snake list, the per-frame pass that moves every snake after all
// per-frame updates, the piece pool shared by all snakes, and the spawner of the AI snakes. One per
// scene with a field.
//
// The pass runs in LateUpdate, in list order, skipping entries whose snake is gone: snakes have no
// per-frame hook of their own. Within a snake, the head moves first and then each piece from front
// to tail, so every piece follows its front neighbour's placement of this same frame.
//
// Spawning. On the hub's ready event the population makes `small` + `medium` + `big` AI snakes from
// the snake template, each with points drawn from its class's range, a "Guest NNNN" name and a place
// away from the camera, plus `fake` leaderboard-only names. A dead AI snake comes back through
// RespawnSnake (moved and reactivated, never made anew). InitializedSmartSnake decides which AI snakes
// play smart.
//
// Spawn places are drawn by rejection: a candidate is dropped when its test point lies outside the
// field square, within R/3 of the main camera, or inside the largest view the mode's camera can take
// from now on (the opening wide view, or one Zoom booster above the current zoom ratio), so a rival
// never pops up on screen, whatever the camera does next. The loop is capped (MAX_SPAWN_TRIES) and
// keeps the last candidate, so a field where nothing fits (a view wider than the field) still spawns
// within the frame; that is logged once per population.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "arena/SnakeTemplates.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "profile/GameEnums.h"

class Piece;
class Snake;
struct PopulationConfig;
namespace engine {
class Transform;
}

// One entry of the snake list, read by the live leaderboard. Two kinds share the list:
// - a real snake (the player's or an AI): `snake` set; its name and points are read live from it;
// - a leaderboard-only name: `nameOnly` set, no Snake behind it, with the name and points it was
//   given at spawn. It never moves and never changes.
// A real snake that has been destroyed stays as an entry whose get() is null and that is not
// IsRanked(): skip it (its empty recorded name must not be taken for the player's, whose name is "").
// The number of entries of the list (the leaderboard title's player count) counts every kind.
struct LeaderboardEntry {
    engine::Ref<Snake> snake;  // empty for a name-only entry, and once a real snake is destroyed
    std::string name;          // name-only entries: the name given at spawn
    int32_t point = 0;         // name-only entries: the points given at spawn
    bool nameOnly = false;

    // The live snake, or nullptr (name-only entry, or a snake that is gone).
    Snake* get() const { return snake.get(); }
    // A live snake is there (name-only entries read false).
    explicit operator bool() const { return get() != nullptr; }
    // Ranked on the leaderboard: a live snake or a name-only entry.
    bool IsRanked() const { return nameOnly || get() != nullptr; }
    // nameSnake / points of the live snake, else the recorded ones.
    const std::string& Name() const;
    int32_t Points() const;
};

class Population : public engine::Component {
public:
    static constexpr float DEFAULT_SPAWN_CIRCLE_LENGHT = 1000.0f;
    // Candidates a spawn-place draw tries before it settles for the last one.
    static constexpr int MAX_SPAWN_TRIES = 64;
    // Orthographic sizes (half view heights) of the opening wide view: Infinity and Treasure, and
    // Collection.
    static constexpr float OPENING_VIEW_SIZE = 80.0f;
    static constexpr float OPENING_VIEW_SIZE_COLLECTION = 60.0f;
    // World units kept between a spawn place and the edge of the view: a head and a bit.
    static constexpr float SPAWN_VIEW_MARGIN = 4.0f;
    // Extra draws GetNameSnake makes to avoid a name already given on this field.
    static constexpr int MAX_NAME_TRIES = 32;

    // The registered instance, else the first Population found in the active scene; nullptr if none.
    static Population* Instance();
    // R of the instance, or the default when there is none.
    static float SpawnRadius();

    // ---- registry ----
    float spawnCircleLenght = DEFAULT_SPAWN_CIRCLE_LENGHT;  // R: half-size of the field square
    std::vector<LeaderboardEntry> snakeList;                // destroyed snakes stay as empty entries

    // ---- spawner: with the profile loaded, the creation hook copies the mode's PopulationConfig over
    // these unless initByUser is set (set it before the hook: build the object inactive) ----
    bool initByUser = false;
    int32_t small = 20;
    int32_t medium = 10;
    int32_t big = 5;
    int32_t fake = 100;                             // leaderboard-only names
    float spawnFoodCircleLenght = 50.0f;            // radius of each food group
    int32_t percentGetFullSizeWhenDiedInTop5 = 80;  // percent: a top-5 snake keeps all its points
    int32_t percentGetFullSizeWhenDiedOutTop5 = 50;
    std::string snakeTemplate = SnakeTemplates::SNAKE;  // what an AI snake is made from

    // Appends a real snake; nullptr is refused with a log line.
    void AddSnake(Snake* snake);
    // Removes the first entry of the snake; an absent snake (or nullptr) does nothing.
    void RemoveSnake(Snake* snake);
    // The oldest pooled piece (removed from the pool), or nullptr when the pool is empty.
    Piece* GetPieceInPool();
    // Deactivates the piece, parents it under the population and appends it to the pool.
    void AddPieceToPool(Piece* piece);
    size_t poolCount() const { return m_piecePool.size(); }
    // Pieces ever made from the template (pooled ones are reused, so this stops once warm).
    int32_t piecesMade() const { return m_piecesMade; }
    void NotePieceMade() { ++m_piecesMade; }

    // The per-frame pass: DoUpdate(deltaTime) of every snake still there, in list order.
    void UpdateSnakes(float deltaTime);

    // Copies the counts and both radii of a record (the main screen's background field).
    void Initialized(const PopulationConfig& config);
    // Ready-event handler: counts the AI snakes, then spawns the population.
    void OnReady();
    // Reseeds the generator from itself (1 to 99), then makes the three classes and the names:
    // small [100, 500), medium [1000, 2000), big #1 [18000, 25000), #2 [10000, 18000),
    // #3 [7000, 10000), further [5000, 15000); names [300, 1000).
    void SpawnPopulation();
    // One AI snake from the snake template, registered, with `points`, a name and a spawn place;
    // nullptr (logged) when the template does not make a Snake.
    Snake* SpawnSnake(int32_t points);
    // A leaderboard-only entry (no Snake is made): a fresh name with `points`.
    void FakeSpawnSnake(int32_t points);
    // "Guest " and a number from 1000 to 9999, drawn again (a bounded number of times) while the
    // name is already used on this field, so that ranks looked up by name find the right snake.
    std::string GetNameSnake();

    // Brings a dead AI snake back: deactivated, points set, moved to a fresh place, refreshed,
    // reactivated, its AI restarted, then 2 s of protection and the spawn effect. The death code
    // calls it at the end of an AI snake's death; the place is tested where the snake will stand.
    void RespawnSnake(Snake* snake, int32_t points);

    // A spawn offset within R of the origin whose test point (offset + t's position; the offset
    // alone for a null t) is inside the field and at least R/3 from the main camera. SpawnSnake adds
    // the new object's position to it; a caller using it as an absolute position passes nullptr.
    glm::vec3 RandomSpawnCircle(const engine::Transform* t) const;
    // The same within 0.5 R (the player's revival).
    glm::vec3 RandomSpawnPlayer(const engine::Transform* t) const;
    // Outside the field square (|x| or |y| above R), within R/3 of the main camera, or inside its
    // largest view (no camera: the field test alone).
    bool IsOutCircle(const glm::vec3& p) const;
    // The largest orthographic size the camera of `mode` can take while the zoom ratio is
    // `ratioZoom`: the opening wide view, or the play size one Zoom booster above the ratio.
    static float LargestViewSize(SceneType mode, float ratioZoom);
    // Inside the largest view (of MainModel's mode and zoom ratio, and never smaller than the
    // camera's own size now) around the main camera, at its aspect, widened by SPAWN_VIEW_MARGIN.
    bool IsInLargestView(const glm::vec3& p) const;

    // The first round(total AI snakes x percent) AI snakes of the list play smart, the others not;
    // ties round to even, the product taken in float: 0.2 of 35 is 7, 0.5 of 35 is 18, 0.25 of 10 is
    // 2. `percent` is a share: pass smartSnake / 10.0f (an integer division would give 0).
    void InitializedSmartSnake(float percent);
    // The smart count after a revival: smartSnake / 2 (integer), clamped as below. Revival raises
    // GameController::SmartSnake with it (difficultyRank is RemoteConfig::difficultyRank).
    static int32_t SmartSnakeAfterRevival(int32_t smartSnake, int32_t difficultyRank);
    // The difficulty timer's step: smartSnake + 2, clamped as below.
    static int32_t SmartSnakeAfterDifficultyStep(int32_t smartSnake, int32_t difficultyRank);
    // At most MAX_SMART_SNAKE, then at least difficultyRank: a floor above the maximum wins.
    static int32_t ClampSmartSnake(int32_t value, int32_t difficultyRank);

    int32_t totalSnake() const { return m_totalSnake; }

    // Registers as the instance; with the profile loaded, starts from empty lists (a single entry
    // already registered is kept), subscribes to the ready event and copies the mode's settings.
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // One candidate loop of RandomSpawnCircle / RandomSpawnPlayer with the disc's radius.
    glm::vec3 RandomSpawnIn(const engine::Transform* t, float discRadius) const;
    void CopyModeConfig();

    static inline engine::Ref<Population> s_instance;
    std::deque<engine::Ref<Piece>> m_piecePool;
    int32_t m_totalSnake = 0;
    int32_t m_piecesMade = 0;
    std::unordered_set<std::string> m_usedNames;
    mutable bool m_warnedNoSpawnPlace = false;  // a field with no free place says so once
    engine::Subscriptions m_subscriptions;      // hub handlers, dropped with the component
};
