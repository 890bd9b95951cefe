/*
 * Shows the reward calendar in use and pays out the day that is due. Refresh does the main work:
 * it reads calendar, progress and time difference, destroys the old tiles and builds new ones, and
 * sets m_isCanClaim when a day is open. The claim button and the tiles' own buttons both end in
 * ClaimOnclick, which checks the time again, grants the reward, saves and refreshes. Because the
 * tiles are rebuilt each time, no reference to one should be kept across a Refresh.
 */
#include "rewards/PopupDailyReward.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/AssetGameManager.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

namespace {

constexpr glm::vec2 kPanelSize{1500.0f, 920.0f};
constexpr glm::vec2 kTileSize{236.0f, 276.0f};
constexpr int32_t kColumns = 4;
constexpr float kGap = 34.0f;

// Gives null when there is no catalog; Refresh then counts zero calendars.
const DailyRewardData* Calendars() {
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    return catalog ? catalog->dailyRewards.get() : nullptr;
}

std::string AmountText(const Reward& reward) {
    if (reward.type == RewardType::Coin) return GameExtension::CoinToString(reward.quantity);
    return "x" + std::to_string(reward.quantity);
}

}  // namespace

PopupDailyReward* PopupDailyReward::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeOnBackgroundTap = true;
    options.footerHeight = 170.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "DAILY REWARD", kPanelSize, options);
    auto* popup = root.AddComponent<PopupDailyReward>();
    popup->popupType = PopupType::DailyReward;
    PopupLook::BindPopup(popup, frame);
    popup->m_content = Widgets::Stretch(frame.content->transform(), "days");
    engine::Button* claim = PopupLook::MakeButton(frame.footer->transform(), "CLAIM", "button_green",
                                                  "icon_check", {420.0f, 140.0f});
    popup->m_buttonClaim = claim;
    popup->m_buttonClaimImage = claim->GetComponent<engine::Image>();
    popup->subscriptions += claim->onClick.Add([popup] { popup->ClaimOnclick(); });
    return popup;
}

void PopupDailyReward::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::DailyReward),
                                [](engine::GameObject& root) { Build(root); });
}

void PopupDailyReward::OnEnable() {
    PopupBase::OnEnable();
    Refresh();
}

void PopupDailyReward::Refresh() {
    m_timeDiff = MainController::CalculateTimeDiff();
    m_isCanClaim = false;
    // Calendar and progress are taken from the same pair in both branches, since the progress is
    // an index into that calendar's days.
    if (MainModel::isClaimTheLastDailyReward) {
        m_rewardBundleUsing = MainModel::prevDailyRewardBundleUsing;
        m_dailyProgress = MainModel::prevDailyRewardProgress;
    } else {
        m_rewardBundleUsing = MainModel::dailyRewardBundleUsing;
        m_dailyProgress = MainModel::dailyRewardProgress;
    }

    for (const engine::Ref<ItemDailyReward>& tile : m_tiles) {
        if (ItemDailyReward* t = tile.get()) {
            // Hidden before being destroyed, so an old tile can't show beside the new ones even if
            // its removal comes later.
            t->gameObject()->SetActive(false);
            engine::World::Get().Destroy(t->gameObject());
        }
    }
    m_tiles.clear();
    m_rewardArray.clear();

    const DailyRewardData* data = Calendars();
    const int32_t bundles = data ? static_cast<int32_t>(data->rewardBundlesData.size()) : 0;
    // Without a catalog the count is 0 and every index fails this test, so data is not null below
    // it.
    if (m_rewardBundleUsing < 0 || m_rewardBundleUsing >= bundles) {
        engine::Log::Warning("PopupDailyReward: no calendar " + std::to_string(m_rewardBundleUsing) +
                             " among " + std::to_string(bundles) + "; nothing to show");
        // m_isCanClaim is already false here, so the button goes grey.
        RefreshClaimButton();
        return;
    }
    // The days are copied into the popup, where ClaimOnclick later looks up the reward.
    m_rewardArray = data->rewardBundlesData[static_cast<size_t>(m_rewardBundleUsing)].rewardData;
    engine::RectTransform* content = m_content.get();
    if (!content) return;

    const int32_t count = static_cast<int32_t>(m_rewardArray.size());
    // Rounds up, so 7 days give (7 + 3) / 4 = 2 rows.
    const int32_t rows = (count + kColumns - 1) / kColumns;
    for (int32_t i = 0; i < count; ++i) {
        const Reward& reward = m_rewardArray[static_cast<size_t>(i)];
        ItemDailyReward* tile = ItemDailyReward::Create(content->transform(), kTileSize);
        const int32_t row = i / kColumns;
        const int32_t column = i % kColumns;
        // Centres the grid on the content. Columns are 270 apart, so x runs from -405 to 405; with
        // two rows, 310 apart, y is 155 and then -155. A short last row fills from the left.
        const float x = (static_cast<float>(column) - (kColumns - 1) * 0.5f) * (kTileSize.x + kGap);
        const float y = ((rows - 1) * 0.5f - static_cast<float>(row)) * (kTileSize.y + kGap);
        tile->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
        tile->gameObject()->name = "day" + std::to_string(i + 1);
        tile->gameObject()->SetActive(true);
        const engine::Sprite* icon = data->GetSprite(reward.type);
        // Init clears both states, so it has to come before the calls below that set them.
        tile->Init(i + 1, icon ? *icon : engine::Sprite{}, AmountText(reward));
        // The progress counts the claimed days and is also the index of the next one. At 2, days 1
        // and 2 show as claimed and day 3 opens if the time difference is above 0.
        if (i < m_dailyProgress) {
            tile->SetClaimed(true);
        } else if (i == m_dailyProgress && m_timeDiff > 0) {
            tile->SetCurrent(true);
            m_isCanClaim = true;
        }
        // The handler holds a reference and checks it, so a tap after the popup is gone does
        // nothing.
        engine::Ref<PopupDailyReward> self(this);
        tile->subscriptions += tile->m_button->onClick.Add([self] {
            if (PopupDailyReward* p = self.get()) p->ClaimOnclick();
        });
        m_tiles.emplace_back(tile);
    }
    RefreshClaimButton();
}

