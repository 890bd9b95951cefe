/*
 * Awake remembers where the panel rests, finds its label and subscribes to the notice event; each
 * notice then sets the text and runs one tween sequence on the panel. The remembered position is
 * the base of every run, so Awake has to come before the first notice.
 */
#include "menu/MessageUI.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "hubs/MainController.h"

void MessageUI::Awake() {
    if (engine::GameObject* content = m_content.get()) {
        m_startPos = content->transform()->localPosition();
        if (engine::Transform* label = content->transform()->Find("text"))
            m_text = label->gameObject()->GetComponent<engine::Text>();
        if (!m_text) engine::Log::Warning("MessageUI: the toast panel has no \"text\" label");
    } else {
        engine::Log::Warning("MessageUI on \"" + gameObject()->name + "\" has no toast panel");
    }
    m_subscriptions += MainController::noticeEvent.Add(this, &MessageUI::OnNotice);
}

void MessageUI::OnNotice(const std::string& message) {
    engine::GameObject* content = m_content.get();
    if (!content) return;
    if (engine::Text* text = m_text.get()) text->SetText(message);
    engine::Transform* t = content->transform();
    // The previous toast's sequence is stopped first, or its closing callback could hide the panel
    // halfway through this one.
    engine::Tweens::KillAll(content);
    t->SetLocalPosition(m_startPos);
    content->SetActive(true);
    const float startY = m_startPos.y;
    engine::Tweens::CreateSequence(content)
        .Append(engine::Tweens::LocalMoveY(t, startY - kSlideUnits, kSlideSeconds))
        .AppendInterval(kStaySeconds)
        .Append(engine::Tweens::LocalMoveY(t, startY, kSlideSeconds))
        .AppendCallback([content] { content->SetActive(false); })
        .SetUpdate(true);
}
