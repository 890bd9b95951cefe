/*
 * Assembles a settings card that draws one joystick scheme from ring and knob sprites, then
 * attaches the component that switches its chosen mark. Build leaves the card active, Initialized
 * gives it an id, and SelectItem shows or hides the mark and the light together. The mark's active
 * flag is the stored selection, and selected() reads it back.
 */
#include "menu/ItemControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/SettingsLook.h"

ItemControl* ItemControl::Build(engine::Transform& parent, const std::string& title, const std::string& line,
                                glm::vec2 knobOffset, int rings) {
    SettingsLook::Card card = SettingsLook::MakeCard(parent, "ItemControl" + title, kSize);
    card.root->gameObject()->SetActive(true);
    engine::Transform* root = card.root->transform();
    engine::RectTransform* stage =
        Widgets::Rect(root, "Stage", {0.5f, 1.0f}, {0.0f, -100.0f}, {170.0f, 170.0f});
    Widgets::SpriteImage(Widgets::Stretch(stage->transform(), "Pad"), "panel_card", Palette::kOutlineDark);
    // Ghost i sits at 1 - 0.3 * i of the knob offset, the farthest made first: with three rings
    // the factors are 0.1, 0.4 and 0.7, leading up to the ring at 1.0. A fourth would get -0.2 and
    // land on the far side of the centre.
    for (int i = rings; i > 0; --i) {
        const glm::vec2 at = knobOffset * (1.0f - 0.3f * static_cast<float>(i));
        engine::Image* ghost =
            Widgets::MakeImage(stage->transform(), "Trail", "joystick_base", {128.0f, 128.0f});
        ghost->rectTransform()->SetAnchoredPosition(at);
        ghost->color = engine::Color::White().WithAlpha(0.22f);
    }
    engine::Image* ring = Widgets::MakeImage(stage->transform(), "Ring", "joystick_base", {128.0f, 128.0f});
    ring->rectTransform()->SetAnchoredPosition(rings > 0 ? knobOffset : glm::vec2(0.0f));
    engine::Image* knob = Widgets::MakeImage(stage->transform(), "Knob", "joystick_knob", {62.0f, 62.0f});
    // With a trail the ring itself has moved to knobOffset, so the knob gets a further (18, 10) to
    // look pushed; an offset of (30, 20) puts it at (48, 30).
    knob->rectTransform()->SetAnchoredPosition(knobOffset +
                                               (rings > 0 ? glm::vec2(18.0f, 10.0f) : glm::vec2(0.0f)));

    engine::RectTransform* titleRect =
        Widgets::Rect(root, "Title", {0.5f, 0.0f}, {0.0f, 96.0f}, {300.0f, 56.0f});
    engine::Text* name = Widgets::Label(titleRect, title, 40.0f, engine::Text::Alignment::MiddleCenter,
                                        engine::Color::White(), true);
    name->outlineWidth = 3.0f;
    name->outlineColor = Palette::kOutlineDark;
    engine::RectTransform* lineRect =
        Widgets::Rect(root, "Line", {0.5f, 0.0f}, {0.0f, 46.0f}, {300.0f, 56.0f});
    engine::Text* about =
        Widgets::Label(lineRect, line, 24.0f, engine::Text::Alignment::MiddleCenter, Palette::kTextSoft);
    about->bestFit = true;
    about->minFontSize = 18.0f;
    SettingsLook::FinishCard(card);

    auto* item = card.root->gameObject()->AddComponent<ItemControl>();
    item->m_checkMask = card.checkMask;
    item->m_light = card.light;
    item->button = card.button;
    return item;
}

void ItemControl::Initialized(int32_t id) {
    skin = id;
}

void ItemControl::SelectItem(bool select) {
    if (engine::GameObject* mark = m_checkMask.get()) mark->SetActive(select);
    if (engine::GameObject* light = m_light.get()) light->SetActive(select);
}

bool ItemControl::selected() const {
    // A missing mark reads as not selected, even after SelectItem(true).
    engine::GameObject* mark = m_checkMask.get();
    return mark && mark->activeSelf();
}
