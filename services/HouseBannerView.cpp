/*
 * Builds the banner bar and switches it on and off. Create sets up all widgets once and leaves the
 * object inactive with an empty line, so an owner supplies a text through SetPromoLine and then
 * calls SetVisible. The object's own active state is the only record of visibility.
 */
#include "services/HouseBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "look/Widgets.h"

using engine::Color;
using engine::Text;

HouseBannerView* HouseBannerView::Create(BannerPosition position) {
    engine::GameObject* object = Widgets::MakeCanvas("HouseBanner", kSortingOrder)->gameObject();
    engine::DontDestroyOnLoad(object);
    auto* view = object->AddComponent<HouseBannerView>();

    // Any position other than Top counts as bottom. Anchor and pivot share that edge, so the bar
    // lies flush with it at offset 0, while the rim uses the opposite edge.
    const bool bottom = position != BannerPosition::Top;
    engine::RectTransform* bar =
        Widgets::Rect(object->transform(), "Bar", {0.5f, bottom ? 0.0f : 1.0f}, {0.0f, 0.0f},
                      {kWidthUnits, kHeightUnits}, {0.5f, bottom ? 0.0f : 1.0f});
    Widgets::Flat(bar, Color::Hex(0x0B1030, 0.96f));
    // A gold rim on the side facing the game.
    engine::RectTransform* rim =
        Widgets::Rect(bar->transform(), "Rim", {0.5f, bottom ? 1.0f : 0.0f}, {0.0f, 0.0f},
                      {kWidthUnits, 4.0f}, {0.5f, bottom ? 1.0f : 0.0f});
    Widgets::Flat(rim, Palette::kBadgeGold);
    engine::Transform* b = bar->transform();
    Widgets::SpriteImage(Widgets::Rect(b, "Logo", {0.0f, 0.5f}, {22.0f, 0.0f}, {190.0f, 78.0f}, {0.0f, 0.5f}),
                         "logo")
        ->preserveAspect = true;
    Text* line = Widgets::Label(Widgets::Rect(b, "Line", {0.5f, 0.5f}, {50.0f, 0.0f}, {640.0f, 44.0f}), "",
                                32.0f, Text::Alignment::MiddleCenter, Color::White(), true);
    line->bestFit = true;
    line->minFontSize = 20.0f;
    view->m_line = line;
    engine::RectTransform* badge =
        Widgets::Rect(b, "AdBadge", {1.0f, 0.5f}, {-20.0f, 0.0f}, {70.0f, 40.0f}, {1.0f, 0.5f});
    Widgets::SpriteImage(badge, "panel_card", Palette::kBadgeGold);
    Widgets::Label(Widgets::Stretch(badge->transform(), "Label"), "AD", 24.0f, Text::Alignment::MiddleCenter,
                   Palette::kInk, true);

    object->SetActive(false);
    return view;
}

void HouseBannerView::SetVisible(bool visible) {
    gameObject()->SetActive(visible);
}

bool HouseBannerView::visible() const {
    return gameObject()->activeSelf();
}

void HouseBannerView::SetPromoLine(const std::string& line) {
    // Kept apart from the label, so promoLine still answers if the label is gone.
    m_promoLine = line;
    if (Text* label = m_line.get()) label->text = line;
}

const std::string& HouseBannerView::promoLine() const {
    return m_promoLine;
}
