#include "menu/PopupLook.h"

#include <algorithm>

#include "engine/content/SpriteCatalog.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "menu/CloseUIClickingBg.h"
#include "menu/MessageUI.h"
#include "menu/PopupBase.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

namespace {

constexpr float kShadowDrop = 18.0f;
constexpr float kContentSide = 64.0f;
constexpr float kCloseSize = 116.0f;
constexpr float kCloseTravel = 220.0f;  // how far the close button flies in from above
// The button art has a deeper lip at the bottom than at the top: its face is this much above centre.
constexpr float kButtonFaceLift = 5.0f;

// A darker shade of each button colour, for its label outline.
Color OutlineFor(const std::string& buttonSprite) {
    if (buttonSprite.find("green") != std::string::npos) return Color::Hex(0x1C5A1E);
    if (buttonSprite.find("blue") != std::string::npos) return Color::Hex(0x163A7A);
    if (buttonSprite.find("orange") != std::string::npos) return Color::Hex(0x8A3E08);
    if (buttonSprite.find("red") != std::string::npos) return Color::Hex(0x741226);
    if (buttonSprite.find("purple") != std::string::npos) return Color::Hex(0x43196F);
    if (buttonSprite.find("grey") != std::string::npos) return Color::Hex(0x3A3A4A);
    return PopupLook::kOutlineDark;
}

RectTransform* Stretched(Transform* parent, const std::string& name, glm::vec2 offsetMin = {0, 0},
                         glm::vec2 offsetMax = {0, 0}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetOffsets(offsetMin, offsetMax);
    return rt;
}

engine::Image* AddImage(RectTransform* rt, const engine::Sprite& sprite, Color color, bool raycast) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

}  // namespace

engine::Sprite PopupLook::SpriteNamed(std::string_view name) {
    return engine::SpriteCatalog::Get().Resolve(name);
}

RectTransform* PopupLook::MakeRect(Transform* parent, const std::string& name, glm::vec2 size,
                                   glm::vec2 position) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

