#pragma once
// Marks a notice popup's object; it has no behaviour of its own.
#include "engine/core/Component.h"

class PopupNotice : public engine::Component {};
