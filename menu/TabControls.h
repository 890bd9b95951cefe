#pragma once
// The settings' CONTROLS tab: the joystick schemes (one card each, the card's index is the scheme id
// the play screen's joystick layouts answer to) and the hand the stick sits under. Each show writes
// the stored scheme and hand back at once; a press on the chosen scheme or hand changes nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "menu/ItemControl.h"

class TabControls : public engine::Component {
public:
    // Fixed (stays in its corner), Floating (appears under the finger), Dynamic (follows the finger):
    // the joystick styles of the play screen, in their id order.
    static constexpr int32_t SCHEME_COUNT = 3;

    engine::Ref<engine::Image> m_handLeft;
    engine::Ref<engine::Image> m_handRight;
    engine::Ref<engine::GameObject> m_checkMaskLeft;
    engine::Ref<engine::GameObject> m_checkMaskRight;
    engine::Ref<engine::Image> m_btnControlLeft;
    engine::Ref<engine::Image> m_btnControlRight;
    std::vector<engine::Ref<ItemControl>> m_itemControls;
    // Index 0 the chosen side's look, 1 the other side's.
    std::array<engine::Sprite, 2> m_spriteHands;
    std::array<engine::Sprite, 2> m_btnControlButtons;

    static TabControls* Build(engine::RectTransform& page);

    void OnUpdate();
    // Remembers the item, shows its mark and stores the hand and scheme.
    void UpdateSelect(ItemControl* item);
    void UpdateHandSelect(bool handLeft);
    void SelectItemOnclick(ItemControl* item);
    // 0 left hand, 1 right hand.
    void SelectHandControlOnclick(int32_t directionHand);

    ItemControl* selected() const { return m_selectControl.get(); }
    int32_t directionHand() const { return m_directionHand; }

    void OnEnable() override;

private:
    engine::Ref<ItemControl> m_selectControl;
    int32_t m_directionHand = 0;
    engine::Subscriptions m_subscriptions;
};
