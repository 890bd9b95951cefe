/*
 * Stretches its box over the parent at start and turns a press anywhere on it into a hide call.
 */
#include "menu/UITutorial.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hubs/MainController.h"

void UITutorial::Start() {
    if (auto* box = GetComponent<engine::RectTransform>()) box->StretchToParent();
}

void UITutorial::OnPointerDown(const engine::PointerEventData&) {
    MainController::UpdateUiTutorial(false);
}
