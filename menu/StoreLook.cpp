/*
 * Assembles the store's buttons and captions from the shared popup button and widget helpers.
 * MakeBuyRow places an undo button beside a button from MakeBuyButton, then hangs the badge on the
 * latter. Nothing is wired to a press here: the caller gets the pointers, adds handlers and sets
 * the real price.
 */
#include "menu/StoreLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"

StoreLook::BuyRow StoreLook::MakeBuyRow(engine::Transform* parent) {
    BuyRow made;
    engine::RectTransform* row =
        Widgets::Rect(parent, "BuyRow", {0.5f, 0.0f}, {0.0f, 80.0f}, {1000.0f, 140.0f});
    made.remove =
        PopupLook::MakeButton(row->transform(), "UNDO", "button_red", "icon_close", {320.0f, 130.0f});
    made.remove->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-220.0f, 0.0f});
    // The price label comes back through the reference parameter, straight into the row's own
    // field.
    made.buy = MakeBuyButton(row->transform(), made.price);
    made.buy->GetComponent<engine::RectTransform>()->SetAnchoredPosition({200.0f, 0.0f});
    // The badge is a child of the buy button, so it moves and hides with it. made.free is the text
    // inside; its orange background is the text's parent.
    engine::RectTransform* freeRect =
        Widgets::Rect(made.buy->transform(), "Free", {1.0f, 1.0f}, {-10.0f, 0.0f}, {150.0f, 54.0f});
    Widgets::SpriteImage(freeRect, "button_orange");
    made.free = Widgets::Label(freeRect, "FREE", 30.0f, engine::Text::Alignment::MiddleCenter,
                               engine::Color::White(), true);
    return made;
}

engine::Button* StoreLook::MakeBuyButton(engine::Transform* parent, engine::Text*& price, glm::vec2 size) {
    // Label and icon are passed empty because the coin and the price are laid out separately
    // below.
    engine::Button* buy = PopupLook::MakeButton(parent, "", "button_green", "", size);
    buy->gameObject()->name = "BuyButton";
    engine::RectTransform* icon =
        Widgets::Rect(buy->transform(), "icon", {0.0f, 0.5f}, {size.x * 0.22f, 6.0f}, {76.0f, 76.0f});
    Widgets::SpriteImage(icon, "icon_coin");
    // Offsets scale with the button's width. At the default 380 the coin sits at 83.6, and the
    // price starts at 133.6 and is 235.6 wide, ending at 369.2, inside the button.
    engine::RectTransform* priceRect =
        Widgets::Rect(buy->transform(), "Price", {0.0f, 0.5f}, {size.x * 0.22f + 50.0f, 8.0f},
                      {size.x * 0.62f, size.y * 0.8f}, {0.0f, 0.5f});
    price = Widgets::Label(priceRect, "0", 58.0f, engine::Text::Alignment::MiddleLeft, engine::Color::White(),
                           true);
    price->outlineWidth = 3.0f;
    price->outlineColor = Palette::kOutlineDark;
    return buy;
}

engine::Text* StoreLook::Caption(engine::Transform* parent, const std::string& name, const std::string& text,
                                 glm::vec2 position, glm::vec2 size, float fontSize) {
    engine::RectTransform* rect = Widgets::Rect(parent, name, {0.5f, 1.0f}, position, size);
    return Widgets::DropShadow(Widgets::Label(rect, text, fontSize, engine::Text::Alignment::MiddleCenter,
                                              Palette::kTextSoft, true));
}
