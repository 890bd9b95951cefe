/*
 * Works out where UI elements lie on screen from anchors, pivots, sizes and Transforms. LayoutOf
 * finds the outermost Canvas above an object and applies ChildLayout once per level on the way
 * down, each step building on the parent's result. No layout is stored, so size(), ScreenToLocal
 * and LocalToScreen repeat that walk and see a change to any ancestor at once. The setters go the
 * other way, turning wanted offsets or sizes into sizeDelta and the Transform's local x/y.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// All four corners are needed: under rotation any of them can be the extreme one, and the flip
// from y up to y down alone swaps top and bottom.
RectF UILayout::ScreenBounds() const {
    const glm::vec2 corners[4] = {toScreen.Apply({rect.x, rect.y}), toScreen.Apply({rect.x + rect.w, rect.y}),
                                  toScreen.Apply({rect.x, rect.y + rect.h}),
                                  toScreen.Apply({rect.x + rect.w, rect.y + rect.h})};
    glm::vec2 lo = corners[0], hi = corners[0];
    for (const auto& p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return RectF{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Tests in local space, so a rotated element is matched by its true shape rather than by its
// ScreenBounds. Edges count as inside, and an element scaled to nothing (determinant near 0)
// contains no point.
bool UILayout::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 p = toScreen.Inverse().Apply(screen);
    return p.x >= rect.x && p.x <= rect.x + rect.w && p.y >= rect.y && p.y <= rect.y + rect.h &&
           std::fabs(toScreen.Determinant()) > 1e-12f;
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::CreateAt(std::string name, Transform* parent, glm::vec2 anchor,
                                       glm::vec2 anchoredPosition, glm::vec2 size, glm::vec2 pivot) {
    RectTransform* rect = Create(std::move(name), parent);
    // Equal anchors shrink the anchor rect to a point, which is what lets sizeDelta below be the
    // full size.
    rect->SetAnchors(anchor, anchor);
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(anchoredPosition);
    return rect;
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3& p = transform()->localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    // z is carried over, so moving an element leaves the Transform's depth value as it was.
    const glm::vec3& p = transform()->localPosition();
    transform()->SetLocalPosition({position.x, position.y, p.z});
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

// With sizeDelta 100, pivot 0.5 and position 20 along one axis, the offsets are 20 - 50 = -30 and
// 20 + 50 = 70. SetOffsets reverses this.
glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta * pivot;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsets(glm::vec2 offsetMinUnits, glm::vec2 offsetMaxUnits) {
    // Set first, because the position is derived from the new sizeDelta: offsets -30 and 70 give
    // 100, then -30 + 100 * 0.5 = 20.
    sizeDelta = offsetMaxUnits - offsetMinUnits;
    SetAnchoredPosition(offsetMinUnits + sizeDelta * pivot);
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

// Subtracts what the anchors already contribute: under a parent 800 wide with anchors 0 to 1, a
// wanted width of 600 stores -200. The parent's size is taken at the time of the call, so a
// stretched element changes size again when its parent does.
void RectTransform::SetSize(glm::vec2 sizeUnits) {
    glm::vec2 parentSize{0.0f};
    if (const GameObject* p = gameObject()->parentObject()) {
        UILayout parent = LayoutOf(p);
        parentSize = {parent.rect.w, parent.rect.h};
    }
    sizeDelta = sizeUnits - parentSize * (anchorMax - anchorMin);
}

glm::vec2 RectTransform::size() const {
    RectF r = rect();
    return {r.w, r.h};
}

UILayout RectTransform::ChildLayout(const UILayout& parent, const GameObject* object) {
    const Transform* t = object->transform();
    const glm::vec3& lp = t->localPosition();
    const glm::vec3& ls = t->localScale();
    UILayout out;
    out.canvas = parent.canvas;
    const RectTransform* rt = object->GetComponent<RectTransform>();
    // Without a RectTransform the local position is measured from the parent's pivot, the origin
    // of the parent's local units.
    glm::vec2 pivotPoint{lp.x, lp.y};
    float extraScale = 1.0f;
    if (rt) {
        const glm::vec2 pmin{parent.rect.x, parent.rect.y};
        const glm::vec2 psize{parent.rect.w, parent.rect.h};
        const glm::vec2 amin = pmin + psize * rt->anchorMin;
        const glm::vec2 amax = pmin + psize * rt->anchorMax;
        const glm::vec2 size = (amax - amin) + rt->sizeDelta;
        // In a parent spanning -400 to 400, anchors 0 to 1, sizeDelta -200, pivot 0.5 and position
        // 0 give size 600, pivot point 0 and a rect starting at -300.
        pivotPoint = amin + (amax - amin) * rt->pivot + glm::vec2(lp.x, lp.y);
        // The rect is stored relative to the pivot, so the rotation and scale below act about the
        // pivot with no further shift.
        out.rect = RectF{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        extraScale = rt->feedbackScale;
    } else {
        out.rect = parent.rect;
    }
    // Local z rotation from the quaternion (the UI plane is x/y).
    const glm::quat& q = t->localRotation();
    const float degrees =
        glm::degrees(std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)));
    // The rightmost factor acts first: a local point is scaled, then rotated, then moved to the
    // pivot point. Another order would let the scale or rotation affect the offset from the
    // parent.
    UIAffine local = UIAffine::Translate(pivotPoint);
    if (std::fabs(degrees) > 1e-4f) local = local * UIAffine::Rotate(degrees);
    const glm::vec2 s{ls.x * extraScale, ls.y * extraScale};
    if (s.x != 1.0f || s.y != 1.0f) local = local * UIAffine::Scale(s);
    // Children build on this matrix, so they inherit the rotation and both scales, feedbackScale
    // included.
    out.toScreen = parent.toScreen * local;
    return out;
}

UILayout RectTransform::LayoutOf(const GameObject* object) {
    // Chain from the root canvas (exclusive) down to the object.
    const GameObject* root = nullptr;
    // Keeps overwriting root up to the top, so the outermost canvas wins and a nested one is laid
    // out like an ordinary object.
    for (const GameObject* g = object; g; g = g->parentObject())
        if (g->GetComponent<Canvas>()) root = g;
    UILayout layout = root ? root->GetComponent<Canvas>()->RootLayout() : Canvas::DefaultRootLayout();
    // The root canvas object takes its layout straight from the Canvas; its own anchors and
    // Transform are not applied. A null object also ends here, with the default layout.
    if (root == object) return layout;
    std::vector<const GameObject*> chain;
    for (const GameObject* g = object; g && g != root; g = g->parentObject()) chain.push_back(g);
    // The chain was gathered from the object upward, but each step needs its parent's layout, so
    // it is applied in reverse.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = ChildLayout(layout, *it);
    return layout;
}

UILayout RectTransform::ComputeLayout() const {
    return LayoutOf(gameObject());
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    return ComputeLayout().toScreen.Inverse().Apply(screen);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    return ComputeLayout().toScreen.Apply(local);
}

// Starts at this object itself and keeps the last match, the same canvas LayoutOf starts from.
Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* g = gameObject(); g; g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform* RectTransform::parentRect() const {
    for (const GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (RectTransform* r = g->GetComponent<RectTransform>()) return r;
    return nullptr;
}

}  // namespace engine
