/*
 * Shows how full the piggy bank is and pays it out. Build creates the widgets once; each showing
 * then starts in OnEnable, which resets the two flags and redraws, and the update event redraws in
 * between. OnUpdatePiggyBank copies the bank into m_currentPiggyBank, and Claim pays and removes
 * that copy, so the player gets what was on screen. m_claimed guards the payment, while m_opened
 * makes later close and claim taps do nothing.
 */
#include "menu/PopupPiggyBank.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "hubs/DailyQuestController.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"

namespace {
constexpr float kBarWidth = 700.0f;
constexpr float kBarHeight = 56.0f;
constexpr float kBarInset = 7.0f;
constexpr float kFillMinWidth = 40.0f;  // the fill never draws narrower than its rounded ends

int32_t Goal() {
    return static_cast<int32_t>(GameConstant::MIN_EARNED_PIGGY_BANK);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    // A button that was never set, or is gone, is skipped.
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}
}  // namespace

void PopupPiggyBank::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::PiggyBank),
                                [](engine::GameObject& root) { Build(root); });
}

PopupPiggyBank* PopupPiggyBank::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeOnBackgroundTap = true;
    options.insetContent = true;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "PIGGY BANK", kSize, options);
    auto* popup = root.AddComponent<PopupPiggyBank>();
    popup->popupType = PopupType::PiggyBank;
    PopupLook::BindPopup(popup, frame);
    popup->m_buttonClose = frame.closeButton;
    engine::Transform* content = frame.content->transform();

    engine::RectTransform* picture =
        Widgets::Rect(content, "piggy", {0.5f, 1.0f}, {0.0f, -30.0f}, {300.0f, 270.0f}, {0.5f, 1.0f});
    Widgets::MakeImage(picture->transform(), "glow", "particle_soft", {440.0f, 400.0f})->color =
        engine::Color(1.0f, 0.55f, 0.8f, 0.4f);
    Widgets::MakeImage(picture->transform(), "icon", "icon_piggy", {280.0f, 256.0f});

    engine::Text* message = Widgets::MakeText(content, "message", "", 40.0f,
                                              engine::Text::Alignment::MiddleCenter, Palette::kTextLight);
    // Stretched along the bottom edge: a width delta of -80 with a centred pivot leaves 40 free at
    // each side. The text starts 118 above the edge, clear of the bar below it, which covers 40 to
    // 96.
    message->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    message->rectTransform()->pivot = {0.5f, 0.0f};
    message->rectTransform()->sizeDelta = {-80.0f, 60.0f};
    message->rectTransform()->SetAnchoredPosition({0.0f, 118.0f});
    popup->messageText = message;

    engine::RectTransform* bar = Widgets::Rect(content, "SliderProcess", {0.5f, 0.0f}, {0.0f, 40.0f},
                                               {kBarWidth, kBarHeight}, {0.5f, 0.0f});
    Widgets::SpriteImage(bar, "progress_bg");
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    // The slider is display only: the player cannot drag it, and without a transition it is not
    // tinted as disabled.
    slider->SetInteractable(false);
    slider->transition = engine::Selectable::Transition::None;
    // The area ends kFillMinWidth short on the right, and the fill is that much wider than its
    // share of the area. The area is 700 - 7 - 47 = 646 wide, so the fill is 40 wide at value 0,
    // 363 at 0.5 and 686 at 1, which is the bar less its two insets.
    engine::RectTransform* area = Widgets::Stretch(bar->transform(), "Fill Area", {kBarInset, kBarInset},
                                                   {-kBarInset - kFillMinWidth, -kBarInset});
    engine::RectTransform* fill =
        Widgets::Stretch(area->transform(), "Fill", {0.0f, 0.0f}, {kFillMinWidth, 0.0f});
    Widgets::SpriteImage(fill, "progress_fill");
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0.0f);
    popup->m_sliderProcess = slider;
    engine::RectTransform* textRect = Widgets::Stretch(bar->transform(), "TextProcess");
    // A placeholder; the redraw in OnEnable writes the real figures.
    engine::Text* amount = Widgets::Label(textRect, "0/100", 38.0f, engine::Text::Alignment::MiddleCenter,
                                          engine::Color::White(), true);
    amount->outlineWidth = 3.0f;
    amount->outlineColor = Palette::kOutlineDark;
    popup->m_textProcess = amount;

    const glm::vec2 button{400.0f, 140.0f};
    engine::Transform* footer = frame.footer->transform();
    engine::Button* plain = PopupLook::MakeButton(footer, "CLAIM", "button_blue", "icon_coins", button);
    // Both claim buttons share one handler and differ only in the ratio they pass.
    popup->subscriptions += plain->onClick.Add([popup] { popup->GetPiggyBankOnclick(1); });
    popup->m_buttonNoThanks = plain;
    engine::Button* video = PopupLook::MakeButton(footer, "CLAIM x2", "button_green", "icon_video", button);
    popup->subscriptions += video->onClick.Add([popup] { popup->GetPiggyBankOnclick(VIDEO_RATIO); });
    popup->m_buttonReward = video;
    return popup;
}

