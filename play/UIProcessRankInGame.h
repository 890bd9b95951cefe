#pragma once
// The in-game rank bar: a row of stones, each a leaderboard rank to reach with its coins. Reaching a
// new stone stops the game, brings the bar to the middle of the screen, and opens PopupProcessRank,
// which pays every stone passed since the last show (MainModel::coinProcessRank) and resumes play.
//
// The stones come from the remote rank list (RemoteConfig::stoneProcessRankInGameJson), easiest
// first; with an empty list the bar hides itself for the whole game and listens to nothing. Coins
// are the last m_maxItem entries of m_stoneReward. Each stone pays once: falling back and climbing
// again pays nothing more. The show runs on real time, since the game is stopped meanwhile.
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UIProcessRankInGame : public engine::Component {
public:
    static constexpr float SHOW_ANCHORED_Y = -500.0f;  // the bar's height during the show
    static constexpr float SHOW_SCALE = 2.0f;
    static constexpr float FILL_SECONDS = 0.25f;
    static constexpr const char* INTERSTITIAL_LOCATION = "RANK_PROCESS";

    engine::Ref<engine::RectTransform> m_processUI;
    engine::Ref<engine::Image> m_sliderFilledProcess;
    engine::Ref<engine::RectTransform> m_contentReward;
    // Makes one stone item under the given parent, with child texts "text-coin" and "text-rank".
    std::function<engine::GameObject*(engine::Transform&)> m_itemReward;
    std::vector<int32_t> m_stoneReward{40, 60, 80, 120, 200};

    // The bar at the top middle of `parent` (the HUD's safe area), stones built on its first frame.
    static UIProcessRankInGame* Build(engine::Transform* parent);

    // The leaderboard ranked the player at `rank` (1 is first).
    void OnUpdateRankProcess(int32_t rank);

    // Read-outs (tests, the bot).
    int32_t maxItem() const { return m_maxItem; }
    int32_t currentStoneRank() const { return m_currentStoneRank; }
    float filledValue() const { return m_filledValue; }
    bool showing() const { return m_show.running(); }
    const std::vector<int32_t>& stoneRanks() const { return m_listStoneRankItems; }
    const std::vector<int32_t>& stoneRewards() const { return m_listStoneRewardItems; }
    size_t itemCount() const { return m_listObjectItems.size(); }
    engine::GameObject* item(size_t index) const;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Show();
    void SetFill(float value);
    void MoveBar(float anchoredY, float scale, float seconds);

    engine::TweenHandle m_processTweener;
    engine::RoutineHandle m_show;
    std::vector<engine::Ref<engine::GameObject>> m_listObjectItems;
    std::vector<int32_t> m_listStoneRankItems;
    std::vector<int32_t> m_listStoneRewardItems;
    float m_anchorPosYBase = 0.0f;
    float m_filledValue = 0.0f;
    int32_t m_lastPlayerRank = INT_MAX;
    int32_t m_currentPlayerRank = -1;
    int32_t m_currentStoneRank = -1;
    int32_t m_maxItem = 0;
    engine::Subscriptions m_subscriptions;
};
