#pragma once
// A content rect moved inside a viewport by dragging (and the mouse wheel), horizontally and/or
// vertically. The viewport clips (a RectMask is added to it if missing).
//   Unrestricted  the content goes wherever it is dragged
//   Elastic       it can be pulled past its ends with growing resistance and springs back
//                 (`elasticity` is the spring's smoothing time in seconds)
//   Clamped       it stops at its ends
// With inertia the content keeps moving after release, slowing by decelerationRate per second.
// Motion runs on unscaled time, so lists scroll in a paused game.
// Scroll position is 0..1 per axis: horizontal 0 shows the content's left end, 1 its right end;
// vertical 0 shows its bottom end, 1 its top end (the usual y-up convention).
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the object's own rect when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1.0f;   // wheel: 50 units per step times this
    Event<glm::vec2> onValueChanged;  // the scroll position, when it changes

    // Units per second of the content.
    glm::vec2 velocity() const { return m_velocity; }
    void SetVelocity(glm::vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {0.0f, 0.0f}; }
    bool dragging() const { return m_dragging; }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
    };
    RectTransform* view() const;
    void EnsureMask();
    // Viewport and content bounds, both in the viewport's local units.
    void UpdateBounds() const;
    // How far the content must move to sit inside the view after moving by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    // Content position (its anchored position, in its parent's units) <-> viewport units.
    glm::vec2 ViewToContentParent(glm::vec2 viewDelta) const;
    void SetContentPosition(glm::vec2 anchored);
    void SetNormalizedAxis(float value, int axis);
    void NotifyIfChanged();

    mutable Bounds m_view;  // caches of the last UpdateBounds
    mutable Bounds m_content;
    glm::vec2 m_velocity{0.0f};
    bool m_dragging = false;
    int m_dragPointer = 0;
    glm::vec2 m_pointerStartLocal{0.0f};
    glm::vec2 m_contentStart{0.0f};
    glm::vec2 m_prevPosition{0.0f};
    glm::vec2 m_lastNotified{-1.0f};
};

}  // namespace engine
