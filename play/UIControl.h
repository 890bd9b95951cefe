#pragma once
// One joystick layout of the play HUD: its id (the stored control choice) and the object shown for
// each hand. A plain record on the layout's root object; the mode scene picks one (SceneGameUI).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UIControl : public engine::Component {
public:
    int32_t skin = 0;  // the layout id, compared with MainModel::currentControl
    engine::Ref<engine::GameObject> handerLeft;
    engine::Ref<engine::GameObject> handerRight;
};
