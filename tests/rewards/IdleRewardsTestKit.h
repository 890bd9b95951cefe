#pragma once
// Set-up of the idle-chest, gift, free-coin and offline-reward tests on top of the reward popups':
// their templates, a catalog time line the test sets, and the pinned draws put back afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RewardsTestKit.h"
#include "engine/ui/Canvas.h"
#include "look/Widgets.h"
#include "rewards/IdleChest.h"
#include "rewards/PopupFreeCoins.h"
#include "rewards/PopupGifts.h"
#include "rewards/PopupOfflineReward.h"

class IdleRewardsFixture : public RewardsFixture {
protected:
    static constexpr int64_t kMinute = 60 * TimeText::TICKS_PER_SECOND;

    void SetUp() override {
        RewardsFixture::SetUp();
        PopupGifts::RegisterTemplate();
        PopupOfflineReward::RegisterTemplate();
        PopupFreeCoins::RegisterTemplate();
    }
    void TearDown() override {
        IdleChest::drawBooster = nullptr;
        PopupGifts::draw = nullptr;
        RewardsFixture::TearDown();
    }

    struct Step {
        float minutes;
        IdleChestRewardType type;
    };
    // The chest's time line and what it pays per reward type.
    void TimeLine(const std::vector<Step>& steps, int32_t coins = 40, int32_t boosters = 1) {
        auto data = std::make_shared<IdleChestData>();
        for (const Step& s : steps) data->timeLineIdleChests.push_back({s.minutes, s.type});
        data->idleChestRewards = {{RewardType::Coin, coins},
                                  {RewardType::Magnet, boosters},
                                  {RewardType::SpeedUp, boosters},
                                  {RewardType::Zoom, boosters}};
        catalog->idleChestDatas = data;
    }
    // A widget under a plain canvas, shown at once (as a screen does after its day check).
    IdleChest* MakeChest() {
        engine::Canvas* canvas = Widgets::MakeCanvas("Canvas", 0);
        IdleChest* chest = IdleChest::Build(*canvas->transform());
        Frame();
        return chest;
    }
    static int32_t Boosters() {
        return MainModel::magnetQuantity + MainModel::speedUpQuantity + MainModel::zoomQuantity;
    }
    // What storage holds now, read back as a new process would.
    int32_t StoredInt(const char* key) { return m_store->store().GetInt(key, -1); }
};
