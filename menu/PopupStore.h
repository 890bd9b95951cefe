#pragma once
// The store panel of the main screen. This is the smallest stand-in: a full-screen panel with its
// title and a close button; the real tabs replace it.
//
// The main screen activates the panel 0.5 s after its store button. Closing brings the main UI back
// (ShowMainSceneUi (false, 0) then (true, 1)) and the panel hides itself 0.5 s later.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class PopupStore : public engine::Component {
public:
    static constexpr float CLOSE_SECONDS = 0.5f;

    // Builds the whole store panel, inactive and full screen, under `parent`.
    static PopupStore* Build(engine::Transform& parent);

    engine::Ref<engine::Button> closeButton;

    // The close button: the main UI comes back, the panel goes after 0.5 s (first press only).
    void CloseOnclick();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine HideLater();
    bool m_closing = false;
    engine::Subscriptions m_subscriptions;
};
