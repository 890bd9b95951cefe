/*
 * Slides a panel in to offer coins for a rewarded video, and pays them from the video's reward
 * callback. The component sits on a holder that stays active and listens, while the "popup" child
 * under it is switched on and off. A show notification starts the slide-in; a hide notification
 * starts the slide-out, whose finish event switches the child off. Both buttons leave by sending
 * the hide notification instead of touching the panel. m_shown records which way the panel was
 * last sent, and the slide and button handlers check it before acting.
 */
#include "rewards/PopupFreeCoins.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace {

constexpr glm::vec2 kPanelSize{1000.0f, 700.0f};
constexpr const char* kSlideIn = GameConstant::ANIMATION_SHOW_BUTTON_CLOSE;
constexpr const char* kSlideOut = GameConstant::ANIMATION_HIDE_BUTTON_CLOSE;

}  // namespace

PopupFreeCoins* PopupFreeCoins::Build(engine::Transform& parent) {
    engine::RectTransform* holder = Widgets::Stretch(&parent, "FreeCoins");
    return BuildInto(*holder->gameObject());
}

void PopupFreeCoins::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::FreeCoins),
                                [](engine::GameObject& root) {
                                    // The root may come without a RectTransform, so one is added
                                    // when the lookup finds none; it has to exist before it can be
                                    // stretched.
                                    engine::RectTransform* rect = root.GetComponent<engine::RectTransform>();
                                    if (!rect) rect = root.AddComponent<engine::RectTransform>();
                                    rect->StretchToParent();
                                    BuildInto(root);
                                });
}

PopupFreeCoins* PopupFreeCoins::BuildInto(engine::GameObject& holder) {
    engine::GameObject* popupObject = engine::GameObject::Create("popup", holder.transform());
    PopupFrameOptions options;
    options.footerHeight = 180.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(*popupObject, "FREE COINS", kPanelSize, options);
    auto* offer = holder.AddComponent<PopupFreeCoins>();
    offer->m_popup = engine::Ref<engine::GameObject>(popupObject);

    auto* slide = frame.panel->gameObject()->AddComponent<engine::Animation>();
    slide->AddClip(kSlideIn, engine::Animation::MoveFrom({0.0f, kSlideTravel}, 0.45f, engine::Ease::OutBack));
    slide->AddClip(kSlideOut, engine::Animation::MoveTo({0.0f, kSlideTravel}, 0.3f, engine::Ease::InBack));
    offer->m_buttonClose = slide;
    // The finish event is what hides the popup after a slide-out; without this subscription the
    // child would stay active once the panel had left.
    offer->m_subscriptions += slide->onFinished.Add(offer, &PopupFreeCoins::OnSlideFinished);

    engine::Transform* content = frame.content->transform();
    engine::RectTransform* glow =
        Widgets::Rect(content, "glow", {0.5f, 0.5f}, {0.0f, 40.0f}, {340.0f, 340.0f});
    Widgets::SpriteImage(glow, "ring_soft", Palette::kTextGold);
    engine::Image* coins = Widgets::MakeImage(content, "coins", "icon_coins", {220.0f, 220.0f});
    coins->rectTransform()->SetAnchoredPosition({0.0f, 50.0f});
    engine::RectTransform* amount =
        Widgets::Rect(content, "amount", {0.5f, 0.0f}, {0.0f, 50.0f}, {600.0f, 100.0f});
    // The amount is a placeholder: OnNoticeFreeCoins writes WATCH_ADS_FREE_COINS over it at each
    // showing.
    engine::Text* text = Widgets::Label(amount, "+500", 84.0f, engine::Text::Alignment::MiddleCenter,
                                        Palette::kTextGold, true);
    text->outlineWidth = 3.0f;
    text->outlineColor = Palette::kOutlineDark;
    offer->m_textFreeCoin = text;

    engine::Button* get = PopupLook::MakeButton(frame.footer->transform(), "GET", "button_green",
                                                "icon_video", {420.0f, 140.0f});
    offer->m_buttonGet = get;
    offer->m_subscriptions += get->onClick.Add(offer, &PopupFreeCoins::GetOnclick);
    if (frame.closeButton) {
        offer->m_buttonCloseButton = frame.closeButton;
        offer->m_subscriptions += frame.closeButton->onClick.Add(offer, &PopupFreeCoins::CloseOnclick);
    }
    popupObject->SetActive(false);
    return offer;
}

void PopupFreeCoins::Awake() {
    m_subscriptions += MainController::noticeFreeCoins.Add(this, &PopupFreeCoins::OnNoticeFreeCoins);
}

void PopupFreeCoins::OnNoticeFreeCoins(bool show) {
    engine::GameObject* popup = m_popup.get();
    engine::Animation* slide = m_buttonClose.get();
    if (show) {
        m_shown = true;
        if (engine::Text* t = m_textFreeCoin.get())
            t->text = "+" + std::to_string(GameConstant::WATCH_ADS_FREE_COINS);
        if (popup) popup->SetActive(true);
        if (slide) slide->Play(kSlideIn);
        return;
    }
    // A hide with nothing shown ends here. That is the case when the reward callback sends its
    // hide after the player has already closed the offer.
    if (!m_shown) return;
    m_shown = false;
    // The slide-out is played just for a popup that is active in the hierarchy; otherwise the
    // child is switched off directly and does not depend on a finish event.
    if (slide && popup && popup->activeInHierarchy())
        slide->Play(kSlideOut);
    else if (popup)
        popup->SetActive(false);
}

void PopupFreeCoins::OnSlideFinished(const std::string& clip) {
    // A show that arrives during the slide-out has set m_shown again, so a late slide-out finish
    // must not hide the panel that is coming back in.
    if (clip != kSlideOut || m_shown) return;
    if (engine::GameObject* popup = m_popup.get()) popup->SetActive(false);
}

void PopupFreeCoins::GetOnclick() {
    PopupBase::PlayClickSound();
    if (!m_shown) return;
    // Both conditions are needed: m_videoPending is cleared in the reward callback alone, so after
    // a video that ended without a reward it may still be set, and AdsManager's answer then lets
    // the button work again.
    if (m_videoPending && AdsManager::IsVideoPending()) return;
    engine::Ref<PopupFreeCoins> self(this);
    m_videoPending = AdsManager::RequestVideoReward([self] {
        PopupFreeCoins* offer = self.get();
        if (offer) offer->m_videoPending = false;
        // The coins do not depend on the offer object: if it is gone when the video pays, just the
        // flag reset is skipped. The save follows the payment so that it includes the coins.
        MainController::BonusCoin(GameConstant::WATCH_ADS_FREE_COINS, 1);
        MainModel::SaveIfLoaded();
        MainController::NoticeFreeCoin(false);
        TrackingManager::WatchAdGetBonusCoinMain();
    });
}

void PopupFreeCoins::CloseOnclick() {
    PopupBase::PlayClickSound();
    MainController::NoticeFreeCoin(false);
}
