/*
 * Configures a time-up offer: the constructor passes the bonus time to TimeUpOffer, and Build
 * supplies the frame and texts.
 */
#include "play/PopupFreeTime.h"

#include "profile/GameConstant.h"

PopupFreeTime::PopupFreeTime() : TimeUpOffer("PopupFreeTime", GameConstant::TIME_BONUS_TIME_ALPHABET) {}

PopupFreeTime* PopupFreeTime::Build(engine::GameObject& root) {
    const PopupFrame frame = MakeFrame(root);
    auto* popup = root.AddComponent<PopupFreeTime>();
    // The 30 seconds here are plain text; change them together with the constant given to the
    // constructor.
    Fill(popup, frame,
         {PopupType::FreeTimeCollection, "Watch a video for\n<color=#FFD447>+30 seconds</color>", 40.0f,
          130.0f, "+30 SEC"});
    return popup;
}
