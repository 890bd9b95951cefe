#pragma once
// Shared set-up of the end-of-game popup tests: the menu fixture (recording graphics, clean hubs and
// templates, a profile on a temporary store), a popup manager with the end-of-game templates, an ad
// facade over a scripted network, analytics that records names, and counters of the hub events the
// popups raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "menu/MenuTestKit.h"
#include "menu/PopupManager.h"
#include "play/EndGamePopups.h"
#include "play/GlobalsTestKit.h"
#include "play/PopupFreeTime.h"
#include "play/PopupOnceTime.h"
#include "play/PopupPause.h"
#include "play/PopupResult.h"
#include "play/PopupRevival.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/IAdNetwork.h"
#include "services/IAnalyticsService.h"
#include "services/IAttributionService.h"
#include "services/TrackingManager.h"

class PopupFixture : public MenuFixture {
protected:
    void SetUp() override {
        ResetPlayGlobalsForTests();
        MenuFixture::SetUp();
        IAdNetwork::SetCurrent(&network);
        IAnalyticsService::SetCurrent(&analytics);
        IAttributionService::SetCurrent(&attribution);
        SystemVariable::analyticsReady = true;
        MainModel::LoadConfig("{}");
        EndGamePopups::mainSceneOpener = [this] { ++mainScenes; };
        EndGamePopups::RegisterTemplates();

        m_noticeListening =
            MainController::noticeEvent.Add([this](const std::string& m) { notices.push_back(m); });
        gameListening += GameController::onFinishEvent.Add([this] { ++finishes; });
        gameListening += GameController::onRevivalEvent.Add([this] { ++revivals; });
        gameListening += GameController::onRestartEvent.Add([this] { ++restarts; });
        gameListening += GameController::onRewardTimeEvent.Add([this](float t) { rewardTimes.push_back(t); });

        manager = MakeManager();
        GameController::Init();  // a fresh game: a new record, nothing finished
    }
    void TearDown() override {
        ResetPlayGlobalsForTests();
        MenuFixture::TearDown();
    }

    // The ad facade as the loading scene makes it, its network ready.
    AdsManager* MakeReadyAds() {
        auto* ads = engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        SystemController::InitAds();
        network.CompleteInit();
        return ads;
    }
    // The popup of `type` the manager built (nullptr before its first opening).
    template <class T>
    T* Popup(PopupType type) {
        engine::GameObject* object = manager->PopupObject(type);
        return object ? object->GetComponent<T>() : nullptr;
    }
    bool IsOpen(PopupType type) {
        engine::GameObject* object = manager->PopupObject(type);
        if (!object) return false;
        for (const auto& open : manager->openPopups())
            if (open.get() == object) return true;
        return false;
    }
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button.get() != nullptr);
        button->Press();
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button.get() && button->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text.get() ? text->text : "<none>";
    }
    void StepSeconds(float seconds) { Frames(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }
    // Every queued analytics event delivered.
    void DrainEvents() {
        for (int i = 0; i < 200 && TrackingManager::Instance()->analyticsQueueCount() > 0; ++i) Frame();
    }
    // A video shown by the network, watched to its reward and closed.
    void WatchVideo() {
        network.Rewarded();
        network.CloseRewarded();
    }

    adstest::FakeAdNetwork network;
    adstest::RecordingAnalytics analytics;
    adstest::SilentAttribution attribution;
    adstest::LogLines log;
    PopupManager* manager = nullptr;
    std::vector<std::string> notices;
    std::vector<float> rewardTimes;
    int finishes = 0;
    int revivals = 0;
    int restarts = 0;
    int mainScenes = 0;
    // The kit's own game-hub recorders (a test that checks for leftovers drops them first).
    engine::Subscriptions gameListening;
    engine::Subscription m_noticeListening;
};
