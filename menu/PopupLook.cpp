/*
 * Builds the popups' shared UI trees in code: the panel frame, buttons, the toast, the popup
 * canvas and the layer that holds the manager, back key routing and gamepad focus. A template
 * calls MakePopupFrame first, adds its popup component to the same root, then gives both to
 * BindPopup, which links the dim, panel group and close button to PopupBase. Later siblings draw
 * over earlier ones, so the order of creation matters in the frame, the layer and the focus rim.
 * The builders keep no state of their own; the focus scope looks up the open popups whenever it is
 * called.
 */
#include "menu/PopupLook.h"

#include <algorithm>
#include <functional>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/LayoutGroup.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/BackKeyRouter.h"
#include "menu/CloseUIClickingBg.h"
#include "menu/MessageUI.h"
#include "menu/PopupBase.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"
#include "services/HouseAdNetwork.h"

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
    // The colour word may stand anywhere in the sprite name and the first hit wins, so
    // "button_green" gets the dark green; a name with none of these words falls through to the
    // palette's dark outline.
    if (buttonSprite.find("green") != std::string::npos) return Color::Hex(0x1C5A1E);
    if (buttonSprite.find("blue") != std::string::npos) return Color::Hex(0x163A7A);
    if (buttonSprite.find("orange") != std::string::npos) return Color::Hex(0x8A3E08);
    if (buttonSprite.find("red") != std::string::npos) return Color::Hex(0x741226);
    if (buttonSprite.find("purple") != std::string::npos) return Color::Hex(0x43196F);
    if (buttonSprite.find("grey") != std::string::npos) return Color::Hex(0x3A3A4A);
    return Palette::kOutlineDark;
}

// A rect of `size` centred on its parent, `position` off the centre.
RectTransform* Centred(Transform* parent, const std::string& name, glm::vec2 size,
                       glm::vec2 position = {0.0f, 0.0f}) {
    return Widgets::Rect(parent, name, {0.5f, 0.5f}, position, size);
}

}  // namespace

