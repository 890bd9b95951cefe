#pragma once
// The object tree of a play mode, in one place for the game, the tests and the benchmarks.
//
// Under the root, in this order (creation hooks and hub subscriptions follow it, so it is part of the
// game: the population hears the ready event before the food field, and the AI snakes are placed
// first):
//   field      the arena layers, the walls and background (ObjectsManager), the population, the food
//              field with its pickups (FoodManager)    -- without the field: the population alone
//   letters    Collection only: the letter manager (AlphabetManager)
//   player     the player's snake from its template
//   rig        the follow rig tagged "virtual-camera" on the player's head
//   mode scene the mode's rules (GameCoinScene for Treasure, GamePlayCollection for Collection,
//              GamePlayScene for Infinity) with its HUD bound to it (Treasure's clock; Collection's
//              word row and clock)
//   ranking    the live leaderboard in the HUD's slot (without a HUD: its ranking alone, no rows)
//   mini-map   in the HUD's slot
// The population and the food field copy the mode's settings from the catalog on creation unless the
// options give their own (then they keep those: initByUser).
#include <cstdint>
#include <optional>

#include "play/HudBuilder.h"
#include "profile/AssetRecords.h"
#include "profile/GameEnums.h"

class FoodManager;
class GamePlayScene;
class Population;
class Snake;
namespace engine {
class Camera;
class FollowCamera;
class GameObject;
}  // namespace engine

struct ModeOptions {
    SceneType mode = SceneType::Infinity;
    // Walls, background, arena layers and the food field; off: only the population holds the field.
    bool field = true;
    // The crowd and field size; empty: the mode's settings from the catalog.
    std::optional<PopulationConfig> population;
    // The food and pickups; empty: the mode's settings from the catalog (no effect without the field).
    std::optional<FoodConfig> food;
    bool player = true;
    bool cameraRig = true;
    // The mode's rules and its HUD.
    bool modeScene = true;
    bool leaderBoard = true;
    bool miniMap = true;  // needs the mode scene's HUD
    // Seeds the game's random generator before the build, so a test or benchmark gets the same field;
    // empty: the generator goes on as the runner seeded it.
    std::optional<uint32_t> seed;
};

// What was built; a part left out by the options is null (and the HUD empty).
struct ModeTree {
    Population* population = nullptr;
    FoodManager* foodManager = nullptr;
    Snake* player = nullptr;
    engine::FollowCamera* rig = nullptr;
    GamePlayScene* scene = nullptr;
    Hud hud;
};

class ModeBuilder {
public:
    // Builds the mode's tree under `root` (the root the scene switcher made, or any object).
    static ModeTree Build(engine::GameObject& root, const ModeOptions& options = {});
    // The play scene's main camera: tagged "MainCamera", at z -10, the play size, the field's colour.
    static engine::Camera* MakeMainCamera();
};
