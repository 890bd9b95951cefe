#pragma once
// Base of everything the canvas draws (Image, Text). It carries the colour and whether the pointer
// can hit it. The final colour is color x transition tint (set by a Selectable driving it) with alpha
// further multiplied by the toggle alpha (set by a Toggle showing it) and the CanvasGroups above.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIPainter;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether the pointer stops here. An alpha-0 graphic with raycastTarget still blocks (invisible
    // blockers); set this false on decorations so taps reach what is beneath.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    void SetTransitionTint(const Color& tint) { m_transitionTint = tint; }
    const Color& transitionTint() const { return m_transitionTint; }
    void SetToggleAlpha(float alpha) { m_toggleAlpha = alpha; }
    float toggleAlpha() const { return m_toggleAlpha; }
    // color x tint, alpha x toggle alpha (CanvasGroup alpha not included).
    Color drawColor() const;

    // Draws with the element's layout; `groupAlpha` is the CanvasGroup product above it.
    virtual void Draw(UIPainter& painter, const UILayout& layout, float groupAlpha) = 0;
    // Extra hit test after the rect test passed (local units); the default accepts the whole rect.
    virtual bool RaycastLocal(glm::vec2 /*localPoint*/, const UILayout& /*layout*/) const { return true; }

    void Awake() override;

private:
    Color m_transitionTint = Color::White();
    float m_toggleAlpha = 1.0f;
};

}  // namespace engine
