/*
 * Polls the steering input until it passes a threshold, then retires the card and records that in
 * the profile. Awake and Dismiss both set m_dismissed, after which Update returns at once, so the
 * fade starts a single time.
 */
#include "play/ControlHint.h"

#include <glm/geometric.hpp>

#include "arena/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gamepad.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "profile/MainModel.h"

void ControlHint::Awake() {
    if (MainModel::isControlHintSeen) {
        m_dismissed = true;
        gameObject()->SetActive(false);
    }
}

void ControlHint::Update() {
    if (m_dismissed) return;
    // The labels are rewritten on a change of device. m_showsGamepad starts false, so without a
    // pad they keep the text they were built with.
    if (engine::Gamepad::active() != m_showsGamepad) ShowControlsOf(engine::Gamepad::active());
    if (MainModel::isStop || !PlayerInput::connected) return;
    if (glm::length(PlayerInput::direction) >= STEER_THRESHOLD) Dismiss();
}

void ControlHint::ShowControlsOf(bool gamepad) {
    m_showsGamepad = gamepad;
    if (engine::Text* t = steerText.get()) t->text = gamepad ? PAD_STEER_TEXT : STEER_TEXT;
    if (engine::Text* t = sprintText.get()) t->text = gamepad ? PAD_SPRINT_TEXT : SPRINT_TEXT;
}

void ControlHint::Dismiss() {
    if (m_dismissed) return;
    m_dismissed = true;
    MainModel::UpdateControlHintSeen();
    engine::CanvasGroup* fading = group.get();
    if (!fading) {
        gameObject()->SetActive(false);
        return;
    }
    // The fade outlives this call, so its callbacks hold Refs and check them before use: the card
    // or its group may be gone by then.
    engine::Ref<engine::GameObject> card = gameObject();
    engine::Ref<engine::CanvasGroup> target = fading;
    engine::Tweens::To<float>(
        gameObject(), [target] { return target ? target->alpha : 0.0f; },
        [target](const float& a) {
            if (engine::CanvasGroup* g = target.get()) g->alpha = a;
        },
        0.0f, FADE_SECONDS)
        .OnComplete([card] {
            if (engine::GameObject* hidden = card.get()) hidden->SetActive(false);
        });
}
