/*
 * Fills the shared popup frame with one message and one button, and offers the result to
 * PopupManager as a template. RegisterTemplate only stores the type and texts in a builder; Build
 * runs when the manager first needs that popup.
 */
#include "menu/PopupMessageBox.h"

#include "engine/core/Template.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupNotice.h"

PopupMessageBox* PopupMessageBox::Build(engine::GameObject& root, PopupType type, const std::string& title,
                                        const std::string& message) {
    PopupFrameOptions options;
    options.closeOnBackgroundTap = true;
    options.insetContent = true;
    PopupFrame frame = PopupLook::MakePopupFrame(root, title, kSize, options);
    root.AddComponent<PopupNotice>();
    auto* popup = root.AddComponent<PopupMessageBox>();
    popup->popupType = type;
    PopupLook::BindPopup(popup, frame);
    popup->titleText = frame.title;

    engine::Text* text = Widgets::MakeText(frame.content->transform(), "message", message, 46.0f);
    // Offsets run from the lower left to the upper right corner, so the second pair is negative to
    // inset the text by 40 at the sides and 24 above and below.
    text->rectTransform()->SetOffsets({40.0f, 24.0f}, {-40.0f, -24.0f});
    text->lineSpacing = 1.1f;
    popup->messageText = text;

    engine::Button* ok = PopupLook::MakeButton(frame.footer->transform(), "OK", "button_green", "icon_check");
    popup->subscriptions += ok->onClick.Add([popup] { popup->CloseOnclick(); });
    return popup;
}

void PopupMessageBox::RegisterTemplate(PopupType type, const std::string& title, const std::string& message) {
    // The texts are captured by value because the builder runs long after this call has returned.
    engine::Templates::Register(
        PopupManager::TemplateName(type),
        [type, title, message](engine::GameObject& root) { Build(root, type, title, message); });
}
