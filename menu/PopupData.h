#pragma once
// One popup request waiting in the popup manager's queue.
#include <any>

#include "profile/GameEnums.h"

struct PopupData {
    PopupType pType = PopupType::Select;
    std::any data;  // carried along; no popup reads it
};