PopupFrame PopupLook::MakePopupFrame(GameObject& root, const std::string& title, glm::vec2 size,
                                     const PopupFrameOptions& options) {
    PopupFrame frame;
    RectTransform* rootRect = root.GetComponent<RectTransform>();
    // A root that already has a RectTransform keeps it, so the frame can be built into either kind
    // of object.
    if (!rootRect) rootRect = root.AddComponent<RectTransform>();
    rootRect->StretchToParent();
    frame.root = rootRect;

    RectTransform* background = Widgets::Stretch(root.transform(), "background");
    frame.background = Widgets::Flat(background, Palette::kDim, true);
    if (options.closeOnBackgroundTap) {
        auto* closer = background->gameObject()->AddComponent<CloseUIClickingBg>();
        closer->m_popupObject = &root;
    }

    RectTransform* panel = Centred(root.transform(), "panel", size);
    panel->gameObject()->AddComponent<engine::CanvasGroup>();
    frame.panel = panel;
    Transform* p = panel->transform();

    // A soft halo lifts the panel off the dimmed screen.
    RectTransform* glow = Centred(p, "glow", {size.x + 360.0f, size.y + 360.0f});
    Widgets::SpriteImage(glow, "particle_soft", Color(0.6f, 0.55f, 1.0f, 0.3f));
    // Both vertical offsets are -18, so the shadow keeps the panel's height and just moves down,
    // while each side comes in by 6.
    RectTransform* shadow = Widgets::Stretch(p, "shadow", {6.0f, -kShadowDrop}, {-6.0f, -kShadowDrop});
    Widgets::SpriteImage(shadow, options.panelSprite, Color(0.0f, 0.0f, 0.0f, 0.45f));
    frame.body = Widgets::SpriteImage(Widgets::Stretch(p, "body"), options.panelSprite, Color::White(), true);

    const float top = options.ribbonTitle ? 128.0f : 118.0f;
    // Example: a 900x620 panel with the ribbon and the default footer of 170 gets a bottom margin
    // of 194, so its content is 900 - 2 * 64 = 772 wide and 620 - 128 - 194 = 298 high.
    const float bottom = options.footerHeight > 0.0f ? options.footerHeight + 24.0f : 56.0f;
    frame.content = Widgets::Stretch(p, "content", {kContentSide, bottom}, {-kContentSide, -top});
    if (options.insetContent) Widgets::SpriteImage(frame.content, "panel_inset");

    RectTransform* footer = RectTransform::Create("footer", p);
    footer->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footer->pivot = {0.5f, 0.0f};
    // The row is created even without a footer, with zero height, so frame.footer is set in either
    // case; max keeps a negative height from turning the rect inside out.
    footer->SetOffsets({40.0f, 36.0f}, {-40.0f, 36.0f + std::max(options.footerHeight, 0.0f)});
    auto* row = footer->gameObject()->AddComponent<engine::LayoutGroup>();
    row->kind = engine::LayoutGroup::Kind::Horizontal;
    row->childAlignment = {0.5f, 0.5f};
    row->spacing = {44.0f, 0.0f};
    frame.footer = footer;

    if (options.ribbonTitle) {
        // A 900 wide panel gets a 738 ribbon, while a 500 wide one would get 410 and is raised to
        // 480. std::clamp needs its low bound not above the high one, so a panel with a ribbon
        // must be at least 420 wide.
        const float ribbonWidth = std::clamp(size.x * 0.82f, 480.0f, size.x + 60.0f);
        RectTransform* ribbon =
            Widgets::Rect(p, "ribbon", {0.5f, 1.0f}, {0.0f, -4.0f}, {ribbonWidth, 176.0f});
        Widgets::SpriteImage(ribbon, "ribbon");
        // The ribbon's band is its upper two thirds; the tails hang below it.
        RectTransform* titleRect =
            Widgets::Stretch(ribbon->transform(), "title", {120.0f, 56.0f}, {-120.0f, -36.0f});
        frame.title = titleRect->gameObject()->AddComponent<engine::Text>();
    } else {
        // Without a ribbon the title takes the strip from 24 to 110 below the panel's top edge,
        // inside the 118 that the content leaves free.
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
    titleText->color = Palette::kTextLight;
    titleText->outlineWidth = 3.5f;
    titleText->outlineColor = options.ribbonTitle ? Color::Hex(0x6A0E27) : Palette::kOutlineDark;
    titleText->shadowOffset = {0.0f, -4.0f};
    titleText->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.4f);

    if (options.closeButton) {
        // The centre lies 22 inside the corner and half the button is 58, so it sticks out 36
        // beyond the panel's top and right edges.
        RectTransform* close =
            Widgets::Rect(p, "close", {1.0f, 1.0f}, {-22.0f, -22.0f}, {kCloseSize, kCloseSize});
        engine::Image* image = Widgets::SpriteImage(close, "button_close", Color::White(), true);
        auto* button = close->gameObject()->AddComponent<engine::Button>();
        button->transition = engine::Selectable::Transition::TintAndScale;
        button->pressedScale = 0.9f;
        button->targetGraphic = image;
        auto* anim = close->gameObject()->AddComponent<engine::Animation>();
        // PopupBase plays these two clips by the same constants, so a clip added under another
        // name would not be found. The first ends at the resting place, the second leaves it
        // upwards in 0.25 s, as long as the dim's fade-out.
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
    // Without a close button closeButtonAnimation stays empty, and PopupBase::OnBackKey then
    // returns false; a popup that must answer the back key has to override it.
    if (frame.closeButton) {
        popup->closeButtonAnimation = frame.closeButton->GetComponent<engine::Animation>();
        // The popup keeps the subscription, so the handler never outlives it.
        popup->subscriptions += frame.closeButton->onClick.Add([popup] { popup->CloseOnclick(); });
    }
}

engine::Button* PopupLook::MakeButton(Transform* parent, const std::string& label,
                                      const std::string& spriteName, const std::string& iconName,
                                      glm::vec2 size) {
    RectTransform* rt = Centred(parent, "button_" + label, size);
    engine::Image* image = Widgets::SpriteImage(rt, spriteName, Color::White(), true);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->pressedScale = 0.94f;
    button->targetGraphic = image;

    // Icon and label are centred together; the split is fixed here, from the label as built.
    const float iconSize = iconName.empty() ? 0.0f : size.y * 0.58f;
    // The gap counts only between an icon and a label, so either one alone is centred exactly.
    const float gap = iconName.empty() || label.empty() ? 0.0f : 14.0f;
    const float innerWidth = size.x - 2.0f * 28.0f;
    engine::Text* text = nullptr;
    float labelWidth = 0.0f;
    if (!label.empty()) {
        const float fontSize = size.y * 0.36f;
        text = Widgets::MakeText(rt->transform(), "label", label, fontSize);
        text->fontStyle = engine::Text::FontStyle::Bold;
        text->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        text->bestFit = true;
        text->minFontSize = 22.0f;
        text->outlineWidth = 3.0f;
        text->outlineColor = OutlineFor(spriteName);
        text->shadowOffset = {0.0f, -3.0f};
        text->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.3f);
        // Measured after the font size and style are set, since both change the width.
        labelWidth = text->preferredWidth();
        // For "RESUME" on a 130 high button this estimate is 6 * 46.8 * 0.62, about 174. size()
        // counts bytes, so a label with multi-byte characters comes out wider than its letters.
        if (labelWidth <= 0.0f) labelWidth = static_cast<float>(label.size()) * fontSize * 0.62f;  // no font
    }
    // Example at 360x130: an icon of 75.4, the gap of 14 and a label of 150 make a group of 239.4
    // starting at -119.7. With a label of 300 the sum of 389.4 is cut to the inner width of 304.
    const float group = std::min(iconSize + gap + labelWidth, innerWidth);
    const float left = -group * 0.5f;
    if (!iconName.empty()) {
        engine::Image* icon = Widgets::MakeImage(rt->transform(), "icon", iconName, {iconSize, iconSize});
        icon->rectTransform()->SetAnchoredPosition({left + iconSize * 0.5f, kButtonFaceLift});
    }
    if (text) {
        RectTransform* labelRect = text->rectTransform();
        const float labelLeft = left + iconSize + gap;
        // What the icon and gap leave of the group. In the 150 wide example the label starts at
        // -30.3 and gets its full 150; in the 300 wide one it gets only 214.6, and bestFit has to
        // shrink the text. The floor of 1 keeps the width positive on a very narrow button.
        const float labelArea = std::max(group * 0.5f - labelLeft, 1.0f);
        // Anchored to the button's centre, because labelLeft and the group are measured from
        // there.
        labelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        labelRect->sizeDelta = {labelArea, size.y - 28.0f};
        labelRect->SetAnchoredPosition({labelLeft + labelArea * 0.5f, kButtonFaceLift});
    }
    return button;
}

