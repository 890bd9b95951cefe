/*
 * Builds a whole endless-mode game for a test and drives it frame by frame. SetUp cleans the
 * globals, attaches the store and registers the snake templates; BuildGame needs all of that, then
 * assembles the tree and sends the ready event, after which Step moves the game on. BuildGame
 * fills the fixture's raw pointers, but the objects belong to the world and are gone once TearDown
 * resets it. LogLines works on its own and takes over the log for as long as it lives.
 */
#pragma once
// A headless endless-mode game: fresh world and hubs, a profile on a temporary store, the default
// snake templates, and a mode tree built the way the scene builder builds it (population, player's
// snake, follow rig tagged "virtual-camera", GamePlayScene with the HUD bound to it). Frames are
// fixed 1/60 s steps. Every subscriber must have left the hubs by tear-down.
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

struct GameBuildOptions {
    // When false, no rig is made and m_rig stays null.
    bool cameraRig = true;
    int32_t aiSnakes = 0;  // small AI snakes the population spawns on ready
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
        // The world is reset first so that every component has had its chance to unsubscribe. The
        // handler counts are read before Clean, so that a handler left behind is seen before the
        // globals are reset.
        engine::World::Get().Reset();
        EXPECT_EQ(GameController::HandlerCount(), 0u)
            << "a destroyed component left a game hub handler behind";
        EXPECT_EQ(MainController::HandlerCount(), 0u)
            << "a destroyed component left a menu hub handler behind";
        Clean();
        // MainModel holds only a pointer to the store, which dies with this fixture, so it is
        // detached here.
        MainModel::SetStore(nullptr);
        engine::SpriteCatalog::Get().SetLoadTextures(true);
    }
    static void Clean() { ResetPlayGlobalsForTests(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    }
    static void StepSeconds(float seconds) {
        // Rounds to the nearest frame, because a float division can land just below a whole number
        // and a plain cast would then lose a frame. At 1/60 s, 0.25 s gives 15 frames.
        Step(static_cast<int>(std::lround(seconds / engine::Time::kFixedStep)));
    }

    // The mode tree, built as one template (creation hooks after the whole tree exists), then the
    // switcher's ready event.
    void BuildGame(const GameBuildOptions& options = {}, bool ready = true) {
        // The camera is made before the tree and outside it, so it already exists when the tree's
        // creation hooks run.
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = GameConstant::ORTHOGRAPHIC_SIZE;

        m_tree = engine::Instantiate(
            [this, options](engine::GameObject& root) {
                engine::Transform* tree = root.transform();
                m_population = engine::GameObject::Create("Population", tree)->AddComponent<Population>();
                // The counts are set here by hand, before the ready event makes the population
                // spawn. Only small snakes can be asked for; the other three counts are zero.
                m_population->initByUser = true;
                m_population->small = options.aiSnakes;
                m_population->medium = m_population->big = m_population->fake = 0;

                engine::GameObject* player = engine::Instantiate(
                    SnakeTemplates::SNAKE_PLAYER, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), tree);
                m_player = player->GetComponent<Snake>();
                if (options.cameraRig) {
                    engine::GameObject* rigObject = engine::GameObject::Create("VirtualCamera", tree);
                    rigObject->SetTag(GameConstant::TAG_CAMERA);
                    m_rig = rigObject->AddComponent<engine::FollowCamera>();
                    m_rig->SetOrthographicSize(GameConstant::ORTHOGRAPHIC_SIZE);
                    // The rig follows the head and not the snake's root object. Without a head it
                    // is left with no target.
                    if (SnakeHead* head = m_player->snakeHead.get()) m_rig->SetTarget(head->gameObject());
                }
                // The scene component is added once the population, player and rig exist, and the
                // HUD is bound to it while the template is still being built.
                m_scene = root.AddComponent<GamePlayScene>();
                m_hud = HudBuilder::Build(tree);
                HudBuilder::Bind(m_scene, m_hud);
            },
            "SceneInfinity");
        // Passing false for ready leaves the game built but not started, so a test can change it
        // first and send the event itself.
        if (ready) GameController::Ready();
    }

    // Each control layout has a left-hand and a right-hand object, and every active one counts.
    // Missing objects are skipped.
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
struct LogLines {
    // The log receives the address of this object, so it must stay in place while it collects.
    // There is one sink: a second LogLines takes over from the first, and whichever ends first
    // clears it for both.
    LogLines() { engine::Log::SetSink(&LogLines::Collect, this); }
    ~LogLines() { engine::Log::SetSink(nullptr, nullptr); }
    // A copy would clear the sink when it is destroyed, while the first object still expects
    // lines.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    // Counts lines, not matches: a line that holds the text twice adds one. The match is
    // case-sensitive and can be anywhere in the line.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    static void Collect(engine::LogLevel, std::string_view message, void* user) {
        // The message is only a view, so its text is copied into a string that outlives the log
        // call.
        static_cast<LogLines*>(user)->lines.emplace_back(message);
    }
};
