#pragma once
// The Collection mode's time-up offer (PopupType FreeTimeCollection): 30 more seconds
// (TIME_BONUS_TIME_ALPHABET) for a rewarded video (play/TimeUpOffer.h: the countdown and its rules).
#include "play/TimeUpOffer.h"

class PopupFreeTime : public TimeUpOffer {
public:
    PopupFreeTime();
    // Builds the popup into a template's root.
    static PopupFreeTime* Build(engine::GameObject& root);
};