void PopupPiggyBank::Awake() {
    subscriptions += MainController::onUpdatePiggyBankUiEvent.Add(this, &PopupPiggyBank::OnUpdatePiggyBank);
}

void PopupPiggyBank::OnEnable() {
    PopupBase::OnEnable();
    // The manager keeps the popup object between showings, so flags left from the last claim or
    // close would make this showing ignore its buttons.
    m_opened = false;
    m_claimed = false;
    OnUpdatePiggyBank();
}

void PopupPiggyBank::OnUpdatePiggyBank() {
    // This copy is what a later claim pays, so it must change together with the text and the bar.
    m_currentPiggyBank = MainModel::piggyBank;
    const int32_t goal = Goal();
    // The cast comes before the division, as whole numbers would give 0 for anything below the
    // goal. With a goal of 100, 37 coins fill 0.37 of the bar; 250 coins are clamped to a full bar
    // while the text still reads 250/100.
    if (engine::Slider* slider = m_sliderProcess.get())
        slider->SetValueWithoutNotify(std::clamp(static_cast<float>(m_currentPiggyBank) / goal, 0.0f, 1.0f));
    if (engine::Text* text = m_textProcess.get())
        text->text = std::to_string(m_currentPiggyBank) + "/" + std::to_string(goal);

    // Stopped before either branch: a wait left from an earlier redraw could show the plain claim
    // in a bank below the goal, or run beside the new wait. A redraw of a full bank therefore
    // starts the delay again.
    StopRoutine(m_noThanksRoutine);
    if (m_currentPiggyBank < goal) {
        SetShown(m_buttonClose, true);
        if (engine::Animation* clip = closeButtonAnimation.get())
            clip->Play(GameConstant::ANIMATION_SHOW_BUTTON_CLOSE);
        SetShown(m_buttonReward, false);
        SetShown(m_buttonNoThanks, false);
        if (engine::Text* message = messageText.get())
            message->text = "Fill it to " + std::to_string(goal) + " coins to break it open!";
        return;
    }
    SetShown(m_buttonClose, false);
    SetShown(m_buttonReward, true);
    SetShown(m_buttonNoThanks, false);
    if (engine::Text* message = messageText.get()) message->text = "It is full! Break it for your coins.";
    // The event can arrive while the popup is hidden. No wait is started then; the redraw in
    // OnEnable starts it at the next showing.
    if (gameObject()->activeInHierarchy())
        m_noThanksRoutine = StartRoutine(ShowButtonLater(m_buttonNoThanks, NO_THANKS_DELAY_SECONDS));
}

void PopupPiggyBank::GetPiggyBankOnclick(int ratio) {
    // The notification is cleared on any tap, even one that the checks below turn away.
    MainController::UpdateNotifyPiggyBank(false);
    PlayClickSound();
    if (m_claimed || m_opened || isClosing()) return;
    if (ratio < 1) {
        engine::Log::Warning("PopupPiggyBank: a ratio below 1 (" + std::to_string(ratio) + ") pays nothing");
        return;
    }
    if (ratio == 1) {
        Claim(ratio);
        return;
    }
    // The reward may arrive after the popup is destroyed, so the callback holds a Ref and checks
    // it. m_claimed is not set here, which lets the player try again when a video brings no
    // reward.
    engine::Ref<PopupPiggyBank> self(this);
    AdsManager::RequestVideoReward([self, ratio] {
        if (PopupPiggyBank* popup = self.get()) popup->Claim(ratio);
    });
}

void PopupPiggyBank::Claim(int ratio) {
    // Checked again because a video reward arrives later, when another claim may already have
    // paid.
    if (m_claimed) return;
    m_claimed = true;
    // One local figure serves both calls, even if a redraw changes the member in between. With 120
    // shown and a ratio of 2, the bonus is 120 times 2 and the bank loses 120, not 240.
    const int32_t amount = m_currentPiggyBank;
    MainController::BonusCoin(amount, ratio);
    MainModel::UpdatePiggyBank(-amount);
    CountClaimForQuests();
    // Set before the close begins, so a tap on the close button during the shrink is ignored by
    // OnCloseClicked.
    m_opened = true;
    MainController::ClosePopup(PopupType::PiggyBank);
}

void PopupPiggyBank::CountClaimForQuests() {
    // The one place a claim is counted.
    DailyQuestController::PiggyBankTimes(1);
}

void PopupPiggyBank::OnCloseClicked() {
    // Also true after a claim, whose own close is already under way.
    if (m_opened) return;
    m_opened = true;
    Close();
}
