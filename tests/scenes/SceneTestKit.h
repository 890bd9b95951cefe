#pragma once
// A fresh process for every scene test: the world, the hubs, the registries, the content system and
// the game state back at process start, the profile on a temporary store, sprites without textures.
// Frames are fixed 1/60 s steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arena/PlayerInput.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "play/GlobalsTestKit.h"
#include "profile/AssetGameManager.h"
#include "profile/LoadingScene.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "profile/TempStore.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        m_store = std::make_unique<TempStore>();
        MainModel::SetStore(&m_store->store());
    }
    void TearDown() override {
        engine::World::Get().Reset();
        MainModel::SetStore(nullptr);
        m_store.reset();
        Clean();
    }
    static void Clean() { ResetPlayGlobalsForTests(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    }
    static std::string ActiveName() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string();
    }
    // Frames in `seconds` of fixed steps.
    static int Frames(double seconds) { return static_cast<int>(seconds / engine::Time::kFixedStep + 0.5); }

    std::unique_ptr<TempStore> m_store;
};
