#pragma once
// Sits on a popup's dimmed background: a tap on it closes the popup like its close button
// (IClosingByClick::CloseOnclick). The background must be a raycast target; the panel drawn over it
// takes its own taps, so only taps beside the panel close.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "menu/IClosingByClick.h"

class CloseUIClickingBg : public engine::Component, public engine::IPointerClickHandler {
public:
    // The popup whose IClosingByClick is called; when left empty, the nearest parent that has one.
    engine::Ref<engine::GameObject> m_popupObject;

    // Found on creation; nullptr (logged) when the popup cannot be closed by a tap.
    IClosingByClick* closingByClick() const;

    void Awake() override;
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    IClosingByClick* m_closingByClick = nullptr;
    engine::Ref<engine::Component> m_closingComponent;  // the same object, to know when it is gone
};
