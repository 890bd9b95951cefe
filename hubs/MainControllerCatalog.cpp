// The hub operations that need the content catalog. They live apart from the rest of the hub so that
// code which only raises menu events (the ads' notice, say) does not pull the catalog into its link:
// the game layers are static libraries in a cycle, and each extra hop can outrun the linker's walk.
#include "engine/core/Log.h"
#include "hubs/MainController.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

void MainController::OpenScene(SceneType scene) {
    UpdateWeightSnake();
    MainModel::UpdateScenePlaying(scene);
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny()) {
        catalog->OpenSceneGame();
    } else {
        engine::Log::Warning("MainController::OpenScene: no content catalog, the play scene is not opened");
    }
}

void MainController::UpdateDailyRewardBundle(int32_t quantity) {
    const int32_t bundle = MainModel::dailyRewardBundleUsing;
    MainModel::UpdatePrevDailyRewardBundle(bundle);
    const AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const int32_t bundles = catalog ? catalog->SizeDailyRewardBundle() : 0;
    if (static_cast<int64_t>(bundle) + quantity < bundles) {
        MainModel::UpdateDailyRewardBundle(quantity);
    } else {
        MainModel::dailyRewardBundleUsing = 0;
    }
}
