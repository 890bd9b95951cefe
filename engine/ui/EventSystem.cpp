/*
 * Turns each frame's touches, mouse position and wheel into handler calls on UI objects. Process
 * finds or creates the state of each pointer and drives it through Press, Move and Release, which
 * raycast for the object under the pointer and keep the hover chain current. While its button is
 * up the mouse lives in m_mouse, and its state moves into the pointer map and back around a press.
 * Objects are held through Ref and fetched again between handler calls, since a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIWalker.h"

namespace engine {
namespace {
constexpr int kMouseId = -1;
}

EventSystem& EventSystem::Get() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    m_pointers.clear();
    m_mouse = PointerState{};
    m_mouseKnown = false;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<Graphic*> hits;
    // The walk visits graphics in draw order, so the top-most hit comes last and the list is
    // reversed at the end.
    UIWalker::Walk([&](const UIVisit& v) {
        if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
        if (v.clip && !(screen.x >= v.clip->x && screen.y >= v.clip->y && screen.x <= v.clip->x + v.clip->w &&
                        screen.y <= v.clip->y + v.clip->h))
            return;
        if (!v.layout.ContainsScreenPoint(screen)) return;
        // RaycastLocal expects the point in the graphic's own units, hence the inverse of
        // toScreen.
        if (!v.graphic->RaycastLocal(v.layout.toScreen.Inverse().Apply(screen), v.layout)) return;
        hits.push_back(v.graphic);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* EventSystem::Raycast(glm::vec2 screen) const {
    Graphic* top = nullptr;
    UIWalker::Walk([&](const UIVisit& v) {
        if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
        if (v.clip && !(screen.x >= v.clip->x && screen.y >= v.clip->y && screen.x <= v.clip->x + v.clip->w &&
                        screen.y <= v.clip->y + v.clip->h))
            return;
        if (!v.layout.ContainsScreenPoint(screen)) return;
        if (!v.graphic->RaycastLocal(v.layout.toScreen.Inverse().Apply(screen), v.layout)) return;
        // Overwritten by each later hit, which leaves the one drawn last. The tests must match
        // those in RaycastAll, or the two would disagree about the top object.
        top = v.graphic;
    });
    return top;
}

GameObject* EventSystem::HitObject(glm::vec2 screen) const {
    Graphic* g = Raycast(screen);
    return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    if (auto it = m_pointers.find(pointerId); it != m_pointers.end())
        return static_cast<bool>(it->second.data.pointerEnter);
    if (pointerId == kMouseId && m_mouseKnown) return static_cast<bool>(m_mouse.data.pointerEnter);
    return false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    if (auto it = m_pointers.find(pointerId); it != m_pointers.end()) return &it->second.data;
    if (pointerId == kMouseId && m_mouseKnown) return &m_mouse.data;
    return nullptr;
}

// Compares the old and new chains from the hit object to the root. Moving from button A to button
// B in one panel sends an exit to A and an enter to B, and nothing to the panel. A null hit makes
// everything hovered exit.
void EventSystem::UpdateHover(PointerState& s, GameObject* hit) {
    std::vector<GameObject*> now;
    for (GameObject* g = hit; g; g = g->parentObject()) now.push_back(g);
    std::vector<GameObject*> before;
    for (const auto& r : s.hovered)
        if (GameObject* g = r.get()) before.push_back(g);
    // Set before the events go out, so exit handlers already see the new object.
    s.data.pointerEnter = hit;
    // Exits deepest first, enters outermost first; shared ancestors hear nothing.
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end())
            ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(s.data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            ExecuteOn<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(s.data); });
    s.hovered.clear();
    for (GameObject* g : now) s.hovered.emplace_back(g);
}

void EventSystem::Press(PointerState& s, glm::vec2 position) {
    PointerEventData& d = s.data;
    d.position = position;
    d.pressPosition = position;
    d.delta = {0.0f, 0.0f};
    d.scrollDelta = {0.0f, 0.0f};
    d.dragging = false;
    // Reset before OnInitializePotentialDrag below, where a handler may turn the threshold off for
    // this press.
    d.useDragThreshold = true;
    d.eligibleForClick = true;
    s.pressed = true;

    GameObject* hit = HitObject(position);
    // Hover is updated first, so an object gets its enter before its pointer down.
    UpdateHover(s, hit);
    d.rawPointerPress = hit;
    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler in the chain, the click handler becomes the pressed object; otherwise
    // Release would have nothing to match and the click would be lost.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    // Searched separately from the press, so a button in a scrolling list can be pressed while the
    // list above it is the drag target.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        ExecuteOn<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Serves both pressed pointers and the hovering mouse, which leaves after the hover update. An
// unmoved pointer skips the raycast, so its hover stays as it was even if the UI changes beneath
// it.
void EventSystem::Move(PointerState& s, glm::vec2 position) {
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    if (d.delta.x != 0.0f || d.delta.y != 0.0f) UpdateHover(s, HitObject(position));
    if (!s.pressed) return;
    GameObject* drag = d.pointerDrag.get();
    if (drag && !d.dragging) {
        // Measured from the press point, not from the last frame, so slow movement adds up: from
        // (100, 100) to (106, 108) is 10 pixels, which meets the default threshold.
        const bool far = glm::length(position - d.pressPosition) >= dragThresholdPixels;
        if (!d.useDragThreshold || far) {
            // Without a threshold a drag still waits for real movement, so holding still doesn't
            // begin one.
            if (d.useDragThreshold || d.delta.x != 0.0f || d.delta.y != 0.0f) {
                ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
                d.dragging = true;
                // A drag taking over cancels the press: lists scroll without clicking their items.
                GameObject* pressed = d.pointerPress.get();
                // When one object takes both press and drag, the press is kept and a click can
                // still follow the drag.
                if (pressed && pressed != drag) {
                    ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                    d.eligibleForClick = false;
                    // Cleared so that Release doesn't send a second pointer up.
                    d.pointerPress = nullptr;
                }
            }
        }
    }
    // Also runs in the frame the drag begins, so OnBeginDrag is followed at once by OnDrag with
    // that frame's delta.
    if (d.dragging && (d.delta.x != 0.0f || d.delta.y != 0.0f)) {
        if (GameObject* g = d.pointerDrag.get())
            ExecuteOn<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

// Sends pointer up, then click, then end drag. A canceled pointer still gets its up and end drag,
// so handlers can undo their pressed or dragging state, but no click.
void EventSystem::Release(PointerState& s, bool canceled) {
    PointerEventData& d = s.data;
    if (GameObject* pressed = d.pointerPress.get())
        ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (!canceled && d.eligibleForClick) {
        // A new raycast at the release point: sliding off the object and letting go there gives no
        // click, while sliding back onto it does.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(HitObject(d.position));
        // Read again because the OnPointerUp handler may have destroyed the object.
        GameObject* pressed = d.pointerPress.get();
        if (clickTarget && clickTarget == pressed)
            ExecuteOn<IPointerClickHandler>(clickTarget,
                                            [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        if (GameObject* g = d.pointerDrag.get())
            ExecuteOn<IEndDragHandler>(g, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    s.pressed = false;
}

void EventSystem::Process() {
    std::vector<int> seen;
    for (const Touch& t : Input::touches()) {
        const int id = t.fingerId;
        seen.push_back(id);
        auto it = m_pointers.find(id);
        if (t.phase == TouchPhase::Began && it != m_pointers.end() && it->second.pressed) {
            Release(it->second, true);  // its end was never reported
        }
        if (it == m_pointers.end()) {
            PointerState fresh;
            fresh.data.pointerId = id;
            // The press takes over the mouse's hover state, which returns to m_mouse when the
            // button goes up.
            if (id == kMouseId && m_mouseKnown) {
                fresh.hovered = m_mouse.hovered;  // no exit/enter flicker when the button goes down
                fresh.data.pointerEnter = m_mouse.data.pointerEnter;
                fresh.data.position = m_mouse.data.position;
            }
            it = m_pointers.emplace(id, std::move(fresh)).first;
        }
        PointerState& s = it->second;
        // A pointer first seen in any phase is pressed here, so a touch that begins and ends
        // within one frame still gets its down, up and click.
        if (!s.pressed) {
            Press(s, t.position);
        } else {
            Move(s, t.position);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (s.data.position != t.position) Move(s, t.position);
            Release(s, t.phase == TouchPhase::Canceled);
            if (id == kMouseId) {
                m_mouse = std::move(s);
                m_mouseKnown = true;
            } else {
                // A lifted finger hovers over nothing, so the whole chain gets its exit; the mouse
                // keeps its hover.
                UpdateHover(s, nullptr);
            }
            m_pointers.erase(id);
        }
    }
    // Pointers that vanished without an end (input reset, focus lost) are canceled.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            Release(it->second, true);
            if (it->first == kMouseId) {
                m_mouse = std::move(it->second);
                m_mouseKnown = true;
            } else {
                UpdateHover(it->second, nullptr);
            }
            it = m_pointers.erase(it);
        } else {
            ++it;
        }
    }

    // Mouse hover while its button is up, and the wheel.
    if (m_pointers.find(kMouseId) == m_pointers.end()) {
        const glm::vec2 mouse = Input::mousePosition();
        if (!m_mouseKnown) {
            m_mouse = PointerState{};
            m_mouse.data.pointerId = kMouseId;
            m_mouse.data.position = mouse;
            m_mouseKnown = true;
            // The first hover needs a direct call: Move would see a zero delta from the position
            // just stored and skip it.
            UpdateHover(m_mouse, HitObject(mouse));
        } else {
            Move(m_mouse, mouse);
        }
    }
    if (const float wheel = Input::mouseWheel(); wheel != 0.0f) {
        const glm::vec2 mouse = Input::mousePosition();
        // The wheel uses event data of its own, leaving the tracked mouse state untouched, and
        // goes to the nearest scroll handler at or above the hit.
        PointerEventData d;
        d.pointerId = kMouseId;
        d.position = mouse;
        d.scrollDelta = {0.0f, wheel};
        ExecuteHierarchy<IScrollHandler>(HitObject(mouse), [&](IScrollHandler& h) { h.OnScroll(d); });
    }
}

}  // namespace engine
