#pragma once
// A plain popup: a title, a message and an OK button (green, with a tick). It serves notices, and
// stands in for a popup type whose own screen is not made yet, so requests of that type still open,
// queue and close like the real thing. OK, the close button and a tap beside the panel all close it
// (the first one only).
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupMessageBox : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1000.0f, 640.0f};

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;

    // Builds the popup into a template's root (PopupNotice marks it).
    static PopupMessageBox* Build(engine::GameObject& root, PopupType type, const std::string& title,
                                  const std::string& message);
    // Registers it as the template of `type` (PopupManager::TemplateName), replacing any template of
    // that name.
    static void RegisterTemplate(PopupType type, const std::string& title, const std::string& message);
};
