/*
 * Builds widget trees for the settings tabs and hands back pointers to the parts a tab has to
 * drive later. Nothing here keeps state or listens for presses: the caller adds the handlers and
 * shows or hides the marks. Creation order matters, because later siblings draw over earlier ones.
 * A card is made in two calls for that reason, with the caller's picture added between them.
 */
#include "menu/SettingsLook.h"

#include "engine/core/Transform.h"
#include "engine/ui/ToggleGroup.h"
#include "look/Palette.h"
#include "look/Widgets.h"

using engine::Color;

namespace {
constexpr glm::vec2 kTabSize{300.0f, 108.0f};
constexpr glm::vec2 kRowSize{940.0f, 132.0f};
constexpr glm::vec2 kSwitchSize{190.0f, 96.0f};
constexpr Color kCardTint = Color::Hex(0xE9E6FF);
constexpr Color kTabIdle = Color::Hex(0x9A98B8);
}  // namespace

// The returned Card has no checkMask until FinishCard fills it in, so code that shows the tick
// must run after both calls.
SettingsLook::Card SettingsLook::MakeCard(engine::Transform& parent, const std::string& name,
                                          glm::vec2 size) {
    Card card;
    card.root = Widgets::Rect(&parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    card.root->gameObject()->SetActive(false);
    // The light is created before the body, so it lies behind it. It reaches 12 units past the
    // card on each side, which leaves a gold rim showing: a card 300 wide gets a light 324 wide.
    engine::RectTransform* light =
        Widgets::Stretch(card.root->transform(), "Light", {-12.0f, -12.0f}, {12.0f, 12.0f});
    Widgets::SpriteImage(light, "panel_card", Palette::kBadgeGold);
    light->gameObject()->SetActive(false);
    card.light = light->gameObject();
    engine::Image* body = Widgets::SpriteImage(Widgets::Stretch(card.root->transform(), "Card"),
                                               "panel_inset", kCardTint, true);
    auto* button = card.root->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->pressedScale = 0.95f;
    // The button sits on the root, which has no image of its own, so the body is named as the
    // graphic that takes the press tint.
    button->targetGraphic = body;
    card.button = button;
    return card;
}

void SettingsLook::FinishCard(Card& card) {
    // Anchored to the root's top-right corner, so the tick keeps its place there whatever size the
    // card was given.
    engine::RectTransform* check =
        Widgets::Rect(card.root->transform(), "Check", {1.0f, 1.0f}, {-8.0f, -8.0f}, {64.0f, 64.0f});
    Widgets::SpriteImage(check, "icon_check");
    check->gameObject()->SetActive(false);
    card.checkMask = check->gameObject();
}

// The pivot is at the top centre, so y places the tab's top edge measured from the parent's top;
// lower tabs take more negative values.
engine::Toggle* SettingsLook::MakeTabToggle(engine::Transform* parent, engine::ToggleGroup* group,
                                            const std::string& label, const std::string& icon, float y,
                                            engine::Color iconTint) {
    engine::RectTransform* rect =
        Widgets::Rect(parent, "Tab" + label, {0.5f, 1.0f}, {0.0f, y}, kTabSize, {0.5f, 1.0f});
    engine::Image* idle = Widgets::SpriteImage(rect, "tab_inactive", kTabIdle, true);
    // The lit face is a child stretched over the idle one, so it covers the idle face while shown.
    engine::Image* lit = Widgets::SpriteImage(Widgets::Stretch(rect->transform(), "On"), "tab_active");
    auto* toggle = rect->gameObject()->AddComponent<engine::Toggle>();
    toggle->transition = engine::Selectable::Transition::TintAndScale;
    toggle->pressedScale = 0.96f;
    toggle->targetGraphic = idle;
    // As the toggle's graphic, the lit face follows the toggle's on state without help from the
    // tab.
    toggle->graphic = lit;
    toggle->SetGroup(group);
    engine::RectTransform* iconRect =
        Widgets::Rect(rect->transform(), "Icon", {0.0f, 0.5f}, {58.0f, 4.0f}, {62.0f, 62.0f});
    Widgets::SpriteImage(iconRect, icon, iconTint)->preserveAspect = true;
    // The left-edge pivot makes the label start at 104 and end at 270, inside the 300-wide tab and
    // to the right of the icon.
    engine::RectTransform* labelRect = Widgets::Rect(rect->transform(), "Label", {0.0f, 0.5f}, {104.0f, 4.0f},
                                                     {166.0f, 70.0f}, {0.0f, 0.5f});
    engine::Text* text =
        Widgets::Label(labelRect, label, 30.0f, engine::Text::Alignment::MiddleLeft, Color::White(), true);
    // Longer tab names may shrink from 30 down to 22 to stay inside that width.
    text->bestFit = true;
    text->minFontSize = 22.0f;
    text->outlineWidth = 3.0f;
    text->outlineColor = Palette::kOutlineDark;
    return toggle;
}

// Builds the row from left to right: the icon, a label from 160 to 640, then the switch placed at
// 800 of the 940 units. A longer label would run towards the switch.
SettingsLook::SwitchRow SettingsLook::MakeSwitchRow(engine::Transform* parent, const std::string& name,
                                                    const std::string& label, const std::string& icon,
                                                    float y) {
    SwitchRow row;
    engine::RectTransform* rect =
        Widgets::Rect(parent, name, {0.5f, 1.0f}, {0.0f, y}, kRowSize, {0.5f, 1.0f});
    Widgets::SpriteImage(rect, "panel_card", Color::Hex(0x4B3FA8));
    engine::RectTransform* iconRect =
        Widgets::Rect(rect->transform(), "Icon", {0.0f, 0.5f}, {86.0f, 0.0f}, {84.0f, 84.0f});
    row.icon = Widgets::SpriteImage(iconRect, icon);
    row.icon->preserveAspect = true;
    engine::RectTransform* labelRect = Widgets::Rect(rect->transform(), "Label", {0.0f, 0.5f}, {160.0f, 2.0f},
                                                     {480.0f, 90.0f}, {0.0f, 0.5f});
    engine::Text* text =
        Widgets::Label(labelRect, label, 48.0f, engine::Text::Alignment::MiddleLeft, Color::White(), true);
    text->outlineWidth = 3.0f;
    text->outlineColor = Palette::kOutlineDark;
    Widgets::DropShadow(text);

    engine::RectTransform* switchRect =
        Widgets::Rect(rect->transform(), "Switch", {1.0f, 0.5f}, {-140.0f, 0.0f}, kSwitchSize);
    engine::Image* off = Widgets::SpriteImage(switchRect, "toggle_off", Color::White(), true);
    off->preserveAspect = true;
    // The "on" picture fills the same rectangle as the "off" one and is drawn over it, so hiding
    // it reveals the off state.
    engine::RectTransform* onRect = Widgets::Stretch(switchRect->transform(), "On");
    Widgets::SpriteImage(onRect, "toggle_on")->preserveAspect = true;
    auto* toggle = switchRect->gameObject()->AddComponent<engine::Toggle>();
    toggle->transition = engine::Selectable::Transition::TintAndScale;
    toggle->pressedScale = 0.94f;
    // Unlike the tab toggle, this one is given no graphic. The caller has to show or hide
    // checkMask itself when the value changes.
    toggle->targetGraphic = off;
    row.toggle = toggle;
    row.checkMask = onRect->gameObject();
    return row;
}

engine::Text* SettingsLook::Caption(engine::Transform* parent, const std::string& name,
                                    const std::string& text, float y, float fontSize) {
    // The box height follows the font size, so a caption at the default 44 gets 66 units of
    // height.
    engine::RectTransform* rect =
        Widgets::Rect(parent, name, {0.5f, 1.0f}, {0.0f, y}, {1000.0f, fontSize * 1.5f}, {0.5f, 1.0f});
    engine::Text* label =
        Widgets::Label(rect, text, fontSize, engine::Text::Alignment::MiddleCenter, Palette::kTextGold, true);
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    return Widgets::DropShadow(label);
}

engine::Text* SettingsLook::Line(engine::Transform* parent, const std::string& name, const std::string& text,
                                 float y, float fontSize) {
    engine::RectTransform* rect =
        Widgets::Rect(parent, name, {0.5f, 1.0f}, {0.0f, y}, {1040.0f, fontSize * 1.6f}, {0.5f, 1.0f});
    engine::Text* label =
        Widgets::Label(rect, text, fontSize, engine::Text::Alignment::MiddleCenter, Palette::kTextSoft);
    // A long line may shrink to 20 to fit the box, which is 1040 wide and, at the default size of
    // 30, 48 high.
    label->bestFit = true;
    label->minFontSize = 20.0f;
    return label;
}
