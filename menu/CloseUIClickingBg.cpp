/*
 * Links a tap on the background to the popup's CloseOnclick. Awake searches once for a component
 * that implements IClosingByClick and keeps it, and each tap goes through closingByClick, which
 * checks that the component still exists.
 */
#include "menu/CloseUIClickingBg.h"

#include "engine/core/Log.h"

namespace {
// The first component of `object` that implements IClosingByClick.
engine::Component* ClosingComponentOf(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (dynamic_cast<IClosingByClick*>(component.get())) return component.get();
    return nullptr;
}
}  // namespace

void CloseUIClickingBg::Awake() {
    engine::Component* found = nullptr;
    // An assigned popup is the only object searched: if it has no closing component, the parents
    // are not tried.
    if (engine::GameObject* popup = m_popupObject.get()) {
        found = ClosingComponentOf(popup);
    } else {
        // Starts at the parent, so a closing component on the background object itself is not
        // considered.
        for (engine::GameObject* g = gameObject()->parentObject(); g && !found; g = g->parentObject())
            found = ClosingComponentOf(g);
    }
    m_closingComponent = found;
    m_closingByClick = dynamic_cast<IClosingByClick*>(found);
    if (!m_closingByClick)
        engine::Log::Warning("CloseUIClickingBg on \"" + gameObject()->name +
                             "\": the popup has no IClosingByClick, taps on the background do nothing");
}

IClosingByClick* CloseUIClickingBg::closingByClick() const {
    // The raw interface pointer cannot tell that its object was destroyed; the Ref beside it can,
    // so it is tested first.
    return m_closingComponent ? m_closingByClick : nullptr;
}

void CloseUIClickingBg::OnPointerClick(const engine::PointerEventData& /*data*/) {
    if (IClosingByClick* closing = closingByClick()) closing->CloseOnclick();
}
