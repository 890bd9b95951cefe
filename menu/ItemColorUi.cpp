/*
 * Builds and drives one colour card: a button with a swatch and a check mark. Build makes the
 * objects and stores the references, Initialized gives the card its colour id and paints the
 * swatch, and Select turns the check mark on or off.
 */
#include "menu/ItemColorUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "look/Widgets.h"
#include "profile/AssetGameManager.h"

ItemColorUi* ItemColorUi::Build(engine::Transform& parent) {
    engine::RectTransform* rect =
        Widgets::Rect(&parent, "ItemColor", {0.5f, 0.5f}, {0.0f, 0.0f}, {kSize, kSize});
    // Build does not switch the card on again, so the caller has to activate it.
    rect->gameObject()->SetActive(false);
    engine::Image* card = Widgets::SpriteImage(rect, "panel_inset", engine::Color::White(), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = card;

    engine::RectTransform* swatch =
        Widgets::Rect(rect->transform(), "Swatch", {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
    engine::Image* image = Widgets::SpriteImage(swatch, "body_plain");
    image->preserveAspect = true;
    engine::RectTransform* check =
        Widgets::Rect(rect->transform(), "Check", {1.0f, 0.0f}, {-20.0f, 20.0f}, {50.0f, 50.0f});
    Widgets::SpriteImage(check, "icon_check");
    // A new card starts unselected.
    check->gameObject()->SetActive(false);

    auto* item = rect->gameObject()->AddComponent<ItemColorUi>();
    item->m_image = image;
    item->m_checkSelect = check->gameObject();
    item->button = button;
    return item;
}

void ItemColorUi::Initialized(int32_t id) {
    // The id is kept even when there is no catalog to paint the swatch from.
    skin = id;
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny())
        if (engine::Image* image = m_image.get()) catalog->GetCustomizeColor(image, id);
}

void ItemColorUi::Select(bool active) {
    if (engine::GameObject* check = m_checkSelect.get()) check->SetActive(active);
}

bool ItemColorUi::selected() const {
    engine::GameObject* check = m_checkSelect.get();
    // The check mark's own flag is the only record of the selection. activeSelf ignores the
    // parents, so a selected card still counts as selected while it is hidden.
    return check && check->activeSelf();
}
