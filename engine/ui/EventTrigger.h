#pragma once
// Pointer events as multicast callbacks, for objects that need a reaction but no class of their own
// (a background that closes its popup on a tap, say). It is a drag target, so it keeps drags from
// reaching a scroll view above it: don't put it on list items.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // The data is the EventSystem's, valid only during the call.
    Event<const PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
    Event<const PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(const PointerEventData& d) override { onPointerDown.Raise(d); }
    void OnPointerUp(const PointerEventData& d) override { onPointerUp.Raise(d); }
    void OnPointerClick(const PointerEventData& d) override { onPointerClick.Raise(d); }
    void OnPointerEnter(const PointerEventData& d) override { onPointerEnter.Raise(d); }
    void OnPointerExit(const PointerEventData& d) override { onPointerExit.Raise(d); }
    void OnBeginDrag(const PointerEventData& d) override { onBeginDrag.Raise(d); }
    void OnDrag(const PointerEventData& d) override { onDrag.Raise(d); }
    void OnEndDrag(const PointerEventData& d) override { onEndDrag.Raise(d); }
};

}  // namespace engine
