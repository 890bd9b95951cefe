#pragma once
// The HUD's sprint button: a press raises GameController::Sprint(true), the release Sprint(false).
// The keyboard's space bar and the gamepad's sprint (south button or right trigger) do the same
// every frame (down: true, up: false). Pair it with a Button
// on the same object for the pressed look.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

class UISprint : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void Update() override;
};
