#pragma once
// A Selectable that raises onClick when a pointer goes down and up on it (without a drag taking
// over) while it is interactable. The pressed look is the Selectable's transition.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Raises onClick as a tap would (ignored when not interactable or inactive).
    void Press();
};

}  // namespace engine
