/*
 * Builds the controls page once and then keeps its marks in step with the stored scheme and hand.
 * OnEnable runs OnUpdate, which reads MainModel, numbers the cards and marks the stored choices.
 * Presses go through the two Onclick methods, which play the click sound, ignore a repeated
 * choice, redraw the marks and pass hand and scheme together to MainController::UpdateControl.
 * m_selectControl and m_directionHand hold the current choice between presses, so a change to one
 * can be stored along with the other.
 */
#include "menu/TabControls.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/SettingsLook.h"
#include "profile/MainModel.h"

namespace {

struct SchemeLook {
    const char* title;
    const char* line;
    glm::vec2 knob;
    int rings;
};

// The position in this table is the scheme id that gets compared with MainModel::currentControl.
// Reordering the entries would make a stored id point at a different scheme.
constexpr SchemeLook kSchemes[TabControls::SCHEME_COUNT] = {
    {"FIXED", "Stays in its corner", {22.0f, 14.0f}, 0},
    {"FLOATING", "Shows where you touch", {0.0f, 0.0f}, 1},
    {"DYNAMIC", "Follows your finger", {20.0f, 12.0f}, 2},
};

}  // namespace

TabControls* TabControls::Build(engine::RectTransform& page) {
    auto* tab = page.gameObject()->AddComponent<TabControls>();
    engine::Transform* root = page.transform();
    SettingsLook::Caption(root, "Title", "JOYSTICK", -30.0f);
    // The width is written out for three cards and two gaps of 36, so it has to change along with
    // SCHEME_COUNT, and the gap along with the layout's spacing.
    engine::RectTransform* row =
        Widgets::Rect(root, "Schemes", {0.5f, 1.0f}, {0.0f, -118.0f},
                      {3 * ItemControl::kSize.x + 2 * 36.0f, ItemControl::kSize.y}, {0.5f, 1.0f});
    auto* layout = row->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    layout->spacing = {36.0f, 0.0f};
    layout->childAlignment = {0.5f, 0.5f};
    for (int32_t id = 0; id < SCHEME_COUNT; ++id) {
        const SchemeLook& look = kSchemes[id];
        ItemControl* item =
            ItemControl::Build(*row->transform(), look.title, look.line, look.knob, look.rings);
        // The handler holds a Ref, not the raw card pointer, so a press that comes after the card
        // is gone passes null, which SelectItemOnclick ignores.
        const engine::Ref<ItemControl> ref(item);
        tab->m_subscriptions +=
            item->button.get()->onClick.Add([tab, ref] { tab->SelectItemOnclick(ref.get()); });
        // Cards are stored in id order, because OnUpdate takes each card's id from its index here.
        tab->m_itemControls.emplace_back(item);
    }
    // Runs after the loop, since the layout can place only the cards that exist by then.
    layout->Arrange();

    SettingsLook::Caption(root, "HandTitle", "HAND", -462.0f);
    // A little landscape screen between the two hand buttons: the stick's pad lights in the chosen
    // corner.
    engine::RectTransform* screen =
        Widgets::Rect(root, "Screen", {0.5f, 1.0f}, {0.0f, -534.0f}, {300.0f, 170.0f}, {0.5f, 1.0f});
    Widgets::SpriteImage(screen, "panel_card", Palette::kOutlineDark);
    Widgets::SpriteImage(Widgets::Stretch(screen->transform(), "Glass", {10.0f, 10.0f}, {-10.0f, -10.0f}),
                         "panel_inset", engine::Color::Hex(0x3B2A8C));
    Widgets::MakeImage(screen->transform(), "Snake", "icon_snake", {70.0f, 70.0f})
        ->rectTransform()
        ->SetAnchoredPosition({0.0f, 20.0f});
    // Both pads hang from the screen's bottom centre at mirrored offsets. Their pictures are
    // swapped later by UpdateHandSelect, so the one set here is just a start.
    auto pad = [&](const char* name, float x) {
        engine::RectTransform* rect =
            Widgets::Rect(screen->transform(), name, {0.5f, 0.0f}, {x, 56.0f}, {76.0f, 76.0f});
        return Widgets::SpriteImage(rect, "joystick_base");
    };
    tab->m_handLeft = pad("PadLeft", -96.0f);
    tab->m_handRight = pad("PadRight", 96.0f);

    auto handButton = [&](const char* label, float x, int32_t hand) {
        engine::Button* button = PopupLook::MakeButton(root, label, "button_green", "", {330.0f, 120.0f});
        auto* rect = button->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetAnchoredPosition({x, -619.0f});
        engine::RectTransform* check =
            Widgets::Rect(button->transform(), "Check", {1.0f, 1.0f}, {-10.0f, -10.0f}, {58.0f, 58.0f});
        Widgets::SpriteImage(check, "icon_check");
        // The hand value is captured by copy, 0 for left and 1 for right, because the lambda
        // outlives this call.
        tab->m_subscriptions += button->onClick.Add([tab, hand] { tab->SelectHandControlOnclick(hand); });
        return std::pair{button, check->gameObject()};
    };
    auto [left, leftCheck] = handButton("LEFT", -360.0f, 0);
    auto [right, rightCheck] = handButton("RIGHT", 360.0f, 1);
    // The cast gives null when the target graphic is not an Image, and UpdateHandSelect then skips
    // that button's picture.
    tab->m_btnControlLeft = dynamic_cast<engine::Image*>(left->targetGraphic.get());
    tab->m_btnControlRight = dynamic_cast<engine::Image*>(right->targetGraphic.get());
    tab->m_checkMaskLeft = leftCheck;
    tab->m_checkMaskRight = rightCheck;
    // The order matters in both arrays: UpdateHandSelect takes index 0 for the chosen side and
    // index 1 for the other.
    tab->m_spriteHands = {Widgets::SpriteNamed("joystick_base"), Widgets::SpriteNamed("ring_soft")};
    tab->m_btnControlButtons = {Widgets::SpriteNamed("button_green"), Widgets::SpriteNamed("button_grey")};
    return tab;
}