MessageUI* PopupLook::MakeMessageUI(Transform* parent) {
    auto build = [](GameObject& root) {
        root.AddComponent<RectTransform>()->StretchToParent();
        // The toast rests with its centre 170 above the top edge; half its height is 54, so its
        // lower edge is 116 off the screen.
        RectTransform* toast =
            Widgets::Rect(root.transform(), "toast", {0.5f, 1.0f}, {0.0f, 170.0f}, {900.0f, 108.0f});
        Widgets::SpriteImage(toast, "panel");
        engine::Text* text = Widgets::MakeText(toast->transform(), "text", "", 40.0f);
        text->rectTransform()->SetOffsets({48.0f, 16.0f}, {-48.0f, -16.0f});
        text->bestFit = true;
        text->minFontSize = 24.0f;
        text->outlineWidth = 2.0f;
        text->outlineColor = Palette::kOutlineDark;
        toast->gameObject()->SetActive(false);
        // The component sits on the root and not on the toast, so hiding the toast does not switch
        // it off.
        auto* message = root.AddComponent<MessageUI>();
        message->m_content = toast->gameObject();
    };
    GameObject* go = engine::Instantiate(build, "MessageUI", parent ? parent->position() : glm::vec3(0.0f),
                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    return go->GetComponent<MessageUI>();
}

GameObject* PopupLook::MakePopupCanvas(const std::string& name, int sortingOrder) {
    return Widgets::MakeCanvas(name, sortingOrder)->gameObject();
}

namespace {
// What the gamepad's focus may reach: the top-most open popup, else the screen when `screenOn`.
std::function<engine::FocusNavigator::Scope()> FocusScope(PopupManager* manager, bool screenOn) {
    // Held as a Ref because the returned function is stored in the navigator and may be called
    // once the manager is gone; get() then gives null and the screen's setting decides.
    engine::Ref<PopupManager> popups(manager);
    return [popups, screenOn]() -> engine::FocusNavigator::Scope {
        // The ad has the whole screen (and its own close button) while it is up.
        if (HouseAdNetwork::IsShowing()) return {};
        PopupManager* m = popups.get();
        // The last entry is the top-most popup. It takes the focus even when screenOn is false, so
        // play still has gamepad focus in its popups.
        if (m && !m->openPopups().empty()) return {true, m->openPopups().back().get()};
        return {screenOn, nullptr};
    };
}
}  // namespace

PopupManager* PopupLook::MakePopupLayer(Transform* parent) {
    RectTransform* layer = Widgets::Stretch(parent, "popups");
    auto* manager = layer->gameObject()->AddComponent<PopupManager>();
    layer->gameObject()->AddComponent<BackKeyRouter>();
    auto* focus = layer->gameObject()->AddComponent<engine::FocusNavigator>();
    // Made under the parent after the layer, not inside it, so the frame draws over the popups.
    focus->frame = MakeFocusFrame(parent);
    focus->scope = FocusScope(manager, true);
    return manager;
}

void PopupLook::SetScreenFocus(PopupManager* layer, bool on) {
    auto* focus = layer ? layer->GetComponent<engine::FocusNavigator>() : nullptr;
    if (!focus) return;
    // The whole scope function is replaced, as screenOn is captured by value and cannot be changed
    // in the old one.
    focus->scope = FocusScope(layer, on);
}

RectTransform* PopupLook::MakeFocusFrame(Transform* parent) {
    constexpr float kRim = 9.0f;   // the gold
    constexpr float kEdge = 3.0f;  // the dark line either side of it, so it reads on gold buttons too
    RectTransform* frame =
        Widgets::Rect(parent, "GamepadFocus", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    auto bar = [frame](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                       glm::vec2 offsetMax, Color color) {
        RectTransform* r = RectTransform::Create(name, frame->transform());
        r->SetAnchors(anchorMin, anchorMax);
        r->SetOffsets(offsetMin, offsetMax);
        Widgets::Flat(r, color);
    };
    // Drawn in this order: dark bars 15 wide, then gold ones 9 wide on top. The gold is inset by
    // (15 - 9) / 2 = 3, which leaves 3 of dark showing on either side.
    const struct {
        float width;
        Color color;
    } layers[] = {{kRim + 2.0f * kEdge, Palette::kOutlineDark}, {kRim, Palette::kBadgeGold}};
    for (const auto& l : layers) {
        const float in = (kRim + 2.0f * kEdge - l.width) * 0.5f;  // inset of the inner layer
        const float w = l.width;
        // Each bar is anchored to its own edge, so the rim keeps its thickness at whatever size
        // the frame is given. The top and bottom bars include the corners; the side bars start in
        // + w from the ends, 12 for the gold, so that the corners are not drawn twice.
        bar("top", {0.0f, 1.0f}, {1.0f, 1.0f}, {in, -in - w}, {-in, -in}, l.color);
        bar("bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {in, in}, {-in, in + w}, l.color);
        bar("left", {0.0f, 0.0f}, {0.0f, 1.0f}, {in, in + w}, {in + w, -in - w}, l.color);
        bar("right", {1.0f, 0.0f}, {1.0f, 1.0f}, {-in - w, in + w}, {-in, -in - w}, l.color);
    }
    frame->gameObject()->SetActive(false);
    return frame;
}