// Depends on m_isCanClaim alone, so it is called after each change of that flag.
void PopupDailyReward::RefreshClaimButton() {
    if (engine::Button* b = m_buttonClaim.get()) b->SetInteractable(m_isCanClaim);
    if (engine::Image* image = m_buttonClaimImage.get())
        image->sprite = Widgets::SpriteNamed(m_isCanClaim ? "button_green" : "button_grey");
}

void PopupDailyReward::ClaimOnclick() {
    PlayClickSound();
    // The time is checked again: only a refresh on a new calendar day lets a claim through.
    if (!m_isCanClaim || isClosing() || MainController::CalculateTimeDiff() <= 0) return;
    // The progress is about to be used as an index, so a value outside the copied days ends the
    // claim before anything is changed.
    if (m_dailyProgress < 0 || m_dailyProgress >= static_cast<int32_t>(m_rewardArray.size())) return;
    // Taken by value, so the reward doesn't depend on m_rewardArray, which Refresh empties.
    const Reward reward = m_rewardArray[static_cast<size_t>(m_dailyProgress)];
    // Cleared before anything is paid, so a second call arriving during the grant stops at the
    // check above.
    m_isCanClaim = false;
    MainController::UpdateDailyRewardProgress(1);
    Grant(reward);
    MainModel::UpdateLastTimeGetDailyReward();
    MainModel::SaveIfLoaded();  // the claim and its stamp reach storage together
    RefreshClaimButton();
    MainController::UpdateNotifyDailyReward(false);
    // Runs last, because it reads progress and time difference again and has to see the values
    // after the claim.
    Refresh();
}

// Boosters go to their own counters and coins go through the controller. A Lenght day only writes
// a log line, but it still counts as claimed, because ClaimOnclick has moved the progress on
// before calling this.
void PopupDailyReward::Grant(const Reward& reward) {
    switch (reward.type) {
        case RewardType::Magnet:
            MainModel::UpdateMagnetQuantity(reward.quantity);
            break;
        case RewardType::SpeedUp:
            MainModel::UpdateSpeedUpQuantity(reward.quantity);
            break;
        case RewardType::Zoom:
            MainModel::UpdateZoomQuantity(reward.quantity);
            break;
        case RewardType::Coin:
            MainController::BonusCoin(reward.quantity, 1);
            break;
        case RewardType::Lenght:
            engine::Log::Info("PopupDailyReward: a length day pays nothing");
            break;
    }
}

void PopupDailyReward::ResetLastDayGetDailyReward() {
    // No Refresh follows here, so the tiles on screen keep their state until the next one.
    MainModel::ResetLastTimeDailyReward();
}
