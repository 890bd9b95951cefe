#pragma once
// The hand tutorial's layer: while the hand shows, it covers the whole screen, and any tap on it hides
// the hand (MainController::UpdateUiTutorial (false)). Needs a raycast-target Image on its object (the
// builder gives it a clear one) so taps land here and not on the buttons below.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class UITutorial : public engine::Component, public engine::IPointerDownHandler {
public:
    // First frame: the layer's box grows to the whole screen.
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
};
