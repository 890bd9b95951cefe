#pragma once
// The game's three scenes and the templates they build from, composed in code the way a scene editor
// would author them.
//
//   "LoadScene"  the loading screen (LoadingScene, progress bar, logo) and every manager that keeps
//                itself across scenes: content catalog, sound, remote values, ads, app-open ads,
//                attribution, the analytics sender
//   "MainScene"  the main screen (MainScene) over a live background field with the home snake
//   "GameScene"  the play scene: its camera, the scene switcher (GameSceneManager) and the popup
//                manager; the switcher builds "SceneInfinity", "SceneTreasure" or "SceneCollection"
//
// The mode trees (scenes/ModeBuilder.h): "SceneInfinity" is the field (walls and background, the
// population, the food field), the player's snake, the follow rig on its head, the endless game's
// rules with the HUD, the live leaderboard and the mini-map. "SceneTreasure" has Treasure's rules and
// clock on its own field, "SceneCollection" Collection's rules, the letters and the word on the HUD.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class Scenes {
public:
    static constexpr const char* LOAD_SCENE = "LoadScene";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* GAME_SCENE = "GameScene";

    // What the runner's bootstrap does once the backend exists: starts audio (silent without a
    // device), web requests, the autoplay bot (--autoplay) and the UI, makes the full profile save run on
    // quit (window closed, SIGINT/SIGTERM, frame or time limit) and on going to the background, registers
    // everything and opens "LoadScene". Calling it again does not add the save handlers twice.
    static void Bootstrap();
    // After the run: drops the save handlers, closes the profile store (flushing it) and the audio.
    static void Shutdown();

    // Templates, then scenes. Safe to call again (everything is registered anew).
    static void RegisterAll();
    // The snake parts and the three mode trees.
    static void RegisterTemplates();
    static void RegisterScenes();

    // Scene builders (one source file each).
    static void BuildLoadScene(engine::Scene& scene);
    static void BuildMainScene(engine::Scene& scene);
    static void BuildGameScene(engine::Scene& scene);
    // The play content of each mode (the root the switcher made), built by ModeBuilder.
    static void BuildSceneInfinity(engine::GameObject& root);
    static void BuildSceneTreasure(engine::GameObject& root);
    static void BuildSceneCollection(engine::GameObject& root);

    // The skin store configuration text: from the content bundles when they provide the content (a
    // bounded blocking load), else <content folder>/store_config.json; "{}" with a log line when it
    // cannot be read, so the profile still loads (with no store skins).
    static std::string ReadStoreConfig();
};
