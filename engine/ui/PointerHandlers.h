#pragma once
// Pointer handler interfaces. A component implements the ones it cares about alongside Component:
//
//   class Sprint : public Component, public IPointerDownHandler, public IPointerUpHandler { ... };
//
// The EventSystem sends each event to the nearest object, from the top-most raycast hit up through
// its parents, that has an active and enabled component implementing the interface, and calls every
// such component on that object. Events never pass through to what lies beneath the hit.
//   down/up    press and release of the pointer; up goes to the object that took the down
//   click      down and up on the same object, without a drag taking over in between
//   drag       begin after the pointer moved past the drag threshold, then drag per movement, end on
//              release
//   enter/exit the pointer started or stopped being over the object or one of its children
//   scroll     the mouse wheel over the object
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// Called at press time on the drag target, before any drag; may clear useDragThreshold.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace engine
