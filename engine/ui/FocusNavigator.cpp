/*
 * Moves a focus among clickable UI objects with the gamepad's d-pad and presses the focused one
 * with the south button. Update steps the focus, checks that it is still usable, in scope and
 * uncovered, and only then allows a press; LateUpdate fits the frame around the result. Candidates
 * are found by the same raycast rules as a pointer, so what a tap at its centre can't reach can't
 * take focus. Distances are compared in screen pixels with y down, and only the frame placement
 * converts to local units.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/render/Graphics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIWalker.h"

namespace engine {
namespace {
constexpr int kPadPointerId = -100;  // the pointer id a pad press reports to click handlers
constexpr float kConeSlope = 2.0f;   // sideways distance allowed per unit ahead

glm::vec2 CenterOf(const GameObject* object) {
    const RectF r = RectTransform::LayoutOf(object).ScreenBounds();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool Under(const GameObject* object, const GameObject* root) {
    for (const GameObject* g = object; g; g = g->parentObject())
        if (g == root) return true;
    return false;
}

bool Usable(const GameObject* object) {
    const Selectable* s = object ? object->GetComponent<Selectable>() : nullptr;
    return s && s->isActiveAndEnabled() && s->IsInteractable();
}
}  // namespace

FocusNavigator::Scope FocusNavigator::CurrentScope() const {
    return scope ? scope() : Scope{};
}

// The centre must hit a graphic whose nearest click handler is this object, so a button with its
// centre covered by a popup is out even if its edges show.
bool FocusNavigator::Reachable(GameObject* object) const {
    Graphic* hit = EventSystem::Get().Raycast(CenterOf(object));
    return hit && EventSystem::FindHandler<IPointerClickHandler>(hit->gameObject()) == object;
}

std::vector<GameObject*> FocusNavigator::Candidates() const {
    const Scope s = CurrentScope();
    std::vector<GameObject*> found;
    if (!s.on) return found;
    UIWalker::Walk([&](const UIVisit& v) {
        if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
        GameObject* owner = EventSystem::FindHandler<IPointerClickHandler>(v.graphic->gameObject());
        if (!owner || !Usable(owner)) return;
        if (s.root && !Under(owner, s.root)) return;
        // Several graphics, such as a button's image and label, can lead to one owner, which is
        // listed once.
        if (std::find(found.begin(), found.end(), owner) == found.end()) found.push_back(owner);
    });
    std::erase_if(found, [this](GameObject* g) { return !Reachable(g); });
    return found;
}

// Picks the candidate nearest the screen's middle; a tie keeps the earlier one, and an empty list
// gives null, which clears the focus.
GameObject* FocusNavigator::DefaultFocus(const std::vector<GameObject*>& candidates) const {
    const Graphics* g = Graphics::Get();
    const glm::vec2 middle = g ? glm::vec2(g->width(), g->height()) * 0.5f : glm::vec2(0.0f);
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameObject* c : candidates) {
        const float d = glm::length(CenterOf(c) - middle);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

void FocusNavigator::Move(glm::vec2 screenDirection) {
    const std::vector<GameObject*> candidates = Candidates();
    GameObject* current = m_focused.get();
    // With no valid focus, the first step only chooses a starting object and the direction is
    // ignored.
    if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        m_focused = DefaultFocus(candidates);
        return;
    }
    const float len = glm::length(screenDirection);
    if (len <= 0.0f) return;
    const glm::vec2 dir = screenDirection / len;
    const glm::vec2 from = CenterOf(current);
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (GameObject* g : candidates) {
        if (g == current) continue;
        const glm::vec2 d = CenterOf(g) - from;
        const float ahead = glm::dot(d, dir);
        const float aside = std::fabs(dir.x * d.y - dir.y * d.x);
        // Drops what is behind, level or too far sideways. Going right from (100, 100), a centre
        // at (150, 250) is 50 ahead and 150 aside, over the limit of 100.
        if (ahead <= 1.0f || aside > ahead * kConeSlope) continue;
        // Sideways distance costs double: going right from (100, 100), (300, 150) scores 200 + 100
        // = 300 and loses to (350, 100), which scores 250. If nothing qualifies, the focus stays.
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = g;
        }
    }
    if (best) m_focused = best;
}

// Sends only the click, with no pointer down or up, and doesn't touch the EventSystem's tracked
// pointers. Position is the target's centre, as if tapped there.
bool FocusNavigator::PressFocused() {
    GameObject* target = m_focused.get();
    if (!target || !Usable(target)) return false;
    PointerEventData data;
    data.pointerId = kPadPointerId;
    data.position = data.pressPosition = CenterOf(target);
    data.eligibleForClick = true;
    data.pointerEnter = target;
    data.pointerPress = target;
    data.rawPointerPress = target;
    EventSystem::ExecuteOn<IPointerClickHandler>(target,
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    return true;
}

void FocusNavigator::Update() {
    if (!CurrentScope().on) {
        m_focused = nullptr;
        return;
    }
    // The focus is kept while the pad is inactive; PlaceFrame just hides the frame.
    if (!Gamepad::active()) return;
    using B = Gamepad::Button;
    const struct {
        B button;
        glm::vec2 direction;
    } moves[] = {{B::DpadUp, {0.0f, -1.0f}},
                 {B::DpadDown, {0.0f, 1.0f}},
                 {B::DpadLeft, {-1.0f, 0.0f}},
                 {B::DpadRight, {1.0f, 0.0f}}};
    for (size_t i = 0; i < std::size(moves); ++i) {
        const auto& m = moves[i];
        if (Gamepad::GetButtonDown(m.button)) {
            Move(m.direction);
            m_repeatIn[i] = REPEAT_DELAY;
        } else if (Gamepad::GetButton(m.button)) {
            m_repeatIn[i] -= Time::unscaledDeltaTime;
            if (m_repeatIn[i] <= 0.0f) {
                Move(m.direction);
                // Adding the interval instead of resetting to it carries the overshoot into the
                // next wait, so uneven frames don't slow the repeat. At most one repeat per
                // direction happens in a frame.
                m_repeatIn[i] += REPEAT_INTERVAL;
            }
        }
    }
    // Read after the moves above, so a press in the same frame goes to the newly focused object.
    GameObject* current = m_focused.get();
    const bool valid = current && Usable(current) &&
                       (!CurrentScope().root || Under(current, CurrentScope().root)) && Reachable(current);
    if (!valid) {
        // Lost (closed, covered): a fresh one, which the press below must not fire at once.
        m_focused = DefaultFocus(Candidates());
        return;
    }
    if (Gamepad::GetButtonDown(B::South)) {
        Gamepad::Consume(B::South);
        PressFocused();
    }
}

void FocusNavigator::LateUpdate() {
    PlaceFrame();
}

void FocusNavigator::OnDisable() {
    if (RectTransform* f = frame.get()) f->gameObject()->SetActive(false);
}

void FocusNavigator::PlaceFrame() {
    RectTransform* f = frame.get();
    if (!f) return;
    GameObject* target = m_focused.get();
    const bool show = target && target->activeInHierarchy() && Gamepad::active() && CurrentScope().on;
    // SetActive is called only on a change, not each frame.
    if (f->gameObject()->activeSelf() != show) f->gameObject()->SetActive(show);
    if (!show) return;
    const RectF r = RectTransform::LayoutOf(target).ScreenBounds();
    const RectTransform* parent = f->parentRect();
    const UILayout pl = parent ? parent->ComputeLayout() : RectTransform::LayoutOf(f->gameObject());
    const UIAffine toLocal = pl.toScreen.Inverse();
    const glm::vec2 a = toLocal.Apply({r.x, r.y});
    // The mapping flips y, so the screen's top-left corner isn't the local minimum; min and max
    // below sort the corners before padding is added on each side.
    const glm::vec2 b = toLocal.Apply({r.x + r.w, r.y + r.h});
    const glm::vec2 lo = glm::min(a, b) - glm::vec2(framePaddingUnits);
    const glm::vec2 hi = glm::max(a, b) + glm::vec2(framePaddingUnits);
    // Local units are relative to the parent's pivot; put the frame's anchors on that pivot.
    const glm::vec2 parentPivot = parent ? parent->pivot : glm::vec2(0.5f);
    f->SetAnchors(parentPivot, parentPivot);
    f->pivot = {0.5f, 0.5f};
    // With both anchors on one point, sizeDelta is the full size: a 200x80 target with padding 10
    // gives 220x100.
    f->sizeDelta = hi - lo;
    f->SetAnchoredPosition((lo + hi) * 0.5f);
}

}  // namespace engine
