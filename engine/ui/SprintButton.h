#pragma once
// Held while a pointer presses it or (with keyboard) while Space or the gamepad's sprint is held;
// onChanged(held) reports each change. Pair it with a Button on the same object for the pressed look.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class SprintButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool keyboard = true;
    Event<bool> onChanged;

    bool isHeld() const { return m_held; }
    // Whether any enabled sprint button is held now.
    static bool AnyHeld();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    ~SprintButton() override;

private:
    void Refresh();

    bool m_pointerHeld = false;
    int m_pointerId = 0;
    bool m_held = false;
};

}  // namespace engine
