/*
 * Moves a content rect by drags, the wheel and leftover velocity, and reports the scroll position
 * when it has changed. Limits are judged in the viewport's local units, where UpdateBounds caches
 * both boxes, while positions are written in the content's anchored units; ViewToContentParent
 * gives the ratio between the two. The cached boxes are shared state, so UpdateBounds has to run
 * before CalculateOffset. During a drag the handlers place the content and LateUpdate only
 * measures its velocity; after release LateUpdate uses that velocity for the spring or the glide.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {
// Slack in view units, so float noise at an edge does not count as a gap.
constexpr float kEpsilon = 1e-3f;
// View units moved per wheel step, before scrollSensitivity.
constexpr float kWheelUnits = 50.0f;

// Critically damped spring toward `target` (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The two comparisons agree only when the step reached or crossed the target. The value then
    // snaps to it and the velocity comes out as zero, so the spring does not oscillate.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0.0f;
    }
    return output;
}

// Pull past the end: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    // The result approaches viewSize but never reaches it, and keeps the sign of the stretch. With
    // a view of 100, a stretch of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollView::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollView::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

// Runs from Start and again in LateUpdate. The lookup before adding keeps repeated calls from
// stacking masks.
void ScrollView::EnsureMask() {
    // Lazily: the viewport is usually assigned after the component is added.
    if (RectTransform* v = view(); v && !v->GetComponent<RectMask>())
        v->gameObject()->AddComponent<RectMask>();
}

void ScrollView::Start() {
    EnsureMask();
    // Seeds the velocity measurement, so the first sample is not taken from the origin.
    if (RectTransform* c = content.get()) m_prevPosition = c->anchoredPosition();
}

void ScrollView::UpdateBounds() const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    // Without a view or content the cached boxes keep their last values.
    if (!v || !c) return;
    const UILayout vl = v->ComputeLayout();
    m_view.min = {vl.rect.x, vl.rect.y};
    m_view.max = {vl.rect.x + vl.rect.w, vl.rect.y + vl.rect.h};
    const UILayout cl = c->ComputeLayout();
    // Goes from content units to the screen and from there into viewport units, so the two rects
    // can be compared even under different parents or scales.
    const UIAffine toView = vl.toScreen.Inverse() * cl.toScreen;
    const RectF& r = cl.rect;
    // All four corners are mapped, because a rotation or flip can make any of them the extreme
    // one.
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    for (const auto& p : corners) {
        const glm::vec2 q = toView.Apply(p);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const glm::vec2 excess = m_view.size() - (hi - lo);
    // Growing small content to view size leaves it no room to scroll. With a view 100 high,
    // content 40 high and pivot y = 1, the excess of 60 all goes below, so the content's top edge
    // is what gets aligned with the view's top.
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            lo[axis] -= excess[axis] * c->pivot[axis];
            hi[axis] += excess[axis] * (1.0f - c->pivot[axis]);
        }
    m_content.min = lo;
    m_content.max = hi;
}

// Multiplies by the ratio of pixels per unit: if a view unit is 2 px and a unit of the content's
// parent is 1 px, a delta of 1 becomes 2. Callers pass {1, 1} to get the bare ratio and divide by
// it to go the other way.
glm::vec2 ScrollView::ViewToContentParent(glm::vec2 viewDelta) const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v || !c) return viewDelta;
    const GameObject* parent = c->gameObject()->parentObject();
    const UILayout vl = v->ComputeLayout();
    const UILayout pl = parent ? RectTransform::LayoutOf(parent) : vl;
    // Axis-aligned scroll views: a per-axis ratio of pixels per unit is all it takes.
    const float kx = pl.toScreen.ScaleX() > 0 ? vl.toScreen.ScaleX() / pl.toScreen.ScaleX() : 1.0f;
    const float ky = pl.toScreen.ScaleY() > 0 ? vl.toScreen.ScaleY() / pl.toScreen.ScaleY() : 1.0f;
    return {viewDelta.x * kx, viewDelta.y * ky};
}

// Tests the cached content box shifted by `delta` and returns the correction in view units, zero
// when there is no gap or the axis is locked. With a view of 0..100 and content at -50..150, a
// delta of 60 puts the left edge at 10, so the offset is -10.
glm::vec2 ScrollView::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0.0f};
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 min = m_content.min + delta;
    const glm::vec2 max = m_content.max + delta;
    if (horizontal) {
        if (min.x > m_view.min.x + kEpsilon) {
            offset.x = m_view.min.x - min.x;
        } else if (max.x < m_view.max.x - kEpsilon) {
            offset.x = m_view.max.x - max.x;
        }
    }
    if (vertical) {
        if (max.y < m_view.max.y - kEpsilon) {
            offset.y = m_view.max.y - max.y;
        } else if (min.y > m_view.min.y + kEpsilon) {
            offset.y = m_view.min.y - min.y;
        }
    }
    return offset;
}

// Locked axes keep their present coordinate. After a real move the bounds are refreshed, so later
// checks in the same frame see the new place.
void ScrollView::SetContentPosition(glm::vec2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 now = c->anchoredPosition();
    if (!horizontal) anchored.x = now.x;
    if (!vertical) anchored.y = now.y;
    if (anchored != now) {
        c->SetAnchoredPosition(anchored);
        UpdateBounds();
    }
}

void ScrollView::OnInitializePotentialDrag(PointerEventData& /*data*/) {
    // Ends a glide left from an earlier drag before a new one begins.
    m_velocity = {0.0f, 0.0f};
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.get();
    // A second pointer cannot take over a drag in progress.
    if (!c || !isActiveAndEnabled() || m_dragging) return;
    UpdateBounds();
    m_dragging = true;
    m_dragPointer = data.pointerId;
    // Pointer and content starts are stored as a pair; OnDrag works from their difference.
    m_pointerStartLocal = view()->ScreenToLocal(data.position);
    m_contentStart = c->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c || !m_dragging || data.pointerId != m_dragPointer || !isActiveAndEnabled()) return;
    UpdateBounds();
    const glm::vec2 pointerDelta = view()->ScreenToLocal(data.position) - m_pointerStartLocal;
    // Computed from the drag's start instead of the last event, so rounding and rubber resistance
    // do not accumulate.
    glm::vec2 position = m_contentStart + ViewToContentParent(pointerDelta);
    // Offsets are measured in view units; the view-to-content ratio converts them back.
    const glm::vec2 unit = ViewToContentParent({1.0f, 1.0f});
    // The cached bounds describe the content where it is now, so the move to test is relative to
    // the current position, not to the drag's start.
    const glm::vec2 moveView = (position - c->anchoredPosition()) / unit;
    const glm::vec2 offset = CalculateOffset(moveView);
    // This puts the content exactly at its end. For Elastic the lines below then let part of the
    // pull back in: 100 units too far in a view of 100 leaves it about 35.5 past the end.
    position += offset * unit;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = m_view.size();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x) * unit.x;
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y) * unit.y;
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(const PointerEventData& data) {
    // Only the pointer that began the drag can end it. The velocity stays, so LateUpdate can carry
    // on from it.
    if (data.pointerId == m_dragPointer) m_dragging = false;
}

