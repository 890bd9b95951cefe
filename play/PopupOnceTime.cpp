/*
 * Configures a time-up offer: the constructor passes the bonus time to TimeUpOffer, and Build
 * supplies the frame and texts.
 */
#include "play/PopupOnceTime.h"

#include "profile/GameConstant.h"

PopupOnceTime::PopupOnceTime() : TimeUpOffer("PopupOnceTime", GameConstant::TIME_BONUS_TIME_COIN) {}

PopupOnceTime* PopupOnceTime::Build(engine::GameObject& root) {
    const PopupFrame frame = MakeFrame(root);
    auto* popup = root.AddComponent<PopupOnceTime>();
    // The two minutes appear twice here as plain text; change both together with the constant
    // given to the constructor.
    Fill(popup, frame,
         {PopupType::OnceTime, "Watch a video for\n<color=#FFD447>+2 minutes</color>\nof double coins", 38.0f,
          170.0f, "+2:00"});
    return popup;
}
