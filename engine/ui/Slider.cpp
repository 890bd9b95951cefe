/*
 * Converts a value to anchors on a fill and a handle, and pointer positions back to a value. Value
 * changes go through Set, which limits and stores the number, updates the visuals and then
 * notifies. Pointer input arrives as a 0..1 share along the slider's axis and takes the same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0. A reversed range works: min 10, max 0
    // and value 7.5 give 0.25.
    if (std::fabs(maxValue - minValue) < 1e-9f) return 0.0f;
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    // Clamping lets NaN through, so non-finite input becomes minValue first.
    if (!std::isfinite(value)) value = minValue;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != m_value;
    m_value = v;
    UpdateVisuals();
    // Raised last, so listeners already see the new value and visuals.
    if (changed && notify) onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        Image* image = fill->GetComponent<Image>();
        glm::vec2 amin{0.0f}, amax{1.0f};
        // A Filled image crops itself, so its rect keeps the full stretch.
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = t;
        } else if (reverse()) {
            // At t = 0.25 a reversed fill spans 0.75 to 1.
            amin[axis] = 1.0f - t;
        } else {
            amax[axis] = t;
        }
        fill->anchorMin = amin;
        fill->anchorMax = amax;
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 amin{0.0f}, amax{1.0f};
        const float at = reverse() ? 1.0f - t : t;
        // Equal anchors on the slider's axis pin the handle to one point, while the other axis
        // stays stretched.
        amin[axis] = at;
        amax[axis] = at;
        handle->anchorMin = amin;
        handle->anchorMax = amax;
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits the stored value to the current range without raising the event.
    Set(m_value, false);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();  // fill and handle may be assigned after the value was set
}

void Slider::SetFromPointer(glm::vec2 screen) {
    const GameObject* area = gameObject();
    // The parent is measured because the handle and fill move with the value, which would shift
    // the scale under the pointer.
    if (RectTransform* h = handleRect.get(); h && h->gameObject()->parentObject()) {
        area = h->gameObject()->parentObject();
    } else if (RectTransform* f = fillRect.get(); f && f->gameObject()->parentObject()) {
        area = f->gameObject()->parentObject();
    }
    const UILayout layout = RectTransform::LayoutOf(area);
    const glm::vec2 local = layout.toScreen.Inverse().Apply(screen);
    const int axis = vertical() ? 1 : 0;
    const float start = axis ? layout.rect.y : layout.rect.x;
    const float length = axis ? layout.rect.h : layout.rect.w;
    if (length <= 0.0f) return;
    // A local position of 30 in a rect starting at -50 with length 200 gives 0.4, or 0.6 when
    // reversed.
    float t = std::clamp((local[axis] - start) / length, 0.0f, 1.0f);
    if (reverse()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (!IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // Lets the handle follow small movements at once.
    data.useDragThreshold = false;
}

}  // namespace engine
