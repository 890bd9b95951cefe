#pragma once
// The profile floor's process globals on top of the engine's (see engine/GlobalsTestKit.h).
#include "engine/GlobalsTestKit.h"
#include "profile/AssetGameManager.h"
#include "profile/LoadingScene.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "profile/TimeText.h"

// The engine's globals, then the model as the process starts (no store), the real clock, the
// start-up hub, system flags, remote values, the catalog's completion and start-up opening, and the
// daily-quest hook.
inline void ResetProfileGlobalsForTests() {
    engine::ResetGlobalsForTests();
    SystemController::ClearAllSubscribers();
    SystemVariable::ResetToProcessStart();
    RemoteConfig::ResetToProcessStart();
    MainModel::ResetToProcessStart();
    MainModel::SetStore(nullptr);
    TimeText::nowTicks = nullptr;
    AssetGameManager::completeEvent.Clear();
    LoadingScene::initDailyQuest = nullptr;
    AssetGameManager::openSceneInAppOpen = nullptr;
}