void TabControls::OnEnable() {
    OnUpdate();
}

// The hand is read before the loop because UpdateSelect writes m_directionHand back together with
// the scheme. If the stored scheme matches no card, say 7 with three cards, nothing is marked and
// no write happens here.
void TabControls::OnUpdate() {
    m_directionHand = MainModel::currentHandControl;
    m_selectControl = nullptr;
    for (size_t i = 0; i < m_itemControls.size(); ++i) {
        ItemControl* item = m_itemControls[i].get();
        if (!item) continue;
        // The id is set before any selection, as UpdateSelect stores the card's skin.
        item->Initialized(static_cast<int32_t>(i));
        item->SelectItem(false);
        if (static_cast<int32_t>(i) == MainModel::currentControl) UpdateSelect(item);
    }
    // Play reads anything but 1 as the left hand, so the tab must too.
    UpdateHandSelect(MainModel::currentHandControl != 1);
}

void TabControls::UpdateSelect(ItemControl* item) {
    m_selectControl = item;
    item->SelectItem(true);
    MainController::UpdateControl(m_directionHand, item->skin);
}

// Changes pictures and ticks only; storing the hand is left to the callers. Parts that are missing
// are passed over one by one.
void TabControls::UpdateHandSelect(bool handLeft) {
    const engine::Sprite& chosenPad = m_spriteHands[0];
    const engine::Sprite& otherPad = m_spriteHands[1];
    if (engine::Image* image = m_handLeft.get()) image->SetSprite(handLeft ? chosenPad : otherPad);
    if (engine::Image* image = m_handRight.get()) image->SetSprite(handLeft ? otherPad : chosenPad);
    const engine::Sprite& chosenButton = m_btnControlButtons[0];
    const engine::Sprite& otherButton = m_btnControlButtons[1];
    if (engine::Image* image = m_btnControlLeft.get())
        image->SetSprite(handLeft ? chosenButton : otherButton);
    if (engine::Image* image = m_btnControlRight.get())
        image->SetSprite(handLeft ? otherButton : chosenButton);
    if (engine::GameObject* mark = m_checkMaskLeft.get()) mark->SetActive(handLeft);
    if (engine::GameObject* mark = m_checkMaskRight.get()) mark->SetActive(!handLeft);
}

void TabControls::SelectItemOnclick(ItemControl* item) {
    PopupBase::PlayClickSound();
    if (!item || item == m_selectControl.get()) return;
    // The old card has to be unmarked before UpdateSelect, which overwrites the reference to it.
    if (ItemControl* previous = m_selectControl.get()) previous->SelectItem(false);
    item->SelectItem(true);
    UpdateSelect(item);
}

void TabControls::SelectHandControlOnclick(int32_t directionHand) {
    PopupBase::PlayClickSound();
    if (directionHand == m_directionHand) return;
    m_directionHand = directionHand;
    UpdateHandSelect(directionHand == 0);
    const ItemControl* scheme = m_selectControl.get();
    // With no card chosen, the stored scheme is passed back unchanged, so changing the hand does
    // not alter it.
    MainController::UpdateControl(directionHand, scheme ? scheme->skin : MainModel::currentControl);
}
