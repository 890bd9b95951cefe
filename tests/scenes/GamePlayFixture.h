#pragma once
// A headless endless-mode game: fresh world and hubs, a profile on a temporary store, the default
// snake templates, the play scene's main camera and a mode tree from the game's own builder
// (population, player's snake, follow rig tagged "virtual-camera", GamePlayScene with the HUD bound
// to it). Frames are fixed 1/60 s steps. Every subscriber must have left the hubs by tear-down.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arena/PlayerInput.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "arena/SnakeTemplates.h"
#include "engine/UITestKit.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "play/GamePlayScene.h"
#include "play/GlobalsTestKit.h"
#include "play/HudBuilder.h"
#include "play/UIBooster.h"
#include "play/UIChooseItem.h"
#include "play/UIControl.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/TempStore.h"
#include "scenes/ModeBuilder.h"

// The test game's shorthand for the builder's options.
struct GameBuildOptions {
    bool cameraRig = true;
    int32_t aiSnakes = 0;  // small AI snakes the population spawns on ready
    bool boards = false;   // the live leaderboard and the mini-map in their HUD slots
};

class GamePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        m_store = std::make_unique<TempStore>();
        MainModel::SetStore(&m_store->store());
        MainModel::LoadConfig("{}");
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        SnakeTemplates::RegisterDefaults();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        EXPECT_EQ(GameController::HandlerCount(), 0u)
            << "a destroyed component left a game hub handler behind";
        EXPECT_EQ(MainController::HandlerCount(), 0u)
            << "a destroyed component left a menu hub handler behind";
        Clean();
        MainModel::SetStore(nullptr);
        engine::SpriteCatalog::Get().SetLoadTextures(true);
    }
    static void Clean() { ResetPlayGlobalsForTests(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    }
    static void StepSeconds(float seconds) {
        Step(static_cast<int>(std::lround(seconds / engine::Time::kFixedStep)));
    }

    // The mode tree from the game's builder, as one template (creation hooks after the whole tree
    // exists), then the switcher's ready event. The test game has no field (walls, food, pickups) and
    // (unless asked) no leaderboard or mini-map; its population holds `aiSnakes` small AI snakes.
    void BuildGame(const GameBuildOptions& options = {}, bool ready = true) {
        ModeBuilder::MakeMainCamera();
        ModeOptions mode;
        mode.field = false;
        mode.leaderBoard = options.boards;
        mode.miniMap = options.boards;
        mode.cameraRig = options.cameraRig;
        PopulationConfig crowd;
        crowd.small = options.aiSnakes;
        crowd.medium = crowd.big = crowd.fake = 0;
        mode.population = crowd;
        BuildMode(mode);
        if (ready) GameController::Ready();
    }
    // Any mode tree from the builder, kept in the fixture's members.
    void BuildMode(const ModeOptions& mode) {
        ModeTree built;
        m_tree = engine::Instantiate(
            [&built, mode](engine::GameObject& root) { built = ModeBuilder::Build(root, mode); },
            "SceneInfinity");
        m_population = built.population;
        m_player = built.player;
        m_rig = built.rig;
        m_scene = built.scene;
        m_hud = built.hud;
    }

    static int CountActiveLayouts(const Hud& hud) {
        int shown = 0;
        for (UIControl* control : hud.controlLayouts)
            for (const engine::GameObject* hand : {control->handerLeft.get(), control->handerRight.get()})
                if (hand && hand->activeSelf()) ++shown;
        return shown;
    }

    std::unique_ptr<TempStore> m_store;
    engine::GameObject* m_tree = nullptr;
    Population* m_population = nullptr;
    Snake* m_player = nullptr;
    engine::FollowCamera* m_rig = nullptr;
    GamePlayScene* m_scene = nullptr;
    Hud m_hud;
};

// Lines logged during a test, kept off the console.
using LogLines = uitest::LogCapture;