PopupFrame PopupLook::MakePopupFrame(GameObject& root, const std::string& title, glm::vec2 size,
                                     const PopupFrameOptions& options) {
    PopupFrame frame;
    RectTransform* rootRect = root.GetComponent<RectTransform>();
    if (!rootRect) rootRect = root.AddComponent<RectTransform>();
    rootRect->StretchToParent();
    frame.root = rootRect;

    RectTransform* background = Stretched(root.transform(), "background");
    frame.background = AddImage(background, engine::Sprite{}, kDim, true);
    if (options.closeOnBackgroundTap) {
        auto* closer = background->gameObject()->AddComponent<CloseUIClickingBg>();
        closer->m_popupObject = &root;
    }

    RectTransform* panel = MakeRect(root.transform(), "panel", size);
    panel->gameObject()->AddComponent<engine::CanvasGroup>();
    frame.panel = panel;
    Transform* p = panel->transform();

    // A soft halo lifts the panel off the dimmed screen.
    RectTransform* glow = MakeRect(p, "glow", {size.x + 360.0f, size.y + 360.0f});
    AddImage(glow, SpriteNamed("particle_soft"), Color(0.6f, 0.55f, 1.0f, 0.3f), false);
    const engine::Sprite panelSprite = SpriteNamed(options.panelSprite);
    RectTransform* shadow = Stretched(p, "shadow", {6.0f, -kShadowDrop}, {-6.0f, -kShadowDrop});
    AddImage(shadow, panelSprite, Color(0.0f, 0.0f, 0.0f, 0.45f), false);
    frame.body = AddImage(Stretched(p, "body"), panelSprite, Color::White(), true);

    const float top = options.ribbonTitle ? 128.0f : 118.0f;
    const float bottom = options.footerHeight > 0.0f ? options.footerHeight + 24.0f : 56.0f;
    frame.content = Stretched(p, "content", {kContentSide, bottom}, {-kContentSide, -top});
    if (options.insetContent) AddImage(frame.content, SpriteNamed("panel_inset"), Color::White(), false);

    RectTransform* footer = RectTransform::Create("footer", p);
    footer->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footer->pivot = {0.5f, 0.0f};
    footer->SetOffsets({40.0f, 36.0f}, {-40.0f, 36.0f + std::max(options.footerHeight, 0.0f)});
    auto* row = footer->gameObject()->AddComponent<engine::LayoutGroup>();
    row->kind = engine::LayoutGroup::Kind::Horizontal;
    row->childAlignment = {0.5f, 0.5f};
    row->spacing = {44.0f, 0.0f};
    frame.footer = footer;

    if (options.ribbonTitle) {
        const engine::Sprite ribbonSprite = SpriteNamed("ribbon");
        const float ribbonWidth = std::clamp(size.x * 0.82f, 480.0f, size.x + 60.0f);
        RectTransform* ribbon = MakeRect(p, "ribbon", {ribbonWidth, 176.0f}, {0.0f, -4.0f});
        ribbon->anchorMin = ribbon->anchorMax = {0.5f, 1.0f};
        AddImage(ribbon, ribbonSprite, Color::White(), false);
        // The ribbon's band is its upper two thirds; the tails hang below it.
        RectTransform* titleRect =
            Stretched(ribbon->transform(), "title", {120.0f, 56.0f}, {-120.0f, -36.0f});
        frame.title = titleRect->gameObject()->AddComponent<engine::Text>();
    } else {
        RectTransform* titleRect = RectTransform::Create("title", p);
        titleRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        titleRect->pivot = {0.5f, 1.0f};
        titleRect->SetOffsets({kContentSide, -110.0f}, {-kContentSide, -24.0f});
        frame.title = titleRect->gameObject()->AddComponent<engine::Text>();
    }
    engine::Text* titleText = frame.title;
    titleText->text = title;
    titleText->fontSize = 54.0f;
    titleText->fontStyle = engine::Text::FontStyle::Bold;
    titleText->alignment = engine::Text::Alignment::MiddleCenter;
    titleText->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    titleText->bestFit = true;
    titleText->minFontSize = 30.0f;
    titleText->color = kTextLight;
    titleText->outlineWidth = 3.5f;
    titleText->outlineColor = options.ribbonTitle ? Color::Hex(0x6A0E27) : kOutlineDark;
    titleText->shadowOffset = {0.0f, -4.0f};
    titleText->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.4f);

    if (options.closeButton) {
        RectTransform* close = MakeRect(p, "close", {kCloseSize, kCloseSize}, {-22.0f, -22.0f});
        close->anchorMin = close->anchorMax = {1.0f, 1.0f};
        engine::Image* image = AddImage(close, SpriteNamed("button_close"), Color::White(), true);
        auto* button = close->gameObject()->AddComponent<engine::Button>();
        button->transition = engine::Selectable::Transition::TintAndScale;
        button->pressedScale = 0.9f;
        button->targetGraphic = image;
        auto* anim = close->gameObject()->AddComponent<engine::Animation>();
        anim->AddClip(GameConstant::ANIMATION_SHOW_BUTTON_CLOSE,
                      engine::Animation::MoveFrom({0.0f, kCloseTravel}, 0.4f, engine::Ease::OutBack));
        anim->AddClip(GameConstant::ANIMATION_HIDE_BUTTON_CLOSE,
                      engine::Animation::MoveTo({0.0f, kCloseTravel}, 0.25f, engine::Ease::InBack));
        frame.closeButton = button;
    }
    return frame;
}

void PopupLook::BindPopup(PopupBase* popup, const PopupFrame& frame) {
    if (!popup) return;
    popup->dimBackground = frame.background;
    if (frame.panel) popup->panelGroup = frame.panel->GetComponent<engine::CanvasGroup>();
    if (frame.closeButton) {
        popup->closeButtonAnimation = frame.closeButton->GetComponent<engine::Animation>();
        // The popup keeps the subscription, so the handler never outlives it.
        popup->subscriptions += frame.closeButton->onClick.Add([popup] { popup->CloseOnclick(); });
    }
}