void ScrollView::OnScroll(const PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    UpdateBounds();
    // Wheel up shows what lies above: the content moves down.
    glm::vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    if (!vertical && horizontal) {
        // On a horizontal-only view the stronger vertical wheel drives x. Since delta.y was
        // negated above, wheel up by 1 gives delta.x = +1 and the content moves right.
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
        delta.y = 0.0f;
    } else if (vertical && !horizontal) {
        delta.x = 0.0f;
    }
    const glm::vec2 unit = ViewToContentParent({1.0f, 1.0f});
    glm::vec2 position = c->anchoredPosition() + delta * kWheelUnits * scrollSensitivity * unit;
    // Only Clamped is corrected here; Elastic may overshoot and is pulled back in LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset((position - c->anchoredPosition()) / unit) * unit;
    SetContentPosition(position);
}

void ScrollView::LateUpdate() {
    EnsureMask();
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime;
    // A zero step would divide by zero in the velocity measurement below.
    if (dt > 0.0f) {
        const glm::vec2 unit = ViewToContentParent({1.0f, 1.0f});
        const glm::vec2 offset = CalculateOffset({0.0f, 0.0f});
        if (!m_dragging && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
            glm::vec2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                const bool enabled = axis == 0 ? horizontal : vertical;
                if (!enabled) {
                    m_velocity[axis] = 0.0f;
                    continue;
                }
                if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = m_velocity[axis];
                    // The spring's target is the position with its correction added, converted to
                    // content units. It starts from the current velocity, so a fast glide runs
                    // past the end before it returns.
                    position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis] * unit[axis],
                                                speed, elasticity, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    m_velocity[axis] = speed;
                } else if (inertia) {
                    // Raising the rate to the power dt makes the slowdown independent of frame
                    // rate: at 0.135 half a second keeps about 0.37 of the speed. Below 1 unit per
                    // second the motion stops instead of creeping on.
                    m_velocity[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                    if (std::fabs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
                    position[axis] += m_velocity[axis] * dt;
                } else {
                    m_velocity[axis] = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped)
                position += CalculateOffset((position - c->anchoredPosition()) / unit) * unit;
            SetContentPosition(position);
        }
        if (m_dragging && inertia) {
            const glm::vec2 fresh = (c->anchoredPosition() - m_prevPosition) / dt;
            // Blends towards the newest sample instead of taking it whole, so one jerky frame does
            // not decide the throw. A step of 0.02 s gives it a weight of 0.2, and from 0.1 s on
            // it replaces the old value.
            m_velocity += (fresh - m_velocity) * std::min(1.0f, dt * 10.0f);
        }
    }
    // Stored after this frame's moves and also when dt is zero, so the next sample covers only
    // later movement.
    m_prevPosition = c->anchoredPosition();
    NotifyIfChanged();
}

