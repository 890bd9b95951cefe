#include "play/ControlHint.h"

#include <glm/geometric.hpp>

#include "arena/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "profile/MainModel.h"

void ControlHint::Awake() {
    if (MainModel::isControlHintSeen) {
        m_dismissed = true;
        gameObject()->SetActive(false);
    }
}

void ControlHint::Update() {
    if (m_dismissed || MainModel::isStop || !PlayerInput::connected) return;
    if (glm::length(PlayerInput::direction) >= STEER_THRESHOLD) Dismiss();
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