engine::Button* PopupLook::MakeButton(Transform* parent, const std::string& label,
                                      const std::string& spriteName, const std::string& iconName,
                                      glm::vec2 size) {
    RectTransform* rt = MakeRect(parent, "button_" + label, size);
    engine::Image* image = AddImage(rt, SpriteNamed(spriteName), Color::White(), true);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->pressedScale = 0.94f;
    button->targetGraphic = image;

    // Icon and label are centred together; the split is fixed here, from the label as built.
    const float iconSize = iconName.empty() ? 0.0f : size.y * 0.58f;
    const float gap = iconName.empty() || label.empty() ? 0.0f : 14.0f;
    const float innerWidth = size.x - 2.0f * 28.0f;
    engine::Text* text = nullptr;
    float labelWidth = 0.0f;
    if (!label.empty()) {
        const float fontSize = size.y * 0.36f;
        text = MakeText(rt->transform(), "label", label, fontSize);
        text->fontStyle = engine::Text::FontStyle::Bold;
        text->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        text->bestFit = true;
        text->minFontSize = 22.0f;
        text->outlineWidth = 3.0f;
        text->outlineColor = OutlineFor(spriteName);
        text->shadowOffset = {0.0f, -3.0f};
        text->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.3f);
        labelWidth = text->preferredWidth();
        if (labelWidth <= 0.0f) labelWidth = static_cast<float>(label.size()) * fontSize * 0.62f;  // no font
    }
    const float group = std::min(iconSize + gap + labelWidth, innerWidth);
    const float left = -group * 0.5f;
    if (!iconName.empty()) {
        engine::Image* icon = MakeImage(rt->transform(), "icon", iconName, {iconSize, iconSize});
        icon->rectTransform()->SetAnchoredPosition({left + iconSize * 0.5f, kButtonFaceLift});
    }
    if (text) {
        RectTransform* labelRect = text->rectTransform();
        const float labelLeft = left + iconSize + gap;
        const float labelArea = std::max(group * 0.5f - labelLeft, 1.0f);
        labelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        labelRect->sizeDelta = {labelArea, size.y - 28.0f};
        labelRect->SetAnchoredPosition({labelLeft + labelArea * 0.5f, kButtonFaceLift});
    }
    return button;
}

engine::Text* PopupLook::MakeText(Transform* parent, const std::string& name, const std::string& text,
                                  float fontSize, engine::Text::Alignment alignment, Color color) {
    RectTransform* rt = Stretched(parent, name);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    return label;
}

engine::Image* PopupLook::MakeImage(Transform* parent, const std::string& name, const std::string& spriteName,
                                    glm::vec2 size) {
    RectTransform* rt = MakeRect(parent, name, size);
    engine::Image* image = AddImage(rt, SpriteNamed(spriteName), Color::White(), false);
    image->preserveAspect = image->type != engine::Image::Type::Sliced;
    return image;
}

MessageUI* PopupLook::MakeMessageUI(Transform* parent) {
    auto build = [](GameObject& root) {
        root.AddComponent<RectTransform>()->StretchToParent();
        RectTransform* toast = MakeRect(root.transform(), "toast", {900.0f, 108.0f}, {0.0f, 170.0f});
        toast->anchorMin = toast->anchorMax = {0.5f, 1.0f};
        AddImage(toast, SpriteNamed("panel"), Color::White(), false);
        engine::Text* text = MakeText(toast->transform(), "text", "", 40.0f);
        text->rectTransform()->SetOffsets({48.0f, 16.0f}, {-48.0f, -16.0f});
        text->bestFit = true;
        text->minFontSize = 24.0f;
        text->outlineWidth = 2.0f;
        text->outlineColor = kOutlineDark;
        toast->gameObject()->SetActive(false);
        auto* message = root.AddComponent<MessageUI>();
        message->m_content = toast->gameObject();
    };
    GameObject* go = engine::Instantiate(build, "MessageUI", parent ? parent->position() : glm::vec3(0.0f),
                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    return go->GetComponent<MessageUI>();
}

GameObject* PopupLook::MakePopupCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return go;
}

PopupManager* PopupLook::MakePopupLayer(Transform* parent) {
    RectTransform* layer = Stretched(parent, "popups");
    return layer->gameObject()->AddComponent<PopupManager>();
}
