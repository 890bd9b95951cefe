#pragma once
// The free-coins offer: WATCH_ADS_FREE_COINS coins for a rewarded video. Not a popup of the popup
// manager: it is a panel of its own screen that slides in on MainController::noticeFreeCoins (true)
// and out on (false), raised by the coin counter's plus button and by a purchase short of coins. Each
// video pays once, in its reward callback, and is saved at once; with no video there is the toast
// and nothing else.
//
// Tree: the component's object fills its parent and stays active (it listens); "popup" under it is
// the dim and the panel, shown only while the offer is up.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupFreeCoins : public engine::Component {
public:
    static constexpr float kSlideTravel = 1100.0f;  // from above the screen's top edge

    engine::Ref<engine::Text> m_textFreeCoin;
    engine::Ref<engine::Animation> m_buttonClose;  // the panel's slide
    engine::Ref<engine::GameObject> m_popup;
    engine::Ref<engine::Button> m_buttonGet;
    engine::Ref<engine::Button> m_buttonCloseButton;

    // The offer filling `parent` (the popup canvas, over the popup layer), hidden.
    static PopupFreeCoins* Build(engine::Transform& parent);
    // The template "PopupFreeCoins": the same, into a template's root.
    static void RegisterTemplate();

    // The notification: true slides the panel in, false out.
    void OnNoticeFreeCoins(bool show);
    // Buttons: the video, and away without it.
    void GetOnclick();
    void CloseOnclick();

    // Slid in (or sliding in) and not on its way out.
    bool isShown() const { return m_shown; }

    void Awake() override;

private:
    static PopupFreeCoins* BuildInto(engine::GameObject& holder);
    void OnSlideFinished(const std::string& clip);

    bool m_shown = false;
    bool m_videoPending = false;
    engine::Subscriptions m_subscriptions;
};
