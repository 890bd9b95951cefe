#pragma once
// The shared look of the game's popups: their frame, buttons, the toast and the popup layer. Sizes are
// canvas reference units (a 1920x1080 design, y up); sprites are names of the generated art
// ("panel", "button_green", "icon_check"...). Colours come from look/Palette, the plain rects, images
// and labels inside a popup from look/Widgets.
//
// A popup template, typically:
//
//   engine::Templates::Register(PopupManager::TemplateName(PopupType::Pause), [](engine::GameObject& root) {
//       PopupFrame frame = PopupLook::MakePopupFrame(root, "PAUSED", {900, 620});
//       auto* popup = root.AddComponent<PopupPause>();
//       popup->popupType = PopupType::Pause;
//       PopupLook::BindPopup(popup, frame);
//       Widgets::MakeText(frame.content->transform(), "message", "Take a breath", 44);
//       engine::Button* resume = PopupLook::MakeButton(frame.footer->transform(), "RESUME", "button_green",
//       "icon_play"); popup->subscriptions += resume->onClick.Add([popup] { popup->ResumeOnclick(); });
//   });
//
// Tree of a frame (names matter: the popup manager scales "panel"):
//   root (full screen)
//     background   dim image, black at 0.6 alpha, takes every tap beside the panel
//     panel        centred, `size`; scaled by the popup manager, faded by PopupBase (CanvasGroup)
//       glow, shadow, body (9-slice "panel"), content, footer, ribbon/title, close (button)
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MessageUI;
class PopupBase;
class PopupManager;

struct PopupFrameOptions {
    bool closeButton = true;            // round red close button on the panel's top-right corner
    bool closeOnBackgroundTap = false;  // a tap on the dim closes (CloseUIClickingBg)
    bool ribbonTitle = true;            // the title on a ribbon across the panel's top edge
    bool insetContent = false;          // a darker inset behind the content area
    float footerHeight = 170.0f;        // 0: no footer row
    std::string panelSprite = "panel";
};

// The parts of a built frame; every pointer but closeButton and title is set.
struct PopupFrame {
    engine::RectTransform* root = nullptr;
    engine::Image* background = nullptr;       // "background"
    engine::RectTransform* panel = nullptr;    // "panel"
    engine::Image* body = nullptr;             // "panel/body"
    engine::Text* title = nullptr;             // "panel/ribbon/title" (or "panel/title" without a ribbon)
    engine::RectTransform* content = nullptr;  // "panel/content": between the title and the footer
    engine::RectTransform* footer = nullptr;   // "panel/footer": a centred row for buttons
    engine::Button* closeButton = nullptr;     // "panel/close", with the two close clips
};

class PopupLook {
public:
    static constexpr glm::vec2 kButtonSize{360.0f, 130.0f};

    // The frame described above, built into `root` (which gets a RectTransform filling its parent).
    static PopupFrame MakePopupFrame(engine::GameObject& root, const std::string& title, glm::vec2 size,
                                     const PopupFrameOptions& options = {});
    // Wires a popup to its frame: close clips, dim and panel fades, the close button's onClick.
    static void BindPopup(PopupBase* popup, const PopupFrame& frame);

    // A 9-slice button named "button_<label>" with a bold outlined label and, when iconName is not
    // empty, an icon before it (or centred when the label is empty). Pressing shrinks it a little.
    static engine::Button* MakeButton(engine::Transform* parent, const std::string& label,
                                      const std::string& spriteName, const std::string& iconName = "",
                                      glm::vec2 size = kButtonSize);
    // The toast: a MessageUI object under `parent` (a canvas or a full-screen rect) whose panel rests
    // just above the top edge, hidden until a notice comes.
    static MessageUI* MakeMessageUI(engine::Transform* parent);
    // A root canvas drawn over the rest of the UI, for the popup layer and then the toast.
    static engine::GameObject* MakePopupCanvas(const std::string& name = "PopupCanvas",
                                               int sortingOrder = 100);
    // A full-screen "popups" rect under `parent` carrying the scene's PopupManager and the
    // BackKeyRouter that sends the back and pause keys to its popups or the scene; popups are built
    // inside it, so anything made after it under the same parent (the toast) draws over them. Set the
    // manager's popup fields inside a scene or template build, before its creation hook runs.
    // The layer also carries the gamepad's FocusNavigator: the top-most open popup's buttons, else
    // the screen's (a full-screen house ad's while one is up), with its frame drawn just after the
    // layer. Play turns the screen's part off with SetScreenFocus(layer, false): there the south
    // button sprints.
    static PopupManager* MakePopupLayer(engine::Transform* parent);
    static void SetScreenFocus(PopupManager* layer, bool on);
    // The gamepad's focus frame: a gold rim with a dark edge, hidden until the navigator places it.
    static engine::RectTransform* MakeFocusFrame(engine::Transform* parent);
};
