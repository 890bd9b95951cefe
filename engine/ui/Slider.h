#pragma once
// A value between minValue and maxValue shown by a fill rect and/or a handle, dragged by the pointer
// when interactable (progress bars are sliders with interactable off).
// The fill rect's anchors follow the value along `direction` (a Filled Image on it gets fillAmount
// instead); the handle's anchors sit at the value. Pointer positions map onto the handle's parent
// rect, else the fill rect's parent, else the slider's own rect.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return m_value; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Value as 0..1 between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Re-applies the value to the fill and handle (after changing them or the range).
    void UpdateVisuals();

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screen);
    bool reverse() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    bool vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }

    float m_value = 0.0f;
};

}  // namespace engine
