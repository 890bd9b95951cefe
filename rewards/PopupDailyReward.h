#pragma once
// The daily-reward calendar (PopupType DailyReward): the catalog's calendars of eight days, one day
// claimed per new UTC calendar day. The day is claimable when MainController::CalculateTimeDiff finds
// the visit's start on a later UTC date than the last claim; a claim stamps the last claim with now,
// so neither a second showing nor a new main screen in the same visit claims again.
//
// Claiming the eighth day moves to the next calendar (the first after the last); until the next
// claimable day the popup shows the calendar just completed, every day claimed.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/PopupBase.h"
#include "profile/AssetRecords.h"
#include "rewards/ItemDailyReward.h"

class PopupDailyReward : public PopupBase {
public:
    static constexpr int32_t MAX_DAYS_IN_DAILY_REWARD = 8;

    engine::Ref<engine::RectTransform> m_content;  // the tiles' parent
    engine::Ref<engine::Button> m_buttonClaim;
    engine::Ref<engine::Image> m_buttonClaimImage;

    // Builds the popup into a template's root.
    static PopupDailyReward* Build(engine::GameObject& root);
    // The template "PopupDailyReward".
    static void RegisterTemplate();

    // The claim button (and the claimable tile): pays the day shown as current.
    void ClaimOnclick();
    // Back to the first calendar's first day, the last claim five days back (kept for testing by hand).
    void ResetLastDayGetDailyReward();

    bool canClaim() const { return m_isCanClaim; }
    int32_t shownBundle() const { return m_rewardBundleUsing; }
    int32_t shownProgress() const { return m_dailyProgress; }
    const std::vector<engine::Ref<ItemDailyReward>>& tiles() const { return m_tiles; }

    void OnEnable() override;

private:
    void Refresh();
    void RefreshClaimButton();
    void Grant(const Reward& reward);

    std::vector<engine::Ref<ItemDailyReward>> m_tiles;
    std::vector<Reward> m_rewardArray;
    bool m_isCanClaim = false;
    int32_t m_timeDiff = 0;
    int32_t m_rewardBundleUsing = 0;
    int32_t m_dailyProgress = 0;
};
