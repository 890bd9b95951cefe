#include "arena/PickupPop.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void PickupPop::Remember(const engine::Transform* t) {
    m_created = m_shown = t->localScale();
}

void PickupPop::Show(engine::Transform* t, float delay, float seconds, float fromScale) {
    const glm::vec3 current = t->localScale();
    // Mid-pop the current size is not the shown one: keep the target it was growing to.
    const bool hidden = glm::dot(current, current) < 1e-8f;
    if (!m_tween.isActive()) m_shown = hidden ? m_created : current;
    t->SetLocalScale(glm::vec3(fromScale));
    m_tween.Kill();
    m_tween = engine::Tweens::Scale(t, m_shown, seconds).SetDelay(delay);
}

void PickupPop::Restore(engine::Transform* t) {
    t->SetLocalScale(m_shown);
}
