/*
 * Combines a graphic's colour layers and makes sure its object has a RectTransform; one that is
 * already there is kept.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::drawColor() const {
    Color c = color * m_transitionTint;
    c.a *= m_toggleAlpha;
    return c;
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
