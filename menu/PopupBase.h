#pragma once
// Common behaviour of the game's popups (derive a popup from this):
// - when shown, the dim background fades in, the panel fades in (the popup manager scales it) and the
//   close button plays "ButtonClose_MoveDown";
// - the close button and a background tap (CloseUIClickingBg) call CloseOnclick: the click sound
//   first, then, on the first close only, OnCloseClicked; taps while the popup is closing do nothing;
// - when the popup starts closing, whoever asked, the close button plays "ButtonClose_MoveUp" and
//   the dim fades out.
// The manager calls OnPopupClosing; popup code closes itself with Close(). All animation runs on
// unscaled time, so popups work while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menu/IClosingByClick.h"
#include "profile/GameEnums.h"

class PopupBase : public engine::Component, public IClosingByClick {
public:
    static constexpr float kDimAlpha = 0.6f;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kFadeOutSeconds = 0.25f;  // as long as the panel's closing tween

    // The type this popup is opened and closed as.
    PopupType popupType = PopupType::Select;
    // Close through GameController (play-scene popups) instead of MainController; both reach the
    // scene's popup manager.
    bool closeThroughGame = false;
    // Set by the popup's look (PopupLook::BindPopup); each may stay empty.
    engine::Ref<engine::Animation> closeButtonAnimation;
    engine::Ref<engine::Image> dimBackground;
    engine::Ref<engine::CanvasGroup> panelGroup;
    float dimAlpha = kDimAlpha;
    // The popup's hub and button handlers: they go with the popup.
    engine::Subscriptions subscriptions;

    // Between the start of closing and the next show.
    bool isClosing() const { return m_closing; }

    // Close button / background tap: click sound, then OnCloseClicked, the first time only.
    void CloseOnclick() override;
    // Asks the hub to close this popup; false (and nothing done) when it is closing already.
    bool Close();
    // The closing has begun (called by the popup manager): close button out, dim out. Idempotent.
    void OnPopupClosing();
    // The back key reached this popup (BackKeyRouter): what its close button does, as CloseOnclick;
    // nothing without a shown close button. False when it did nothing.
    virtual bool OnBackKey();

    // The button click of every menu and popup button (AudioClick, one-shot); silent without a sound
    // service.
    static void PlayClickSound();

    void OnEnable() override;

protected:
    // What the close button does once; the default closes the popup.
    virtual void OnCloseClicked() { Close(); }
    // Marks the popup closing and plays the exit; false when it was closing already.
    bool BeginClose();
    // Shows `button` after `seconds` of real time: a decline that comes late, so the offer is read
    // first. Start it with StartRoutine and keep the handle to stop it.
    engine::Routine ShowButtonLater(engine::Ref<engine::Button> button, float seconds);

private:
    void FadeDim(float alpha, float seconds);
    bool m_closing = false;
};
