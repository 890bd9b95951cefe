/*
 * Runs a popup's show and close cycle around one flag, m_closing. OnEnable clears it and starts
 * the fades, and BeginClose sets it and plays the exit. Close and OnPopupClosing both go through
 * BeginClose, so whichever comes first plays the exit and the other finds it done.
 */
#include "menu/PopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "profile/GameConstant.h"
#include "services/SoundManager.h"

void PopupBase::PlayClickSound() {
    if (SoundManager* sound = SoundManager::InstanceIfAny())
        sound->PlaySound(SoundType::AudioClick, false, false);
}

void PopupBase::OnEnable() {
    m_closing = false;
    if (engine::Animation* anim = closeButtonAnimation.get())
        anim->Play(GameConstant::ANIMATION_SHOW_BUTTON_CLOSE);
    if (engine::Image* dim = dimBackground.get()) {
        dim->color.a = 0.0f;
        FadeDim(dimAlpha, kFadeInSeconds);
    }
    if (engine::CanvasGroup* group = panelGroup.get()) {
        // A tween left from an earlier showing would keep writing alpha against the new fade.
        engine::Tweens::KillAll(group);
        group->alpha = 0.0f;
        engine::Tweens::To<float>(
            group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1.0f,
            kFadeInSeconds)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true);
    }
}

void PopupBase::CloseOnclick() {
    if (m_closing) return;
    PlayClickSound();
    OnCloseClicked();
}

bool PopupBase::Close() {
    // The flag is set before the hub is asked, so an OnPopupClosing call in answer does not
    // restart the exit.
    if (!BeginClose()) return false;
    if (closeThroughGame)
        GameController::ClosePopup(popupType);
    else
        MainController::ClosePopup(popupType);
    return true;
}

bool PopupBase::OnBackKey() {
    engine::Animation* closeButton = closeButtonAnimation.get();
    // CloseOnclick returns nothing, so the closing test is repeated here to give the caller its
    // false.
    if (!closeButton || !closeButton->gameObject()->activeInHierarchy() || m_closing) return false;
    CloseOnclick();
    return true;
}

void PopupBase::OnPopupClosing() {
    BeginClose();
}

bool PopupBase::BeginClose() {
    if (m_closing) return false;
    m_closing = true;
    if (engine::Animation* anim = closeButtonAnimation.get())
        anim->Play(GameConstant::ANIMATION_HIDE_BUTTON_CLOSE);
    FadeDim(0.0f, kFadeOutSeconds);
    return true;
}

void PopupBase::FadeDim(float alpha, float seconds) {
    engine::Image* dim = dimBackground.get();
    if (!dim) return;
    // A popup closed within its 0.15 s fade-in would otherwise have two tweens writing the dim's
    // colour.
    engine::Tweens::KillAll(dim);
    engine::Tweens::Fade(
        dim, [dim] { return dim->color; }, [dim](const engine::Color& c) { dim->color = c; }, alpha, seconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
}

engine::Routine PopupBase::ShowButtonLater(engine::Ref<engine::Button> button, float seconds) {
    co_await engine::Wait::SecondsRealtime(seconds);
    // Resolved only after the wait, as the button may be gone by then.
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(true);
}
