/*
 * Builds the face button that the eye and mouth items share: a hidden card holding a light, a
 * button graphic, a head disc with one part on it, and a tick. The template BuildItem passes
 * MakeCard a function that adds the concrete component, and MakeCard fills its references. A
 * derived item then sets the part's sprite and calls FitPart, while Select and selected() work on
 * the stored light and tick.
 */
#include "menu/ItemFaceUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/HeadSkinUi.h"

namespace {
constexpr engine::Color kFaceTone = engine::Color::Hex(0x8FD3FF);
constexpr float kFaceScale = 1.35f;  // the head art at 0.4 units a pixel, made to fill the card
}  // namespace

engine::GameObject* ItemFaceUi::MakeCard(engine::Transform& parent, const std::string& name, ItemFaceUi*& out,
                                         ItemFaceUi* (*attach)(engine::GameObject&)) {
    engine::RectTransform* rect = Widgets::Rect(&parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {kSize, kSize});
    rect->gameObject()->SetActive(false);

    // At 116 + 18 = 134 units the light reaches 9 past the card on each side; made before the
    // card, it shows as a rim around it.
    engine::RectTransform* light =
        Widgets::Rect(rect->transform(), "Light", {0.5f, 0.5f}, {0.0f, 0.0f}, {kSize + 18.0f, kSize + 18.0f});
    Widgets::SpriteImage(light, "panel_card", Palette::kBadgeGold);
    light->gameObject()->SetActive(false);

    engine::Image* card = Widgets::SpriteImage(Widgets::Stretch(rect->transform(), "Card"), "panel_inset",
                                               engine::Color::White(), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = card;

    engine::RectTransform* face =
        Widgets::Rect(rect->transform(), "Face", {0.5f, 0.5f}, {0.0f, 0.0f}, {1, 1});
    // Scaling the shared parent enlarges disc and part together, so the part keeps its place on
    // the head.
    face->transform()->SetLocalScale({kFaceScale, kFaceScale, 1.0f});
    engine::Image* disc = Widgets::SpriteImage(
        Widgets::Rect(face->transform(), "Disc", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}), "head_generic",
        kFaceTone);
    HeadSkinUi::Place(disc, disc->sprite);
    // The tint is white so that a sprite set here later keeps its own colours.
    engine::Image* part =
        Widgets::Flat(Widgets::Rect(face->transform(), "Part", {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 20.0f}),
                      engine::Color::White());

    engine::RectTransform* check =
        Widgets::Rect(rect->transform(), "Check", {1.0f, 0.0f}, {-18.0f, 18.0f}, {48.0f, 48.0f});
    Widgets::SpriteImage(check, "icon_check");
    check->gameObject()->SetActive(false);

    // attach comes from BuildItem<T> and adds a T, which is what makes the static_cast back to T*
    // there valid.
    ItemFaceUi* item = attach(*rect->gameObject());
    item->m_image = part;
    item->m_lightSelect = light->gameObject();
    item->m_checkMask = check->gameObject();
    item->button = button;
    out = item;
    return rect->gameObject();
}

void ItemFaceUi::FitPart() {
    if (engine::Image* image = m_image.get()) HeadSkinUi::Place(image, image->sprite);
}

void ItemFaceUi::Select(bool active) {
    if (engine::GameObject* light = m_lightSelect.get()) light->SetActive(active);
    if (engine::GameObject* check = m_checkMask.get()) check->SetActive(active);
}

bool ItemFaceUi::selected() const {
    engine::GameObject* check = m_checkMask.get();
    return check && check->activeSelf();
}
