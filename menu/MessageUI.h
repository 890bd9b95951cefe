#pragma once
// The toast: a panel that slides down 300 units from where it was authored (just above the top edge),
// stays 2 s and slides back up, then hides. It listens to MainController::noticeEvent from creation
// to destruction. A new message during a running toast restarts it from the top. Runs on unscaled
// time, so it moves while the game is paused.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class MessageUI : public engine::Component {
public:
    static constexpr float kSlideUnits = 300.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kStaySeconds = 2.0f;

    // The toast panel; its child "text" holds the label.
    engine::Ref<engine::GameObject> m_content;

    void OnNotice(const std::string& message);
    // Where the panel rests while hidden (local position, captured on creation).
    const glm::vec3& startPosition() const { return m_startPos; }

    void Awake() override;

private:
    glm::vec3 m_startPos{0.0f};
    engine::Ref<engine::Text> m_text;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
