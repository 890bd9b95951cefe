/*
 * Builds a theme card from the settings card frame and a picture, and switches its mark and light
 * as one. Build makes the card with the theme_hex picture, Initialized asks the catalog for the
 * sprite of the id, and selected() reads the mark's active flag.
 */
#include "menu/ItemThemes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "look/Widgets.h"
#include "menu/SettingsLook.h"
#include "profile/AssetGameManager.h"

ItemThemes* ItemThemes::Build(engine::Transform& parent) {
    SettingsLook::Card card = SettingsLook::MakeCard(parent, "ItemThemes", kSize);
    // The 22 unit margins leave a 256 by 206 picture on the 300 by 250 card.
    engine::RectTransform* picture =
        Widgets::Stretch(card.root->transform(), "Icon", {22.0f, 22.0f}, {-22.0f, -22.0f});
    engine::Image* icon = Widgets::SpriteImage(picture, "theme_hex");
    SettingsLook::FinishCard(card);
    auto* item = card.root->gameObject()->AddComponent<ItemThemes>();
    item->m_icon = icon;
    item->m_checkMask = card.checkMask;
    item->m_light = card.light;
    item->button = card.button;
    return item;
}

void ItemThemes::Initialized(int32_t id) {
    skin = id;
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny())
        if (engine::Image* icon = m_icon.get()) catalog->GetAvatarThemes(icon, id);
}

void ItemThemes::SelectItem(bool select) {
    if (engine::GameObject* mark = m_checkMask.get()) mark->SetActive(select);
    if (engine::GameObject* light = m_light.get()) light->SetActive(select);
}

bool ItemThemes::selected() const {
    engine::GameObject* mark = m_checkMask.get();
    return mark && mark->activeSelf();
}
