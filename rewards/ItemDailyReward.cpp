/*
 * Builds one day tile in code and switches what it shows. Create sizes the widgets as fractions of
 * the tile and keeps references to the ones that change later, and Init fills in the day, icon and
 * amount. The claimed and current states have no flags of their own: they live in the active
 * switch of the two overlay objects, which the setters write and the getters read back. Those
 * methods check each reference first, so a tile that lacks a part skips that part.
 */
#include "rewards/ItemDailyReward.h"

#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"

ItemDailyReward* ItemDailyReward::Create(engine::Transform* parent, glm::vec2 size) {
    engine::RectTransform* root = Widgets::Rect(parent, "day", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    // The tile stays hidden until its owner activates it; PopupDailyReward does so just before
    // calling Init.
    root->gameObject()->SetActive(false);
    auto* item = root->gameObject()->AddComponent<ItemDailyReward>();
    engine::Image* face = Widgets::SpriteImage(root, "calendar_day", engine::Color::White(), true);
    auto* button = root->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->transition = engine::Selectable::Transition::TintAndScale;
    item->m_button = button;

    engine::RectTransform* current = Widgets::Stretch(root->transform(), "current");
    Widgets::SpriteImage(current, "calendar_day_today");
    item->imageCurrentGet = engine::Ref<engine::GameObject>(current->gameObject());

    // The day sits on the tile's header band, the reward in its body.
    const float header = size.y * 0.2f;
    // With the popup's tile height of 276 the header is 55.2 high, the label sits 30.4 below the
    // top anchor and its text size is 34.2.
    engine::RectTransform* day =
        Widgets::Rect(root->transform(), "day", {0.5f, 1.0f}, {0.0f, -header * 0.55f}, {size.x, header});
    engine::Text* dayText = Widgets::Label(
        day, "DAY 1", header * 0.62f, engine::Text::Alignment::MiddleCenter, Palette::kOutlineDark, true);
    item->m_dayText = dayText;
    engine::Image* icon =
        Widgets::MakeImage(root->transform(), "icon", "icon_coins", {size.x * 0.55f, size.x * 0.55f});
    icon->rectTransform()->SetAnchoredPosition({0.0f, -size.y * 0.02f});
    item->m_rewardIcon = icon;
    engine::RectTransform* amount = Widgets::Rect(root->transform(), "amount", {0.5f, 0.0f},
                                                  {0.0f, size.y * 0.12f}, {size.x, size.y * 0.18f});
    engine::Text* amountText = Widgets::Label(
        amount, "0", size.y * 0.14f, engine::Text::Alignment::MiddleCenter, engine::Color::White(), true);
    amountText->outlineWidth = 2.5f;
    amountText->outlineColor = Palette::kOutlineDark;
    item->m_rewardContent = amountText;

    engine::RectTransform* claimed = Widgets::Stretch(root->transform(), "claimed");
    Widgets::SpriteImage(claimed, "calendar_day_claimed", engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
    engine::Image* check =
        Widgets::MakeImage(claimed->transform(), "check", "icon_check", {size.x * 0.5f, size.x * 0.5f});
    check->rectTransform()->SetAnchoredPosition({0.0f, -size.y * 0.05f});
    item->panelClaimed = engine::Ref<engine::GameObject>(claimed->gameObject());
    return item;
}

void ItemDailyReward::Init(int32_t day, const engine::Sprite& icon, const std::string& amount) {
    // Both states are cleared here, so Init has to run before SetClaimed or SetCurrent; a later
    // Init would wipe them.
    SetClaimed(false);
    SetCurrent(false);
    if (engine::Text* t = m_dayText.get()) t->text = "DAY " + std::to_string(day);
    if (engine::Image* i = m_rewardIcon.get()) {
        i->sprite = icon;
        i->preserveAspect = true;
    }
    if (engine::Text* t = m_rewardContent.get()) t->text = amount;
}

// Changes the overlay alone; the marker and the button keep the state SetCurrent gave them.
void ItemDailyReward::SetClaimed(bool claimed) {
    if (engine::GameObject* o = panelClaimed.get()) o->SetActive(claimed);
}

void ItemDailyReward::SetCurrent(bool current) {
    if (engine::GameObject* o = imageCurrentGet.get()) o->SetActive(current);
    // The button follows the marker, so a tile without the marker takes no taps.
    if (engine::Button* b = m_button.get()) b->SetInteractable(current);
}

bool ItemDailyReward::isClaimed() const {
    // A missing overlay reads as not claimed.
    const engine::GameObject* o = panelClaimed.get();
    return o && o->activeSelf();
}

bool ItemDailyReward::isCurrent() const {
    const engine::GameObject* o = imageCurrentGet.get();
    return o && o->activeSelf();
}
