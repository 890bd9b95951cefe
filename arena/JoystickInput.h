#pragma once
// Feeds PlayerInput from an on-screen joystick every frame (and the sprint key or button when
// feedSprint is set). Connected while enabled; disconnects and releases sprint when disabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Joystick;
}

class JoystickInput : public engine::Component {
public:
    engine::Ref<engine::Joystick> joystick;  // empty: the first Joystick on this object or below
    bool feedSprint = true;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
