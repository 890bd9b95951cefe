/*
 * Builds a food look card that carries two independent states: chosen, shown by the mark and
 * light, and ticked for the random mix. The chosen state is read back from the mark object, while
 * the tick has its own flag, with SetCheckbox keeping flag and picture in step.
 */
#include "menu/ItemFood.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "look/Widgets.h"
#include "menu/SettingsLook.h"
#include "profile/AssetGameManager.h"

ItemFood* ItemFood::Build(engine::Transform& parent) {
    SettingsLook::Card card = SettingsLook::MakeCard(parent, "ItemFood", kSize);
    engine::Transform* root = card.root->transform();
    engine::Image* icon = Widgets::MakeImage(root, "Icon", "food_gems_icon", {170.0f, 170.0f});
    icon->rectTransform()->SetAnchoredPosition({0.0f, -6.0f});
    engine::RectTransform* box =
        Widgets::Rect(root, "CheckBox", {0.0f, 1.0f}, {46.0f, -46.0f}, {62.0f, 62.0f});
    Widgets::SpriteImage(box, "panel_card", engine::Color::Hex(0x2A1F66));
    // Inset by 4 on each side, the tick is 54 units wide in the 62 unit box. It is left active to
    // match m_isCheckboxMask, which starts true.
    engine::RectTransform* tick = Widgets::Stretch(box->transform(), "Tick", {4.0f, 4.0f}, {-4.0f, -4.0f});
    Widgets::SpriteImage(tick, "icon_check");
    SettingsLook::FinishCard(card);
    auto* item = card.root->gameObject()->AddComponent<ItemFood>();
    item->m_icon = icon;
    item->m_checkMask = card.checkMask;
    item->m_light = card.light;
    item->m_checkBoxMask = tick->gameObject();
    item->button = card.button;
    return item;
}

void ItemFood::Initialized(int32_t id) {
    skin = id;
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny())
        if (engine::Image* icon = m_icon.get()) catalog->GetAvatarFood(icon, id);
}

void ItemFood::SelectItem(bool select) {
    if (engine::GameObject* mark = m_checkMask.get()) mark->SetActive(select);
    if (engine::GameObject* light = m_light.get()) light->SetActive(select);
}

bool ItemFood::selected() const {
    engine::GameObject* mark = m_checkMask.get();
    return mark && mark->activeSelf();
}

// Goes through SetCheckbox so the flag and the tick change together; a ticked new card returns
// false on the first call.
bool ItemFood::SelectCheckbox() {
    SetCheckbox(!m_isCheckboxMask);
    return m_isCheckboxMask;
}

void ItemFood::SetCheckbox(bool isCheck) {
    m_isCheckboxMask = isCheck;
    if (engine::GameObject* tick = m_checkBoxMask.get()) tick->SetActive(isCheck);
}
