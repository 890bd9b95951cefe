/*
 * Builds the widget tree of the welcome-back popup in code and then runs each showing from two
 * saved time stamps. Build only lays out labels, bar and buttons; OnEnable works out the minutes
 * and coins, fills the texts in and delays the claim button. Clicks go through
 * GetOfflineRewardOnClick and closing through OnCloseClicked, and both end in Pay, which credits
 * the coins, moves the stamp and closes. The m_opened flag is shared by these paths and lets the
 * first one to arrive win.
 */
#include "rewards/PopupOfflineReward.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "profile/TimeText.h"
#include "services/AdsManager.h"

namespace {

constexpr glm::vec2 kPanelSize{1200.0f, 860.0f};
constexpr glm::vec2 kBarSize{760.0f, 64.0f};

engine::Text* OutlinedLabel(engine::RectTransform* rect, const std::string& text, float size,
                            engine::Color color = engine::Color::White()) {
    engine::Text* label =
        Widgets::Label(rect, text, size, engine::Text::Alignment::MiddleCenter, color, true);
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    return label;
}

// Whole hours drop the minutes part: 59 gives "59 min", 60 gives "1 hour", 125 gives "2 hours 5
// min".
std::string AwayText(int32_t minutes) {
    if (minutes >= 60) {
        const int32_t hours = minutes / 60;
        const int32_t rest = minutes % 60;
        return "You were away for " + std::to_string(hours) + (hours == 1 ? " hour" : " hours") +
               (rest > 0 ? " " + std::to_string(rest) + " min" : "");
    }
    return "You were away for " + std::to_string(minutes) + " min";
}

}  // namespace

// The component is added before BindPopup because the frame is bound to it. Texts set here are
// placeholders that OnEnable replaces. Both click handlers capture the popup as a bare pointer, so
// they must not outlive it; their subscriptions are kept in the popup itself.
PopupOfflineReward* PopupOfflineReward::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeOnBackgroundTap = true;
    options.footerHeight = 180.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "WELCOME BACK", kPanelSize, options);
    auto* popup = root.AddComponent<PopupOfflineReward>();
    popup->popupType = PopupType::OfflineReward;
    PopupLook::BindPopup(popup, frame);
    engine::Transform* content = frame.content->transform();

    engine::RectTransform* away =
        Widgets::Rect(content, "away", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 60.0f});
    popup->m_textAway = OutlinedLabel(away, "", 42.0f, Palette::kTextLight);

    engine::RectTransform* glow =
        Widgets::Rect(content, "glow", {0.5f, 0.5f}, {-120.0f, 40.0f}, {300.0f, 300.0f});
    Widgets::SpriteImage(glow, "ring_soft", Palette::kTextGold);
    engine::Image* coins = Widgets::MakeImage(content, "coins", "icon_coins", {190.0f, 190.0f});
    coins->rectTransform()->SetAnchoredPosition({-120.0f, 40.0f});
    engine::RectTransform* amount =
        Widgets::Rect(content, "amount", {0.5f, 0.5f}, {110.0f, 40.0f}, {300.0f, 110.0f});
    popup->m_textReward = OutlinedLabel(amount, "0", 92.0f, Palette::kTextGold);

    engine::RectTransform* bar = Widgets::Rect(content, "bar", {0.5f, 0.0f}, {0.0f, 80.0f}, kBarSize);
    Widgets::SpriteImage(bar, "progress_bg");
    engine::RectTransform* fill = Widgets::Stretch(bar->transform(), "fill", {6.0f, 6.0f}, {-6.0f, -6.0f});
    Widgets::SpriteImage(fill, "progress_fill_gold");
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    // The slider serves as a progress bar only, so the player must not be able to drag it.
    slider->SetInteractable(false);
    popup->m_sliderProcess = slider;
    engine::RectTransform* process = Widgets::Stretch(bar->transform(), "text");
    popup->m_textProcess = OutlinedLabel(process, "0/0", 38.0f);

    engine::Button* video = PopupLook::MakeButton(frame.footer->transform(), "x2", "button_green",
                                                  "icon_video", {400.0f, 140.0f});
    popup->m_buttonVideo = video;
    // This picks up the label MakeButton created with "x2"; OnEnable overwrites it with the
    // doubled coin amount.
    popup->m_textVideoReward = video->gameObject()->GetComponentInChildren<engine::Text>();
    popup->subscriptions += video->onClick.Add([popup] { popup->GetOfflineRewardOnClick(VIDEO_RATIO); });
    engine::Button* claim =
        PopupLook::MakeButton(frame.footer->transform(), "CLAIM", "button_blue", "", {320.0f, 110.0f});
    popup->m_buttonNoThanks = claim;
    popup->subscriptions += claim->onClick.Add([popup] { popup->GetOfflineRewardOnClick(1); });
    return popup;
}

void PopupOfflineReward::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::OfflineReward),
                                [](engine::GameObject& root) { Build(root); });
}

