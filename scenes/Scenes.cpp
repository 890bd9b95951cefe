#include "scenes/Scenes.h"

#include "arena/Booster.h"
#include "arena/Coin.h"
#include "arena/FoodManager.h"
#include "arena/ObjectAlphabet.h"
#include "arena/ObjectChest.h"
#include "arena/ObjectsManager.h"
#include "arena/SnakeTemplates.h"
#include "engine/app/Runner.h"
#include "engine/audio/Audio.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/EncryptedBundleProvider.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UISystem.h"
#include "menu/PopupBoosterInfo.h"
#include "menu/PopupPiggyBank.h"
#include "menu/PopupSelect.h"
#include "menu/PopupSetting.h"
#include "menu/PopupUnlockSkinProgress.h"
#include "play/EndGamePopups.h"
#include "play/GameSceneManager.h"
#include "play/PopupProcessRank.h"
#include "profile/MainModel.h"
#include "rewards/PopupDailyQuest.h"
#include "rewards/PopupDailyReward.h"
#include "rewards/PopupFreeCoins.h"
#include "rewards/PopupGifts.h"
#include "rewards/PopupLuckySpin.h"
#include "rewards/PopupOfflineReward.h"
#include "scenes/AutoplayBot.h"

namespace {
// The profile saves on quit and on a trip to the background, from Bootstrap to Shutdown.
engine::Subscriptions& SaveHooks() {
    static engine::Subscriptions hooks;
    return hooks;
}
// The last save of a run: when it fails the profile on disk is behind the game, and the exit code
// must say so.
void SaveAtQuit() {
    if (!MainModel::SaveIfLoaded()) engine::Runner::ReportFailure("the profile could not be saved");
}
// A later save may still succeed (the store can come back), so this one is only logged.
void SaveInBackground() {
    if (!MainModel::SaveIfLoaded())
        engine::Log::Warning("the profile could not be saved on going to the background");
}
}  // namespace

void Scenes::Bootstrap() {
    engine::Audio::Init();
    engine::WebRequests::InstallFrameHook();
    // Content comes from the scrambled bundles, or from plain files when there are none.
    engine::EncryptedBundleProvider::InstallForGame();
    // Both after the runner's input backend, so taps land in their own frame; the bot's finger goes
    // down before the UI reads the touches.
    const engine::RunnerOptions& options = engine::Runner::options();
    if (options.autoplay) AutoplayBot::Install(options.seed.value_or(1u));
    engine::UISystem::Install();

    // Coins won in a game must survive a closed window, a signal and a trip to the background.
    SaveHooks().Clear();
    SaveHooks() += engine::Runner::onQuitRequested.Add(&SaveAtQuit);
    SaveHooks() += engine::Runner::onBackground.Add(&SaveInBackground);

    RegisterAll();
    engine::SceneManager::LoadSceneImmediate(LOAD_SCENE);
}

void Scenes::Shutdown() {
    SaveHooks().Clear();
    engine::KeyValueStore::CloseMain();
    engine::Audio::Shutdown();
}

void Scenes::RegisterAll() {
    RegisterTemplates();
    RegisterScenes();
}

void Scenes::RegisterTemplates() {
    SnakeTemplates::RegisterDefaults();
    ObjectsManager::RegisterDefaultTemplates();
    FoodManager::RegisterDefaultTemplates();
    Booster::RegisterTemplates();
    Coin::RegisterTemplate();
    ObjectChest::RegisterTemplate();
    ObjectAlphabet::RegisterTemplate();
    EndGamePopups::RegisterTemplates();
    PopupLuckySpin::RegisterTemplate();
    PopupDailyReward::RegisterTemplate();
    PopupBoosterInfo::RegisterTemplate();
    PopupPiggyBank::RegisterTemplate();
    PopupSelect::RegisterTemplate();
    PopupSetting::RegisterTemplate();
    PopupGifts::RegisterTemplate();
    PopupFreeCoins::RegisterTemplate();
    PopupOfflineReward::RegisterTemplate();
    PopupDailyQuest::RegisterTemplate();
    PopupProcessRank::RegisterTemplate();
    PopupUnlockSkinProgress::RegisterTemplate();
    engine::Templates::Register(GameSceneManager::SCENE_INFINITY, &Scenes::BuildSceneInfinity);
    engine::Templates::Register(GameSceneManager::SCENE_TREASURE, &Scenes::BuildSceneTreasure);
    engine::Templates::Register(GameSceneManager::SCENE_COLLECTION, &Scenes::BuildSceneCollection);
}

void Scenes::RegisterScenes() {
    engine::SceneManager::RegisterScene(LOAD_SCENE, &Scenes::BuildLoadScene);
    engine::SceneManager::RegisterScene(MAIN_SCENE, &Scenes::BuildMainScene);
    engine::SceneManager::RegisterScene(GAME_SCENE, &Scenes::BuildGameScene);
}

std::string Scenes::ReadStoreConfig() {
    // The loading scene needs the text while it is built, so a bundle load waits for it (bounded).
    if (auto* bundles = dynamic_cast<engine::EncryptedBundleProvider*>(engine::ContentSystem::provider())) {
        std::string bundled;
        if (bundles->LoadNow("store_config", bundled)) return bundled;
        engine::Log::Warning("store configuration not in the bundles; reading the content folder");
    }
    const std::string path = engine::ContentSystem::DefaultContentFolder() + "/store_config.json";
    std::string text;
    if (!engine::ReadTextFile(path, text)) {
        engine::Log::Error("store configuration '" + path + "' cannot be read; the store starts empty");
        return "{}";
    }
    return text;
}
