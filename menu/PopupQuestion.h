#pragma once
// A yes/no question in the popups' look, raised by its owner instead of the popup manager (it is no
// popup type): the main screen's "Quit the game?". It is built hidden under the scene's popup layer,
// so a popup the manager opens later draws over it.
// Show() brings it up with the panel's usual grow (0.8 to 1.0 over 0.25 s, out-back); No, the close
// button, a tap beside the panel and the back key dismiss it, the first of them only (the panel
// shrinks to 0 and then it hides); Yes runs onYes, once per showing. All on unscaled time.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupQuestion : public PopupBase {
public:
    static constexpr glm::vec2 kSize{960.0f, 560.0f};
    static constexpr float kTweenSeconds = 0.25f;  // as the popup manager's

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> buttonYes;
    engine::Ref<engine::Button> buttonNo;
    // What Yes does (after the click sound); empty: Yes only dismisses.
    std::function<void()> onYes;

    // Builds the question, hidden, as a child of `parent` (a scene's popup layer).
    static PopupQuestion* Make(engine::Transform* parent, const std::string& name, const std::string& title,
                               const std::string& message);

    // Up and not on its way out.
    bool isShown() const;
    // Shows it (nothing when it is shown already; a dismissing one comes back).
    void Show();
    // Click, then onYes, the first time of a showing.
    void YesOnclick();
    // The same as the close button.
    void NoOnclick() { CloseOnclick(); }

    void OnEnable() override;

protected:
    void OnCloseClicked() override;

private:
    void Dismiss();
    bool m_answered = false;
};
