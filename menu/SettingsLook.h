#pragma once
// Pieces of the settings popup's look that its tabs share: the tab toggles down the left, the
// choice cards (a card that is a button, a gold light behind it and a tick over it while chosen),
// the on/off switch rows and the captions.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class ToggleGroup;
class Transform;
}  // namespace engine

class SettingsLook {
public:
    struct Card {
        engine::RectTransform* root = nullptr;    // inactive until the tab shows it
        engine::Button* button = nullptr;         // the card body
        engine::GameObject* light = nullptr;      // behind the card, hidden
        engine::GameObject* checkMask = nullptr;  // the tick over the card's top-right corner, hidden
    };
    struct SwitchRow {
        engine::Toggle* toggle = nullptr;
        engine::GameObject* checkMask = nullptr;  // the switch's "on" knob, shown by the tab
        engine::Image* icon = nullptr;
    };

    // A choice card of `size` under `parent`; put its picture on `root` before calling FinishCard.
    static Card MakeCard(engine::Transform& parent, const std::string& name, glm::vec2 size);
    // Adds the tick last, so it draws over the picture.
    static void FinishCard(Card& card);
    // A tab toggle of the left column, in `group`; its lit face is the toggle's graphic.
    static engine::Toggle* MakeTabToggle(engine::Transform* parent, engine::ToggleGroup* group,
                                         const std::string& label, const std::string& icon, float y,
                                         engine::Color iconTint = engine::Color::White());
    // A row with an icon, a label and an on/off switch at its right end, at `y` from the top.
    static SwitchRow MakeSwitchRow(engine::Transform* parent, const std::string& name,
                                   const std::string& label, const std::string& icon, float y);
    // A title label at `y` from the top of `parent`, across its width.
    static engine::Text* Caption(engine::Transform* parent, const std::string& name, const std::string& text,
                                 float y, float fontSize = 44.0f);
    // A softer line of text under a caption.
    static engine::Text* Line(engine::Transform* parent, const std::string& name, const std::string& text,
                              float y, float fontSize = 30.0f);
};
