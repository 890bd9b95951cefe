#pragma once
// Base of the interactive widgets (Button, Toggle, Slider): the interactable switch and the look of
// the normal / highlighted / pressed / disabled states on a target graphic.
//   ColorTint  the target graphic's transition tint takes the state's colour (instant)
//   Scale      the element shrinks to pressedScale while pressed (RectTransform::feedbackScale)
//   TintAndScale both
// A widget is interactable when its own flag is set and every CanvasGroup above allows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, Scale, TintAndScale };
    struct ColorBlock {
        Color normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    float pressedScale = 0.95f;
    // Graphic tinted by the transition; the object's own Graphic when left empty.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Own flag and the CanvasGroups above.
    bool IsInteractable() const;
    // Held down by a pointer that is still over it.
    bool isPressed() const { return m_pressed && m_inside; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    // Applies the look of the current state now.
    void RefreshLook();

private:
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_inside = false;
    int m_pressPointer = 0;
};

}  // namespace engine
