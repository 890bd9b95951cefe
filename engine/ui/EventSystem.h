#pragma once
// Routes this frame's touches (and the mouse, id -1) to the pointer handlers of the UI.
//
// Each pointer hits the TOP-MOST raycast target under it: canvases with a higher sortingOrder lie
// above lower ones, and inside a canvas later siblings (and children) lie above earlier ones. The
// hit never passes through: a full-screen panel image swallows taps meant for what is beneath.
// Excluded from hits: inactive objects, disabled graphics, graphics with raycastTarget false,
// subtrees under a CanvasGroup with blocksRaycasts false, and parts clipped away by a RectMask.
// Transparency does not matter: an alpha-0 image with raycastTarget still blocks.
//
// Pointers are tracked by id, so a finger on the joystick and another on a button work together.
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class EventSystem {
public:
    static EventSystem& Get();

    // Pixels a pressed pointer must travel before a drag begins (handlers may opt out).
    float dragThresholdPixels = 10.0f;

    // Reads Input's touches, mouse position and wheel for this frame and sends the events.
    // UISystem calls it in the frame's input phase.
    void Process();
    // Forgets every pointer without sending events (tests, scene resets). Not from a handler.
    void Reset();

    // Top-most raycast target under a screen point (pixels), or nullptr.
    Graphic* Raycast(glm::vec2 screen) const;
    // Every raycast target under the point, top-most first.
    std::vector<Graphic*> RaycastAll(glm::vec2 screen) const;

    // Whether the pointer with this id is over a UI raycast target (pressed touches, or the mouse).
    bool IsPointerOverUI(int pointerId) const;
    // The tracked pointer, or nullptr when it is not down (the mouse is tracked while it hovers too).
    const PointerEventData* pointer(int pointerId) const;

    // The nearest object from `from` up with an active, enabled component implementing I.
    template <class I>
    static GameObject* FindHandler(GameObject* from) {
        for (GameObject* g = from; g; g = g->parentObject())
            if (HasHandler<I>(g)) return g;
        return nullptr;
    }
    // Calls `call(I&)` on every active, enabled component of `object` implementing I (a snapshot:
    // handlers may destroy or deactivate things). Returns whether there was one.
    template <class I, class F>
    static bool ExecuteOn(GameObject* object, F&& call) {
        if (!object) return false;
        std::vector<Ref<Component>> list;
        for (const auto& c : object->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) list.emplace_back(c.get());
        for (const auto& ref : list)
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
        return !list.empty();
    }
    // FindHandler, then ExecuteOn; returns the object that handled it, or nullptr.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* from, F&& call) {
        GameObject* g = FindHandler<I>(from);
        if (g) ExecuteOn<I>(g, call);
        return g;
    }

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        std::vector<Ref<GameObject>> hovered;  // hit and its parents, deepest first
    };
    template <class I>
    static bool HasHandler(const GameObject* g) {
        for (const auto& c : g->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    void Press(PointerState& s, glm::vec2 position);
    void Move(PointerState& s, glm::vec2 position);
    void Release(PointerState& s, bool canceled);
    void UpdateHover(PointerState& s, GameObject* hit);
    GameObject* HitObject(glm::vec2 screen) const;

    std::map<int, PointerState> m_pointers;
    PointerState m_mouse;  // hover of the mouse while its button is up
    bool m_mouseKnown = false;
};

}  // namespace engine
