#pragma once
// One pointer (a finger, or the mouse as id -1) as the EventSystem reports it to handlers.
// Positions are screen pixels, origin top-left, y down (RectTransform::ScreenToLocal converts).
// The data lives in the EventSystem and changes every frame: copy what you need, keep no reference.
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // now
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 scrollDelta{0.0f};    // wheel steps (scroll events), +y is up
    bool dragging = false;
    // Set false in OnInitializePotentialDrag to get drag events from the first movement.
    bool useDragThreshold = true;
    bool eligibleForClick = false;

    Ref<GameObject> pointerEnter;     // object under the pointer (the raycast hit)
    Ref<GameObject> pointerPress;     // object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // raycast hit at press time
    Ref<GameObject> pointerDrag;      // object that takes the drag events
};

}  // namespace engine