// Share of the hidden length lying before the view's lower edge. With a view of 0..100 and content
// at -50..250, 200 units are hidden and the result is 0.25. A pull past an end gives values
// outside 0..1. With nothing hidden the answer is 0 or 1.
glm::vec2 ScrollView::normalizedPosition() const {
    UpdateBounds();
    glm::vec2 out{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = m_content.size()[axis] - m_view.size()[axis];
        if (hidden <= kEpsilon) {
            out[axis] = m_view.min[axis] > m_content.min[axis] + kEpsilon ? 1.0f : 0.0f;
        } else {
            out[axis] = (m_view.min[axis] - m_content.min[axis]) / hidden;
        }
    }
    return out;
}

void ScrollView::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = m_content.size()[axis] - m_view.size()[axis];
    // Inverse of normalizedPosition: 0.25 with 200 hidden units puts the content's lower edge 50
    // below the view's. The value is not clamped.
    const float targetMin = m_view.min[axis] - value * hidden;
    const float deltaView = targetMin - m_content.min[axis];
    glm::vec2 position = c->anchoredPosition();
    position[axis] += deltaView * ViewToContentParent({1.0f, 1.0f})[axis];
    if (std::fabs(deltaView) > 0.01f) {
        // Set directly: a scroll position set from code applies even on a locked axis.
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
    // Otherwise a running glide would carry the content away from the position just set.
    m_velocity[axis] = 0.0f;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedAxis(x, 0);
}

void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedAxis(y, 1);
}

void ScrollView::NotifyIfChanged() {
    const glm::vec2 now = normalizedPosition();
    if (glm::any(glm::greaterThan(glm::abs(now - m_lastNotified), glm::vec2(1e-5f)))) {
        // The starting value of -1 on both axes marks that nothing was recorded yet; the first
        // position is stored without raising the event.
        const bool first = m_lastNotified == glm::vec2(-1.0f);
        m_lastNotified = now;
        if (!first) onValueChanged.Raise(now);
    }
}

}  // namespace engine