int32_t PopupOfflineReward::OfflineMinutes() {
    const std::optional<int64_t> online = TimeText::Parse(MainModel::timeStartOnline);
    const std::optional<int64_t> offline = TimeText::Parse(MainModel::timeStartOffline);
    if (!online || !offline) {
        engine::Log::Warning("PopupOfflineReward: unreadable time-start-offline \"" +
                             MainModel::timeStartOffline + "\" or time-start-online \"" +
                             MainModel::timeStartOnline + "\"; no offline reward");
        return 0;
    }
    // The result is positive when the visit began after the player left. For example, 150 seconds
    // gives 2.5 and is cut to 2 below, while 59 seconds gives less than 1 and ends as 0.
    const double minutes = TimeText::SecondsBetween(*offline, *online) / 60.0;
    if (minutes <= 0.0) return 0;
    // The cap is applied while the value is still a double, so a very long absence cannot overflow
    // the conversion to int32_t.
    return static_cast<int32_t>(std::min<double>(minutes, GameConstant::MAX_TIME_PROGRESS_OFFLINE_REWARD));
}

int32_t PopupOfflineReward::OfflineReward() {
    return OfflineMinutes() * GameConstant::COINS_PER_MINUTE_OFFLINE;
}

// Worked out afresh from the stamps on each call, so it turns false as soon as Pay has made them
// equal.
bool PopupOfflineReward::HasOfflineReward() {
    return OfflineMinutes() >= 1;
}

int32_t PopupOfflineReward::MaxOfflineReward() {
    return GameConstant::MAX_TIME_PROGRESS_OFFLINE_REWARD * GameConstant::COINS_PER_MINUTE_OFFLINE;
}

void PopupOfflineReward::OnEnable() {
    PopupBase::OnEnable();
    m_opened = false;
    m_videoPending = false;
    // Minutes and coins are fixed here for the whole showing. Pay uses the stored amount, so what
    // is paid matches what the texts display even if the stamps change meanwhile.
    m_timeDiff = OfflineMinutes();
    m_currentOfflineReward = m_timeDiff * GameConstant::COINS_PER_MINUTE_OFFLINE;
    const int32_t max = MaxOfflineReward();
    // The cast to float comes before the division; with two integers any reward below the maximum
    // would give 0. Half the maximum sets the bar to 0.5.
    if (engine::Slider* s = m_sliderProcess.get())
        s->SetValueWithoutNotify(std::clamp(static_cast<float>(m_currentOfflineReward) / max, 0.0f, 1.0f));
    if (engine::Text* t = m_textProcess.get())
        t->text = std::to_string(m_currentOfflineReward) + "/" + std::to_string(max);
    if (engine::Text* t = m_textAway.get()) t->text = AwayText(m_timeDiff);
    if (engine::Text* t = m_textReward.get()) t->text = GameExtension::CoinToString(m_currentOfflineReward);
    if (engine::Text* t = m_textVideoReward.get())
        t->text = GameExtension::CoinToString(static_cast<int64_t>(m_currentOfflineReward) * VIDEO_RATIO);
    // The button is hidden before the delay starts, and a routine left from an earlier showing is
    // stopped first, since it could otherwise reveal the button too early.
    if (engine::Button* b = m_buttonNoThanks.get()) b->gameObject()->SetActive(false);
    StopRoutine(m_noThanks);
    m_noThanks = StartRoutine(ShowButtonLater(m_buttonNoThanks, NO_THANKS_DELAY_SECONDS));
}

void PopupOfflineReward::GetOfflineRewardOnClick(int32_t ratio) {
    PlayClickSound();
    if (m_opened || isClosing()) return;
    // The plain claim does not wait for a requested video. If that video pays later, the callback
    // finds m_opened set and grants nothing.
    if (ratio == 1) {
        Pay(1);
        return;
    }
    // Both conditions matter. The flag is cleared only by the reward callback and by OnEnable, so
    // after a video that ends without paying it stays set; asking AdsManager as well lets the
    // player request another one.
    if (m_videoPending && AdsManager::IsVideoPending()) return;
    // The callback can run long after this click, so it holds a Ref and looks the popup up again
    // instead of using this.
    engine::Ref<PopupOfflineReward> self(this);
    m_videoPending = AdsManager::RequestVideoReward([self, ratio] {
        PopupOfflineReward* popup = self.get();
        if (!popup) return;
        popup->m_videoPending = false;
        if (!popup->isActiveAndEnabled() || popup->m_opened) {
            engine::Log::Info("PopupOfflineReward: a video paid after the reward was taken; nothing granted");
            return;
        }
        popup->Pay(ratio);
    });
}

// Pay closes the popup itself, so nothing more is needed here. Once a payment has been made,
// further close requests are ignored.
void PopupOfflineReward::OnCloseClicked() {
    if (m_opened) return;
    Pay(1);
}

bool PopupOfflineReward::Pay(int32_t ratio) {
    if (m_opened) return false;
    // Set before the coins are credited, so a call that comes back in during the steps below is
    // refused.
    m_opened = true;
    MainController::BonusCoin(m_currentOfflineReward * ratio, 1);
    // This absence is paid: the next showing counts from the visit's start.
    MainModel::timeStartOffline = MainModel::timeStartOnline;
    // The save must follow the stamp's move; saved earlier, a restart would load the old stamp and
    // offer the same minutes again.
    MainModel::SaveIfLoaded();
    Close();
    return true;
}
