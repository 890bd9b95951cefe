#pragma once
// Shared set-up of the reward popup tests: the menu fixture (recording graphics, clean hubs, a profile
// on a temporary store, the clock pinned), a popup manager under a plain popup canvas with the two
// reward templates, a catalog whose wheel and calendars the test sets, an ad facade over a scripted
// network, and the toasts and badge notifications raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hubs/MainController.h"
#include "menu/MenuTestKit.h"
#include "menu/PopupManager.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"
#include "profile/SystemController.h"
#include "rewards/GlobalsTestKit.h"
#include "rewards/PopupDailyReward.h"
#include "rewards/PopupLuckySpin.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/IAdNetwork.h"

class RewardsFixture : public MenuFixture {
protected:
    static constexpr int64_t kDay = TimeText::TICKS_PER_DAY;
    static constexpr int64_t kSecond = TimeText::TICKS_PER_SECOND;

    void SetUp() override {
        ResetRewardsGlobalsForTests();
        MenuFixture::SetUp();
        MainModel::LoadConfig("{}");  // a first start: one spin, the last claim five days back
        MainModel::timeStartOnline = TimeText::ToText(m_now);
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        catalog = AssetGameManager::Instance();
        IAdNetwork::SetCurrent(&network);
        PopupLuckySpin::RegisterTemplate();
        PopupDailyReward::RegisterTemplate();
        m_listening +=
            MainController::noticeEvent.Add([this](const std::string& m) { notices.push_back(m); });
        m_listening +=
            MainController::onUpdateNotifyCanSpin.Add([this](bool on) { spinBadges.push_back(on); });
        m_listening +=
            MainController::onUpdateNotifyDailyReward.Add([this](bool on) { dailyBadges.push_back(on); });
        manager = MakeManager();
    }
    void TearDown() override {
        m_listening.Clear();
        MenuFixture::TearDown();
        engine::ContentSystem::Reset();
        ResetRewardsGlobalsForTests();
    }

    // A wheel of these amounts and chances, in wheel order.
    void Wheel(const std::vector<int32_t>& amounts, const std::vector<float>& chances) {
        auto data = std::make_shared<LuckySpinData>();
        for (size_t i = 0; i < amounts.size(); ++i)
            data->luckySpinInfos.push_back({LuckySpinRewardType::Coin, amounts[i], chances[i]});
        catalog->luckySpins = data;
    }
    // `bundles` calendars of eight days; day d of calendar b pays `pay(b, d)`.
    template <class F>
    void Calendars(int bundles, F pay) {
        auto data = std::make_shared<DailyRewardData>();
        for (int b = 0; b < bundles; ++b) {
            RewardBundle bundle;
            for (int d = 0; d < 8; ++d) bundle.rewardData.push_back(pay(b, d));
            data->rewardBundlesData.push_back(bundle);
        }
        catalog->dailyRewards = data;
    }

    // The ad facade as the loading scene makes it, its network ready.
    void MakeReadyAds() {
        engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        SystemController::InitAds();
        network.CompleteInit();
    }
    void WatchVideo() {
        network.Rewarded();
        network.CloseRewarded();
    }

    template <class T>
    T* Open(PopupType type) {
        MainController::OpenPopup(type);
        Frame();
        engine::GameObject* object = manager->PopupObject(type);
        T* popup = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Closes the popup and waits out its closing.
    void CloseAndWait(PopupBase* popup) {
        popup->Close();
        StepSeconds(0.5f);
    }
    void StepSeconds(float seconds) { Frames(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button.get() && button->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.get() && object->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text.get() ? text->text : "<none>";
    }

    AssetGameManager* catalog = nullptr;
    PopupManager* manager = nullptr;
    adstest::FakeAdNetwork network;
    std::vector<std::string> notices;
    std::vector<bool> spinBadges;
    std::vector<bool> dailyBadges;
    engine::Subscriptions m_listening;
};
