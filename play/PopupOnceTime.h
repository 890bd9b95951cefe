#pragma once
// The Treasure mode's time-up offer (PopupType OnceTime): two more minutes (TIME_BONUS_TIME_COIN) for
// a rewarded video, coins counting double in that time (play/TimeUpOffer.h: the countdown and its
// rules). The mode shows it once per game.
#include "play/TimeUpOffer.h"

class PopupOnceTime : public TimeUpOffer {
public:
    PopupOnceTime();
    // Builds the popup into a template's root.
    static PopupOnceTime* Build(engine::GameObject& root);
};
