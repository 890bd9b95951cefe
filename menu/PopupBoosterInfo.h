#pragma once
// The booster information popup (PopupType BoosterInfo): the booster's picture and what it does. A
// store row hands it the pair through MainController::onUpdateBoosterInfo and then asks for the
// popup; it listens from its build on, so the pair is in place before its first showing. The close
// button and a tap beside the panel close it, once per showing.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupBoosterInfo : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1120.0f, 600.0f};

    // Registers the popup as the template "PopupBoosterInfo".
    static void RegisterTemplate();
    static PopupBoosterInfo* Build(engine::GameObject& root);

    // Keeps the picture and text for the next showing (and shows them at once when up).
    void OnUpdateInfo(const engine::Sprite& sprite, const std::string& content);
    // Puts the kept picture and text on the popup.
    void OnUpdate();

    // Closing has started in this showing (the close acts once).
    bool opened() const { return isClosing(); }
    engine::Image* iconImage() const { return m_iconImage.get(); }
    engine::Text* boosterContentText() const { return m_boosterContentText.get(); }

    void OnEnable() override;

private:
    engine::Ref<engine::Image> m_iconImage;
    engine::Ref<engine::Text> m_boosterContentText;
    engine::Sprite m_boosterSprite;
    std::string m_boosterContent;
};
