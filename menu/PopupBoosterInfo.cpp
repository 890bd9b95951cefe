/*
 * Builds the booster popup and fills it from a picture and text pair sent over a hub event. The
 * pair is stored first and drawn separately, because it may arrive while the popup is hidden;
 * OnEnable then draws whatever was stored last. Closing is left to PopupBase.
 */
#include "menu/PopupBoosterInfo.h"

#include "engine/core/Template.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"

void PopupBoosterInfo::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::BoosterInfo),
                                [](engine::GameObject& root) { Build(root); });
}

PopupBoosterInfo* PopupBoosterInfo::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeOnBackgroundTap = true;
    options.insetContent = true;
    // With no footer the content's bottom margin is 56 instead of the default 170 + 24 = 194,
    // which leaves 600 - 128 - 56 = 416 of height for the 300 high well.
    options.footerHeight = 0.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "BOOSTER", kSize, options);
    auto* popup = root.AddComponent<PopupBoosterInfo>();
    popup->popupType = PopupType::BoosterInfo;
    PopupLook::BindPopup(popup, frame);

    engine::Transform* content = frame.content->transform();
    engine::RectTransform* well =
        Widgets::Rect(content, "well", {0.0f, 0.5f}, {56.0f, 0.0f}, {300.0f, 300.0f}, {0.0f, 0.5f});
    Widgets::SpriteImage(well, "ring_soft", engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
    engine::Image* icon = Widgets::MakeImage(well->transform(), "icon", "booster_SpeedUp", {240.0f, 240.0f});
    popup->m_iconImage = icon;

    engine::Text* text =
        Widgets::MakeText(content, "content", "", 44.0f, engine::Text::Alignment::MiddleLeft);
    // The well ends at 56 + 300 = 356, so starting the text at 400 leaves a gap of 44.
    text->rectTransform()->SetOffsets({400.0f, 30.0f}, {-56.0f, -30.0f});
    text->lineSpacing = 1.15f;
    text->bestFit = true;
    text->minFontSize = 26.0f;
    popup->m_boosterContentText = text;

    // From the build on: the pair comes before the first showing.
    popup->subscriptions += MainController::onUpdateBoosterInfo.Add(popup, &PopupBoosterInfo::OnUpdateInfo);
    return popup;
}

void PopupBoosterInfo::OnUpdateInfo(const engine::Sprite& sprite, const std::string& content) {
    m_boosterSprite = sprite;
    m_boosterContent = content;
    // While hidden the pair is only kept; OnEnable draws it at the next showing.
    if (gameObject()->activeInHierarchy()) OnUpdate();
}

void PopupBoosterInfo::OnUpdate() {
    if (engine::Image* icon = m_iconImage.get()) icon->SetSprite(m_boosterSprite);
    if (engine::Text* text = m_boosterContentText.get()) text->SetText(m_boosterContent);
}

void PopupBoosterInfo::OnEnable() {
    PopupBase::OnEnable();
    OnUpdate();
}
