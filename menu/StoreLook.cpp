#include "menu/StoreLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"

engine::Button* StoreLook::MakeBuyButton(engine::Transform* parent, engine::Text*& price, glm::vec2 size) {
    engine::Button* buy = PopupLook::MakeButton(parent, "", "button_green", "", size);
    buy->gameObject()->name = "BuyButton";
    engine::RectTransform* icon =
        Widgets::Rect(buy->transform(), "icon", {0.0f, 0.5f}, {size.x * 0.22f, 6.0f}, {76.0f, 76.0f});
    Widgets::SpriteImage(icon, "icon_coin");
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
